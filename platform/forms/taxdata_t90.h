#pragma once
// T90: income exempt from tax under the Indian Act.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T90(F) \
    F(Amount, income, 0, "Exempt income of the slips", FF_Calc) \
    F(Amount, amount2, 0, "Exempt social assistance of the slips (not working income)", FF_Calc) \
    F(Int, onSlips, 0, "Exempt income reported on slips", FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Amount, line10000, 10000, "Exempt working income not reported on a slip", 0) \
    F(Amount, line10026, 10026, "Exempt employment income", 0) \
    F(Amount, exemptWorkingIncome, 0, "Exempt working income", FF_Calc) \

// clang-format on

class TaxData_T90 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T90)

public:
    TaxData_T90();

    // The exempt working income: the slips' exempt income less their exempt social assistance
    // (the second amount), which is not working income, and the exempt working income entered
    // without a slip (field 10000).
    // Exempt employment income an earlier version kept on field 10026 beside a blank field 10000
    // is working income without a slip: it moves there.
    int Calculate01();
    // Field 10026 is not typed: exempt employment income on a slip comes from the slip, and
    // without one it is working income of field 10000.
    QString workedFrom(int index) const override;

    QV_FIELDS_TaxData_T90(QV_DECLARE_FIELD)
};
