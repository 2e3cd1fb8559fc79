#include "taxdata_sch7.h"

#include "taxamount.h"

#include <QCoreApplication>

QV_DEFINE_SCHEMA(TaxData_Sch7, QV_FIELDS_TaxData_Sch7)

TaxData_Sch7::TaxData_Sch7() : CTaxData_Form(7) {}

int TaxData_Sch7::Calculate01()
{
    // Contributions to a spouse's plan are deducted by the contributor. (Those of the first 60
    // days of 2020 belong to the 2019 return; undeducted, they are in the unused contributions.)
    const double available = contributionsEntered() - hbpRepayment - llpRepayment;
    moveEarlierTransfers();
    const double transferred = qMax(0.0, double(line24640));
    const double contributions = qMax(qMax(0.0, available), transferred);
    const double room = cfLimit > 0.0 ? double(cfLimit) : 0.0;
    const double claim = qMin(contributions - transferred, room) + transferred;
    line20800 = claim;
    unusedCarryForward = qMax(0.0, contributions - claim);
    return 0;
}

double TaxData_Sch7::contributionsEntered() const
{
    return cfUnused + contribFirst60 + contribLast60 + spouseContribFirst60 + spouseContribLast60 + prppFirst60 + prppRest;
}

void TaxData_Sch7::collectFilingWarnings(QStringList &warnings)
{
    const double contributions = cfUnused + contribFirst60 + contribLast60 + spouseContribFirst60 + spouseContribLast60;
    if (qvPresent(cfLimit) || !(contributions >= 0.009))
        return;
    warnings << QCoreApplication::translate(
                    "TaxData_Sch7",
                    "Schedule 7: RRSP contributions of %1 are entered, but no RRSP deduction limit for 2020 (from "
                    "the 2019 notice of assessment): none of them is deducted on line 20800. Enter the limit, "
                    "unless it is 0.")
                    .arg(QString::number(contributions, 'f', 2));
}

void TaxData_Sch7::moveEarlierTransfers()
{
    if (!qvPresent(transfers) || qvPresent(line24640))
        return;
    line24640 = double(transfers);
    transfers = 0.0;
}
