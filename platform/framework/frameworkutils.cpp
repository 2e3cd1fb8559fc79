/*
 * Turns folders, files, typed numbers, dates and e-mail texts into checked results, so that bad
 * input comes back as false, 0 or an empty text. The amount check builds on the number parser and
 * adds a strict pattern and a range test. The helpers share no changing state; the patterns and
 * the "C" locale are built once, on first use.
 */
#include "frameworkutils.h"
#include "taxamount.h"

#include "appclock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <clocale>
#include <cstdlib>
#include <locale.h>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool makeFolderExists(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    if (info.exists())
        return false; // a file of that name is in the way
    // The result of mkpath is not used: the disk is asked again through a fresh QFileInfo, because
    // info may hold cached answers and another process may have made the folder meanwhile.
    QDir().mkpath(folder);
    return QFileInfo(folder).isDir();
}

bool openRegularFile(QFile &file, QIODevice::OpenMode mode, QString *reason)
{
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    // ReadWrite holds both bits, so the next test refuses it.
    const bool writing = mode & QIODevice::WriteOnly;
    if ((mode & QIODevice::ReadOnly) && writing)
        return fail(QStringLiteral("a file is opened either for reading or for writing"));
#ifdef Q_OS_UNIX
    // Opened without waiting (a FIFO without a partner would block the open for ever), then
    // looked at through the open handle, so that nothing can be swapped in between.
    const QByteArray path = QFile::encodeName(file.fileName());
    if (path.isEmpty())
        return fail(QStringLiteral("no file name"));
    int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // O_TRUNC is left out here: emptying waits until fstat has shown a regular file.
    flags |= writing ? (O_WRONLY | O_CREAT) : O_RDONLY;
    int fd = -1;
    do {
        fd = ::open(path.constData(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    // Zeroed so that a failed fstat still leaves a mode that S_ISDIR can test.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? QStringLiteral("it is a folder")
                                        : QStringLiteral("it is not a regular file"));
    }
    const int fl = ::fcntl(fd, F_GETFL);
    // Non-blocking mode was wanted for the open alone; later reads and writes get an ordinary
    // handle.
    if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0
        || ((mode & QIODevice::Truncate) && ::ftruncate(fd, 0) != 0)) {
        // The error text is taken before close, which may change errno.
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return fail(why);
    }
    // The file is already emptied, so Truncate is masked out. On success the QFile owns fd and
    // closes it; on failure it is closed here.
    if (!file.open(fd, mode & ~QIODevice::Truncate, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
#else
    const QFileInfo info(file.fileName());
    if (info.exists() && !info.isFile())
        return fail(QStringLiteral("it is not a regular file"));
    if (!file.open(mode))
        return fail(file.errorString());
    return true;
#endif
}

double myStringToDouble(const QByteArray &text)
{
    QByteArray t = text.trimmed();
    t.replace(',', QByteArray());
    if (t.isEmpty())
        return 0.0;
    // strtod_l with the "C" locale, so the process locale never changes the decimal point.
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    const char *begin = t.constData();
    char *end = nullptr;
    const double v = strtod_l(begin, &end, cLocale);
    // No character was consumed, as with "abc"; "12abc" gives 12.
    if (end == begin)
        return 0.0;
    return v;
}

double myStringToDouble(const char *text)
{
    return text ? myStringToDouble(QByteArray(text)) : 0.0;
}

bool enterableAmountText(const QByteArray &text)
{
    // The whole text is the number (blanks around it and thousands commas aside): a figure with a
    // currency sign, a word or a second number in it is not read as 0 or as its first digits.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    // Cleaned as in myStringToDouble, so the pattern judges the same characters that are
    // converted: "1,234.50" is tested as "1234.50".
    QByteArray t = text.trimmed();
    t.replace(',', QByteArray());
    // This also keeps out "inf" and "0x10", which strtod would accept.
    if (!t.isEmpty() && !decimal.match(QString::fromLatin1(t)).hasMatch())
        return false;
    return qvEnterableAmount(myStringToDouble(text));
}

CString getCurTimeStr()
{
    return AppClock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void GetCurTime(CString &text, int mode)
{
    // Read once, so all parts of the text belong to the same moment.
    const QDateTime now = AppClock::now();
    switch (mode) {
    case 1:
        text = now.toString(QStringLiteral("yyyyMMddHHmmss"));
        break;
    case 2:
        text = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        break;
    default:
        text = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    }
}

CString GetDateStr(const QDate &date, int format)
{
    if (!date.isValid())
        return CString();
    if (format == 1)
        return date.toString(QStringLiteral("yyyyMMdd"));
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

bool checkEmail(const QByteArray &text)
{
    static const QRegularExpression re(QStringLiteral(
        "^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
        "@[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)+$"));
    if (text.size() > 254)
        return false;
    return re.match(QString::fromUtf8(text)).hasMatch();
}

QString escapeMnemonics(const QString &text)
{
    // replace works in place, so it is given a copy: "A & B" becomes "A && B".
    QString shown = text;
    return shown.replace(QLatin1Char('&'), QLatin1String("&&"));
}
