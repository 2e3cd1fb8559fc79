#include "taxdata_sch7.h"

#include "taxamount.h"
#include "tax2020params.h"

#include <algorithm>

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
    line24500 = tax2020::cents(designatedRepayments());
    unusedCarryForward = qMax(0.0, contributions - claim);
    return 0;
}

void TaxData_Sch7::designateRepayments(double hbpRequired, double llpRequired)
{
    moveEarlierTransfers();
    if (hbpEntered == 0 && qvPresent(hbpRepayment - hbpWorked))
        hbpEntered = 1;
    if (llpEntered == 0 && qvPresent(llpRepayment - llpWorked))
        llpEntered = 1;
    double designable = std::max(0.0, contribFirst60 + contribLast60 - std::max(0.0, double(line24640)));
    if (hbpEntered == 0)
        hbpRepayment = tax2020::cents(std::min(std::max(0.0, hbpRequired), designable));
    designable = std::max(0.0, designable - std::max(0.0, double(hbpRepayment)));
    if (llpEntered == 0)
        llpRepayment = tax2020::cents(std::min(std::max(0.0, llpRequired), designable));
    hbpWorked = double(hbpRepayment);
    llpWorked = double(llpRepayment);
}

bool TaxData_Sch7::fieldTyped(int index, bool blank)
{
    const bool hbp = markTypedAmount(index, blank, "hbpRepayment", hbpEntered);
    const bool llp = markTypedAmount(index, blank, "llpRepayment", llpEntered);
    // A designation cleared is left blank again, not a 0 typed.
    if (blank && hbp)
        hbpWorked = double(hbpRepayment);
    if (blank && llp)
        llpWorked = double(llpRepayment);
    return hbp || llp;
}

double TaxData_Sch7::designatedRepayments() const
{
    return std::max(0.0, double(hbpRepayment)) + std::max(0.0, double(llpRepayment));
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
