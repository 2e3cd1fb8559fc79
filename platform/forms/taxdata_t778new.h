#pragma once
// T778: child care expenses deduction.

#include "choicelists.h"
#include "ctaxdata_form.h"

class DependantInfoStruct;

// clang-format off
#define QV_FIELDS_TaxData_T778New(F) \
    F(Rows, children, 0, "Eligible children (name; birth year, expenses)", 0) \
    F(Amount, totalExpenses, 0, "Total child care expenses", 0) \
    F(Amount, earnedIncome, 0, "Earned income", FF_Calc) \
    F(Amount, earnedIncomeAdjustment, 0, "Earned-income adjustment", FF_Signed) \
    F(Int, higherIncome, 0, "The spouse with the higher net income", FF_List(ChoiceList::HigherIncomeSpouse)) \
    F(Int, notApplicable, 0, "Part not applicable", FF_List(ChoiceList::YesNo)) \
    F(Amount, line21400, 21400, "Child care expenses deduction", FF_Calc) \
    F(Amount, otherSupportingDeduction, 0, "Deduction claimed by the other supporting person (the spouse with the higher net income)", 0) \
    F(Int, totalFromRows, 0, "Total worked from the children's rows", FF_Calc | FF_Internal) \
    F(Int, otherPersonReason, 0, "In 2020 the spouse with the lower net income was", FF_List(ChoiceList::ChildCareReason)) \
    F(Int, otherPersonWeeks, 0, "Number of weeks (months for a part-time student)", FF_Number) \
    F(Int, claimsAsHigherIncome, 0, "Claims as the spouse with the higher net income", FF_Calc | FF_Internal) \
    F(Amount, limitTotal, 0, "Total of the yearly limits for the children", FF_Calc) \
    F(Amount, earnedIncomeLimit, 0, "Two-thirds of earned income", FF_Calc) \
    F(Amount, periodicLimit, 0, "Weekly or monthly amounts for the higher-income spouse", FF_Calc) \

// clang-format on

class TaxData_T778New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T778New)

public:
    enum { TaxYear = 2020 };
    TaxData_T778New();
    // Takes the answers both spouses share from the spouse's T778.
    void SyncWithSpouseT778(const TaxData_T778New *spouse);

    // The yearly limit of one child of the rows: by the age at the end of 2020 and whether the
    // child is eligible for the disability amount or infirm.
    static double childLimit(const CFormRow &row);
    // The yearly limits of the children of the family's dependants table, each as a child of
    // the rows would count.
    static double dependantChildrenLimits(const DependantInfoStruct *table);
    // Set by the calculation before Calculate01 (dependantChildrenLimits of the return's table):
    // a total typed without children on the form is claimed within the limits of the children
    // the return lists, or of one child at the smallest limit when it lists none.
    double listedChildrenLimits = 0.0;
    // Set by the calculation: whether the return has a spouse or common-law partner. Without
    // one, the answer which spouse has the higher net income does not apply and shows none.
    bool personHasSpouse = true;
    // The deduction: the expenses within the children's limits and two-thirds of earned income;
    // the spouse with the higher net income (claimsAsHigherIncome) claims it for the weeks or
    // months of Part C at the weekly or monthly amounts, and the other spouse claims what is
    // left after that claim (otherSupportingDeduction).
    int Calculate01();
    // In a coupled file the other supporting person's deduction is the spouse's return's claim;
    // without a spouse, the answer which spouse has the higher net income does not apply.
    QString workedFrom(int index) const override;
    // An older payload's total beside its rows is brought to the rows (rowtotals.h).
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;

    QV_FIELDS_TaxData_T778New(QV_DECLARE_FIELD)
};
