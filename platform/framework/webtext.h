#pragma once
// The framework's text services for the web: digests, Base64, URL encoding, reply decoding and a
// few string tests. Everything is done by Qt's own classes.

#include "cstring.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

// A running digest. add() takes bytes; getHash(buffer) writes the raw digest (20 bytes for SHA-1,
// 32 for SHA-256) and getHash() gives it as lower-case hexadecimal text.
class Digest
{
public:
    explicit Digest(QCryptographicHash::Algorithm algorithm) : m_hash(algorithm) {}
    void add(const void *data, qint64 length);
    void add(const QByteArray &data) { m_hash.addData(data); }
    void getHash(unsigned char *buffer) const;
    QByteArray getHash() const;
    void reset() { m_hash.reset(); }

private:
    QCryptographicHash m_hash;
};

class SHA1 : public Digest
{
public:
    static constexpr int kLength = 20;
    SHA1() : Digest(QCryptographicHash::Sha1) {}
    // The hexadecimal digest of a text's bytes.
    QByteArray operator()(const QByteArray &text);
};

class SHA256 : public Digest
{
public:
    static constexpr int kLength = 32;
    SHA256() : Digest(QCryptographicHash::Sha256) {}
    QByteArray operator()(const QByteArray &text);
};

// Standard Base64 (RFC 4648) of length bytes at in; out is replaced (a QByteArray is always
// NUL-terminated).
void Base64encode(QByteArray &out, const char *in, int length);
QByteArray Base64encode(const QByteArray &in);

// URL percent-encoding of the UTF-8 bytes: every byte but the unreserved ones (letters, digits,
// "-", ".", "_", "~") becomes %XX; and back.
QByteArray urlEncode(const QString &text);
QString urlDecode(const QByteArray &encoded);

// True when text ends with suffix (compared without regard to case unless caseSensitive).
bool stringEndwith(const QString &text, const QString &suffix, bool caseSensitive = false);
// The same over 8-bit texts (element names), without conversion; a null text or suffix never
// matches.
bool stringEndwith(const char *text, const char *suffix, bool caseSensitive = false);

// The current date and time (AppClock) as an XML Schema date-time: flag 0 local time without a
// zone ("2021-03-01T10:20:30"), flag 1 with the local offset ("2021-03-01T10:20:30-05:00").
void getXMLDateTimeString(int flag, CString &text);

// The charset a reply names: the encoding of its XML declaration, else the charset parameter of
// its content type; empty when neither names one.
QByteArray replyCharset(const QByteArray &body, const QByteArray &contentType);
// The reply as UTF-8: decoded from the charset it names (UTF-8 when it names none or one Qt does
// not know); a leading UTF-8 byte-order mark is dropped.
QByteArray decodeReplyToUtf8(const QByteArray &body, const QByteArray &contentType = QByteArray());
