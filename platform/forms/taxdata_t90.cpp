#include "taxdata_t90.h"

QV_DEFINE_SCHEMA(TaxData_T90, QV_FIELDS_TaxData_T90)

TaxData_T90::TaxData_T90() : CTaxData_Form(171) {}

int TaxData_T90::Calculate01()
{
    const double slips = income - amount2;
    const double entered = line10000;
    exemptWorkingIncome = (slips > 0.0 ? slips : 0.0) + (entered > 0.0 ? entered : 0.0);
    return 0;
}
