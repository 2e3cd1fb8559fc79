#pragma once
// T1163: AgriStability and AgriInvest programs information and statement of farming activities.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T1163(F) \
    F(Text, firstName, 0, "First name", FF_Keep) \
    F(Text, lastName, 0, "Last name", FF_Keep) \
    F(Text, sin, 0, "Social insurance number", FF_Keep) \
    F(Text, farmName, 0, "Name of the farm", FF_Desc|FF_Keep) \
    F(Int, farmsteadProvince, 0, "Province of the main farmstead", FF_Keep | FF_List(ChoiceList::Province)) \
    F(Text, postcode, 0, "Postal code", FF_Keep) \
    F(Amount, grossIncome, 9659, "Gross income", 0) \
    F(Amount, expenses, 9898, "Total expenses", 0) \
    F(Amount, netIncome, 9899, "Net income (loss) before adjustments", FF_Calc) \
    F(Amount, netIncomeAfter, 9946, "Net income (loss)", FF_Calc) \
    F(Rows, lines, 0, "Income and expense lines (code; amount)", 0) \
    F(Amount, cca, 9936, "Capital cost allowance", 0) \
    F(Amount, interest, 9805, "Interest and bank charges", 0) \
    F(Amount, optionalInventory, 9941, "Optional inventory adjustment included in the year", 0) \
    F(Amount, mandatoryInventory, 9942, "Mandatory inventory adjustment included in the year", 0) \
    F(Amount, homeExpenses, 9945, "Business-use-of-home expenses", 0) \
    F(Amount, farmingTotalBefore, 0, "Farming income of the statements before this one", FF_Calc) \
    F(Int, grossFromLines, 0, "Gross income worked from the income lines", FF_Calc | FF_Internal) \
    F(Int, expensesFromLines, 0, "Expenses worked from the expense lines", FF_Calc | FF_Internal) \

// clang-format on

class CTaxData_T1163 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T1163)

public:
    // The form's line-coded fields, then its statement lines.
    int WriteFreeData(qint8 mode, NetfileGenObjParamStru &param) override;
    CTaxData_T1163();

    int Calculate01();
    // A line whose code neither total takes.
    int validateForm(qint8 filingMode, QStringList &messages) override;
    // An older payload's gross income and expenses typed beside their lines are brought to the
    // lines (rowtotals.h).
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;

    QV_FIELDS_CTaxData_T1163(QV_DECLARE_FIELD)
};
