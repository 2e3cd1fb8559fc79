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
    QV_FIELDS_SFD_IDENTIFICATION(F)

// clang-format on

class CTaxData_T2121 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T2121)

public:
    // The form's line-coded fields, then its statement lines.
    int WriteFreeData(qint8 mode, NetfileGenObjParamStru &param) override;
    CTaxData_T2121();

    int Calculate01();

    QV_FIELDS_CTaxData_T2121(QV_DECLARE_FIELD)
};
