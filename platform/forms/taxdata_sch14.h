#pragma once
// Schedule 14: climate action incentive.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Sch14(F) \
    F(Int, claim, 0, "Claiming the incentive (not answered: claimed)", FF_List(ChoiceList::YesNoOrNotAnswered)) \
    F(Int, smallCommunity, 0, "Resident of a small and rural community", FF_List(ChoiceList::YesNo)) \
    F(Int, spouseClaims, 0, "The spouse claims", FF_List(ChoiceList::YesNo)) \
    F(Amount, line44900, 44900, "Climate action incentive", FF_Calc) \
    F(Int, hasSpouse, 0, "Has a spouse", FF_Calc | FF_Internal) \
    F(Int, age, 0, "Age", FF_Calc | FF_Internal) \
    F(Int, answerLayout, 0, "The claim can be left unanswered (1)", FF_Keep | FF_Internal) \
    F(Int, claimMade, 0, "Claimed on this return (the answer, or not answered)", FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Int, spouseDied, 0, "The spouse's return in this file shows a death in the year: no spouse at the end of the year", FF_Calc | FF_Internal) \

// clang-format on

class TaxData_T1New;

class TaxData_Sch14 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Sch14)

public:
    // The answer's value while it is not given.
    static constexpr int Unanswered = -1;

    TaxData_Sch14();
    // A payload written while the answer was a check box holds 0 for a box never ticked: it
    // reads as not answered.
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;

    // Whether the person whose return this is claims for the family: a resident of Alberta,
    // Saskatchewan, Manitoba or Ontario at the end of the year (T1 isEligibleForSch14) who
    // answers Yes, or who leaves the answer blank and neither came to Canada nor died in the
    // year (a Yes there is named by validation). The answer No never claims.
    bool claimsFor(const TaxData_T1New &t1) const;
    bool answeredYes() const { return claim == 1; }

    // While the spouse's return is in the same file, the family calculation settles which of the
    // two claims: "The spouse claims" is its answer, not the person's entry.
    QString workedFrom(int index) const override;
    void setCoupled(bool on) { m_coupled = on; }

    // Works line 44900: the return claims when it claims for the family (claimsFor) and the
    // spouse's return does not.
    int Calculate01(const TaxData_T1New &t1);

    QV_FIELDS_TaxData_Sch14(QV_DECLARE_FIELD)

private:
    bool m_coupled = false;
};
