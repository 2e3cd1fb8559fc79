#include "typednumber.h"

bool TypedNumber::removeThousandsSeparators(QString &text)
{
    QString t = text.trimmed();
    // A comma or blank between digits separates thousands only: the group before the first is
    // one to three digits and every group after one is three digits, up to the decimal point.
    // "1234,50" typed with a decimal comma is not 123450, nor "12 50" 1250.
    const int point = t.indexOf(QLatin1Char('.'));
    const QStringRef whole = t.leftRef(point < 0 ? t.size() : point);
    const QStringRef fraction = t.midRef(whole.size());
    if (fraction.contains(QLatin1Char(',')) || fraction.contains(QLatin1Char(' ')))
        return false;
    int digits = 0;
    bool separated = false;
    for (const QChar ch : whole) {
        if (ch == QLatin1Char(',') || ch == QLatin1Char(' ')) {
            // A blank after a sign is no separator.
            if (ch == QLatin1Char(' ') && digits == 0 && !separated)
                continue;
            if (digits == 0 || digits > 3 || (separated && digits != 3))
                return false;
            separated = true;
            digits = 0;
        } else if (ch.isDigit()) {
            ++digits;
        } else {
            // A sign before the digits; nothing else comes between separated groups.
            if (separated)
                return false;
            digits = 0;
        }
    }
    if (separated && digits != 3)
        return false;
    text = t.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    return true;
}
