#include "taxdata_t2203.h"

QV_DEFINE_SCHEMA(TaxData_T2203, QV_FIELDS_TaxData_T2203)

TaxData_T2203::TaxData_T2203() : CTaxData_Form(156) {}

#include "taxhelpers.h"
#include "tax2020params.h"
#include "tax2020provincial.h"

#include <algorithm>

bool TaxData_T2203::isNonResident() const
{
    const int prov = getMainTaxProvince();
    return prov == tax2020::NonResident || prov == tax2020::NonResidentScheduleC;
}

bool TaxData_T2203::hasIncomeEarnedInProvince() const
{
    for (int code = tax2020::AB; code <= tax2020::YT; ++code)
        if (earnedByProv.at(code) >= 0.009)
            return true;
    return false;
}

int TaxData_T2203::Calculate01()
{
    taxByProv.clear();
    provTaxByProv.clear();
    if (isNonResident()) {
        // Each province's share of the income for the year is the income earned there; the
        // rest bears the federal surtax.
        double earned[tax2020::kJurisdictionCount];
        double share[tax2020::kJurisdictionCount];
        for (int code = 0; code < tax2020::kJurisdictionCount; ++code)
            earned[code] = earnedByProv.at(code);
        outsideShare = tax2020::nonResidentShares(earned, netIncome, share);
        for (int code = 0; code < tax2020::kJurisdictionCount; ++code)
            taxByProv.set(code, share[code]);
    } else {
        for (int code = 0; code < CJurisdictionAmounts::Size; ++code)
            taxByProv.set(code, div(busiIncByProv.at(code), netIncome, 0.0));
        outsideShare = 0.0;
    }
    // The provincial tax of the return is worked out afresh by the provincial pass.
    line42800 = 0.0;
    return 0;
}

void TaxData_T2203::CalculatePage2()
{
    page2Result = page2TaxInput + page2SplitTaxInput;
    // Quebec's share of the income: its business income, and for a resident of Quebec also all
    // income that is not business income earned elsewhere.
    double share = taxByProv.at(11);
    if (getMainTaxProvince() == 11) {
        share = 1.0;
        for (int code = 0; code < CJurisdictionAmounts::Size; ++code)
            if (code != 11)
                share -= taxByProv.at(code);
    }
    share = std::min(1.0, std::max(0.0, share));
    abatement = tax2020::cents(page2TaxInput * share * tax2020::federal().quebecAbatementRate);
}
