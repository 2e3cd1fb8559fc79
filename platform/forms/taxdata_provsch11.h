#pragma once
// A jurisdiction's counterpart of Schedule 11: the provincial or territorial tuition and education
// amounts. One class for every jurisdiction, constructed with its form type; made and deleted by
// the jurisdiction's module, which also keeps the unused amount carried forward from earlier years.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_ProvSch11(F) \
    F(Amount, cfTuition, 0, "Unused provincial tuition and education amounts from previous years", FF_Keep) \
    F(Amount, currentTuition, 0, "Eligible tuition fees for 2020", 0) \
    F(Int, fullTimeMonths, 0, "Months of full-time study", FF_Number) \
    F(Int, partTimeMonths, 0, "Months of part-time study", FF_Number) \
    F(Amount, educationAmount, 0, "Education and textbook amounts", FF_Calc) \
    F(Amount, totalAvailable, 0, "Total available tuition and education amounts", FF_Calc) \
    F(Amount, amountClaimed, 0, "Tuition and education amounts claimed for 2020", FF_Calc) \
    F(Amount, amountTransferred, 0, "Amount transferred to the spouse, a parent or a grandparent", 0) \
    F(Amount, unusedCarryForward, 0, "Unused amount carried forward to a future year", FF_Calc) \

// clang-format on

class TaxData_ProvSch11 final : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_ProvSch11)

public:
    explicit TaxData_ProvSch11(int formType);

    QV_FIELDS_TaxData_ProvSch11(QV_DECLARE_FIELD)
};
