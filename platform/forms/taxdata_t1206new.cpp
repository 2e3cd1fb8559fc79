#include "taxdata_t1206new.h"
#include "tax2020params.h"

QV_DEFINE_SCHEMA(TaxData_T1206New, QV_FIELDS_TaxData_T1206New)

TaxData_T1206New::TaxData_T1206New() : CTaxData_Form(29) {}

void TaxData_T1206New::CalculateTOSI()
{
    // Split income is taxed at the top federal rate.
    const tax2020::Brackets &b = tax2020::federal().brackets;
    line40424 = b.count > 0 ? splitIncome * b.rate[b.count - 1] : 0.0;
}

void TaxData_T1206New::CalculateFederal()
{
    CalculateTOSI();
}
