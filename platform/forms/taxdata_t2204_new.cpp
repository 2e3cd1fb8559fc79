#include "taxdata_t2204_new.h"
#include "tax2020payroll.h"

QV_DEFINE_SCHEMA(TaxData_T2204_New, QV_FIELDS_TaxData_T2204_New)

TaxData_T2204_New::TaxData_T2204_New() : CTaxData_Form(23) {}

int TaxData_T2204_New::calculateForm()
{
    tax2020::PayrollInput in;
    in.jurisdiction = province;
    in.employeeContributions = cppDeducted;
    in.pensionableEarnings = cppEarnings > 0.0 ? double(cppEarnings) : double(employmentIncome);
    in.eiPremiums = eiDeducted;
    in.eiInsurableEarnings = eiEarnings > 0.0 ? double(eiEarnings) : double(employmentIncome);
    tax2020::PayrollResult out;
    tax2020::computePayroll(in, out);
    line44800 = out.line44800CppOverpayment;
    line45000 = out.line45000EiOverpayment;
    line31200 = out.line31200EiPremiums;
    return 0;
}
