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
    nonBusinessTax = double(enteredNonBusinessTax) + std::max(0.0, double(enteredPensionTax))
                     + std::max(0.0, double(enteredInterestTax));
    slipPropertyIncome = 0.0;
    slipPropertyTax = 0.0;
    businessIncome = double(enteredBusinessIncome);
    businessTax = double(enteredBusinessTax);
}

namespace {

// The share of income from property whose foreign tax counts for the credits (ITA 20(11), 126(7)).
constexpr double kPropertyTaxShare = 0.15;

double nonNegative(double v)
{
    return v > 0.0 ? v : 0.0;
}

// How the tax entered on the form's own line (not on a line of its own kind) divides: what of it
// is on income from property, what is credited in full, and the income from property it is
// limited with. Where it is for both kinds together it cannot be told apart: all of it is
// limited at 15% with all the income it is for, so the credit never takes more than the law
// allows.
struct SharedTax
{
    double propertyTax = 0.0;
    double fullTax = 0.0;
    double propertyIncome = 0.0;   // of the income entered
    bool mixed = false;
};

SharedTax sharedTaxOf(const TaxData_T2209_2036 &f)
{
    SharedTax t;
    const double tax = nonNegative(f.enteredNonBusinessTax);
    // The income entered whose tax is on the shared line: a pension's or interest's only when
    // their own line is blank.
    const double interest = qvPresent(f.enteredInterestTax) ? 0.0 : nonNegative(f.enteredInterest);
    const double pension = qvPresent(f.enteredPensionTax) ? 0.0 : nonNegative(f.enteredPension);
    const double inFull = pension + nonNegative(f.enteredRental) + nonNegative(f.enteredOtherNonBusiness);
    t.propertyIncome = qvPresent(f.enteredInterestTax) ? nonNegative(f.enteredInterest) : interest;
    if (interest > 0.0 && inFull > 0.0) {
        t.mixed = true;
        t.propertyTax = tax;
        t.propertyIncome += inFull;
    } else if (interest > 0.0 || !(inFull > 0.0)) {
        t.propertyTax = tax;
    } else {
        t.fullTax = tax;
    }
    if (qvPresent(f.enteredInterestTax))
        t.propertyTax += nonNegative(f.enteredInterestTax);
    return t;
}

} // namespace

bool TaxData_T2209_2036::propertyTaxKnown() const
{
    return !sharedTaxOf(*this).mixed;
}

double TaxData_T2209_2036::creditableNonBusinessTax() const
{
    const SharedTax shared = sharedTaxOf(*this);
    // The slips' foreign income (T3, T5, T4PS) and its tax: income from property.
    const double slipIncome = nonNegative(double(nonBusinessIncome) - enteredNonBusinessIncome());
    const double ownLines = nonNegative(enteredNonBusinessTax) + nonNegative(enteredPensionTax)
                            + nonNegative(enteredInterestTax);
    const double slipTax = nonNegative(nonBusinessTax - ownLines);
    const double inFull = nonNegative(enteredPensionTax) + shared.fullTax;
    const double property = slipTax + shared.propertyTax;
    return inFull + std::min(property, kPropertyTaxShare * (slipIncome + shared.propertyIncome));
}

double TaxData_T2209_2036::propertyTaxOver15() const
{
    double income = nonNegative(slipPropertyIncome);
    double tax = nonNegative(slipPropertyTax);
    const SharedTax shared = sharedTaxOf(*this);
    if (!shared.mixed) {
        income += shared.propertyIncome;
        tax += shared.propertyTax;
    }
    return tax2020::cents(nonNegative(tax - kPropertyTaxShare * income));
}

void TaxData_T2209_2036::collectFilingWarnings(QStringList &warnings)
{
    if (!propertyTaxKnown() && enteredNonBusinessTax > 0.0)
        warnings << QStringLiteral("Foreign tax credit (T2209, %1): the foreign tax entered is for interest or investment "
                                   "income and other income (employment, rent, a pension) together, so all of it is "
                                   "limited to 15% of that income. Enter the tax on the interest and investment income "
                                   "on its own line to have the rest credited in full. Please confirm.")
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
