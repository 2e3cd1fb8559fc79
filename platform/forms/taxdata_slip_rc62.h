#pragma once
// RC62 slip: Universal Child Care Benefit Statement.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Slip_RC62(F) \
    F(Text, issuer, 0, "Recipient's name", FF_Desc) \
    F(Amount, box10, 10, "Total benefit paid", 0) \
    F(Amount, box11, 11, "Repayment (entered here before box 12 was on this slip)", 0) \
    F(Amount, box12, 12, "Repayment of previous-year benefits", 0) \

// clang-format on

class TaxData_Slip_RC62 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Slip_RC62)

public:
    TaxData_Slip_RC62();

    QV_FIELDS_TaxData_Slip_RC62(QV_DECLARE_FIELD)
};
