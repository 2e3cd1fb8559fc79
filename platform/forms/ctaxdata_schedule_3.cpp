#include "ctaxdata_schedule_3.h"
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

} // namespace

void CTaxData_Schedule_3::CalculateBeforeLine193()
{
    // Each row's gain or loss (column 3) is the calculation's, shown beside its figures.
    double gains = slipCapitalGains + t2091Gain + t2017Amount;
    for (CRowListField *list : {&sharesUnits, &farmFishing, &realEstate, &bonds, &equity}) {
        for (CFormRow &row : list->rows()) {
            row.amount[3] = row.at(0) - row.at(1) - row.at(2);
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
