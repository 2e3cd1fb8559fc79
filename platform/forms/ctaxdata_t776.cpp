#include "ctaxdata_t776.h"

QV_DEFINE_SCHEMA(CTaxData_T776, QV_FIELDS_CTaxData_T776)

CTaxData_T776::CTaxData_T776() : CTaxData_Form(12) {}

int CTaxData_T776::Calculate01()
{
    grossTotal = grossRents + otherIncome;
    const double expenses = advertising + insurance + interest + maintenance + managementFees + motorVehicle
                            + officeExpenses + professionalFees + propertyTaxes + salaries + travel
                            + utilities + otherExpenses - personalPortion + cca;
    netIncome = grossTotal - expenses;
    return 0;
}
