/*
 * Parses a JSON text into a member table that later lookups read by key. Every parse and lookup
 * sets the last error anew, so a success wipes out an earlier failure.
 */
#include "jsonreply.h"

#include <QJsonDocument>

int JsonReply::parse(const QString &text)
{
    if (text.size() > kMaxLength)
        return result(false);
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (doc.isNull())
        return result(false);
    if (doc.isObject())
        m_object = doc.object();
    return result(true);
}

int JsonReply::getInt(const QString &key, int &out)
{
    const auto it = m_object.constFind(key);
    if (it == m_object.constEnd())
        return result(false);
    // A number with a fraction also reads 0: 2.5 gives 0, not 2.
    out = it.value().toInt(0);
    return result(true);
}

int JsonReply::getString(const QString &key, QString &out)
{
    const auto it = m_object.constFind(key);
    if (it == m_object.constEnd())
        return result(false);
    out = it.value().toString();
    return result(true);
}
