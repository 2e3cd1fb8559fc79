#include "taxdata_sch8_14.h"
#include "taxdata_t1new.h"
#include "tax2020params.h"
#include "tax2020payroll.h"

QV_DEFINE_SCHEMA(TaxData_Sch8_14, QV_FIELDS_TaxData_Sch8_14)

TaxData_Sch8_14::TaxData_Sch8_14() : CTaxData_Form(150) {}

namespace {

// The schedule's figures as the payroll arithmetic works them out: employee contributions on the
// slips' earnings, then the self-employed part on the rest of the year's maximum.
void payrollOf(const TaxData_Sch8_14 &s, tax2020::PayrollResult &out)
{
    tax2020::PayrollInput in;
    in.jurisdiction = 0; // the Canada Pension Plan
    in.pensionMonths = s.requiredMonths();
    in.employeeContributions = s.slipCpp;
    in.pensionableEarnings = s.earnings;
    in.selfEmploymentEarnings = s.selfEmployment;
    tax2020::computePayroll(in, out);
}

} // namespace

int TaxData_Sch8_14::Calculate01()
{
    tax2020::PayrollResult p;
    payrollOf(*this, p);
    required = p.requiredContribution;
    overpayment = p.line44800CppOverpayment;
    line22215 = p.line22215EnhancedDeduction;
    line22200 = p.line22200SelfEmployedDeduction;
    line31000 = p.line31000SelfEmployedBase;
    line42100 = p.line42100CppSelfEmployedPayable;
    return 0;
}

void TaxData_Sch8_14::getCPPRelatedAmounts(TaxData_T1New &t1) const
{
    // The credit takes the base part of what the earnings required; the enhanced part is deducted.
    const double credited = qMin(double(slipCpp), double(required));
    t1.line30800 = tax2020::cents(credited - line22215);
    t1.line22215 = line22215;
    t1.line22200 = line22200;
    t1.line31000 = line31000;
    t1.line42100 = line42100;
    t1.line44800 = overpayment;
}

int TaxData_Sch8_14::requiredMonths() const
{
    const int counted = qBound(0, int(months), 12);
    // A worker of 65 to 70 who receives a retirement pension may stop contributing (CPT30): no
    // contribution is required after the month of the election (field 50372) until a revocation
    // (field 50374) takes effect after its month.
    if (age < 65 || age > 70)
        return counted;
    const int stop = qRound(double(line50372));
    if (stop < 1 || stop > 12)
        return counted;
    const int restart = qRound(double(line50374));
    int required = qMin(counted, stop);
    if (restart >= stop && restart <= 12)
        required += qMax(0, counted - restart);
    return required;
}

void TaxData_Sch8_14::mockCPPQPPMonthIfNeeded()
{
    if (months < 0)
        months = 0;
    else if (months > 12)
        months = 12;
}
