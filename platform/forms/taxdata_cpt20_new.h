#pragma once
// CPT20: election to pay Canada Pension Plan contributions.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_CPT20_New(F) \
    F(Amount, electionAmount, 0, "Income subject to the election", 0) \
    F(Rows, entries, 0, "Entries (employer; month, income)", FF_Calc) \
    F(Int, elected, 0, "Elected to pay CPP contributions", FF_List(ChoiceList::YesNo)) \
    F(Amount, line50399, 0, "Earnings on which CPP contributions are elected", 0) \
    F(Text, lastName, 0, "Last name", FF_Calc) \
    F(Text, firstName, 0, "First name", FF_Calc) \
    F(Text, address, 0, "Address", FF_Calc) \
    F(Text, sin, 0, "Social insurance number", FF_Calc) \
    F(Int, planKind, 0, "Pension-plan form", FF_Calc | FF_List(ChoiceList::Cpt20PlanForm)) \

// clang-format on

class TaxData_CPT20_New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_CPT20_New)

public:
    TaxData_CPT20_New();
    // The person elected to pay CPP on earnings (field 399 or an entry).
    bool hadElectedF399IncomeToPayCPP() const { return qvPresent(line50399) || qvPresent(electionAmount); }
    bool hadElectedIncomeToPayCPP() const { return elected != 0 || hadElectedF399IncomeToPayCPP(); }
    // Sets the amount of entry n (0-based), adding rows as needed; n outside 0..99 is ignored.
    void setEntryN(int n, double amount);
    // Entry n (1-6) of the T4 slips: pensionable earnings, contributions and tax deducted.
    void setEntryN(int n, double earnings, double contributions, double taxDeducted);
    void clearEntry();

    QV_FIELDS_TaxData_CPT20_New(QV_DECLARE_FIELD)
};
