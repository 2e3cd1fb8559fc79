#include "taxdata_rc381.h"
#include "taxdata_t1new.h"
#include "tax2020params.h"
#include "tax2020payroll.h"

QV_DEFINE_SCHEMA(TaxData_RC381, QV_FIELDS_TaxData_RC381)

TaxData_RC381::TaxData_RC381() : CTaxData_Form(148) {}

int TaxData_RC381::Calculate01()
{
    const tax2020::FederalParams &fp = tax2020::federal();
    required = tax2020::requiredEmployeeContribution(fp.qpp, qppEarningsInput, qppMonths)
               + tax2020::requiredEmployeeContribution(fp.cpp, cppEarningsInput, months);
    const double paid = slipQpp + slipCpp;
    overpayment = paid > required ? paid - required : 0.0;
    underDeduction = required > paid ? required - paid : 0.0;
    return 0;
}

void TaxData_RC381::getCPPRelatedAmounts(TaxData_T1New &t1) const
{
    t1.line30800 = qMin(double(slipQpp + slipCpp), double(required));
    t1.line44800 = overpayment;
}

void TaxData_RC381::mockCPPQPPMonthIfNeeded()
{
    if (months < 0)
        months = 0;
    else if (months > 12)
        months = 12;
}
