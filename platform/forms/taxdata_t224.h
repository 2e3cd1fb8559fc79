#pragma once
// T224: provincial tax credit allocation (wrapped by the provincial hooks).

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T224(F) \
    F(Amount, amount, 0, "Amount", 0) \
    F(Amount, credit, 0, "Credit", FF_Calc) \
    F(Int, age, 0, "Age", FF_Calc | FF_Internal) \

// clang-format on

class TaxData_T224 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T224)

public:
    TaxData_T224();

    int Calculate01();
    // No figure of a 2020 return follows from the form: an amount kept on it is named.
    int validateForm(qint8 filingMode, QStringList &messages) override;
    // The message for the amount of such a form (T224 or T225); 1 when it appended one.
    static int nameAmountCountingForNothing(const char *form, double amount, QStringList &messages);

    QV_FIELDS_TaxData_T224(QV_DECLARE_FIELD)
};
