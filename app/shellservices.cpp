#include "shellservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The history's alphabet: the 64 standard characters in an order of our own.
const char kAlphabet[65] = "QWERTYUIOPASDFGHJKLZXCVBNMmnbvcxzlkjhgfdsapoiuytrewq9876543210+/";

struct InverseTable
{
    unsigned char v[256];
    InverseTable()
    {
        for (unsigned char &c : v)
            c = 255;
        for (int i = 0; i < 64; ++i)
            v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
    }
};

const InverseTable &inverse()
{
    static const InverseTable table;
    return table;
}

QString absoluteClean(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

bool isSameOrInside(const QString &inner, const QString &outer)
{
    if (inner == outer)
        return true;
    const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
    return inner.startsWith(prefix);
}

bool copyTree(const QString &source, const QString &target)
{
    bool ok = QDir().mkpath(target);
    const QDir src(source);
    const QStringList dirs = src.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &d : dirs)
        ok = copyTree(src.filePath(d), target + QLatin1Char('/') + d) && ok;
    const QStringList files = src.entryList(QDir::Files, QDir::Unsorted);
    for (const QString &f : files)
        ok = QFile::copy(src.filePath(f), target + QLatin1Char('/') + f) && ok;
    return ok;
}

} // namespace

unsigned base64EncodedCapacity(unsigned len)
{
    return len / 3 * 4 + 9;
}

int base64Encode(const unsigned char *in, unsigned len, char *out, unsigned &capacity)
{
    if (capacity < base64EncodedCapacity(len) || !out || (len && !in))
        return -1;
    unsigned written = 0;
    for (unsigned i = 0; i < len; i += 3) {
        const unsigned b0 = in[i];
        const unsigned b1 = i + 1 < len ? in[i + 1] : 0;
        const unsigned b2 = i + 2 < len ? in[i + 2] : 0;
        const unsigned v = (b0 << 16) | (b1 << 8) | b2;
        out[written++] = kAlphabet[(v >> 18) & 63];
        out[written++] = kAlphabet[(v >> 12) & 63];
        out[written++] = kAlphabet[(v >> 6) & 63];
        out[written++] = kAlphabet[v & 63];
        if (written % 72 == 0)
            out[written++] = '\n';
    }
    out[written++] = '\0';
    capacity = written;
    return 0;
}

int base64Decode(const char *in, int len, unsigned char *out, int &capacity)
{
    const InverseTable &table = inverse();
    int written = 0;
    unsigned acc = 0;
    int have = 0;
    for (int i = 0; i < len && in; ++i) {
        const unsigned char v = table.v[static_cast<unsigned char>(in[i])];
        if (v == 255)
            continue;
        acc = (acc << 6) | v;
        if (++have == 4) {
            const unsigned char bytes[3] = {static_cast<unsigned char>(acc >> 16),
                                            static_cast<unsigned char>(acc >> 8),
                                            static_cast<unsigned char>(acc)};
            for (unsigned char b : bytes) {
                if (written >= capacity) {
                    capacity = written;
                    return -1;
                }
                out[written++] = b;
            }
            acc = 0;
            have = 0;
        }
    }
    capacity = written;
    return 0;
}

bool copyFolderTree(const QString &source, const QString &target, bool overwrite)
{
    const QFileInfo srcInfo(source);
    if (!srcInfo.isDir())
        return false;
    const QString src = absoluteClean(source);
    const QString dst = absoluteClean(target);
    // Copying a tree into itself (or over a folder that holds it) would destroy the source or
    // never end.
    if (isSameOrInside(dst, src) || isSameOrInside(src, dst))
        return false;
    if (QFileInfo::exists(target)) {
        if (!overwrite)
            return false;
        const QFileInfo dstInfo(target);
        if (dstInfo.isDir()) {
            if (!QDir(target).removeRecursively())
                return false;
        } else if (!QFile::remove(target)) {
            return false;
        }
    }
    const bool ok = copyTree(source, target);
    return ok && QFileInfo(target).isDir();
}

std::vector<std::string> splitString(const std::string &delimiter, const std::string &text)
{
    std::vector<std::string> pieces;
    if (delimiter.empty())
        return pieces;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type at = text.find(delimiter, start);
        if (at == std::string::npos)
            break;
        pieces.push_back(text.substr(start, at - start));
        start = at + delimiter.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}
