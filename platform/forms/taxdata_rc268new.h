#pragma once
// RC268: employee contributions to a United States retirement plan (cross-border commuters).

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_RC268New(F) \
    F(Amount, contributions, 0, "Contributions", 0) \
    F(Amount, deduction, 0, "Deduction", FF_Calc) \
    F(Amount, input, 0, "Input amount", FF_Calc) \

// clang-format on

class TaxData_RC268New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_RC268New)

public:
    TaxData_RC268New();

    int Calculate01();

    QV_FIELDS_TaxData_RC268New(QV_DECLARE_FIELD)
};
