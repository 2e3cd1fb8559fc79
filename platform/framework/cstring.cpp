#include "cstring.h"

#include <cstdarg>

int CString::Replace(const QString &from, const QString &to)
{
    if (from.isEmpty())
        return 0;
    const int n = m_s.count(from);
    m_s.replace(from, to);
    return n;
}

CString &CString::TrimLeft()
{
    int i = 0;
    while (i < m_s.length() && m_s.at(i).isSpace())
        ++i;
    m_s.remove(0, i);
    return *this;
}

CString &CString::TrimRight()
{
    int n = m_s.length();
    while (n > 0 && m_s.at(n - 1).isSpace())
        --n;
    m_s.truncate(n);
    return *this;
}

void CString::Format(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    m_s = QString::vasprintf(fmt, ap);
    va_end(ap);
}

CString CString::Formatted(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    CString r(QString::vasprintf(fmt, ap));
    va_end(ap);
    return r;
}
