#include "taxdata_t2209_2036.h"

#include "tax2020params.h"
#include "taxamount.h"
#include "taxhelpers.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

QV_DEFINE_SCHEMA(TaxData_T2209_2036, QV_FIELDS_TaxData_T2209_2036)

TaxData_T2209_2036::TaxData_T2209_2036() : CTaxData_Form(35)
{
    enteredSeparately = 1;
}

double TaxData_T2209_2036::enteredNonBusinessIncome() const
{
    return enteredPension + enteredInterest + enteredRental + enteredOtherNonBusiness;
}

void TaxData_T2209_2036::startTotalsFromEntered(bool onlyForm)
{
    if (enteredSeparately == 0) {
        if (!onlyForm) {
            enteredOtherNonBusiness = double(nonBusinessIncome);
            enteredNonBusinessTax = double(nonBusinessTax);
            enteredBusinessIncome = double(businessIncome);
            enteredBusinessTax = double(businessTax);
        }
        enteredSeparately = 1;
    }
    nonBusinessIncome = enteredNonBusinessIncome();
    nonBusinessTax = double(enteredNonBusinessTax) + std::max(0.0, double(enteredPensionTax));
    slipPropertyIncome = 0.0;
    slipPropertyTax = 0.0;
    businessIncome = double(enteredBusinessIncome);
    businessTax = double(enteredBusinessTax);
}

namespace {

// The share of income from property whose foreign tax counts for the credits (ITA 20(11), 126(7)).
constexpr double kPropertyTaxShare = 0.15;

} // namespace

bool TaxData_T2209_2036::pensionTaxKnown() const
{
    if (qvPresent(enteredPensionTax))
        return true;
    return !(enteredPension > 0.0) || !(enteredInterest + enteredRental + enteredOtherNonBusiness > 0.0);
}

double TaxData_T2209_2036::pensionTax() const
{
    if (qvPresent(enteredPensionTax))
        return std::max(0.0, double(enteredPensionTax));
    // With only a pension entered, the tax entered is the pension's.
    return enteredPension > 0.0 && pensionTaxKnown() ? std::max(0.0, double(enteredNonBusinessTax)) : 0.0;
}

double TaxData_T2209_2036::creditableNonBusinessTax() const
{
    const double total = std::max(0.0, double(nonBusinessTax));
    const double pension = std::min(pensionTax(), total);
    // The pension's tax entered together with other income's is limited with it, on both.
    const double pensionIncome = pensionTaxKnown() ? std::max(0.0, double(enteredPension)) : 0.0;
    const double propertyIncome = std::max(0.0, double(nonBusinessIncome) - pensionIncome);
    return pension + std::min(total - pension, kPropertyTaxShare * propertyIncome);
}

double TaxData_T2209_2036::propertyTaxOver15() const
{
    double income = std::max(0.0, double(slipPropertyIncome));
    double tax = std::max(0.0, double(slipPropertyTax));
    if (pensionTaxKnown() && !(enteredRental > 0.0)) {
        income += std::max(0.0, enteredInterest + enteredOtherNonBusiness);
        tax += std::max(0.0, double(enteredNonBusinessTax)) - (qvPresent(enteredPensionTax) ? 0.0 : pensionTax());
    }
    return tax2020::cents(std::max(0.0, tax - kPropertyTaxShare * income));
}

void TaxData_T2209_2036::collectFilingWarnings(QStringList &warnings)
{
    if (!pensionTaxKnown() && enteredNonBusinessTax > 0.0)
        warnings << QStringLiteral("Foreign tax credit (T2209, %1): the foreign tax entered is for a pension and other "
                                   "income together, so the pension's tax is limited to 15% with the rest. Enter the "
                                   "pension's tax on its own line to have it credited in full. Please confirm.")
                        .arg(country.value());
}

double TaxData_T2209_2036::netNonBusinessIncome() const
{
    return double(nonBusinessIncome) - std::max(0.0, double(excessPropertyTax));
}

int TaxData_T2209_2036::Adjust15Percent()
{
    adjusted = creditableNonBusinessTax();
    return 0;
}

void TaxData_T2209_2036::Calculate01()
{
    const double net = overrideFlag != 0 ? double(overrideAmount) : double(netIncome);
    const double nonBusinessShare = std::max(0.0, div(netNonBusinessIncome(), net, 0.0));
    const double businessShare = std::max(0.0, div(businessIncome, net, 0.0));
    result1 = std::max(0.0, std::min(creditableNonBusinessTax(), taxInputD * std::min(1.0, nonBusinessShare)));
    // The business credit is limited by the tax that the non-business credit leaves.
    result2 = std::max(0.0, std::min(double(businessTax),
                                     std::max(0.0, taxInputD - result1) * std::min(1.0, businessShare)));
    result3 = result1 + result2;
    result4 = double(nonBusinessTax);
    result5 = double(businessTax);
}

int TaxData_T2209_2036::validateForm(qint8 filingMode, QStringList &messages)
{
    Q_UNUSED(filingMode)
    if (overrideFlag != 0 || !qvPresent(overrideAmount))
        return 0;
    messages << QCoreApplication::translate(
                    "TaxData_T2209_2036",
                    "T2209: the net income entered, %1, counts for nothing while \"Use the net income entered\" is "
                    "not ticked: the credit is worked on net income of %2. Tick it, or clear the amount.")
                    .arg(QString::number(double(overrideAmount), 'f', 2), QString::number(double(netIncome), 'f', 2));
    return 1;
}
