#pragma once
// The plain-text logs of the run folder. Every writer opens its file, writes and closes it again,
// so any thread may append (appendLogLine takes no lock: each call is one small append).

#include <QByteArray>
#include <QString>

class AppLog
{
public:
    // Creates or empties the file and writes "Log file created". False when it cannot be created.
    static bool create(const QString &path);
    // Appends "Log: yyyy-MM-dd HH:mm:ss <text>" (local time from AppClock). False when the file
    // cannot be opened.
    static bool appendLine(const QString &path, const QByteArray &text);
    // Appends one filing record: "Time: <now> ", "Name:", "Result:", "Confirmation:", "Msg:" lines
    // and two empty lines.
    static bool appendFilingRecord(const QString &path, const QString &name, const QString &result,
                                   const QString &confirmation, const QString &msg);
    // The text of one log line (without its line end).
    static QByteArray formatLine(const QByteArray &text);
};

// Appends a log line to the file at path; nothing happens when it cannot be opened.
void appendLogLine(const QString &path, const QByteArray &text);
