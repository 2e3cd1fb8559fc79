#pragma once
// T4A-RCA slip: Statement of Distributions from a Retirement Compensation Arrangement.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Slip_T4ARCA(F) \
    F(Text, issuer, 0, "Payer's name", FF_Desc) \
    F(Amount, box14, 14, "Refund of employee contributions", 0) \
    F(Amount, box16, 16, "Distributions", 0) \
    F(Amount, box18, 18, "Amount paid for an interest in the RCA", 0) \
    F(Amount, box20, 20, "Income", 0) \
    F(Amount, box22, 22, "Income tax deducted", 0) \

// clang-format on

class TaxData_Slip_T4ARCA : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Slip_T4ARCA)

public:
    TaxData_Slip_T4ARCA();

    QV_FIELDS_TaxData_Slip_T4ARCA(QV_DECLARE_FIELD)
};
