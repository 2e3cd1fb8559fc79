#pragma once
// Schedule 5: amounts for the spouse or common-law partner and dependants.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Sch5(F) \
    F(Int, spouseFlag, 0, "Claiming an amount for the spouse", FF_Shared | FF_List(ChoiceList::YesNo)) \
    F(Int, eligibleDependantCount, 0, "Eligible dependants claimed", FF_Calc | FF_Number) \
    F(Int, topCheckbox, 0, "Claim made by the other spouse", FF_List(ChoiceList::YesNo)) \
    F(Amount, line30300, 30300, "Spouse or common-law partner amount", FF_Calc) \
    F(Amount, line30400, 30400, "Amount for an eligible dependant", FF_Calc) \
    F(Amount, line30425, 30425, "Canada caregiver amount for spouse or eligible dependant 18 or older", FF_Calc) \
    F(Amount, line30450, 30450, "Canada caregiver amount for other infirm dependants 18 or older", FF_Calc) \
    F(Amount, result4, 0, "Fourth result", FF_Calc) \
    F(Amount, spouseNetIncome, 0, "Spouse's net income", FF_Shared) \
    F(Text, dependantName, 0, "Eligible dependant's name", 0) \
    F(Int, dependantRelationship, 0, "Relationship", FF_List(ChoiceList::Relationship)) \
    F(Date, dependantBirthDate, 0, "Eligible dependant's date of birth", FF_PastDate) \
    F(Amount, dependantNetIncome, 0, "Eligible dependant's net income", 0) \
    F(Int, daysInYear, 0, "Days in the year", FF_Calc | FF_Number) \
    F(Int, daysInCanada, 0, "Days resident in Canada", FF_Calc | FF_Number) \
    F(Int, hasMaritalChange, 0, "Marital status changed", FF_Calc | FF_Internal) \
    F(Int, hasSpouse, 0, "Has a spouse", FF_Calc | FF_Internal) \
    F(Int, canClaimSpouse, 0, "Can claim the spouse amount", FF_Calc | FF_Internal) \
    F(Amount, claimantBpa, 0, "Claimant's basic personal amount", FF_Calc) \
    F(Int, dependantInfirm, 0, "The eligible dependant depends on you because of an impairment", FF_List(ChoiceList::YesNo)) \
    F(Amount, otherCaregiverBase, 0, "Caregiver amounts for other infirm dependants 18 or older, for the whole year", FF_Calc | FF_Internal) \
    F(Int, spouseInfirm, 0, "Infirm spouse: depends on you because of an impairment (the answer on the return)", FF_Calc | FF_List(ChoiceList::YesNo)) \

// clang-format on

class TaxData_Sch5 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Sch5)

public:
    TaxData_Sch5();

    // Lines 30300 and 30400 (with the addition for an infirm spouse or dependant), the caregiver
    // amounts of lines 30425 and 30450, each for the days resident in Canada.
    int Calculate01();
    // In a coupled file the spouse's net income is line 23600 of the spouse's return.
    QString workedFrom(int index) const override;

    QV_FIELDS_TaxData_Sch5(QV_DECLARE_FIELD)
};
