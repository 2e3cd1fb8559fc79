#pragma once
// T1172: additional tax on accumulated income payments from RESPs.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T1172New(F) \
    F(Amount, aipAmount, 0, "Accumulated income payments", 0) \
    F(Amount, rrspDeduction, 0, "RRSP deduction for the payments", 0) \
    F(Amount, line41800, 41800, "Additional tax", FF_Calc) \
    F(Amount, line68270, 68270, "Accumulated income payments", 0) \
    F(Amount, line68280, 68280, "Accumulated income payments transferred", 0) \
    F(Int, province, 0, "Province", FF_Calc | FF_List(ChoiceList::Province)) \
    F(Text, name, 0, "Name", FF_Calc) \
    F(Text, sin, 0, "Social insurance number", FF_Calc) \

// clang-format on

class TaxData_T1172New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T1172New)

public:
    TaxData_T1172New();

    int Calculate01();

    QV_FIELDS_TaxData_T1172New(QV_DECLARE_FIELD)
};
