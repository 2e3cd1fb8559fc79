#pragma once
// Schedule 9: donations and gifts.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Sch9(F) \
    F(Amount, donations1, 0, "Total eligible amount of charitable donations", FF_Shared) \
    F(Amount, donations2, 0, "Gifts of ecologically sensitive land (no income limit)", FF_Shared) \
    F(Amount, donations3, 0, "Gifts of certified cultural property (no income limit)", FF_Shared) \
    F(Amount, donations4, 0, "Donations carried forward", FF_Keep) \
    F(Amount, line34000, 34000, "Allowable charitable donations and government gifts", FF_Calc) \
    F(Amount, line34200, 34200, "Eligible amount of gifts of certified cultural or ecologically sensitive land", FF_Calc) \
    F(Amount, line34900, 34900, "Donations and gifts credit", FF_Calc) \
    F(Rows, receipts, 0, "Receipts (charity; amount)", 0) \
    F(Amount, line33700, 33700, "Taxable capital gains from gifts of capital property (line 33700)", 0) \
    F(Amount, line33900, 33900, "Recapture of capital cost allowance on gifts of depreciable property (line 33900)", 0) \
    F(Amount, slipDonations, 0, "Donations on slips", FF_Calc) \
    F(Amount, netIncomeInput, 0, "Net income", FF_Calc | FF_Internal) \
    F(Int, deceased, 0, "Return of a deceased person", FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Amount, taxableIncomeInput, 0, "Taxable income", FF_Calc | FF_Internal) \
    F(Amount, sharedDonation, 0, "Shared donations adjustment (signed; negative when given to the spouse)", FF_Signed) \
    F(Int, totalFromRows, 0, "Total worked from the receipts", FF_Calc | FF_Internal) \

// clang-format on

class TaxData_Sch9 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Sch9)

public:
    TaxData_Sch9();

    // The gifts claimed (line 34000): the charitable gifts, at most 75% of the net income plus a
    // quarter of the taxable capital gains (33700) and of the recapture (33900) from gifts (all
    // of the net income in the year of death); the gifts of certified cultural property and of
    // ecologically sensitive land (34200) have no limit. The credit is on both.
    int Calculate01();
    // An older payload's total beside its rows is brought to the rows (rowtotals.h).
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;

    QV_FIELDS_TaxData_Sch9(QV_DECLARE_FIELD)
};
