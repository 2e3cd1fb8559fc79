#pragma once
// The typed field members of forms, slips and interview data. Each wraps one value and converts
// to and from it implicitly, so the calculation reads and writes `t1.line15000` like a double.
// The form's field table (formschema.h) knows every field's kind and place, and drives storing,
// copying and comparing; the field classes themselves stay plain values without allocation.

#include "cstring.h"
#include "taxamount.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <cstring>

class CFloatField
{
public:
    CFloatField() = default;
    CFloatField(double v) : m_v(v) {}
    operator double() const { return m_v; }
    CFloatField &operator=(double v) { m_v = v; return *this; }
    CFloatField &operator+=(double v) { m_v += v; return *this; }
    CFloatField &operator-=(double v) { m_v -= v; return *this; }
    double value() const { return m_v; }
    void setValue(double v) { m_v = v; }
    void clear() { m_v = 0.0; }
    // present: its absolute value is at least 0.009.
    bool isPresent() const { return qvPresent(m_v); }

    // Process-wide switch of the float fields, cleared once at start-up before any return is
    // read. Kept for the start-up sequence; the stored values do not depend on it.
    static bool p_for_delvarin;

private:
    double m_v = 0.0;
};

class CIntField
{
public:
    CIntField() = default;
    CIntField(int v) : m_v(v) {}
    operator int() const { return m_v; }
    CIntField &operator=(int v) { m_v = v; return *this; }
    int value() const { return m_v; }
    void setValue(int v) { m_v = v; }
    void clear() { m_v = 0; }

private:
    int m_v = 0;
};

class CBoolField
{
public:
    CBoolField() = default;
    CBoolField(bool v) : m_v(v) {}
    operator bool() const { return m_v; }
    CBoolField &operator=(bool v) { m_v = v; return *this; }
    bool value() const { return m_v; }
    void setValue(bool v) { m_v = v; }
    void clear() { m_v = false; }

private:
    bool m_v = false;
};

class CStringField
{
public:
    CStringField() = default;
    CStringField(const QString &s) : m_s(s) {}
    CStringField(const char *utf8) : m_s(QString::fromUtf8(utf8)) {}
    operator CString() const { return CString(m_s); }
    operator const QString &() const { return m_s; }
    // Assigning the text the field already shares costs nothing (the calculation copies the
    // same names onto many forms in every pass).
    CStringField &operator=(const QString &s)
    {
        if (!m_s.isSharedWith(s))
            m_s = s;
        return *this;
    }
    CStringField &operator=(const CString &s) { m_s = s.toQString(); return *this; }
    CStringField &operator=(const char *utf8) { m_s = QString::fromUtf8(utf8); return *this; }
    const QString &value() const { return m_s; }
    void setValue(const QString &s) { m_s = s; }
    void clear() { m_s.clear(); }
    bool IsEmpty() const { return m_s.isEmpty(); }
    int GetLength() const { return m_s.length(); }
    QByteArray toUtf8() const { return m_s.toUtf8(); }
    // The text without any blank (spaces, tabs, line breaks).
    QString RemoveBlanks() const;
    // True when nothing but blanks is left.
    bool IsEmptyIfRemoveBlank() const;

    // Process-wide limits of the stored texts (large-text marker and the chunk size): set once
    // at start-up. A stored text longer than the limit is still written whole.
    static void setLargeSizeSerializeOption(int marker, int chunk);
    static int largeSizeMarker();
    static int largeSizeChunk();

    friend bool operator==(const CStringField &a, const CStringField &b) { return a.m_s == b.m_s; }
    friend bool operator!=(const CStringField &a, const CStringField &b) { return a.m_s != b.m_s; }

private:
    QString m_s;
};

// A date, with an optional time of day (the T183 keeps when it was signed). The date and the time
// are kept as given, in local time: a date is never turned into an instant until a caller asks
// for the date-time. (The conversion goes through the C library's time zone under a lock that
// every thread shares, and a midnight that a change to daylight time skips is no instant at all:
// the date would be lost.)
class CDateField
{
public:
    CDateField() = default;
    CDateField(const QDate &d)
        : m_date(d.isValid() ? d : QDate()), m_time(d.isValid() ? QTime(0, 0) : QTime()), m_year(m_date.year())
    {
    }
    // A date at a time of day; none when the date is not valid.
    CDateField(const QDate &d, const QTime &t)
        : m_date(d.isValid() ? d : QDate()), m_time(d.isValid() ? t : QTime()), m_year(m_date.year())
    {
    }
    operator QDate() const { return m_date; }
    CDateField &operator=(const QDate &d) { *this = CDateField(d); return *this; }
    QDate date() const { return m_date; }
    QTime time() const { return m_time; }
    // The local date-time; invalid when there is no date.
    QDateTime dateTime() const { return m_date.isValid() ? QDateTime(m_date, m_time) : QDateTime(); }
    void setDate(const QDate &d) { *this = CDateField(d); }
    // The date and the time of day of dt as it gives them; none when dt is not valid.
    void setDateTime(const QDateTime &dt) { *this = dt.isValid() ? CDateField(dt.date(), dt.time()) : CDateField(); }
    void clear() { *this = CDateField(); }
    bool IsValid() const { return m_date.isValid(); }
    int year() const { return m_year; }
    int month() const { return m_date.month(); }
    int day() const { return m_date.day(); }
    // Now, as the program's clock (AppClock) tells it.
    void setCurTime();
    // Replaces the program's clock for the date fields (a test's own clock); null restores
    // AppClock.
    static void setClock(QDateTime (*now)());
    static QDateTime now();

    friend bool operator==(const CDateField &a, const CDateField &b)
    {
        return a.m_date == b.m_date && a.m_time == b.m_time;
    }
    friend bool operator!=(const CDateField &a, const CDateField &b) { return !(a == b); }

private:
    QDate m_date;
    QTime m_time;
    // The date's year (0 without a date), worked out when the date is set: the calculation asks
    // for ages many times a pass, and a date's year is not cheap to find.
    int m_year = 0;
};

// Amounts kept per jurisdiction code (0 unset, 1-13 provinces and territories, 14 to 16 the
// non-resident codes). Every access by code is bounds-checked: a code outside 0..16 reads 0 and
// writes nothing.
class CJurisdictionAmounts
{
public:
    enum { Size = 17 };
    static bool validCode(int code) { return code >= 0 && code < Size; }
    double at(int code) const { return validCode(code) ? m_v[code] : 0.0; }
    bool set(int code, double v)
    {
        if (!validCode(code))
            return false;
        m_v[code] = v;
        return true;
    }
    bool add(int code, double v) { return validCode(code) ? set(code, m_v[code] + v) : false; }
    double operator[](int code) const { return at(code); }
    void clear() { std::memset(m_v, 0, sizeof m_v); }
    double total() const;
    const double *data() const { return m_v; }
    double *data() { return m_v; }
    friend bool operator==(const CJurisdictionAmounts &a, const CJurisdictionAmounts &b)
    {
        for (int i = 0; i < Size; ++i)
            if (a.m_v[i] != b.m_v[i])
                return false;
        return true;
    }

private:
    double m_v[Size] = {};
};

// A repeating part of a form (Schedule 3's dispositions, a T2125's assets, a T2209's countries):
// rows of two texts, one integer and up to eight amounts. Empty until a row is added.
struct CFormRow
{
    enum { Amounts = 8 };
    QString text;
    QString text2;
    int number = 0;
    double amount[Amounts] = {};
    double at(int i) const { return (i >= 0 && i < Amounts) ? amount[i] : 0.0; }
    // Whether anything is entered on the row: a text that is not only blanks, a number or an amount.
    bool holdsAnything() const
    {
        if (!text.trimmed().isEmpty() || !text2.trimmed().isEmpty() || number != 0)
            return true;
        for (double a : amount)
            if (qvPresent(a))
                return true;
        return false;
    }
    friend bool operator==(const CFormRow &a, const CFormRow &b)
    {
        if (a.text != b.text || a.text2 != b.text2 || a.number != b.number)
            return false;
        for (int i = 0; i < Amounts; ++i)
            if (a.amount[i] != b.amount[i])
                return false;
        return true;
    }
    friend bool operator!=(const CFormRow &a, const CFormRow &b) { return !(a == b); }
};

class CRowListField
{
public:
    int count() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const CFormRow &row(int i) const { return m_rows.at(i); }
    CFormRow *rowAt(int i) { return (i >= 0 && i < m_rows.size()) ? &m_rows[i] : nullptr; }
    CFormRow &append() { m_rows.append(CFormRow()); return m_rows.last(); }
    void removeAt(int i)
    {
        if (i >= 0 && i < m_rows.size())
            m_rows.remove(i);
    }
    void resize(int n) { m_rows.resize(n < 0 ? 0 : n); }
    void clear() { m_rows.clear(); }
    // Sum of amount column col over every row.
    double columnTotal(int col) const;
    const QVector<CFormRow> &rows() const { return m_rows; }
    QVector<CFormRow> &rows() { return m_rows; }
    friend bool operator==(const CRowListField &a, const CRowListField &b) { return a.m_rows == b.m_rows; }
    friend bool operator!=(const CRowListField &a, const CRowListField &b) { return !(a == b); }

private:
    QVector<CFormRow> m_rows;
};
