#pragma once
// RC269: employee contributions to a foreign pension plan or social security arrangement
// (non-United States plans).

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_RC269(F) \
    F(Amount, contributions, 0, "Contributions", 0) \
    F(Amount, deduction, 0, "Deduction", FF_Calc) \
    F(Amount, input, 0, "Input amount", FF_Calc) \

// clang-format on

class TaxData_RC269 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_RC269)

public:
    TaxData_RC269();

    int Calculate01();

    QV_FIELDS_TaxData_RC269(QV_DECLARE_FIELD)
};
