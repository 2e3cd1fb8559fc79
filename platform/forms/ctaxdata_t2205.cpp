#include "ctaxdata_t2205.h"
#include "formerlayouts.h"

namespace {

// The pension-eligible amount was once stored straight after the first six fields.
const FormerLayout formerT2205[] = {
    {7, 7, 6, "pensionEligible"},
};

} // namespace

QV_DEFINE_SCHEMA(CTaxData_T2205, QV_FIELDS_CTaxData_T2205)
QV_FORMER_LAYOUTS(CTaxData_T2205, formerT2205)

CTaxData_T2205::CTaxData_T2205() : CTaxData_Form(124) {}

int CTaxData_T2205::Calculate01()
{
    // The withdrawal is the contributor's income up to the spousal contributions of the last
    // three years; the rest stays with the annuitant.
    incomeAmount = qMax(0.0, qMin(double(withdrawn), double(contributions)));
    includeContributor = double(incomeAmount);
    includeAnnuitant = qMax(0.0, withdrawn - incomeAmount);
    pensionEligible = 0.0;
    return 0;
}
