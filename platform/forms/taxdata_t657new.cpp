#include "taxdata_t657new.h"
#include "tax2020params.h"

#include <algorithm>

QV_DEFINE_SCHEMA(TaxData_T657New, QV_FIELDS_TaxData_T657New)

TaxData_T657New::TaxData_T657New() : CTaxData_Form(40) {}

int TaxData_T657New::Calculate01(double netTaxableGains, double netCapitalLossesApplied, double businessInvestmentLoss)
{
    const tax2020::FederalParams &f = tax2020::federal();
    auto positive = [](double v) { return std::max(0.0, v); };
    const double netGains = positive(netTaxableGains);
    const double eligible = std::min(positive(gainsQsbc + gainsFarm), netGains);
    const double farm = std::clamp(double(gainsFarm), 0.0, eligible);
    // Losses of other years are applied to the other gains first.
    const double lossesOnEligible = positive(positive(netCapitalLossesApplied) - (netGains - eligible));
    const double annualLimit = positive(eligible - lossesOnEligible - positive(businessInvestmentLoss));
    const double available = positive(annualLimit - positive(cnil));
    const double prior = positive(priorDeduction);
    const double farmClaim = std::min({available, farm, positive(f.lcgeFarmFishTaxable - prior)});
    const double sharesClaim = std::min({available - farmClaim, eligible - farm,
                                         positive(f.lcgeQsbcTaxable - prior - farmClaim)});
    line25400 = tax2020::cents(farmClaim + sharesClaim);
    return 0;
}
