#include "ctaxdata_schedule_3.h"
#include "tax2020params.h"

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

void CTaxData_Schedule_3::CalculateBeforeLine193()
{
    double gains = slipCapitalGains + t2091Gain + t2017Amount;
    for (const CRowListField *list : {&sharesUnits, &farmFishing, &realEstate, &bonds, &equity, &personalUse, &listedPersonal})
        for (const CFormRow &row : list->rows())
            gains += row.at(0) - row.at(1) - row.at(2);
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
