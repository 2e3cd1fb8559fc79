#include "applog.h"

#include "appclock.h"
#include "frameworkutils.h"

#include <QFile>

namespace {
bool appendBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    const bool ok = f.write(bytes) == bytes.size();
    f.close();
    return ok;
}
} // namespace

bool AppLog::create(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    // The log names clients and files: for the owner only, also when an earlier run left it open.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    const QByteArray first("Log file created\n");
    const bool ok = f.write(first) == first.size();
    f.close();
    return ok;
}

QByteArray AppLog::formatLine(const QByteArray &text)
{
    const QString stamp = AppClock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss "));
    return "Log: " + (stamp + QString::fromUtf8(text)).toUtf8();
}

bool AppLog::appendLine(const QString &path, const QByteArray &text)
{
    return appendBytes(path, formatLine(text) + '\n');
}

bool AppLog::appendFilingRecord(const QString &path, const QString &name, const QString &result,
                                const QString &confirmation, const QString &msg)
{
    CString now;
    GetCurTime(now, 0);
    QByteArray block;
    block += "Time: " + now.toUtf8() + " \n";
    block += "Name: " + name.toUtf8() + "\n";
    block += "Result: " + result.toUtf8() + "\n";
    block += "Confirmation: " + confirmation.toUtf8() + "\n";
    block += "Msg: " + msg.toUtf8() + "\n\n\n";
    return appendBytes(path, block);
}

void appendLogLine(const QString &path, const QByteArray &text)
{
    AppLog::appendLine(path, text);
}
