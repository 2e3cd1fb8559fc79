#pragma once
// A jurisdiction's counterpart of Schedule 2: the provincial or territorial amounts transferred
// from the spouse or common-law partner. One class for every jurisdiction, constructed with its
// form type; made and deleted by the jurisdiction's module. The transfer is worked from the
// partner's return (their unused provincial age, pension, disability and tuition amounts); the
// amounts typed here by earlier versions keep their slots but are no longer offered.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_ProvSch2(F) \
    F(Amount, spouseTaxableIncome, 0, "Spouse's taxable income", FF_Calc|FF_Spouse) \
    F(Amount, ageAmount, 0, "Spouse's provincial age amount", FF_Internal) \
    F(Amount, pensionAmount, 0, "Spouse's provincial pension income amount", FF_Internal) \
    F(Amount, caregiverAmount, 0, "Spouse's provincial caregiver amount for infirm children", FF_Internal) \
    F(Amount, disabilityAmount, 0, "Spouse's provincial disability amount", FF_Internal) \
    F(Amount, tuitionAmount, 0, "Spouse's provincial tuition and education amounts transferred", FF_Internal) \
    F(Amount, totalAmounts, 0, "Total of the spouse's provincial amounts", FF_Calc | FF_Internal) \
    F(Amount, spouseIncomeLessCredits, 0, "Spouse's taxable income less the spouse's own credits", FF_Calc | FF_Internal) \
    F(Amount, amountTransferred, 0, "Provincial amounts transferred from the spouse", FF_Calc) \

// clang-format on

class TaxData_ProvSch2 final : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_ProvSch2)

public:
    explicit TaxData_ProvSch2(int formType);

    QV_FIELDS_TaxData_ProvSch2(QV_DECLARE_FIELD)
};
