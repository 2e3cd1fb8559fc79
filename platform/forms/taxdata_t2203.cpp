#include "taxdata_t2203.h"

QV_DEFINE_SCHEMA(TaxData_T2203, QV_FIELDS_TaxData_T2203)

TaxData_T2203::TaxData_T2203() : CTaxData_Form(156) {}

#include "taxhelpers.h"

int TaxData_T2203::Calculate01()
{
    taxByProv.clear();
    for (int code = 0; code < CJurisdictionAmounts::Size; ++code)
        taxByProv.set(code, div(busiIncByProv.at(code), netIncome, 0.0));
    // The provincial tax of the return is worked out afresh by the provincial pass.
    line42800 = 0.0;
    return 0;
}
