#pragma once
// RC210 slip: Working Income Tax Benefit Advance Payments Statement.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CSlipData_RC210(F) \
    F(Text, issuer, 0, "Recipient's name", FF_Desc) \
    F(Amount, box10, 10, "Canada workers benefit advance payments", 0) \

// clang-format on

class CSlipData_RC210 : public CTaxData_Form
{
    QV_FORM_CLASS(CSlipData_RC210)

public:
    CSlipData_RC210();

    QV_FIELDS_CSlipData_RC210(QV_DECLARE_FIELD)
};
