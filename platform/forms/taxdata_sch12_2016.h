#pragma once
// Schedule 12: home accessibility expenses.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Sch12_2016(F) \
    F(Text, address, 0, "Address of the eligible dwelling", FF_Keep) \
    F(Rows, expenses, 0, "Expenses (supplier, description; amount)", 0) \
    F(Amount, line31285, 31285, "Home accessibility expenses", FF_Calc) \

// clang-format on

class TaxData_Sch12_2016 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Sch12_2016)

public:
    TaxData_Sch12_2016();

    int Calculate01();

    QV_FIELDS_TaxData_Sch12_2016(QV_DECLARE_FIELD)
};
