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

    // The new home must be at least 40 km closer to the new work location than the old one (by
    // the shortest usual route); a move that is not, or whose distance from the old home is not
    // entered, claims nothing. A blank distance from the new home is 0 (a home at the work
    // location).
    bool meetsDistanceTest() const;
    // What the move lets the person claim: this year's expenses and last year's unused amount
    // when it qualifies; last year's alone while the distances are not entered.
    double claimable() const;
    // The deduction: what may be claimed, at most the income earned at the new location.
    int Calculate01();
    // What is left for next year of what may be claimed.
    double unusedForNextYear() const;
    // Names expenses that count for nothing while the distance from the old home is blank.
    int validateForm(qint8 filingMode, QStringList &messages) override;

    QV_FIELDS_TaxData_T1MNew(QV_DECLARE_FIELD)
};
