#include "taxdata_sch12_2016.h"
#include "tax2020params.h"

QV_DEFINE_SCHEMA(TaxData_Sch12_2016, QV_FIELDS_TaxData_Sch12_2016)

TaxData_Sch12_2016::TaxData_Sch12_2016() : CTaxData_Form(157) {}

int TaxData_Sch12_2016::Calculate01()
{
    double total = 0.0;
    for (const CFormRow &row : expenses.rows())
        total += row.at(0);
    line31285 = qMin(total, tax2020::federal().homeAccessibilityMax);
    return 0;
}
