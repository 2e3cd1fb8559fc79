#include "cbasicevent.h"

#include "csqlitedbmanager.h"
#include "shellservices.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <vector>

CBasicEvent::~CBasicEvent() = default;

namespace {
// Texts are stored as texts: a null string becomes '' rather than NULL.
QString text(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// Runs the statement; on failure sets error to its reason.
bool run(QSqlQuery &q, QString *error)
{
    if (q.exec())
        return true;
    if (error)
        *error = CSqliteDBManager::describeError(q.lastError());
    return false;
}

bool runText(QSqlDatabase &db, const QString &sql, QString *error)
{
    QSqlQuery q(db);
    q.prepare(sql);
    return run(q, error);
}
} // namespace

QString encodeEventMessage(const QString &msg)
{
    const QByteArray bytes = msg.toUtf8();
    unsigned capacity = base64EncodedCapacity(static_cast<unsigned>(bytes.size()));
    std::vector<char> out(capacity);
    if (base64Encode(reinterpret_cast<const unsigned char *>(bytes.constData()),
                     static_cast<unsigned>(bytes.size()), out.data(), capacity) != 0)
        return QString();
    return QString::fromLatin1(out.data());
}

QString decodeEventMessage(const QString &stored)
{
    const QByteArray in = stored.toLatin1();
    int capacity = in.size(); // never more bytes than characters
    std::vector<unsigned char> out(static_cast<size_t>(capacity) + 1);
    if (base64Decode(in.constData(), in.size(), out.data(), capacity) != 0)
        return QString();
    // An encoding pads the last group with zero bytes: drop them.
    while (capacity > 0 && out[static_cast<size_t>(capacity) - 1] == 0)
        --capacity;
    return QString::fromUtf8(reinterpret_cast<const char *>(out.data()), capacity);
}

int countEventRows(QSqlDatabase &db, int eventId)
{
    try {
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "select id, uid, eventid, msg from tb_history where eventid=:evid order by id"));
        q.bindValue(QStringLiteral(":evid"), eventId);
        if (!q.exec())
            return -100;
        int n = 0;
        while (q.next())
            ++n;
        return n;
    } catch (...) {
        return -100;
    }
}

int recordEvent(QSqlDatabase &db, int uid, int eventId, const QString &msg, bool encode,
                bool stamp, bool replace, QString *error)
{
    // A taxpayer's event without a taxpayer row would be filed under the installation (uid 0)
    // and, with replace, wipe that event's rows: refuse it.
    if (uid < 0 || (uid == 0 && eventId != EventFirstStart)) {
        if (error)
            *error = QStringLiteral("no taxpayer row");
        return 0;
    }
    try {
        const QString stored = text(encode ? encodeEventMessage(msg) : msg);
        if (encode && stored.isEmpty() && !msg.isEmpty()) {
            if (error)
                *error = QStringLiteral("the message is too long to be encoded");
            return 0;
        }
        // The delete of the earlier rows and the insert of the new one land together.
        if (!runText(db, QStringLiteral("savepoint record_event"), error))
            return 0;
        int id = 0;
        bool ok = true;
        if (replace) {
            QSqlQuery del(db);
            del.prepare(QStringLiteral("delete from tb_history where eventid=:evid and uid=:uid"));
            del.bindValue(QStringLiteral(":evid"), eventId);
            del.bindValue(QStringLiteral(":uid"), uid);
            ok = run(del, error);
        }
        if (ok) {
            QString sql = QStringLiteral("insert into tb_history (uid, eventid, msg, event_time) "
                                         "values (:uid, :evid, :msg, ");
            sql += stamp ? QStringLiteral("datetime('now','localtime'))") : QStringLiteral("NULL)");
            QSqlQuery q(db);
            q.prepare(sql);
            q.bindValue(QStringLiteral(":uid"), uid);
            q.bindValue(QStringLiteral(":evid"), eventId);
            q.bindValue(QStringLiteral(":msg"), stored);
            ok = run(q, error);
            if (ok)
                id = q.lastInsertId().toInt();
        }
        if (ok && runText(db, QStringLiteral("release savepoint record_event"), error))
            return id;
        QSqlQuery undo(db);
        undo.exec(QStringLiteral("rollback to savepoint record_event"));
        undo.exec(QStringLiteral("release savepoint record_event"));
        return 0;
    } catch (...) {
        if (error)
            *error = QStringLiteral("out of memory");
        return 0;
    }
}

int upsertTaxpayer(QSqlDatabase &db, const QString &sin, const QString &name, const QString &phone,
                   const QString &email, QString *error)
{
    try {
        int id = 0;
        {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select id from tb_taxpayers where sin=:sin order by id desc"));
            q.bindValue(QStringLiteral(":sin"), text(sin));
            // A look-up that fails says nothing about the row: adding one could duplicate it.
            if (!run(q, error))
                return 0;
            if (q.next())
                id = q.value(0).toInt();
            q.finish();
        }
        if (id != 0) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral(
                "update tb_taxpayers set name=:name, phone=coalesce(nullif(:phone, ''), phone), "
                "email=coalesce(nullif(:email, ''), email) where id=:retid"));
            q.bindValue(QStringLiteral(":name"), text(name));
            q.bindValue(QStringLiteral(":phone"), text(phone));
            q.bindValue(QStringLiteral(":email"), text(email));
            q.bindValue(QStringLiteral(":retid"), id);
            return run(q, error) ? id : 0;
        }
        QSqlQuery q(db);
        q.prepare(QStringLiteral("insert into tb_taxpayers (name, sin, phone, email) values "
                                 "(:name, :sin, :phone, :email)"));
        q.bindValue(QStringLiteral(":name"), text(name));
        q.bindValue(QStringLiteral(":sin"), text(sin));
        q.bindValue(QStringLiteral(":phone"), text(phone));
        q.bindValue(QStringLiteral(":email"), text(email));
        if (!run(q, error))
            return 0;
        return q.lastInsertId().toInt();
    } catch (...) {
        if (error)
            *error = QStringLiteral("out of memory");
        return 0;
    }
}
