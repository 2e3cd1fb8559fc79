#pragma once
// Schedule 8 of earlier years (Canada Pension Plan); replaced by form type 150.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Sch8(F) \
    F(Amount, line22200, 22200, "Deduction for CPP on self-employment", FF_Calc) \
    F(Amount, line31000, 31000, "CPP on self-employment", FF_Calc) \

// clang-format on

class TaxData_Sch8 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Sch8)

public:
    TaxData_Sch8();

    QV_FIELDS_TaxData_Sch8(QV_DECLARE_FIELD)
};
