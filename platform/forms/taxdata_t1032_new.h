#pragma once
// T1032: joint election to split pension income.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T1032_New(F) \
    F(Int, role, 0, "Role", FF_Keep | FF_List(ChoiceList::PensionRole)) \
    F(Int, election, 0, "Joint election made", FF_List(ChoiceList::YesNo)) \
    F(Amount, electedAmount, 0, "Elected split-pension amount", 0) \
    F(Text, pensionerLastName, 0, "Pensioner's last name", 0) \
    F(Text, pensionerFirstName, 0, "Pensioner's first name", 0) \
    F(Text, pensionerSin, 0, "Pensioner's social insurance number", 0) \
    F(Int, pensionerAge, 0, "Pensioner's age", FF_Number | FF_Calc) \
    F(Text, pensionerAddress, 0, "Pensioner's address", 0) \
    F(Text, pensionerText, 0, "Pensioner's further text", 0) \
    F(Text, transfereeLastName, 0, "Transferee's last name", 0) \
    F(Text, transfereeFirstName, 0, "Transferee's first name", 0) \
    F(Text, transfereeSin, 0, "Transferee's social insurance number", 0) \
    F(Int, transfereeAge, 0, "Transferee's age", FF_Number | FF_Calc) \
    F(Amount, pensionInput, 0, "Pensioner's eligible pension income", 0) \
    F(Amount, pensionInput2, 0, "Income tax deducted from the eligible pension income", 0) \
    F(Amount, transfereePension, 0, "Transferee's eligible pension income", 0) \
    F(Amount, maxSplit, 0, "Maximum split-pension amount", FF_Calc) \
    F(Amount, pensionerEligible, 0, "Pensioner's eligible pension income after the split", FF_Calc) \
    F(Amount, transfereeEligible, 0, "Transferee's eligible pension income after the split", FF_Calc) \
    F(Amount, transferredTax, 0, "Tax deducted transferred", FF_Calc) \
    F(Amount, f5344, 0, "Split-pension amount the tax deducted is allocated on", FF_Calc) \
    F(Amount, line68040, 68040, "Income tax deducted from the pension income being split", 0) \
    F(Amount, line68050, 68050, "Income tax deducted allocated to the receiving spouse or common-law partner", 0) \
    F(Int, transferringSpouse, 0, "Transferring spouse answer", FF_List(ChoiceList::YesNo)) \
    F(Amount, line68026, 68026, "Other pension income", 0) \
    F(Amount, transfereeTaxDeducted, 0, "Transferee's tax deducted", FF_Calc) \
    F(Amount, pensionerTaxDeducted, 0, "Pensioner's tax deducted", FF_Calc) \
    F(Int, partnerMissing, 0, "The spouse's return of the file holds no T1032", FF_Internal) \
    F(Amount, pensionTaxDeducted, 0, "Tax deducted from the eligible pension income", FF_Calc) \

// clang-format on

class TaxData_T1032_New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T1032_New)

public:
    TaxData_T1032_New();
    // The most that may be split: the share of the pensioner's eligible pension income.
    void CalculateMaxSplitInc();
    // The amount split: the elected amount, never more than the most that may be split; nothing
    // without the election, or when the spouse's return of a coupled file holds no T1032 (one
    // return alone cannot deduct what the other does not report).
    double SplitAmount() const;
    // The elected amount is more than the most that may be split.
    bool ElectedOverMaximum() const;
    // The eligible pension income of both after the split (the split amount moves across).
    void CalculatePensionInc();
    // The tax deducted that follows the split amount: the tax withheld from the eligible pension
    // income, in the share the split amount has of that income.
    void CalculateIncomeTax();
    double getF5344() const { return f5344; }
    // Runs once the tax-deducted columns of both spouses are filled; they are shown as they are.
    void CalculateIncomeTaxAfterAdjustment();
    // With a role chosen, the two spouses' identification comes from the returns, and the figures
    // of the return that holds the form from its T1.
    QString workedFrom(int index) const override;

    QV_FIELDS_TaxData_T1032_New(QV_DECLARE_FIELD)
};
