#pragma once
// RC267: employee contributions to a United States retirement plan (temporary assignments).

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_RC267New(F) \
    F(Amount, contributions, 0, "Contributions", FF_Shared) \
    F(Amount, deduction, 0, "Deduction", FF_Calc) \
    F(Amount, input, 0, "Input amount", FF_Calc) \

// clang-format on

class TaxData_RC267New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_RC267New)

public:
    TaxData_RC267New();

    int Calculate01();

    QV_FIELDS_TaxData_RC267New(QV_DECLARE_FIELD)
};
