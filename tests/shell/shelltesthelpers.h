#pragma once
// Helpers of the shell tests: a side connection to a database file, file digests.

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QtTest>

#include <memory>

namespace shelltest {

// Runs statements on a database file through a connection of its own (not the default one).
class SideDb
{
public:
    explicit SideDb(const QString &path)
    {
        static int counter = 0;
        m_name = QStringLiteral("side_%1").arg(++counter);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        m_open = db.open();
    }
    ~SideDb()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }

    bool exec(const QString &sql, const QVariantList &binds = QVariantList())
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBindValue(v);
        const bool ok = q.exec();
        if (!ok)
            qWarning() << "side statement failed:" << sql << q.lastError().text();
        return ok;
    }

    // Every row of a select, columns joined with '|'.
    QStringList rows(const QString &sql, const QVariantList &binds = QVariantList())
    {
        QStringList out;
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.prepare(sql);
        for (const QVariant &v : binds)
            q.addBindValue(v);
        if (!q.exec()) {
            qWarning() << "side select failed:" << sql << q.lastError().text();
            return out;
        }
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }

    QString scalar(const QString &sql, const QVariantList &binds = QVariantList())
    {
        const QStringList r = rows(sql, binds);
        return r.isEmpty() ? QString() : r.first();
    }

    // The user objects of the schema: "type name" sorted.
    QStringList schemaObjects()
    {
        return rows(QStringLiteral("select type || ' ' || name from sqlite_master "
                                   "where name not like 'sqlite_%' order by type, name"));
    }

private:
    QString m_name;
    bool m_open = false;
};

inline QByteArray fileDigest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Makes a database file refuse writes for as long as it lives: read-only with "chattr +i" where
// the file system allows it, otherwise write-locked by a second connection. What the program
// must name the state in its messages is reason().
class UnwritableDb
{
public:
    enum Mode { ReadOnly, Locked };
    UnwritableDb(const QString &path, Mode wanted) : m_path(path)
    {
        if (wanted == ReadOnly
            && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0) {
            m_immutable = true;
            return;
        }
        m_locker.reset(new SideDb(path));
        m_locked = m_locker->isOpen() && m_locker->exec(QStringLiteral("begin immediate"));
    }
    ~UnwritableDb()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        if (m_locked)
            m_locker->exec(QStringLiteral("rollback"));
    }
    bool isSetUp() const { return m_immutable || m_locked; }
    QString reason() const
    {
        return m_immutable ? QStringLiteral("database is read-only") : QStringLiteral("database is locked");
    }

private:
    QString m_path;
    bool m_immutable = false;
    bool m_locked = false;
    std::unique_ptr<SideDb> m_locker;
};

// The schema objects a fresh database holds.
inline QStringList expectedSchema()
{
    return QStringList{
        QStringLiteral("index idx_tb_config_name"),      QStringLiteral("index idx_tb_history_uid"),
        QStringLiteral("index idx_tb_retfile_filepath"), QStringLiteral("index idx_tb_retfile_names"),
        QStringLiteral("index idx_tb_retfile_uid"),      QStringLiteral("index idx_tb_taxdata_uid"),
        QStringLiteral("index idx_tb_taxnoa_uid"),       QStringLiteral("index idx_tb_taxpayer_sin"),
        QStringLiteral("table tb_config"),               QStringLiteral("table tb_history"),
        QStringLiteral("table tb_retfile"),              QStringLiteral("table tb_taxdata"),
        QStringLiteral("table tb_taxnoa"),               QStringLiteral("table tb_taxpayers"),
    };
}

} // namespace shelltest
