#include "cfield.h"

#include "appclock.h"

bool CFloatField::p_for_delvarin = false;

namespace {
int g_largeMarker = 0;
int g_largeChunk = 0;
QDateTime (*g_clock)() = nullptr;
} // namespace

QString CStringField::RemoveBlanks() const
{
    QString out;
    out.reserve(m_s.size());
    for (const QChar c : m_s)
        if (!c.isSpace())
            out.append(c);
    return out;
}

bool CStringField::IsEmptyIfRemoveBlank() const
{
    for (const QChar c : m_s)
        if (!c.isSpace())
            return false;
    return true;
}

void CStringField::setLargeSizeSerializeOption(int marker, int chunk)
{
    g_largeMarker = marker;
    g_largeChunk = chunk;
}

int CStringField::largeSizeMarker()
{
    return g_largeMarker;
}

int CStringField::largeSizeChunk()
{
    return g_largeChunk;
}

void CDateField::setCurTime()
{
    setDateTime(now());
}

void CDateField::setClock(QDateTime (*nowFn)())
{
    g_clock = nowFn;
}

QDateTime CDateField::now()
{
    return g_clock ? g_clock() : AppClock::now();
}

double CJurisdictionAmounts::total() const
{
    double t = 0.0;
    for (double v : m_v)
        t += v;
    return t;
}

double CRowListField::columnTotal(int col) const
{
    double t = 0.0;
    for (const CFormRow &r : m_rows)
        t += r.at(col);
    return t;
}
