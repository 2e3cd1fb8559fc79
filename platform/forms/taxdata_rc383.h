#pragma once
// RC383: tax-exempt earned income and contributions for the Canada Pension Plan.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_RC383(F) \
    F(Amount, line58750, 58750, "Tax-exempt employment income", 0) \
    F(Amount, line58810, 58810, "Tax-exempt self-employment income", 0) \
    F(Int, election, 0, "Elected to contribute", FF_List(ChoiceList::YesNo)) \

// clang-format on

class TaxData_RC383 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_RC383)

public:
    TaxData_RC383();

    int Calculate01();

    QV_FIELDS_TaxData_RC383(QV_DECLARE_FIELD)
};
