#pragma once
// The event history (tb_history) and the taxpayer rows (tb_taxpayers) it is keyed by. Free
// functions over a database handle; the callers pass the default connection's handle.

#include <QSqlDatabase>
#include <QString>

enum HistoryEventId {
    EventFirstStart = 1001,     // the first start with this database; uid 0
    EventFilingCreated = 1018,  // a filing document was written; uid the taxpayer's row
    EventFilingAccepted = 1019, // the agency accepted a filing; uid the taxpayer's row
};

class CBasicEvent
{
public:
    virtual ~CBasicEvent();

private:
    CBasicEvent() = delete;
};

// The number of rows of an event; -100 when the count could not be taken.
int countEventRows(QSqlDatabase &db, int eventId);

// Writes an event row and returns its id, 0 when nothing was written. encode stores the message
// in the history's Base64 form; stamp sets event_time to the local time; replace first removes the
// event's earlier rows of the same uid (only those: never another taxpayer's). A taxpayer event
// (every event but the first start) needs a real taxpayer row id (> 0): with uid 0 or less it is
// refused and nothing is deleted. The replacing delete and the insert land together: when the
// insert fails, the earlier rows stay. error (when given) tells why nothing was written.
int recordEvent(QSqlDatabase &db, int uid, int eventId, const QString &msg, bool encode,
                bool stamp, bool replace, QString *error = nullptr);

// Finds the taxpayer by SIN (the newest row of that SIN) and refreshes name, phone and e-mail (an
// empty phone or e-mail keeps the stored one), or inserts a new row. Returns the row id; 0 when it
// could be neither found nor written (a row whose refresh failed included). error (when given)
// tells why.
int upsertTaxpayer(QSqlDatabase &db, const QString &sin, const QString &name, const QString &phone,
                   const QString &email, QString *error = nullptr);

// The message as recordEvent stores it with encode on, and back.
QString encodeEventMessage(const QString &msg);
QString decodeEventMessage(const QString &stored);
