#pragma once
// T2209: federal foreign tax credits (one form per country).

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T2209_2036(F) \
    F(Text, country, 0, "Country", FF_Desc|FF_Keep) \
    F(Amount, nonBusinessIncome, 0, "Net foreign non-business income (entered and slips)", FF_Calc) \
    F(Amount, nonBusinessTax, 0, "Non-business income tax paid (entered and slips)", FF_Calc) \
    F(Amount, businessIncome, 0, "Net foreign business income (entered and slips)", FF_Calc) \
    F(Amount, businessTax, 0, "Business income tax paid (entered and slips)", FF_Calc) \
    F(Amount, netIncome, 0, "Net income for the credit", FF_Calc) \
    F(Int, overrideFlag, 0, "Use the net income entered", FF_List(ChoiceList::YesNo)) \
    F(Amount, overrideAmount, 0, "Net income entered", FF_Signed) \
    F(Amount, taxInputA, 0, "Basic federal tax input", FF_Calc | FF_Internal) \
    F(Amount, taxInputS, 0, "Tax input S", FF_Calc | FF_Internal) \
    F(Amount, taxInputD, 0, "Tax input less credits", FF_Calc | FF_Internal) \
    F(Amount, adjusted, 0, "Non-business income tax that counts for the credits (on income from property at most 15% of it)", FF_Calc) \
    F(Amount, result1, 0, "Non-business foreign tax credit", FF_Calc) \
    F(Amount, result2, 0, "Business foreign tax credit", FF_Calc) \
    F(Amount, result3, 0, "Foreign tax credit", FF_Calc) \
    F(Amount, result4, 0, "Non-business tax paid", FF_Calc) \
    F(Amount, result5, 0, "Business tax paid", FF_Calc) \
    F(Amount, mtInput1, 0, "Minimum tax input 1", FF_Calc | FF_Internal) \
    F(Amount, mtInput2, 0, "Minimum tax input 2", FF_Calc | FF_Internal) \
    F(Amount, mtInput3, 0, "Minimum tax input 3", FF_Calc | FF_Internal) \
    F(Amount, mtInput4, 0, "Minimum tax input 4", FF_Calc | FF_Internal) \
    F(Amount, enteredPension, 0, "Foreign pension without a slip (goes on line 11500)", 0) \
    F(Amount, enteredInterest, 0, "Foreign interest and investment income without a slip (goes on line 12100)", 0) \
    F(Amount, enteredRental, 0, "Foreign net rental income without a rental statement (goes on line 12600)", FF_Signed) \
    F(Amount, enteredOtherNonBusiness, 0, "Foreign employment income, rent from real property on a rental statement and other non-business income already reported on the return (not interest or dividends)", 0) \
    F(Amount, enteredNonBusinessTax, 0, "Foreign tax paid on the non-business income entered", 0) \
    F(Amount, enteredBusinessIncome, 0, "Net foreign business income (reported on a business statement)", FF_Signed) \
    F(Amount, enteredBusinessTax, 0, "Foreign tax paid on that business income", 0) \
    F(Int, enteredSeparately, 0, "The amounts entered are kept apart from the slips' amounts", FF_Internal) \
    F(Amount, enteredPensionTax, 0, "Foreign tax paid on the pension entered (blank: with only a pension entered, all the tax entered is the pension's)", 0) \
    F(Amount, slipPropertyIncome, 0, "Foreign income from property of the T5 and T4PS slips", FF_Calc | FF_Internal) \
    F(Amount, slipPropertyTax, 0, "Foreign tax paid on it (T5 slips)", FF_Calc | FF_Internal) \
    F(Amount, excessPropertyTax, 0, "Foreign tax on income from property over 15% of that income (deducted on line 23200)", FF_Calc) \
    F(Amount, enteredInterestTax, 0, "Foreign tax paid on the interest and investment income entered (blank: with no other income entered, all the tax entered is its)", 0) \

// clang-format on

class TaxData_T2209_2036 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T2209_2036)

public:
    TaxData_T2209_2036();
    // The credits of the form: each part's credit is the tax paid, at most the share of the tax
    // inputs that the foreign income is of the net income (the override amount when set).
    // The foreign non-business tax that the federal and provincial credits can take (ITA 126(7)):
    // the tax on employment income, on rent from real property, on a pension and on other
    // income not from property in full; on income from property (interest, dividends, the
    // slips' foreign income) at most 15% of that income.
    double creditableNonBusinessTax() const;
    // Whether the tax entered for income from property (interest and investment income) is
    // known apart from the tax on the income credited in full: entered on its own line, or one
    // kind alone under the tax entered.
    bool propertyTaxKnown() const;
    // Names a tax entered for income from property and other income together.
    void collectFilingWarnings(QStringList &warnings) override;
    // The foreign tax on income from property, other than real property and other than a
    // trust's, over 15% of that income: deducted in computing income (line 23200) rather than
    // credited. Where the tax entered is for other income too, the part of it entered is left
    // out (it cannot be told apart), so nothing is deducted that the law does not allow.
    double propertyTaxOver15() const;
    // The net foreign non-business income: after the deduction of the tax over 15%.
    double netNonBusinessIncome() const;
    void Calculate01();
    // The non-business foreign tax that counts for the credit (at most 15% of that income).
    int Adjust15Percent();
    // The non-business income entered on the form (not from slips).
    double enteredNonBusinessIncome() const;
    // Starts the totals from the amounts entered, to which the calculation adds the slips'. A
    // form written before the entered amounts were kept apart held its totals in their place:
    // a return's only T2209 held the slips' amounts (recalculated from the slips); one of
    // several held what the preparer entered, which becomes its entered amounts.
    void startTotalsFromEntered(bool onlyForm);
    // Names a net income entered that counts for nothing while its answer is not given.
    int validateForm(qint8 filingMode, QStringList &messages) override;

    QV_FIELDS_TaxData_T2209_2036(QV_DECLARE_FIELD)
};
