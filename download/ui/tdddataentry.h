#pragma once
// One stored download as the list of stored downloads shows it.

#include <QString>

class TDDDataEntry
{
public:
    TDDDataEntry(int id, const QString &sin, const QString &createTime, int taxYear)
        : id(id), m_sin(sin), m_createTime(createTime), m_taxYear(taxYear)
    {
    }

    const QString &sin() const { return m_sin; }
    const QString &createTime() const { return m_createTime; }
    int taxYear() const { return m_taxYear; }

    // The row id in tb_taxdata or tb_taxnoa.
    const int id;

private:
    QString m_sin;
    QString m_createTime;
    int m_taxYear;
};
