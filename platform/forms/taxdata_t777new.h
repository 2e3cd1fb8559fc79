#pragma once
// T777: statement of employment expenses.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T777New(F) \
    F(Text, employerName, 0, "Employer", FF_Desc|FF_Keep) \
    F(Amount, accounting, 8860, "Accounting and legal fees", FF_Shared) \
    F(Amount, advertising, 8521, "Advertising and promotion", FF_Shared) \
    F(Amount, allowance, 0, "Allowance received", FF_Shared) \
    F(Amount, food, 8523, "Food, beverages, and entertainment", FF_Shared) \
    F(Amount, lodging, 9200, "Lodging", FF_Shared) \
    F(Amount, parking, 9224, "Parking", FF_Shared) \
    F(Amount, supplies, 8811, "Supplies", FF_Shared) \
    F(Amount, other, 9270, "Other expenses", FF_Shared) \
    F(Amount, motorVehicle, 9281, "Motor vehicle expenses", FF_Shared) \
    F(Amount, cca, 9936, "Capital cost allowance", FF_Shared) \
    F(Amount, workspace, 0, "Work-space-in-the-home expenses (the year's and those carried forward from 2019)", FF_Shared) \
    F(Amount, wages, 9060, "Salaries, wages and benefits", FF_Shared) \
    F(Amount, total, 9368, "Total employment expenses", FF_Calc) \
    F(Amount, line22900, 22900, "Other employment expenses", FF_Calc) \
    F(Amount, employmentIncomeInput, 0, "Employment income", FF_Calc) \
    F(Int, commissionEmployee, 0, "Paid by commission: claims as a commission employee (not answered: the better way)", FF_Shared | FF_List(ChoiceList::YesNoOrNotAnswered)) \
    F(Amount, commissions, 0, "Commissions received (blank: code 42 of the T4 slips)", FF_Shared) \
    F(Amount, slipCommissions, 0, "Commissions of the T4 slips (code 42)", FF_Calc) \
    F(Amount, allowableFood, 0, "Food, beverages and entertainment: allowable part", FF_Calc) \
    F(Amount, limitedExpenses, 0, "Expenses other than motor vehicle costs, as allowed", FF_Calc) \
    F(Amount, toolsCost, 0, "Eligible tools bought in 2020 (tradesperson)", FF_Shared) \
    F(Amount, line1770, 1770, "Tradesperson's tools expenses", FF_Calc) \
    F(Amount, motorVehicleInterest, 0, "Of the motor vehicle expenses: interest on money borrowed to buy the vehicle", FF_Shared) \
    F(Int, commissionRules, 0, "Claimed under the commission rules", FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Int, answerLayout, 0, "The commission answer can be left unanswered (1)", FF_Keep | FF_Internal) \
    F(Amount, workspaceClaimed, 9945, "Work-space-in-the-home expenses claimed (at most the employment income after the other expenses)", FF_Calc) \
    F(Amount, workspaceCarryForward, 0, "Work-space-in-the-home expenses carried forward to 2021", FF_Calc) \

// clang-format on

class TaxData_T777New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T777New)

public:
    TaxData_T777New();

    // The answer's value while it is not given.
    static constexpr int Unanswered = -1;

    // The allowable expenses: food, beverages and entertainment at their allowable part; a
    // commission employee's expenses and the vehicle's operating costs at most the commissions
    // received, the vehicle's capital cost allowance and loan interest beside them; a salaried
    // employee without advertising and promotion; less the allowance received; then the
    // tradesperson's tools deduction. The work-space-in-the-home expenses are claimed at most up
    // to the employment income left after the other expenses (ITA 8(13)); the rest is carried
    // forward. Unanswered, the employee claims the way that deducts more (commissionRules shows
    // which).
    int Calculate01();
    // A payload written while the answer was a check box holds 0 for a box never ticked: it
    // reads as not answered.
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;
    // Advertising and promotion that the salaried claim leaves out.
    void collectFilingWarnings(QStringList &warnings) override;

    QV_FIELDS_TaxData_T777New(QV_DECLARE_FIELD)
};
