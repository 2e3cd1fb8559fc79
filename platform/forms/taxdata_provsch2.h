#pragma once
// A jurisdiction's counterpart of Schedule 2: the provincial or territorial amounts transferred
// from the spouse or common-law partner. One class for every jurisdiction, constructed with its
// form type; made and deleted by the jurisdiction's module.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_ProvSch2(F) \
    F(Amount, spouseTaxableIncome, 0, "Spouse's taxable income", FF_Calc|FF_Spouse) \
    F(Amount, ageAmount, 0, "Spouse's provincial age amount", 0) \
    F(Amount, pensionAmount, 0, "Spouse's provincial pension income amount", 0) \
    F(Amount, caregiverAmount, 0, "Spouse's provincial caregiver amount for infirm children", 0) \
    F(Amount, disabilityAmount, 0, "Spouse's provincial disability amount", 0) \
    F(Amount, tuitionAmount, 0, "Spouse's provincial tuition and education amounts transferred", 0) \
    F(Amount, totalAmounts, 0, "Total of the spouse's provincial amounts", FF_Calc) \
    F(Amount, spouseIncomeLessCredits, 0, "Spouse's taxable income less the spouse's own credits", FF_Calc) \
    F(Amount, amountTransferred, 0, "Provincial amounts transferred from the spouse", FF_Calc) \

// clang-format on

class TaxData_ProvSch2 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_ProvSch2)

public:
    explicit TaxData_ProvSch2(int formType);

    QV_FIELDS_TaxData_ProvSch2(QV_DECLARE_FIELD)
};
