#pragma once
// T626: overseas employment tax credit (dropped on reading: no longer in force).

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T626_New(F) \
    F(Amount, income, 0, "Qualifying employment income", 0) \
    F(Amount, line42600, 42600, "Overseas employment tax credit", FF_Calc) \

// clang-format on

class TaxData_T626_New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T626_New)

public:
    TaxData_T626_New();

    QV_FIELDS_TaxData_T626_New(QV_DECLARE_FIELD)
};
