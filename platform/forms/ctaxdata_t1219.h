#pragma once
// T1219: provincial or territorial alternative minimum tax.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T1219(F) \
    F(Int, province, 0, "Jurisdiction", FF_List(ChoiceList::Province)) \
    F(Amount, minimumTax, 0, "Provincial minimum tax", FF_Calc) \
    F(Amount, carryover, 0, "Provincial minimum tax carryover", FF_Keep) \

// clang-format on

class CTaxData_T1219 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T1219)

public:
    CTaxData_T1219();
    // The carryover is the province's share of the federal minimum tax carryover (line 40427).
    QString workedFrom(int index) const override;

    QV_FIELDS_CTaxData_T1219(QV_DECLARE_FIELD)
};
