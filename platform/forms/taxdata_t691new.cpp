#include "taxdata_t691new.h"
#include "tax2020params.h"

QV_DEFINE_SCHEMA(TaxData_T691New, QV_FIELDS_TaxData_T691New)

TaxData_T691New::TaxData_T691New() : CTaxData_Form(31) {}

void TaxData_T691New::CalculateToLine65andMinitaxCarryOverAndLine102(double basicFederalTax, double carriedOver)
{
    const tax2020::FederalParams &fp = tax2020::federal();
    const double base = taxableIncome - fp.amtExemption;
    minimumTax = base > 0.0 ? base * fp.amtRate : 0.0;
    amtAmount = minimumTax > basicFederalTax ? minimumTax - basicFederalTax : 0.0;
    const double room = basicFederalTax - minimumTax;
    line40427 = room > 0.0 ? qMin(room, carriedOver) : 0.0;
    carryover = carriedOver - line40427;
}

void TaxData_T691New::CalculateToLine95()
{
}

void TaxData_T691New::CalculateToEnd()
{
}
