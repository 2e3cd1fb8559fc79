#pragma once
// Schedule 6: Canada workers benefit.

#include "choicelists.h"
#include "ctaxdata_form.h"
#include "tax2020benefits.h"

// clang-format off
#define QV_FIELDS_TaxData_Sch6(F) \
    F(Int, spouseField, 0, "Eligible spouse answer", FF_List(ChoiceList::YesNoUnanswered)) \
    F(Int, partnerAnswer, 0, "The spouse also claims", FF_List(ChoiceList::YesNo)) \
    F(Int, indicatorS1, 0, "Spouse eligible for the disability supplement", FF_List(ChoiceList::YesNo)) \
    F(Amount, workingIncome, 0, "Working income", FF_Calc) \
    F(Amount, spouseWorkingIncome, 0, "Spouse's working income", FF_Calc) \
    F(Amount, spouseAmount1, 0, "Spouse's net income", FF_Calc | FF_Internal) \
    F(Amount, spouseAmount2, 0, "Spouse's adjusted net income", FF_Calc) \
    F(Amount, spouseAmount3, 0, "Spouse's exempt income", FF_Calc | FF_Internal) \
    F(Amount, line38107, 38107, "Exempt income (Indian Act)", 0) \
    F(Amount, line38108, 38108, "Spouse's exempt income", 0) \
    F(Amount, line45300, 45300, "Canada workers benefit", FF_Calc) \
    F(Amount, disabilitySupplement, 0, "Disability supplement", FF_Calc) \
    F(Int, inNetfile, 0, "Reported in the filing document", FF_List(ChoiceList::YesNo)) \
    F(Int, line38105, 38105, "Include tax-exempt income answer", FF_List(ChoiceList::YesNoUnanswered)) \
    F(Amount, line38109, 38109, "Spouse's exempt working income", 0) \
    F(Int, claim1, 0, "Claim indicator 1", FF_List(ChoiceList::YesNo)) \
    F(Int, claim2, 0, "Claim indicator 2", FF_List(ChoiceList::YesNo)) \
    F(Amount, netIncomeInput, 0, "Net income", FF_Calc | FF_Internal) \
    F(Int, province, 0, "Province", FF_Calc | FF_List(ChoiceList::Province)) \
    F(Amount, spouseBusinessNetIncome, 0, "Spouse's business net income", FF_Calc | FF_Internal) \
    F(Amount, spouseNetIncomeInput, 0, "Spouse's adjusted net income (line 23600 less UCCB and RDSP income, plus their repayments)", FF_Calc | FF_Internal) \
    F(Int, hasSpouse, 0, "Has an eligible spouse or common-law partner (return)", FF_Calc | FF_Internal) \
    F(Int, hasDisabilityAmount, 0, "Claims the disability amount", FF_Calc | FF_Internal) \
    F(Amount, adjustedNetIncome, 0, "Adjusted net income (line 23600 less UCCB and RDSP income, plus their repayments)", FF_Calc) \
    F(Amount, supplementWorkingIncome, 0, "Working income for the disability supplement", FF_Calc | FF_Internal) \
    F(Amount, rdspRepaymentAddBack, 0, "RDSP income repayment included on line 23200", FF_Calc | FF_Internal) \
    F(Int, age, 0, "Age at the end of the year", FF_Calc | FF_Internal) \
    F(Int, fullTimeStudent, 0, "Full-time student for more than 13 weeks of the year", FF_List(ChoiceList::YesNo)) \
    F(Int, confinedToPrison, 0, "Confined to a prison for 90 days or more in the year", FF_List(ChoiceList::YesNo)) \
    F(Int, studentFromSlips, 0, "Full-time student for more than 13 weeks of the year (more than three months of full-time study on the T2202 slips or Schedule 11)", FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Amount, t90ExemptIncome, 0, "Exempt income of the T90", FF_Calc | FF_Internal) \
    F(Amount, exemptWorkingIncome, 0, "Exempt working income included (T90)", FF_Calc | FF_Internal) \
    F(Int, spouseStudent, 0, "Spouse a full-time student for more than 13 weeks of the year (the spouse's T2202 slips, Schedule 11 or Schedule 6)", FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Int, exemptIncomeCounted, 0, "Exempt income counted (the answer at line 38105, or the better way when it is not answered)", FF_Calc | FF_List(ChoiceList::YesNoUnanswered)) \
    F(Int, eligibleSpouseTaken, 0, "Eligible spouse in the calculation (as answered; not answered, married or common-law at the end of the year on the T1; never a spouse who died in the year, nor a spouse who was a full-time student for more than 13 weeks while there is no eligible dependant)", FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Int, spouseClaims, 0, "The spouse's return in this file claims the benefit for the family", FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Int, spouseDisabilityOnReturn, 0, "The spouse's return in this file claims the disability amount (line 31600)", FF_Calc | FF_List(ChoiceList::YesNoOrNotAnswered)) \
    F(Int, coupleEndedByDeath, 0, "One of the spouses' returns in this file shows a death in the year: no eligible spouse at the end of the year", FF_Calc | FF_Internal) \

// clang-format on

class TaxData_Sch6 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Sch6)

public:
    // The value of an answer the user has not given.
    static constexpr int Unanswered = 2;
    TaxData_Sch6();
    bool isInNetfile() const { return inNetfile != 0; }

    // A full-time student for more than 13 weeks: as answered, or as the T2202 months show.
    bool isFullTimeStudent() const { return fullTimeStudent != 0 || studentFromSlips != 0; }

    // An eligible spouse as answered; left blank, as the return says: a spouse or common-law
    // partner at the end of the year (hasSpouse, from the T1). The student rule comes on top
    // (cwbInput).
    bool eligibleSpouseAnswer() const
    {
        return spouseField == 0 || spouseField == 1 ? spouseField == 0 : hasSpouse != 0;
    }

    // The eligible spouse gets the disability supplement: as the spouse's return in the file
    // claims the disability amount, or, with the spouse outside the file, as ticked.
    bool spouseDisabled() const
    {
        return spouseDisabilityOnReturn == 0 || spouseDisabilityOnReturn == 1 ? spouseDisabilityOnReturn == 1
                                                                              : indicatorS1 != 0;
    }

    // The benefit. Left unanswered, line 38105 takes the choice that gives the larger benefit,
    // worked both ways; exemptIncomeCounted shows the choice, eligibleSpouseTaken the eligible
    // spouse as worked. Nil while the spouse's return claims for the family (spouseClaims).
    int Calculate01();
    // The benefit this schedule gives by itself (whoever of a couple claims it), with the way
    // line 38105 was taken.
    tax2020::CwbResult benefit(int *counted = nullptr) const;
    // Worked for a family with an eligible spouse, by a person who may claim it: of a couple
    // whose two schedules both do, only one claims.
    bool claimsForFamily() const;
    // The figures the benefit is worked from, with the exempt income counted or not.
    tax2020::CwbInput cwbInput(bool countExempt) const;
    // The figures of the benefit on line 45300: the way line 38105 was answered, or the better
    // way the calculation took when it was not.
    tax2020::CwbInput workedInput() const;
    // The return lines of the table, with the exempt-income answer (38105) as the document's
    // yes/no code (1 yes, 2 no) and left out while it is unanswered.
    int WriteFreeData(qint8 mode, NetfileGenObjParamStru &param) override;

    QV_FIELDS_TaxData_Sch6(QV_DECLARE_FIELD)
};
