#include "taxdata_t1032_new.h"

#include "tax2020params.h"
#include "taxamount.h"
#include "taxhelpers.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

QV_DEFINE_SCHEMA(TaxData_T1032_New, QV_FIELDS_TaxData_T1032_New)

QString TaxData_T1032_New::workedFrom(int index) const
{
    if (role != 0 && role != 1)
        return QString();
    const QByteArray key(schema().at(index).key);
    static const QByteArray names[] = {"pensionerLastName", "pensionerFirstName", "pensionerSin",
                                       "transfereeLastName", "transfereeFirstName", "transfereeSin"};
    if (std::find(std::begin(names), std::end(names), key) != std::end(names))
        return QCoreApplication::translate("TaxData_T1032_New",
                                           "From the identification of this return and of the spouse: change it there.");
    // The pensioner's address and figures when this return is the pensioner's; the receiver's
    // eligible pension income when it is the receiver's.
    const bool own = role == 0 ? key == "pensionInput" || key == "pensionInput2" || key == "pensionerAddress"
                                     || key == "pensionerText"
                               : key == "transfereePension";
    if (own)
        return QCoreApplication::translate("TaxData_T1032_New", "From this return (its T1 and slips): change it there.");
    // The tax deducted that the split moves is worked from the tax deducted from the eligible
    // pension income.
    if (key == "line68040" || key == "line68050")
        return QCoreApplication::translate("TaxData_T1032_New",
                                           "Worked from the income tax deducted from the eligible pension income and "
                                           "the split-pension amount.");
    // The receiver's copy in a coupled file holds the pensioner's entries as the pensioner's
    // return gives them.
    if (role == 1 && isCoupledReturn() && partnerMissing == 0
        && (key == "pensionInput" || key == "pensionInput2" || key == "pensionerText" || key == "line68026"))
        return QCoreApplication::translate("TaxData_T1032_New",
                                           "From the pensioner's T1032 on the spouse's return: change it there.");
    return QString();
}

TaxData_T1032_New::TaxData_T1032_New() : CTaxData_Form(118) {}

void TaxData_T1032_New::CalculateMaxSplitInc()
{
    maxSplit = std::max(0.0, pensionInput * tax2020::federal().pensionSplitMaxShare);
}

double TaxData_T1032_New::SplitAmount() const
{
    if (election == 0 || partnerMissing != 0)
        return 0.0;
    return std::clamp(double(electedAmount), 0.0, std::max(0.0, double(maxSplit)));
}

bool TaxData_T1032_New::ElectedOverMaximum() const
{
    return election != 0 && qvExceeds(electedAmount, std::max(0.0, double(maxSplit)));
}

void TaxData_T1032_New::CalculatePensionInc()
{
    CalculateMaxSplitInc();
    const double split = SplitAmount();
    pensionerEligible = std::max(0.0, pensionInput - split);
    transfereeEligible = transfereePension + split;
    f5344 = split;
}

void TaxData_T1032_New::CalculateIncomeTax()
{
    transferredTax = pensionInput2 * std::min(1.0, std::max(0.0, div(f5344, pensionInput, 0.0)));
    line68040 = double(pensionInput2);
    line68050 = double(transferredTax);
}

void TaxData_T1032_New::CalculateIncomeTaxAfterAdjustment()
{
}
