#pragma once
// T225: provincial tax credit recapture (wrapped by the provincial hooks).

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T225(F) \
    F(Amount, amount, 0, "Amount", 0) \
    F(Amount, credit, 0, "Credit", FF_Calc) \
    F(Int, age, 0, "Age", FF_Calc | FF_Internal) \

// clang-format on

class TaxData_T225 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T225)

public:
    TaxData_T225();

    int Calculate01();
    // No figure of a 2020 return follows from the form: an amount kept on it is named.
    int validateForm(qint8 filingMode, QStringList &messages) override;

    QV_FIELDS_TaxData_T225(QV_DECLARE_FIELD)
};
