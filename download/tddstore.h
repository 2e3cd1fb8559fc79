#pragma once
// The download's storage in the local database: taxpayer rows, Auto-Fill records and notices of
// assessment, each save in one transaction on a connection of its own.

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <cstdio>

// A named connection to the database file, opened for the lifetime of the object in the thread
// that makes it, with a busy timeout so that two writers wait for each other instead of failing.
class TddDbConnection
{
public:
    enum { BusyTimeoutMs = 5000 };
    TddDbConnection(const QString &name, const QString &databasePath);
    ~TddDbConnection();
    TddDbConnection(const TddDbConnection &) = delete;
    TddDbConnection &operator=(const TddDbConnection &) = delete;

    bool isOpen() const { return m_db.isOpen(); }
    QSqlDatabase &database() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

// The id of the newest taxpayer row of the SIN (name set from it), or 0.
int findTaxpayerBySin(QSqlDatabase &db, const QString &sin, QString &name);
// A new taxpayer row with an empty name; its id, or 0.
int insertTaxpayer(QSqlDatabase &db, const QString &sin);
// Replaces the taxpayer's Auto-Fill row; 2 when both the delete and the insert ran. Runs inside
// the caller's transaction.
int storeTaxData(QSqlDatabase &db, int uid, const QString &time, const QByteArray &xml, const QByteArray &html,
                 int taxYear);
// Replaces the taxpayer's notice of that tax year, in one transaction; 1 when stored (the earlier
// row stays when anything fails), else 0.
int storeNoaRecord(QSqlDatabase &db, int uid, const QString &time, const QByteArray &data,
                   const QByteArray &pathOrMessage, int taxYear);

// The SIN masked for logs and messages: "xxxxx" and its last four digits ("xxxxx6782"), blanks
// and dashes dropped; five digits or fewer are masked whole.
QString maskSin(const QString &sin);
// The current date and time as stored with a download ("yyyy-MM-ddTHH:mm:ss").
QString tddTimeText();
// printf-style line into the download log, flushed at once; nothing without a log.
void tddLog(FILE *log, const char *format, ...) __attribute__((format(printf, 2, 3)));
