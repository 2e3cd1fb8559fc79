#pragma once
// UTF-8 texts of the filing requests taken as bytes: a request built as bytes carries exactly what
// the same request built as text (decoded, joined and encoded again) would, without converting
// the large document between them.

#include <QByteArray>

// The code point of the well-formed UTF-8 sequence at p (before end) and its length in n; 0 when
// the bytes there are not one, or are a character that only Qt's decoder should judge (a byte
// order mark, a non-character). p must point at a byte of 0x80 or above.
uint wellFormedCodePoint(const char *p, const char *end, int &n);

// The bytes as a text takes them and gives them back (QString::fromUtf8, then toUtf8): up to the
// first NUL, and with whatever the decoder does not take as it stands replaced as it replaces
// it. Well-formed text comes back shared, without a copy.
QByteArray utf8AsTextKeepsIt(const QByteArray &bytes);
