#pragma once
// T5004: claim for tax shelter loss or deduction.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T5004(F) \
    F(Text, shelterNumber, 0, "Tax shelter identification number", FF_Desc|FF_Keep) \
    F(Text, shelterName, 0, "Name of the tax shelter", FF_Keep) \
    F(Amount, loss, 0, "Loss or deduction claimed", 0) \
    F(Amount, line67650, 67650, "Tax shelter amount for the minimum tax", FF_Calc) \
    F(Text, ownerSin, 0, "Owner's social insurance number", FF_Calc) \
    F(Text, fullName, 0, "Full name", FF_Calc) \

// clang-format on

class CTaxData_T5004 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T5004)

public:
    CTaxData_T5004();

    int Calculate01();

    QV_FIELDS_CTaxData_T5004(QV_DECLARE_FIELD)
};
