#pragma once
// T929: disability supports deduction.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T929New(F) \
    F(Rows, expenses, 0, "Expenses (description; amount)", 0) \
    F(Amount, earnedIncome, 0, "Earned income", FF_Calc) \
    F(Amount, line21500, 21500, "Disability supports deduction", FF_Calc) \

// clang-format on

class TaxData_T929New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T929New)

public:
    TaxData_T929New();

    int Calculate01();

    QV_FIELDS_TaxData_T929New(QV_DECLARE_FIELD)
};
