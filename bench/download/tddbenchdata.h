#pragma once
// Downloaded data at the scale of a preparer's office, for the download's benchmarks: replies
// of some taxpayers (SINs 046454200, 046454201, ...) with as many slips as asked, made by the
// tax-data fake of the tests.

#include "faketaxdata.h"

#include <QString>
#include <QStringList>

#include <string>

namespace tddbench {

inline QString sinOf(int i)
{
    return QStringLiteral("0464542%1").arg(i, 2, 10, QLatin1Char('0'));
}

inline QStringList sinsOf(int persons)
{
    QStringList sins;
    for (int p = 0; p < persons; ++p)
        sins << sinOf(p);
    return sins;
}

inline std::string makeReply(int persons, int slips)
{
    return FakeTaxData::bigReply(sinsOf(persons), slips).toStdString();
}

} // namespace tddbench
