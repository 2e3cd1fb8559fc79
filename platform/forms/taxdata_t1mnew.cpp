#include "taxdata_t1mnew.h"

#include "taxamount.h"

QV_DEFINE_SCHEMA(TaxData_T1MNew, QV_FIELDS_TaxData_T1MNew)

namespace {

// The new home is at least this much closer to the new work location than the old one.
constexpr double kMinimumKilometresCloser = 40.0;

} // namespace

TaxData_T1MNew::TaxData_T1MNew() : CTaxData_Form(102) {}

bool TaxData_T1MNew::meetsDistanceTest() const
{
    if (!qvPresent(distanceOld) || !qvPresent(distanceNew))
        return true;
    return distanceOld - distanceNew >= kMinimumKilometresCloser - 0.0005;
}

int TaxData_T1MNew::Calculate01()
{
    const double allowed = meetsDistanceTest() ? qMin(double(expenses + carryForward), double(income)) : 0.0;
    line21900 = allowed > 0.0 ? allowed : 0.0;
    return 0;
}

double TaxData_T1MNew::unusedForNextYear() const
{
    if (!meetsDistanceTest())
        return 0.0;
    return qMax(0.0, double(expenses + carryForward - line21900));
}
