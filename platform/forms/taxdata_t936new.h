#pragma once
// T936: cumulative net investment loss (CNIL) to December 31, 2020.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T936New(F) \
    F(Amount, line68080, 68080, "Investment expenses of the year", FF_Calc) \
    F(Amount, line68100, 68100, "Other property income of the year, not on lines 12000, 12100, 12200 or 12600", 0) \
    F(Amount, line68110, 68110, "Other investment income of the year (line 13000)", 0) \
    F(Amount, line68140, 68140, "CNIL at the end of 2020", FF_Calc) \
    F(Amount, line68150, 68150, "CNIL at the end of 2019", FF_Keep) \
    F(Amount, accumulatedCapitalLoss, 0, "Net investment loss for 2020 (investment expenses over investment income)", FF_Calc) \
    F(Amount, rentalLoss, 0, "Net rental loss", FF_Calc) \
    F(Amount, rentalIncome, 0, "Net rental income", FF_Calc) \
    F(Amount, partnershipLoss, 0, "Net partnership loss", FF_Calc) \
    F(Amount, partnershipIncome, 0, "Net partnership income", FF_Calc) \
    F(Amount, investmentIncome, 0, "Taxable dividends and interest", FF_Calc) \
    F(Amount, slipPartnershipLoss, 0, "Limited partnership losses of the slips", FF_Calc) \
    F(Amount, slipOtherIncome, 0, "Other investment income of the slips", FF_Calc) \

// clang-format on

class TaxData_T936New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T936New)

public:
    TaxData_T936New();

    int Calculate01();

    QV_FIELDS_TaxData_T936New(QV_DECLARE_FIELD)
};
