#pragma once
// T4A-RCA slip: Statement of Distributions from a Retirement Compensation Arrangement.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Slip_T4ARCA(F) \
    F(Text, issuer, 0, "Payer's name", FF_Desc) \
    F(Amount, box14, 14, "Amounts paid", 0) \
    F(Amount, box16, 16, "Amounts paid from a plan to which you contributed", 0) \
    F(Amount, box18, 18, "Other amounts", 0) \
    F(Amount, box20, 20, "Income tax deducted", 0) \

// clang-format on

class TaxData_Slip_T4ARCA : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Slip_T4ARCA)

public:
    TaxData_Slip_T4ARCA();

    QV_FIELDS_TaxData_Slip_T4ARCA(QV_DECLARE_FIELD)
};
