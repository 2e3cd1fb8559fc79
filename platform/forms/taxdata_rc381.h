#pragma once
// RC381: inter-provincial calculation for CPP and QPP contributions and overpayments.

#include "choicelists.h"
#include "ctaxdata_form.h"

class TaxData_T1New;

// clang-format off
#define QV_FIELDS_TaxData_RC381(F) \
    F(Int, election, 0, "Elected to stop or restart contributions", FF_List(ChoiceList::YesNo)) \
    F(Int, months, 0, "Months", FF_Calc | FF_Number) \
    F(Amount, limit, 0, "Own limit amount", 0) \
    F(Amount, underDeduction, 0, "Under-deduction", FF_Calc) \
    F(Amount, overpayment, 0, "CPP or QPP overpayment", FF_Calc) \
    F(Int, hasEmployment, 0, "Employment income present", FF_Calc | FF_Internal) \
    F(Int, cppExempt, 0, "A slip exempt from CPP/QPP", FF_Calc | FF_Internal) \
    F(Int, secondPlan, 0, "A slip with both plans", FF_Calc | FF_Internal) \
    F(Amount, slipQpp, 0, "Actual total QPP contributions (box 17 of all T4 slips)", FF_Calc) \
    F(Amount, slipCpp, 0, "Actual total CPP contributions (box 16 of all T4 slips)", FF_Calc) \
    F(Int, qppMonths, 0, "QPP contributory months", FF_Calc | FF_Number) \
    F(Amount, selfEmployment, 0, "Pensionable net self-employment earnings", FF_Calc) \
    F(Int, age, 0, "Age", FF_Calc | FF_Internal) \
    F(Int, deceased, 0, "Deceased", FF_Calc | FF_Internal) \
    F(Amount, qppEarningsInput, 0, "QPP pensionable earnings (box 26 of the T4 slips with QPP contributions)", FF_Calc) \
    F(Amount, cppEarningsInput, 0, "CPP pensionable earnings (box 26 of the T4 slips with CPP contributions)", FF_Calc) \
    F(Amount, required, 0, "Required contributions on pensionable earnings", FF_Calc) \
    F(Amount, cpt20Amount1, 0, "Employment earnings shown on a T4 slip on which you elect to pay additional CPP contributions (Form CPT20)", FF_Calc) \
    F(Amount, cpt20Amount2, 0, "Income subject to the election (CPT20)", FF_Calc) \
    F(Int, cpt30Needed, 0, "The CPT30 answer is needed", FF_Calc | FF_Internal) \
    F(Int, field372Allowed, 0, "Field 372 allowed", FF_Calc | FF_Internal) \
    F(Int, field374Allowed, 0, "Field 374 allowed", FF_Calc | FF_Internal) \
    F(Int, electionState, 0, "State of the election to stop or restart contributions", FF_List(ChoiceList::PensionElectionState)) \
    F(Amount, electedAmount, 0, "Amount of the election to stop or restart contributions", 0) \
    F(Amount, enhancedDeduction, 0, "Deduction for enhanced CPP/QPP contributions on employment", FF_Calc) \
    F(Amount, selfEmployedDeduction, 0, "Deduction for QPP on self-employment", FF_Calc) \
    F(Amount, selfEmployedBase, 0, "Base QPP on self-employment", FF_Calc) \
    F(Amount, federalOverpayment, 0, "Overpayment claimed on the federal return", FF_Calc) \

// clang-format on

class TaxData_RC381 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_RC381)

public:
    TaxData_RC381();
    double getUnderDeduction() const { return underDeduction; }

    int Calculate01();
    // Contributions, deductions and overpayment into the T1.
    void getCPPRelatedAmounts(TaxData_T1New &t1) const;

    // The contributory months are never outside 0 to 12.
    void mockCPPQPPMonthIfNeeded();

    QV_FIELDS_TaxData_RC381(QV_DECLARE_FIELD)
};
