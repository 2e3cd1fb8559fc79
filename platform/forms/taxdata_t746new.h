#pragma once
// T746: deduction for the refund of unused RRSP, PRPP and SPP contributions.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T746New(F) \
    F(Amount, refund, 0, "Refund of unused contributions", 0) \
    F(Amount, line23200, 0, "Deduction", FF_Calc) \

// clang-format on

class TaxData_T746New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T746New)

public:
    TaxData_T746New();

    int Calculate01();

    QV_FIELDS_TaxData_T746New(QV_DECLARE_FIELD)
};
