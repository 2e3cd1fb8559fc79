#pragma once
// T4A(OAS) slip: Statement of Old Age Security.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CSlipData_T4AOAS(F) \
    F(Text, issuer, 0, "Payer's name", FF_Desc) \
    F(Amount, box18, 18, "Taxable pension paid", 0) \
    F(Amount, box19, 19, "Gross pension paid", 0) \
    F(Amount, box20, 20, "Overpayment recovered", 0) \
    F(Amount, box21, 21, "Net supplements paid", 0) \
    F(Amount, box22, 22, "Income tax deducted", 0) \
    F(Amount, box23, 23, "Quebec income tax deducted (non-resident of Quebec)", 0) \

// clang-format on

class CSlipData_T4AOAS : public CTaxData_Form
{
    QV_FORM_CLASS(CSlipData_T4AOAS)

public:
    CSlipData_T4AOAS();

    QV_FIELDS_CSlipData_T4AOAS(QV_DECLARE_FIELD)
};
