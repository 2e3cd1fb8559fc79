#include "taxdata_t2203.h"

QV_DEFINE_SCHEMA(TaxData_T2203, QV_FIELDS_TaxData_T2203)

TaxData_T2203::TaxData_T2203() : CTaxData_Form(156) {}

#include "taxhelpers.h"
#include "tax2020params.h"

int TaxData_T2203::Calculate01()
{
    taxByProv.clear();
    for (int code = 0; code < CJurisdictionAmounts::Size; ++code)
        taxByProv.set(code, div(busiIncByProv.at(code), netIncome, 0.0));
    // The provincial tax of the return is worked out afresh by the provincial pass.
    line42800 = 0.0;
    return 0;
}

void TaxData_T2203::CalculatePage2()
{
    page2Result = page2TaxInput + page2SplitTaxInput;
    abatement = page2TaxInput * taxByProv.at(11) * tax2020::federal().quebecAbatementRate;
}
