#include "taxdata_t936new.h"

QV_DEFINE_SCHEMA(TaxData_T936New, QV_FIELDS_TaxData_T936New)

TaxData_T936New::TaxData_T936New() : CTaxData_Form(32) {}

int TaxData_T936New::Calculate01()
{
    // The year's investment expenses less its investment income; the CNIL at the end of the
    // year adds it to the balance at the end of 2019 (a year's net income reduces the balance,
    // never below nil).
    const double net = line68080 + rentalLoss + partnershipLoss - rentalIncome - partnershipIncome - investmentIncome;
    accumulatedCapitalLoss = net > 0.0 ? net : 0.0;
    const double cnil = qMax(0.0, double(line68150)) + net;
    line68140 = cnil > 0.0 ? cnil : 0.0;
    return 0;
}
