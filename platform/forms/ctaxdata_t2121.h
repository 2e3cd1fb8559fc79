#pragma once
// T2121: statement of fishing activities.

#include "activityidentification.h"
#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T2121(F) \
    QV_FIELDS_ACTIVITY_IDENTIFICATION(F) \
    F(Amount, grossIncome, 8299, "Gross income", FF_Shared) \
    F(Amount, expenses, 9368, "Total expenses", FF_Shared) \
    F(Amount, netIncome, 9369, "Net income (loss) before adjustments", FF_Calc) \
    F(Amount, netIncomeAfter, 9946, "Net income (loss)", FF_Calc) \
    F(Amount, cca, 9936, "Capital cost allowance", FF_Shared) \
    F(Rows, lines, 0, "Income and expense lines (code; amount)", FF_Shared) \
    F(Amount, line5345, 5345, "Income with tax withheld", 0) \
    F(Int, eiElection, 0, "Elected to pay EI on self-employment", FF_List(ChoiceList::YesNo)) \
    QV_FIELDS_SFD_IDENTIFICATION(F) \
    F(Int, grossFromLines, 0, "Gross income worked from the income lines", FF_Calc | FF_Internal | FF_Shared) \
    F(Int, expensesFromLines, 0, "Expenses worked from the expense lines", FF_Calc | FF_Internal | FF_Shared) \
    F(Amount, homeOffice, 0, "Business-use-of-home expenses (the year's and those carried forward from 2019)", FF_Shared) \
    F(Amount, homeOfficeClaimed, 9945, "Business-use-of-home expenses claimed (at most the income before them)", FF_Calc) \
    F(Amount, homeOfficeCarryForward, 0, "Business-use-of-home expenses carried forward to 2021", FF_Calc)

// clang-format on

class CTaxData_T2121 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T2121)

public:
    // The form's line-coded fields, then its statement lines.
    int WriteFreeData(qint8 mode, NetfileGenObjParamStru &param) override;
    CTaxData_T2121();

    // Net income: the gross income less the expenses, then less the capital cost allowance; a
    // partner's or co-owner's share of that, less the business-use-of-home expenses it can take
    // (the rest carried forward).
    int Calculate01();
    // A line whose code neither total takes.
    int validateForm(qint8 filingMode, QStringList &messages) override;
    // An older payload's gross income and expenses typed beside their lines are brought to the
    // lines (rowtotals.h).
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;
    // A partnership statement whose share is blank.
    void collectFilingWarnings(QStringList &warnings) override;

    QV_FIELDS_CTaxData_T2121(QV_DECLARE_FIELD)
};
