#include "utf8text.h"

#include <QString>

#include <cstring>

uint wellFormedCodePoint(const char *p, const char *end, int &n)
{
    const uchar b0 = uchar(p[0]);
    uint code;
    uint min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        code = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        code = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        code = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (end - p < n)
        return 0;
    for (int i = 1; i < n; ++i) {
        const uchar b = uchar(p[i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (b & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFEFF
        || (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE)
        return 0;
    return code;
}

namespace {

// Whether the bytes are well-formed UTF-8 that the decoder takes as it stands: ASCII eight bytes
// at a time, anything else a character at a time.
bool keptAsItStands(const char *p, const char *end)
{
    while (p < end) {
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, sizeof word);
            if ((word & Q_UINT64_C(0x8080808080808080)) == 0) {
                p += 8;
                continue;
            }
        }
        if (uchar(*p) < 0x80) {
            ++p;
            continue;
        }
        int n = 0;
        if (!wellFormedCodePoint(p, end, n))
            return false;
        p += n;
    }
    return true;
}

} // namespace

QByteArray utf8AsTextKeepsIt(const QByteArray &bytes)
{
    const char *const begin = bytes.constData();
    const void *nul = std::memchr(begin, 0, size_t(bytes.size()));
    const int length = nul ? int(static_cast<const char *>(nul) - begin) : bytes.size();
    if (keptAsItStands(begin, begin + length))
        return length == bytes.size() ? bytes : bytes.left(length);
    return QString::fromUtf8(begin, length).toUtf8();
}
