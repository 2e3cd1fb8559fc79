#pragma once
// T4E slip: Statement of Employment Insurance and Other Benefits.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Slip_T4E(F) \
    F(Text, issuer, 0, "Payer's name", FF_Desc) \
    F(Amount, box14, 14, "Total benefits paid", 0) \
    F(Amount, box15, 15, "Regular and other benefits paid (included in box 14)", 0) \
    F(Amount, box17, 17, "Employment benefits and support measures (included in box 14)", 0) \
    F(Amount, box18, 18, "Tax-exempt benefits (included in box 14)", 0) \
    F(Amount, box20, 20, "Taxable tuition assistance (included in box 14)", 0) \
    F(Amount, box22, 22, "Income tax deducted", 0) \
    F(Amount, box23, 23, "Quebec income tax deducted (non-resident of Quebec)", 0) \
    F(Amount, box24, 24, "Non-resident tax deducted", 0) \
    F(Amount, box26, 26, "Repayment rate", 0) \
    F(Amount, box30, 30, "Total repayment", 0) \
    F(Amount, box7, 7, "Repayment rate (percent)", 0) \
    F(Int, box7Flag, 0, "Repayment rate given", FF_List(ChoiceList::YesNo)) \
    F(Amount, box21, 21, "Non-taxable tuition assistance", 0) \
    F(Amount, box33, 33, "Consolidated Revenue Fund payment", 0) \

// clang-format on

class TaxData_Slip_T4E : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Slip_T4E)

public:
    TaxData_Slip_T4E();

    // Box 7 typed, 0 included, gives the rate; cleared, it is not given.
    bool fieldTyped(int index, bool blank) override;
    // Box 26 is no rate of its own: the rate is box 7's.
    QString workedFrom(int index) const override;
    // A rate an earlier version kept in box 26 beside a box 7 not given is box 7's.
    int calculateForm() override;

    QV_FIELDS_TaxData_Slip_T4E(QV_DECLARE_FIELD)
};
