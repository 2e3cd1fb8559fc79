#pragma once
// T1-M: moving expenses deduction.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T1MNew(F) \
    F(Text, oldAddress, 0, "Old address", FF_Keep) \
    F(Text, newAddress, 0, "New address", FF_Keep) \
    F(Date, moveDate, 0, "Date of the move", FF_Keep) \
    F(Amount, distanceOld, 0, "Distance from the old home to the new work location", 0) \
    F(Amount, distanceNew, 0, "Distance from the new home to the new work location", 0) \
    F(Amount, expenses, 0, "Total moving expenses", 0) \
    F(Amount, income, 0, "Income earned at the new location", 0) \
    F(Amount, carryForward, 0, "Moving expenses carried forward", FF_Keep) \
    F(Amount, line21900, 21900, "Moving expenses deduction", FF_Calc) \

// clang-format on

class TaxData_T1MNew : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T1MNew)

public:
    TaxData_T1MNew();

    int Calculate01();

    QV_FIELDS_TaxData_T1MNew(QV_DECLARE_FIELD)
};
