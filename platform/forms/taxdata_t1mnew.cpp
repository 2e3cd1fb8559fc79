#include "taxdata_t1mnew.h"

#include "taxamount.h"

#include <QCoreApplication>

QV_DEFINE_SCHEMA(TaxData_T1MNew, QV_FIELDS_TaxData_T1MNew)

namespace {

// The new home is at least this much closer to the new work location than the old one.
constexpr double kMinimumKilometresCloser = 40.0;

} // namespace

TaxData_T1MNew::TaxData_T1MNew() : CTaxData_Form(102) {}

bool TaxData_T1MNew::meetsDistanceTest() const
{
    if (!qvPresent(distanceOld))
        return false;
    return distanceOld - distanceNew >= kMinimumKilometresCloser - 0.0005;
}

int TaxData_T1MNew::validateForm(qint8 filingMode, QStringList &messages)
{
    Q_UNUSED(filingMode)
    if (qvPresent(distanceOld) || !qvPresent(expenses))
        return 0;
    messages << QCoreApplication::translate(
                    "TaxData_T1MNew",
                    "T1-M: the moving expenses, %1, count for nothing while the distance from the old home to the "
                    "new work location is blank: they are deducted only when the new home is at least 40 km "
                    "closer to it. Enter both distances.")
                    .arg(QString::number(double(expenses), 'f', 2));
    return 1;
}

double TaxData_T1MNew::claimable() const
{
    if (meetsDistanceTest())
        return expenses + carryForward;
    // Without the distances, last year's unused amount is of a move that qualified then.
    return qvPresent(distanceOld) ? 0.0 : double(carryForward);
}

int TaxData_T1MNew::Calculate01()
{
    const double allowed = qMin(claimable(), double(income));
    line21900 = allowed > 0.0 ? allowed : 0.0;
    return 0;
}

double TaxData_T1MNew::unusedForNextYear() const
{
    return qMax(0.0, claimable() - line21900);
}
