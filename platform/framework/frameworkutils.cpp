#include "frameworkutils.h"

#include "appclock.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <clocale>
#include <cstdlib>
#include <locale.h>

bool makeFolderExists(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    if (info.exists())
        return false; // a file of that name is in the way
    QDir().mkpath(folder);
    return QFileInfo(folder).isDir();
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
    if (end == begin)
        return 0.0;
    return v;
}

double myStringToDouble(const char *text)
{
    return text ? myStringToDouble(QByteArray(text)) : 0.0;
}

CString getCurTimeStr()
{
    return AppClock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void GetCurTime(CString &text, int mode)
{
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
