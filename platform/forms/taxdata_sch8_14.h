#pragma once
// Schedule 8: Canada Pension Plan contributions and overpayment for 2020.

#include "choicelists.h"
#include "ctaxdata_form.h"

class TaxData_T1New;

// clang-format off
#define QV_FIELDS_TaxData_Sch8_14(F) \
    F(Int, election, 0, "Elected to stop or restart contributions", FF_List(ChoiceList::YesNo)) \
    F(Int, months, 0, "Months", FF_Calc | FF_Number) \
    F(Amount, earnings, 0, "CPP pensionable earnings (box 26 of all T4 slips)", FF_Calc) \
    F(Amount, line50372, 50372, "Month of the election to stop contributing (CPT30), 1 to 12", 0) \
    F(Amount, line50374, 50374, "Month the election to stop contributing was revoked, 1 to 12", 0) \
    F(Amount, empUnderDeduction, 0, "Employment under-deduction", FF_Calc | FF_Internal) \
    F(Amount, line22200, 22200, "Deduction for CPP on self-employment", FF_Calc) \
    F(Amount, line22215, 22215, "Deduction for enhanced CPP on employment", FF_Calc) \
    F(Amount, line31000, 31000, "Base CPP on self-employment", FF_Calc) \
    F(Amount, line42100, 42100, "CPP payable on self-employment", FF_Calc) \
    F(Int, hasEmployment, 0, "Employment income present", FF_Calc | FF_Internal) \
    F(Int, cppExempt, 0, "A slip exempt from CPP", FF_Calc | FF_Internal) \
    F(Amount, slipCpp, 0, "Actual total CPP contributions (box 16 of all T4 slips)", FF_Calc) \
    F(Amount, selfEmployment, 0, "Pensionable net self-employment earnings", FF_Calc) \
    F(Int, age, 0, "Age", FF_Calc | FF_Internal) \
    F(Int, deceased, 0, "Deceased", FF_Calc | FF_Internal) \
    F(Amount, required, 0, "Required contributions on CPP pensionable earnings", FF_Calc) \
    F(Amount, overpayment, 0, "CPP overpayment", FF_Calc) \
    F(Amount, cpt20Amount1, 0, "Employment earnings shown on a T4 slip on which you elect to pay additional CPP contributions (Form CPT20)", FF_Calc) \
    F(Amount, cpt20Amount2, 0, "Income subject to the election (CPT20)", FF_Calc | FF_Internal) \
    F(Int, cpt30Needed, 0, "The CPT30 answer is needed", FF_Calc | FF_Internal) \
    F(Int, field372Allowed, 0, "Field 372 allowed", FF_Calc | FF_Internal) \
    F(Int, field374Allowed, 0, "Field 374 allowed", FF_Calc | FF_Internal) \
    F(Int, electionState, 0, "State of the election to stop or restart contributions", FF_List(ChoiceList::PensionElectionState)) \
    F(Amount, electedAmount, 0, "Amount of the election to stop or restart contributions", 0) \

// clang-format on

class TaxData_Sch8_14 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Sch8_14)

public:
    TaxData_Sch8_14();
    double getEmpUnderDeduction() const { return empUnderDeduction; }

    int Calculate01();
    // Contributions, deductions and overpayment into the T1.
    void getCPPRelatedAmounts(TaxData_T1New &t1) const;

    // Months for which contributions are required: the contributory months less those after an
    // election to stop contributing (until its revocation).
    int requiredMonths() const;

    // The contributory months are never outside 0 to 12.
    void mockCPPQPPMonthIfNeeded();

    QV_FIELDS_TaxData_Sch8_14(QV_DECLARE_FIELD)
};
