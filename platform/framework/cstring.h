#pragma once
// The framework's string class, used beside QString everywhere. It holds a QString and converts
// to and from it implicitly, so the two mix freely; the operations are those the program uses.

#include <QString>
#include <QMetaType>

class CString
{
public:
    CString() = default;
    CString(const QString &s) : m_s(s) {}
    CString(const char *utf8) : m_s(QString::fromUtf8(utf8)) {}
    CString(const QByteArray &utf8) : m_s(QString::fromUtf8(utf8)) {}
    CString(QChar c, int repeat = 1) : m_s(repeat, c) {}

    operator const QString &() const { return m_s; }
    const QString &toQString() const { return m_s; }
    QByteArray toUtf8() const { return m_s.toUtf8(); }

    int GetLength() const { return m_s.length(); }
    bool IsEmpty() const { return m_s.isEmpty(); }
    void Empty() { m_s.clear(); }
    QChar GetAt(int i) const { return (i >= 0 && i < m_s.length()) ? m_s.at(i) : QChar(); }

    CString Left(int n) const { return m_s.left(n < 0 ? 0 : n); }
    CString Right(int n) const { return m_s.right(n < 0 ? 0 : n); }
    CString Mid(int first, int n = -1) const { return m_s.mid(first < 0 ? 0 : first, n); }
    int Find(const QString &what, int start = 0) const { return m_s.indexOf(what, start); }
    int Find(QChar c, int start = 0) const { return m_s.indexOf(c, start); }
    int ReverseFind(QChar c) const { return m_s.lastIndexOf(c); }
    int Replace(const QString &from, const QString &to);

    CString &Trim() { m_s = m_s.trimmed(); return *this; }
    CString &TrimLeft();
    CString &TrimRight();
    CString &MakeUpper() { m_s = m_s.toUpper(); return *this; }
    CString &MakeLower() { m_s = m_s.toLower(); return *this; }
    int Compare(const QString &other) const { return m_s.compare(other); }
    int CompareNoCase(const QString &other) const { return m_s.compare(other, Qt::CaseInsensitive); }

    // printf-style formatting (the format is UTF-8).
    void Format(const char *fmt, ...) __attribute__((format(printf, 2, 3)));
    static CString Formatted(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

    CString &operator+=(const CString &o) { m_s += o.m_s; return *this; }
    CString &operator+=(const QString &o) { m_s += o; return *this; }
    CString &operator+=(const char *o) { m_s += QString::fromUtf8(o); return *this; }
    CString &operator+=(QChar c) { m_s += c; return *this; }

    friend CString operator+(const CString &a, const CString &b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString &a, const char *b) { return CString(a.m_s + QString::fromUtf8(b)); }
    friend CString operator+(const char *a, const CString &b) { return CString(QString::fromUtf8(a) + b.m_s); }
    friend bool operator==(const CString &a, const CString &b) { return a.m_s == b.m_s; }
    friend bool operator!=(const CString &a, const CString &b) { return a.m_s != b.m_s; }
    friend bool operator<(const CString &a, const CString &b) { return a.m_s < b.m_s; }
    friend bool operator==(const CString &a, const char *b) { return a.m_s == QString::fromUtf8(b); }
    friend bool operator!=(const CString &a, const char *b) { return a.m_s != QString::fromUtf8(b); }

private:
    QString m_s;
};

Q_DECLARE_METATYPE(CString)
