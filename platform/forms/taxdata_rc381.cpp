#include "taxdata_rc381.h"
#include "taxdata_t1new.h"
#include "tax2020params.h"
#include "tax2020payroll.h"

QV_DEFINE_SCHEMA(TaxData_RC381, QV_FIELDS_TaxData_RC381)

TaxData_RC381::TaxData_RC381() : CTaxData_Form(148) {}

namespace {

// The part of a plan's contributions that a plan's rules require, split into the base part (the
// credit) and the enhanced part (the deduction), as the payroll arithmetic splits it.
void planPart(int jurisdiction, double deducted, double earnings, int months, double selfEmployment,
              tax2020::PayrollResult &out)
{
    tax2020::PayrollInput in;
    in.jurisdiction = jurisdiction;
    in.pensionMonths = months;
    in.employeeContributions = deducted;
    in.pensionableEarnings = earnings;
    in.selfEmploymentEarnings = selfEmployment;
    tax2020::computePayroll(in, out);
}

} // namespace

int TaxData_RC381::Calculate01()
{
    // QPP on the Quebec earnings (and on self-employment), CPP on the earnings of the other slips.
    tax2020::PayrollResult qpp, cpp;
    planPart(tax2020::QC, slipQpp, qppEarningsInput, qppMonths, selfEmployment, qpp);
    planPart(0, slipCpp, cppEarningsInput, months, 0.0, cpp);
    required = tax2020::cents(qpp.requiredContribution + cpp.requiredContribution);
    const double paid = slipQpp + slipCpp;
    overpayment = paid > required ? tax2020::cents(paid - required) : 0.0;
    // A Quebec resident claims a QPP overpayment with the provincial return; the federal return
    // takes the CPP part only.
    if (getMainTaxProvince() == tax2020::QC)
        federalOverpayment = slipCpp > cpp.requiredContribution ? tax2020::cents(slipCpp - cpp.requiredContribution) : 0.0;
    else
        federalOverpayment = overpayment;
    underDeduction = required > paid ? tax2020::cents(required - paid) : 0.0;
    enhancedDeduction = tax2020::cents(qpp.line22215EnhancedDeduction + cpp.line22215EnhancedDeduction);
    selfEmployedDeduction = qpp.line22200SelfEmployedDeduction;
    selfEmployedBase = qpp.line31000SelfEmployedBase;
    return 0;
}

void TaxData_RC381::getCPPRelatedAmounts(TaxData_T1New &t1) const
{
    const double credited = qMin(double(slipQpp + slipCpp), double(required));
    t1.line30800 = tax2020::cents(credited - enhancedDeduction);
    t1.line22215 = enhancedDeduction;
    t1.line22200 = selfEmployedDeduction;
    t1.line31000 = selfEmployedBase;
    // The QPP on self-employment is paid with the Quebec return.
    t1.line42100 = 0.0;
    t1.line44800 = federalOverpayment;
}

void TaxData_RC381::mockCPPQPPMonthIfNeeded()
{
    if (months < 0)
        months = 0;
    else if (months > 12)
        months = 12;
}
