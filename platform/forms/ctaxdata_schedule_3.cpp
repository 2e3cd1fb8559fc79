#include "ctaxdata_schedule_3.h"
#include "netfilegenobjparamstru.h"
#include "tax2020params.h"

#include <algorithm>

QV_DEFINE_SCHEMA(CTaxData_Schedule_3, QV_FIELDS_CTaxData_Schedule_3)

CTaxData_Schedule_3::CTaxData_Schedule_3() : CTaxData_Form(4)
{
    line17900 = Unanswered;
}

void CTaxData_Schedule_3::AllocateMoreEquityEntries(int total)
{
    while (equity.count() < total)
        equity.append();
}

namespace {

// The proceeds and the cost of personal-use property each count as at least 1,000.
double personalUseGain(const CFormRow &row)
{
    const double least = 1000.0;
    return std::max(row.at(0), least) - std::max(row.at(1), least) - row.at(2);
}

// A disposition's gain or loss: proceeds less the cost and the outlays.
double rowGain(const CFormRow &row)
{
    return row.at(0) - row.at(1) - row.at(2);
}

double rowGains(const CRowListField &list)
{
    double sum = 0.0;
    for (const CFormRow &row : list.rows())
        sum += rowGain(row);
    return sum;
}

} // namespace

double CTaxData_Schedule_3::smallBusinessSharesGain() const
{
    return rowGains(sharesUnits) + line10700;
}

double CTaxData_Schedule_3::farmFishingPropertyGain() const
{
    return rowGains(farmFishing) + line11000;
}

void CTaxData_Schedule_3::CalculateBeforeLine193()
{
    // Each row's gain or loss (column 3) is the calculation's, shown beside its figures.
    double gains = slipCapitalGains + t2091Gain + t2017Amount;
    for (CRowListField *list : {&sharesUnits, &farmFishing, &realEstate, &bonds, &equity}) {
        for (CFormRow &row : list->rows()) {
            row.amount[3] = rowGain(row);
            gains += row.amount[3];
        }
    }
    // A loss on personal-use property is no capital loss.
    for (CFormRow &row : personalUse.rows()) {
        row.amount[3] = std::max(0.0, personalUseGain(row));
        gains += row.amount[3];
    }
    // Losses on listed personal property reduce only gains on listed personal property; a net
    // loss is not claimed this year.
    double listed = 0.0;
    for (CFormRow &row : listedPersonal.rows()) {
        row.amount[3] = personalUseGain(row);
        listed += row.amount[3];
    }
    gains += std::max(0.0, listed);
    // The gains entered on the schedule's own lines: mortgage foreclosures and conditional sales
    // repossessions, the flow-through entities', the reserves and qualified property, and the
    // information slips' amounts entered here (those of the slips in the return come in
    // above); the capital gains deferral from eligible small businesses comes off, at most the
    // gains.
    gains += line13100 + line13200 + line13200b + line10700 + line11000 + line17400 + line17600;
    gains -= std::clamp(double(line19200), 0.0, std::max(0.0, gains));
    // Property given away is disposed of at its value: its gain counts, less the part the T1170
    // exempts (its gain in the share of the proceeds that the eligible amount of the gift is),
    // at most the gains of the gifts.
    const double gifted = gifted2 + gifted4 + gifted6 + gifted8;
    auto exempt = [](double proceeds, double gain, double eligible) {
        if (!(proceeds > 0.0) || !(gain > 0.0) || !(eligible > 0.0))
            return 0.0;
        return gain * std::min(1.0, eligible / proceeds);
    };
    const double exempted = exempt(t1170Proceeds1, t1170Gain1, t1170Eligible1)
                            + exempt(t1170Proceeds2, t1170Gain2, t1170Eligible2);
    gains += gifted - std::clamp(exempted, 0.0, std::max(0.0, gifted));
    line19700 = gains;
}

void CTaxData_Schedule_3::CalculateToEnd()
{
    line19900 = line19700 * tax2020::federal().capitalGainsInclusion;
    sch3Result = line19900;
}

void CTaxData_Schedule_3::getMortgageForClosureAndConditionSale(CFloatField &first, CFloatField &second) const
{
    first = foreclosure;
    second = 0.0;
}

int CTaxData_Schedule_3::WriteFreeData(qint8 mode, NetfileGenObjParamStru &param)
{
    Q_UNUSED(mode)
    static const int slipLines[] = {17400, 17600};
    if (const int rc = writeLinesFromTable(param, slipLines, 2))
        return rc;
    const double t3 = slipT3CapitalGains;
    if (const int rc = writeNetfileAmountLine(param, 17400, line17400 + slipCapitalGains - t3, NetfileRule::Rounded))
        return rc;
    return writeNetfileAmountLine(param, 17600, line17600 + t3, NetfileRule::Rounded);
}
