#pragma once
// Schedule 7: RRSP, PRPP and SPP unused contributions, transfers, and HBP or LLP activities.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Sch7(F) \
    F(Amount, cfUnused, 0, "Unused contributions from previous years", FF_Keep) \
    F(Amount, cfLimit, 0, "RRSP deduction limit for 2020", FF_Keep | FF_Signed) \
    F(Amount, contribFirst60, 0, "Contributions March 3, 2020 to December 31, 2020", 0) \
    F(Amount, contribLast60, 0, "Contributions January 1, 2021 to March 1, 2021", 0) \
    F(Amount, hbpRepayment, 24600, "HBP repayment", 0) \
    F(Amount, llpRepayment, 24620, "LLP repayment", 0) \
    F(Amount, transfers, 0, "Transfers kept by an earlier version (moved to line 24640)", FF_Internal) \
    F(Amount, unusedCarryForward, 0, "Unused contributions available to carry forward", FF_Calc) \
    F(Amount, hbpBalance, 0, "HBP balance", FF_Keep) \
    F(Amount, llpBalance, 0, "LLP balance", FF_Keep) \
    F(Amount, line20800, 20800, "RRSP deduction", FF_Calc) \
    F(Amount, line24500, 24500, "Contributions designated as HBP and LLP repayments", FF_Calc) \
    F(Amount, line24640, 24640, "Transfers included in your contributions (a retiring allowance, pension or RRSP income transferred to an RRSP; line 24640)", 0) \
    F(Amount, prppFirst60, 0, "PRPP contributions of the first 60 days", FF_Calc) \
    F(Amount, prppRest, 0, "PRPP contributions of the rest of the year", FF_Calc) \
    F(Amount, netIncomeInput, 0, "Total income", FF_Calc | FF_Internal) \
    F(Amount, spouseContribFirst60, 0, "Contributions to a spousal plan, first 60 days", 0) \
    F(Amount, spouseContribLast60, 0, "Contributions to a spousal plan, rest of the year", 0) \
    F(Amount, contribPriorYear, 0, "Contributions of the first 60 days of 2020 (receipts)", 0) \
    F(Amount, spouseContribPriorYear, 0, "Contributions to a spousal plan, first 60 days of 2020 (receipts)", 0) \
    F(Int, hbpEntered, 0, "HBP repayment designated as entered (No: the year's contributions, up to the repayment required on the T1)", FF_List(ChoiceList::YesNo)) \
    F(Int, llpEntered, 0, "LLP repayment designated as entered (No: the year's contributions left, up to the repayment required on the T1)", FF_List(ChoiceList::YesNo)) \
    F(Amount, hbpWorked, 0, "HBP repayment the calculation last designated", FF_Calc | FF_Internal) \
    F(Amount, llpWorked, 0, "LLP repayment the calculation last designated", FF_Calc | FF_Internal) \

// clang-format on

class TaxData_Sch7 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Sch7)

public:
    TaxData_Sch7();

    // Line 20800: the contributions within the deduction limit, plus the transfers, which need
    // no room. A transfer is itself a contribution, so the contributions available are never
    // less than the transfers.
    int Calculate01();
    // The contributions the schedule deducts or designates from: the unused ones of earlier
    // years and those of the year, to the person's own and the spouse's plans.
    double contributionsEntered() const;
    // The HBP and LLP repayments designated (lines 24600 and 24620 together, line 24500).
    double designatedRepayments() const;
    // Lines 24600 and 24620 left blank designate the year's own contributions (not those to the
    // spouse's plan, nor the transfers of line 24640) as the repayments the T1 says are required,
    // the HBP's first: a designated contribution repays without taking deduction room, so the
    // required amount stays out of line 12900. A designation typed (0 included) stays; one that
    // differs from the last one worked was typed (an earlier file holds only typed ones).
    void designateRepayments(double hbpRequired, double llpRequired);
    bool fieldTyped(int index, bool blank) override;
    // An earlier version kept the transfers in a field of their own: they move to line 24640
    // when that line is blank.
    void moveEarlierTransfers();
    // Asks about contributions that no deduction limit lets count (a limit of 0 is one).
    void collectFilingWarnings(QStringList &warnings) override;

    QV_FIELDS_TaxData_Sch7(QV_DECLARE_FIELD)
};
