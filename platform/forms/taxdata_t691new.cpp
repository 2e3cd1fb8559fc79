#include "taxdata_t691new.h"
#include "tax2020params.h"

QV_DEFINE_SCHEMA(TaxData_T691New, QV_FIELDS_TaxData_T691New)

TaxData_T691New::TaxData_T691New() : CTaxData_Form(31) {}

void TaxData_T691New::CalculateToLine65andMinitaxCarryOverAndLine102(double minimumAmount, double additionalTax,
                                                                     double carriedOver, double applied)
{
    minimumTax = minimumAmount;
    amtAmount = additionalTax;
    line40427 = applied;
    carryover = tax2020::cents(qMax(0.0, carriedOver - applied) + additionalTax);
}

void TaxData_T691New::CalculateToLine95()
{
}

void TaxData_T691New::CalculateToEnd()
{
}
