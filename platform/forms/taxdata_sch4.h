#pragma once
// Schedule 4: statement of investment income.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Sch4(F) \
    F(Rows, dividends, 0, "Taxable dividends (payer; actual, taxable, eligible)", FF_Calc) \
    F(Rows, interest, 0, "Interest and other investment income (payer; amount)", FF_Calc) \
    F(Amount, line12000, 12000, "Taxable amount of dividends", FF_Calc) \
    F(Amount, line12010, 12010, "Dividends other than eligible dividends", FF_Calc) \
    F(Amount, line12100, 12100, "Interest and other investment income", FF_Calc) \
    F(Amount, line22100, 22100, "Carrying charges and interest expenses", 0) \
    F(Amount, foreignIncome, 0, "Foreign investment income", FF_Calc) \
    F(Amount, slipInterest, 0, "Other investment income from slips", FF_Calc) \
    F(Amount, slipEligibleDividends, 0, "Taxable eligible dividends from other slips", FF_Calc) \
    F(Amount, slipOtherDividends, 0, "Taxable other dividends from other slips", FF_Calc) \
    F(Amount, otherInterest, 0, "Other interest", FF_Calc) \
    F(Amount, otherDividends, 0, "Other taxable dividends", FF_Calc) \
    F(Amount, otherEligibleDividends, 0, "Other taxable eligible dividends", FF_Calc) \

// clang-format on

class TaxData_Sch4 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Sch4)

public:
    TaxData_Sch4();

    int Calculate01();

    QV_FIELDS_TaxData_Sch4(QV_DECLARE_FIELD)
};
