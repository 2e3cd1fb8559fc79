#pragma once
// The reader of the e-signature service's JSON replies: the top-level members by key. A reply of
// more than 1024 characters, or one that is not JSON, is refused, so every later lookup fails.

#include <QJsonObject>
#include <QString>

class JsonReply
{
public:
    // The longest reply read (UTF-16 code units).
    static constexpr int kMaxLength = 1024;

    JsonReply() = default;

    // 0 when the text is a JSON document of at most kMaxLength characters (an object replaces the
    // members; any other document leaves them as they were); 99 otherwise, members untouched.
    int parse(const QString &text);
    // 0 with out set when the member exists (a non-number reads 0); 99 with out untouched.
    int getInt(const QString &key, int &out);
    // 0 with out set when the member exists (a non-string reads empty); 99 with out untouched.
    int getString(const QString &key, QString &out);

    int lastError() const { return m_lastError; }
    bool contains(const QString &key) const { return m_object.contains(key); }

private:
    int result(bool ok) { return m_lastError = ok ? 0 : 99; }

    QJsonObject m_object;
    int m_lastError = 0;
};
