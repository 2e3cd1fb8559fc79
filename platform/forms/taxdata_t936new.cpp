#include "taxdata_t936new.h"

QV_DEFINE_SCHEMA(TaxData_T936New, QV_FIELDS_TaxData_T936New)

TaxData_T936New::TaxData_T936New() : CTaxData_Form(32) {}

int TaxData_T936New::Calculate01()
{
    accumulatedCapitalLoss = line68080 + rentalLoss + partnershipLoss - rentalIncome - partnershipIncome
                             - investmentIncome;
    return 0;
}
