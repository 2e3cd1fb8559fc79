#pragma once
// T657: calculation of capital gains deduction for 2020.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T657New(F) \
    F(Amount, gainsQsbc, 0, "Taxable capital gains on qualified small business corporation shares", FF_Calc) \
    F(Amount, gainsFarm, 0, "Taxable capital gains on qualified farm or fishing property", 0) \
    F(Amount, cnil, 0, "Cumulative net investment loss", FF_Signed | FF_Calc) \
    F(Amount, priorDeduction, 0, "Deductions claimed in previous years", FF_Keep) \
    F(Amount, line25400, 25400, "Capital gains deduction", FF_Calc) \

// clang-format on

class TaxData_T657New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T657New)

public:
    TaxData_T657New();

    int Calculate01();

    QV_FIELDS_TaxData_T657New(QV_DECLARE_FIELD)
};
