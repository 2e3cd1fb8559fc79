#pragma once
// T2204: employee overpayment of 2020 CPP contributions and EI premiums.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T2204_New(F) \
    F(Amount, cppEarnings, 0, "CPP pensionable earnings (box 26 of all T4 slips)", FF_Calc) \
    F(Amount, cppDeducted, 0, "CPP contributions deducted (box 16 of all T4 slips)", FF_Calc) \
    F(Amount, eiEarnings, 0, "EI insurable earnings (box 24 of all T4 slips)", FF_Calc) \
    F(Amount, eiDeducted, 0, "EI premiums deducted (box 18 of all T4 slips)", FF_Calc) \
    F(Amount, line44800, 44800, "CPP overpayment", FF_Calc) \
    F(Amount, line45000, 45000, "EI overpayment", FF_Calc) \
    F(Int, province, 0, "Province or territory of residence", FF_Calc | FF_List(ChoiceList::Province)) \
    F(Amount, employmentIncome, 0, "Employment income of the slips (insurable when box 24 is blank)", FF_Calc | FF_Internal) \
    F(Amount, line31200, 31200, "EI premiums through employment", FF_Calc) \

// clang-format on

class TaxData_T2204_New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T2204_New)

public:
    TaxData_T2204_New();

    // The premiums and contributions the earnings required; what was deducted beyond them comes
    // back as an overpayment.
    int calculateForm() override;

    QV_FIELDS_TaxData_T2204_New(QV_DECLARE_FIELD)
};
