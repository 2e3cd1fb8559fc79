#pragma once
// T1-M: moving expenses deduction.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T1MNew(F) \
    F(Text, oldAddress, 0, "Old address", FF_Keep) \
    F(Text, newAddress, 0, "New address", FF_Keep) \
    F(Date, moveDate, 0, "Date of the move", FF_Keep) \
    F(Amount, distanceOld, 0, "Distance in kilometres from the old home to the new work location", 0) \
    F(Amount, distanceNew, 0, "Distance in kilometres from the new home to the new work location", 0) \
    F(Amount, expenses, 0, "Total moving expenses", 0) \
    F(Amount, income, 0, "Income earned at the new location", 0) \
    F(Amount, carryForward, 0, "Unused moving expenses from last year (not deducted on the 2019 return)", FF_Keep) \
    F(Amount, line21900, 21900, "Moving expenses deduction", FF_Calc) \

// clang-format on

class TaxData_T1MNew : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T1MNew)

public:
    TaxData_T1MNew();

    // With both distances entered, the new home must be at least 40 km closer to the new work
    // location (by the shortest usual route); a move that is not claims nothing.
    bool meetsDistanceTest() const;
    // The deduction: this year's expenses and last year's unused amount, at most the income
    // earned at the new location.
    int Calculate01();
    // What is left for next year: nothing for a move that does not qualify.
    double unusedForNextYear() const;

    QV_FIELDS_TaxData_T1MNew(QV_DECLARE_FIELD)
};
