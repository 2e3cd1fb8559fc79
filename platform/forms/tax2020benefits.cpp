#include "tax2020benefits.h"

#include "tax2020params.h"

#include <algorithm>

namespace tax2020 {

namespace {

double positive(double v)
{
    return v > 0.0 ? v : 0.0;
}

double phaseIn(double income, double base, double rate, double max)
{
    return std::min(max, positive(income - base) * rate);
}

double supplementWorkingIncome(const CwbInput &in)
{
    return in.ownSupplementWorkingIncome.value_or(in.ownWorkingIncome);
}

void cwbQuebec(const CwbInput &in, CwbResult &out)
{
    const CwbQuebecFactors &q = federal().cwbQuebec;
    const bool family = in.hasSpouse || in.hasEligibleDependant;
    const double spouseWi = in.hasSpouse ? in.spouseWorkingIncome : 0.0;
    const double wi = in.ownWorkingIncome + spouseWi;
    double rate = q.phaseInSingle;
    if (in.hasSpouse)
        rate = in.hasEligibleDependant ? q.phaseInCoupleWithDependant : q.phaseInCoupleNoDependant;
    else if (in.hasEligibleDependant)
        rate = q.phaseInSingleParent;
    const double base = family ? q.workingIncomeBaseFamily : q.workingIncomeBaseSingle;
    const double max = family ? q.maxFamily : q.maxSingle;
    const double threshold = family ? q.thresholdFamily : q.thresholdSingle;
    out.basic = cents(positive(phaseIn(wi, base, rate, max) - positive(in.adjustedNetIncome - threshold) * q.phaseOut));

    if (in.disabled || (in.hasSpouse && in.spouseDisabled)) {
        const double sRate = family ? q.suppPhaseInFamily : q.suppPhaseInSingle;
        const double sMax = family ? q.suppMaxFamily : q.suppMaxSingle;
        const double sThreshold = family ? q.suppThresholdFamily : q.suppThresholdSingle;
        const double s = phaseIn(supplementWorkingIncome(in) + spouseWi, q.suppWorkingIncomeBase, sRate, sMax)
                         - positive(in.adjustedNetIncome - sThreshold) * q.suppPhaseOut;
        out.supplement = cents(positive(s));
    }
}

} // namespace

void computeCwb(const CwbInput &in, CwbResult &out)
{
    out = CwbResult();
    if (!in.eligible || !isResidentProvince(in.jurisdiction))
        return;
    if (in.jurisdiction == QC) {
        cwbQuebec(in, out);
        out.total = cents(out.basic + out.supplement);
        return;
    }
    const FederalParams &f = federal();
    const CwbFactors &c = in.jurisdiction == AB ? f.cwbAlberta : in.jurisdiction == NU ? f.cwbNunavut : f.cwb;
    const bool family = in.hasSpouse || in.hasEligibleDependant;
    const double wi = in.ownWorkingIncome + (in.hasSpouse ? in.spouseWorkingIncome : 0.0);

    const double phased = phaseIn(wi, c.workingIncomeBase, family ? c.phaseInFamily : c.phaseInSingle,
                                  family ? c.maxFamily : c.maxSingle);
    const double reduction = positive(in.adjustedNetIncome - (family ? c.thresholdFamily : c.thresholdSingle))
                             * (family ? c.phaseOutFamily : c.phaseOutSingle);
    out.basic = cents(positive(phased - reduction));

    // The disability supplement: each eligible person's own working income phases it in; with two
    // eligible spouses each one's supplement is phased out at the lower rate.
    const bool both = in.hasSpouse && in.disabled && in.spouseDisabled;
    const double threshold = family ? c.suppThresholdFamily : c.suppThresholdSingle;
    const double outRate = both ? c.suppPhaseOutBothEligible : c.suppPhaseOut;
    const double over = positive(in.adjustedNetIncome - threshold) * outRate;
    double supplement = 0.0;
    if (in.disabled)
        supplement += positive(
            phaseIn(supplementWorkingIncome(in), c.suppWorkingIncomeBase, c.suppPhaseIn, c.suppMax) - over);
    if (in.hasSpouse && in.spouseDisabled)
        supplement += positive(phaseIn(in.spouseWorkingIncome, c.suppWorkingIncomeBase, c.suppPhaseIn, c.suppMax) - over);
    out.supplement = cents(supplement);
    out.total = cents(out.basic + out.supplement);
}

double computeClimateActionIncentive(const CaiInput &in)
{
    const ProvincialParams *p = provincial(in.jurisdiction);
    if (!p || !in.claims || !in.eligible || !(p->cai.firstAdult > 0.0))
        return 0.0;
    const CaiAmounts &a = p->cai;
    double amount = a.firstAdult;
    int children = std::max(0, in.childrenUnder18);
    if (in.hasSpouse) {
        amount += a.secondAdultOrFirstChildOfSingleParent;
    } else if (children > 0) {
        amount += a.secondAdultOrFirstChildOfSingleParent;
        --children;
    }
    amount += children * a.eachChild;
    if (in.rural)
        amount += amount * a.ruralSupplementRate;
    return cents(amount);
}

void computeSocialBenefitRepayment(const RepaymentInput &in, RepaymentResult &out)
{
    out = RepaymentResult();
    const FederalParams &f = federal();
    if (!in.eiRepaymentExempt && in.eiRegularBenefits > 0.0) {
        const double over = positive(in.netIncomeBeforeAdjustments - f.eiRepaymentThreshold);
        out.eiRepayment = cents(std::min(in.eiRegularBenefits, over) * f.eiRepaymentRate);
    }
    if (in.crbReceived > 0.0) {
        const double over = positive(in.netIncomeBeforeAdjustments - in.crbReceived - f.crbRepaymentThreshold);
        out.crbRepayment = cents(std::min(in.crbReceived, over * f.crbRepaymentRate));
    }
    if (in.oasPension > 0.0) {
        const double income = in.netIncomeBeforeAdjustments - out.eiRepayment - out.crbRepayment;
        out.oasRepayment = cents(std::min(in.oasPension, positive(income - f.oasRecoveryThreshold) * f.oasRecoveryRate));
    }
    out.total = cents(out.eiRepayment + out.crbRepayment + out.oasRepayment);
}

} // namespace tax2020
