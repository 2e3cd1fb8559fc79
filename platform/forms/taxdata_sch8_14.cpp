#include "taxdata_sch8_14.h"
#include "taxdata_t1new.h"
#include "tax2020params.h"
#include "tax2020payroll.h"

QV_DEFINE_SCHEMA(TaxData_Sch8_14, QV_FIELDS_TaxData_Sch8_14)

TaxData_Sch8_14::TaxData_Sch8_14() : CTaxData_Form(150) {}

int TaxData_Sch8_14::Calculate01()
{
    required = tax2020::requiredEmployeeContribution(tax2020::federal().cpp, earnings, months);
    overpayment = slipCpp > required ? slipCpp - required : 0.0;
    return 0;
}

void TaxData_Sch8_14::getCPPRelatedAmounts(TaxData_T1New &t1) const
{
    t1.line30800 = qMin(double(slipCpp), double(required));
    t1.line44800 = overpayment;
}

void TaxData_Sch8_14::mockCPPQPPMonthIfNeeded()
{
    if (months < 0)
        months = 0;
    else if (months > 12)
        months = 12;
}
