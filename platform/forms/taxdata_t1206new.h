#pragma once
// T1206: tax on split income.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T1206New(F) \
    F(Amount, splitIncome, 0, "Split income", 0) \
    F(Amount, splitIncome2, 0, "Second split-income figure", 0) \
    F(Amount, line40424, 40424, "Federal tax on split income", FF_Calc) \
    F(Amount, tax2, 0, "Second tax amount", FF_Calc) \
    F(Amount, result2, 0, "Second result", FF_Calc) \
    F(Amount, dividendCredit, 0, "Dividend tax credit on split income", FF_Calc) \
    F(Amount, line68330, 68330, "Taxable dividends subject to split income", 0) \
    F(Amount, line68340, 68340, "Other-than-eligible dividends subject to split income", 0) \
    F(Amount, line68360, 68360, "Other split income deducted", 0) \
    F(Amount, netIncomeInput, 0, "Net income", FF_Calc) \

// clang-format on

class TaxData_T1206New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T1206New)

public:
    TaxData_T1206New();

    void CalculateTOSI();

    // Federal tax on split income.
    void CalculateFederal();

    QV_FIELDS_TaxData_T1206New(QV_DECLARE_FIELD)
};
