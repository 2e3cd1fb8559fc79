#include "taxdata_t2203.h"

QV_DEFINE_SCHEMA(TaxData_T2203, QV_FIELDS_TaxData_T2203)

TaxData_T2203::TaxData_T2203() : CTaxData_Form(156) {}

#include "taxhelpers.h"

void TaxData_T2203::Calculate01()
{
    taxByProv.clear();
    for (int code = 0; code < CJurisdictionAmounts::Size; ++code)
        taxByProv.set(code, div(busiIncByProv.at(code), netIncome, 0.0));
}
