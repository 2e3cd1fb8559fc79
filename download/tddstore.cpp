#include "tddstore.h"

#include "webtext.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdarg>

TddDbConnection::TddDbConnection(const QString &name, const QString &databasePath) : m_name(name)
{
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    m_db.setDatabaseName(databasePath);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(int(BusyTimeoutMs)));
    m_db.open();
}

TddDbConnection::~TddDbConnection()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

int findTaxpayerBySin(QSqlDatabase &db, const QString &sin, QString &name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select id, name from tb_taxpayers where sin=:sin order by id desc"));
    q.bindValue(QStringLiteral(":sin"), sin);
    if (!q.exec() || !q.next())
        return 0;
    name = q.value(1).toString();
    return q.value(0).toInt();
}

int insertTaxpayer(QSqlDatabase &db, const QString &sin)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into tb_taxpayers (name, sin) values ('', :sin)"));
    q.bindValue(QStringLiteral(":sin"), sin);
    if (!q.exec())
        return 0;
    return q.lastInsertId().toInt();
}

int storeTaxData(QSqlDatabase &db, int uid, const QString &time, const QByteArray &xml, const QByteArray &html,
                 int taxYear)
{
    QSqlQuery del(db);
    del.prepare(QStringLiteral("delete from tb_taxdata where uid=:uid"));
    del.bindValue(QStringLiteral(":uid"), uid);
    const bool deleted = del.exec();
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("insert into tb_taxdata (uid, create_time, data1, html1, taxyear) "
                               "values (:uid, :time, :xmldata, :htmldata, :year)"));
    ins.bindValue(QStringLiteral(":uid"), uid);
    ins.bindValue(QStringLiteral(":time"), time);
    ins.bindValue(QStringLiteral(":xmldata"), QString::fromUtf8(xml));
    ins.bindValue(QStringLiteral(":htmldata"), QString::fromUtf8(html));
    ins.bindValue(QStringLiteral(":year"), taxYear);
    const bool inserted = ins.exec();
    return (deleted ? 1 : 0) + (inserted ? 1 : 0);
}

int storeNoaRecord(QSqlDatabase &db, int uid, const QString &time, const QByteArray &data,
                   const QByteArray &pathOrMessage, int taxYear)
{
    if (!db.transaction())
        return 0;
    QSqlQuery del(db);
    del.prepare(QStringLiteral("delete from tb_taxnoa where uid=:uid and taxyear=:year"));
    del.bindValue(QStringLiteral(":uid"), uid);
    del.bindValue(QStringLiteral(":year"), taxYear);
    bool ok = del.exec();
    if (ok) {
        QSqlQuery ins(db);
        ins.prepare(QStringLiteral("insert into tb_taxnoa (uid, create_time, data1, htmlfile, taxyear) "
                                   "values (:uid, :time, :data, :path, :year)"));
        ins.bindValue(QStringLiteral(":uid"), uid);
        ins.bindValue(QStringLiteral(":time"), time);
        ins.bindValue(QStringLiteral(":data"), QString::fromUtf8(data));
        ins.bindValue(QStringLiteral(":path"), QString::fromUtf8(pathOrMessage));
        ins.bindValue(QStringLiteral(":year"), taxYear);
        ok = ins.exec();
    }
    if (ok && db.commit())
        return 1;
    db.rollback();
    return 0;
}

QString maskSin(const QString &sin)
{
    // Digits only, so a SIN written with blanks or dashes shows no more than its last four.
    QString digits;
    for (const QChar c : sin)
        if (c.isDigit())
            digits += c;
    if (digits.size() <= 5)
        return QString(digits.size(), QLatin1Char('x'));
    return QStringLiteral("xxxxx") + digits.right(4);
}

QString tddTimeText()
{
    CString t;
    getXMLDateTimeString(0, t);
    return t;
}

void tddLog(FILE *log, const char *format, ...)
{
    if (!log)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(log, format, args);
    va_end(args);
    std::fflush(log);
}

// ---------------------------------------------------------------------------------------------

#include "tddtaxdataoneperson.h"

bool TDDTaxDataOnePerson::saveTaxDataPerson(QSqlDatabase &db, FILE *log, const QString &sin,
                                            const QByteArray &itemXml) const
{
    const QString time = tddTimeText();
    QString html;
    // The stored summary names the taxpayer by the masked SIN: the full SIN stays in tb_taxpayers.
    makeTaxDataSummaryHtml(html, maskSin(sin), time);
    if (!db.isOpen() || !db.transaction()) {
        tddLog(log, "failed to save into db\n");
        return false;
    }
    QString name;
    int id = findTaxpayerBySin(db, sin, name);
    if (id == 0) {
        tddLog(log, "cannot locate id=%d\n", 0);
        id = insertTaxpayer(db, sin);
    }
    tddLog(log, "save into id=%d\n", id);
    const int stored = id > 0 ? storeTaxData(db, id, time, itemXml, html.toUtf8(), taxYear) : 0;
    tddLog(log, "save into db=%d\n", stored);
    if (stored == 2 && db.commit())
        return true;
    db.rollback();
    tddLog(log, "failed to save into db\n");
    return false;
}
