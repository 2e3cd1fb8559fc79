#pragma once
// Schedules A and B: statement of world income and allowable non-refundable credits
// (non-residents).

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_SchA_B(F) \
    F(Amount, canadianIncome, 0, "Net world income: Canadian part", FF_Signed) \
    F(Amount, foreignIncome, 0, "Net world income: foreign part", FF_Signed) \
    F(Amount, worldIncome, 0, "Net world income", FF_Calc) \
    F(Int, rate90, 0, "Canadian income is 90% or more of world income", FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Amount, f350Rate90, 0, "Credits allowed at the 90% rule", FF_Calc) \
    F(Amount, allowedCredits, 0, "Allowable non-refundable credits", FF_Calc) \
    F(Amount, netIncomeInput, 0, "Net income", FF_Calc) \
    F(Amount, residenceFreeAmounts, 0, "Credit amounts that do not depend on residence (CPP, EI, PPIP, Canada employment, disability, student loan interest, tuition)", FF_Calc) \
    F(Amount, donationCreditInput, 0, "Donation credit (line 34900)", FF_Calc) \
    F(Amount, totalCreditsInput, 0, "Total federal non-refundable credits (line 35000)", FF_Calc) \

// clang-format on

class TaxData_SchA_B : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_SchA_B)

public:
    TaxData_SchA_B();
    bool isF350MaybeRate90() const { return rate90 != 0; }
    double GetF350CaculatedUnderRate90() const { return f350Rate90; }

    void CalculateSchA();
    void CalculateSchB();

    QV_FIELDS_TaxData_SchA_B(QV_DECLARE_FIELD)
};
