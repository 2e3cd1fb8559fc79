#pragma once
// RC381: inter-provincial calculation for CPP and QPP contributions and overpayments.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_RC381(F) \
    F(Int, election, 0, "Election indicator", 0) \
    F(Int, months, 0, "Months", FF_Calc) \
    F(Amount, limit, 0, "Own limit amount", 0) \
    F(Amount, underDeduction, 0, "Under-deduction", FF_Calc) \
    F(Amount, overpayment, 0, "Overpayment", FF_Calc) \

// clang-format on

class TaxData_RC381 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_RC381)

public:
    TaxData_RC381();
    double getUnderDeduction() const { return underDeduction; }

    QV_FIELDS_TaxData_RC381(QV_DECLARE_FIELD)
};
