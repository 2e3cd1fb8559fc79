#include "taxdata_t936new.h"

QV_DEFINE_SCHEMA(TaxData_T936New, QV_FIELDS_TaxData_T936New)

TaxData_T936New::TaxData_T936New() : CTaxData_Form(32) {}

int TaxData_T936New::Calculate01()
{
    // The year's investment expenses less its investment income (with the investment income
    // entered on lines 68100 and 68110 that the return's lines do not give); the CNIL at the end
    // of the year adds it to the balance at the end of 2019 (a year's net income reduces the
    // balance, never below nil).
    const double entered = qMax(0.0, double(line68100)) + qMax(0.0, double(line68110));
    const double net = line68080 + rentalLoss + partnershipLoss - rentalIncome - partnershipIncome - investmentIncome
                       - entered;
    accumulatedCapitalLoss = net > 0.0 ? net : 0.0;
    const double cnil = qMax(0.0, double(line68150)) + net;
    line68140 = cnil > 0.0 ? cnil : 0.0;
    return 0;
}
