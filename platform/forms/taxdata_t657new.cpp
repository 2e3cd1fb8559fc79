#include "taxdata_t657new.h"
#include "mydatastream.h"
#include "tax2020params.h"
#include "taxamount.h"

#include <QCoreApplication>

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

int TaxData_T657New::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0 && !lastReadHeld(QStringLiteral("gainsFarmOfEarlierFile")))
        gainsFarmOfEarlierFile = qvPresent(gainsFarm) ? double(gainsFarm) : 0.0;
    return rc;
}

void TaxData_T657New::collectFilingWarnings(QStringList &warnings)
{
    if (!qvExceeds(gainsFarmOfEarlierFile, gainsFarm))
        return;
    warnings << QCoreApplication::translate("T657", "T657: %1 was typed in an earlier version as the taxable capital gains on "
                                                    "qualified farm or fishing property; the deduction now takes them from "
                                                    "Schedule 3's qualified farm or fishing property, which gives %2. If the "
                                                    "property qualifies, enter its disposition there. Please confirm.")
                    .arg(double(gainsFarmOfEarlierFile), 0, 'f', 2)
                    .arg(double(gainsFarm), 0, 'f', 2);
}
