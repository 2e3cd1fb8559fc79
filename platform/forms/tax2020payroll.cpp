#include "tax2020payroll.h"

#include "tax2020params.h"

#include <algorithm>

namespace tax2020 {

namespace {

double monthsShare(int months)
{
    return double(std::clamp(months, 0, 12)) / 12.0;
}

double positive(double v)
{
    return v > 0.0 ? v : 0.0;
}

// Splits a contribution at the employee rate into its base part (the credit) and its first
// additional part (the deduction); the two always add up to the contribution.
void splitContribution(const CppPlan &plan, double contribution, double &base, double &enhanced)
{
    base = cents(contribution * plan.baseRate / plan.employeeRate);
    enhanced = cents(contribution - base);
}

} // namespace

double requiredEmployeeContribution(const CppPlan &plan, double earnings, int months)
{
    const double share = monthsShare(months);
    const double capped = std::min(positive(earnings), plan.ympe * share);
    const double contributory = positive(capped - plan.basicExemption * share);
    return cents(std::min(plan.maxEmployee * share, contributory * plan.employeeRate));
}

void computePayroll(const PayrollInput &in, PayrollResult &out)
{
    out = PayrollResult();
    const FederalParams &f = federal();
    const bool quebec = in.jurisdiction == QC;
    const CppPlan &plan = quebec ? f.qpp : f.cpp;
    const double share = monthsShare(in.pensionMonths);

    // Employee contributions: what the earnings required is credited and deducted; the rest was
    // overpaid. A Quebec resident claims a QPP overpayment on the provincial return.
    const double deducted = positive(in.employeeContributions);
    out.requiredContribution = requiredEmployeeContribution(plan, in.pensionableEarnings, in.pensionMonths);
    const double credited = std::min(deducted, out.requiredContribution);
    splitContribution(plan, credited, out.line30800BaseContributions, out.line22215EnhancedDeduction);
    if (!quebec)
        out.line44800CppOverpayment = cents(positive(deducted - out.requiredContribution));

    // Self-employment: the contribution at the self-employed rate on the combined earnings,
    // less twice the employee contributions already made on employment.
    if (in.selfEmploymentEarnings > 0.0 && share > 0.0) {
        const double employmentEarnings = std::min(positive(in.pensionableEarnings), plan.ympe * share);
        const double combined = std::min(employmentEarnings + in.selfEmploymentEarnings, plan.ympe * share);
        const double onCombined = positive(combined - plan.basicExemption * share) * plan.selfEmployedRate;
        const double payable = cents(positive(std::min(onCombined, plan.maxSelfEmployed * share) - 2.0 * credited));
        const double half = cents(payable / 2.0);
        double base = 0, enhanced = 0;
        splitContribution(plan, half, base, enhanced);
        out.line31000SelfEmployedBase = base;
        out.line22200SelfEmployedDeduction = cents(payable - base);
        // A Quebec resident pays the QPP on self-employment with the provincial return.
        if (!quebec)
            out.line42100CppSelfEmployedPayable = payable;
    }

    // EI premiums on employment.
    const EiPlan &ei = quebec ? f.eiQuebec : f.ei;
    const double eiDeducted = positive(in.eiPremiums);
    out.eiRequired = cents(std::min(ei.maxEmployee, std::min(positive(in.eiInsurableEarnings), ei.maxInsurable) * ei.employeeRate));
    double overpaid = positive(eiDeducted - out.eiRequired);
    // Small insurable earnings (T2204 lines 7 and 8): all the premiums come back at 2,000 or
    // less, less the earnings over 2,000 above it. Schedule 13's earnings and premiums, which
    // the form adds to both, are left out of this with a Schedule 13 premium.
    if (!(in.eiSelfEmployedPremiums > 0.0))
        overpaid = std::max(overpaid, positive(eiDeducted - positive(positive(in.eiInsurableEarnings) - f.eiRefundedEarnings)));
    out.line45000EiOverpayment = cents(std::min(eiDeducted, overpaid));
    out.line31200EiPremiums = cents(eiDeducted - out.line45000EiOverpayment);

    out.line31217EiSelfEmployed = cents(positive(in.eiSelfEmployedPremiums));
    out.line42120EiSelfEmployedPayable = out.line31217EiSelfEmployed;

    // PPIP (Quebec residents): the employee premium is credited; on self-employment income the
    // premium at the employee rate is credited and the rest of the self-employed premium deducted.
    if (quebec) {
        const QpipPlan &q = f.qpip;
        const double insured = std::min(positive(in.ppipInsurableEarnings), q.maxInsurable);
        out.ppipRequired = cents(std::min(q.maxEmployee, insured * q.employeeRate));
        out.line31205PpipPremiums = std::min(positive(in.ppipPremiums), out.ppipRequired);
        const double seInsured = std::min(positive(in.selfEmploymentEarnings), positive(q.maxInsurable - insured));
        if (seInsured > 0.0) {
            const double premium = cents(seInsured * q.selfEmployedRate);
            out.line31210PpipSelfEmployed = cents(seInsured * q.employeeRate);
            out.line22300PpipSelfEmployedDeduction = cents(premium - out.line31210PpipSelfEmployed);
        }
    }
}

} // namespace tax2020
