#pragma once
// Schedule 13: employment insurance premiums on self-employment and other eligible earnings.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Sch13(F) \
    F(Amount, earnings, 0, "Self-employment earnings", FF_Calc) \
    F(Amount, line31217, 31217, "EI premiums on self-employment", FF_Calc) \
    F(Amount, line42120, 42120, "EI premiums payable", FF_Calc) \
    F(Amount, line53550, 53550, "Self-employment earnings", FF_Calc) \
    F(Amount, line54493, 54493, "Special benefits earnings", 0) \
    F(Amount, line54494, 54494, "Other eligible earnings", 0) \
    F(Int, overrideSlips, 0, "Earnings entered instead of the slips' amount", FF_List(ChoiceList::YesNo)) \
    F(Int, province, 0, "Province or territory of residence", FF_Calc | FF_List(ChoiceList::Province)) \

// clang-format on

class TaxData_Sch13 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Sch13)

public:
    TaxData_Sch13();

    // The premiums on the earnings of the businesses registered for special benefits and on the
    // other eligible earnings, at the employee rate (Quebec's for a Quebec resident), up to the
    // maximum insurable earnings.
    int calculateForm() override;
    // Lines 54493 and 54494 are the slips' until the earnings are entered instead of them.
    QString workedFrom(int index) const override;

    QV_FIELDS_TaxData_Sch13(QV_DECLARE_FIELD)
};
