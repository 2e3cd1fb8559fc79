#include "webtext.h"

#include <cstring>

#include "appclock.h"

#include <QRegularExpression>
#include <QTextCodec>
#include <QUrl>

void Digest::add(const void *data, qint64 length)
{
    if (data && length > 0)
        m_hash.addData(static_cast<const char *>(data), int(length));
}

void Digest::getHash(unsigned char *buffer) const
{
    const QByteArray raw = m_hash.result();
    std::copy(raw.cbegin(), raw.cend(), buffer);
}

QByteArray Digest::getHash() const
{
    return m_hash.result().toHex();
}

QByteArray SHA1::operator()(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex();
}

QByteArray SHA256::operator()(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

void Base64encode(QByteArray &out, const char *in, int length)
{
    out = (in && length > 0) ? QByteArray(in, length).toBase64() : QByteArray("");
}

QByteArray Base64encode(const QByteArray &in)
{
    return in.toBase64();
}

QByteArray urlEncode(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

QString urlDecode(const QByteArray &encoded)
{
    return QUrl::fromPercentEncoding(encoded);
}

bool stringEndwith(const QString &text, const QString &suffix, bool caseSensitive)
{
    return text.endsWith(suffix, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

bool stringEndwith(const char *text, const char *suffix, bool caseSensitive)
{
    if (!text || !suffix)
        return false;
    const size_t n = std::strlen(text);
    const size_t m = std::strlen(suffix);
    if (m > n)
        return false;
    const char *tail = text + (n - m);
    if (caseSensitive)
        return std::memcmp(tail, suffix, m) == 0;
    return qstrnicmp(tail, suffix, uint(m)) == 0;
}

void getXMLDateTimeString(int flag, CString &text)
{
    const QDateTime now = AppClock::now();
    if (flag == 1)
        text = now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate);
    else
        text = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QByteArray replyCharset(const QByteArray &body, const QByteArray &contentType)
{
    // Only the head of the body can hold the declaration.
    static const QRegularExpression declaration(
        QStringLiteral("^\\s*<\\?xml[^>]*?\\bencoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
    static const QRegularExpression charset(
        QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9._:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QByteArray head = body.left(256);
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    QRegularExpressionMatch m = declaration.match(QString::fromLatin1(head));
    if (m.hasMatch())
        return m.captured(1).toLatin1();
    m = charset.match(QString::fromLatin1(contentType));
    if (m.hasMatch())
        return m.captured(1).toLatin1();
    return QByteArray();
}

QByteArray decodeReplyToUtf8(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray name = replyCharset(body, contentType);
    QTextCodec *codec = name.isEmpty() ? nullptr : QTextCodec::codecForName(name);
    if (!codec || codec->mibEnum() == 106 /* UTF-8 */) {
        if (body.startsWith("\xEF\xBB\xBF"))
            return body.mid(3);
        return body;
    }
    return codec->toUnicode(body).toUtf8();
}
