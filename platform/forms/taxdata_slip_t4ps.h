#pragma once
// T4PS slip: Statement of Employee Profit-Sharing Plan Allocations and Payments.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Slip_T4PS(F) \
    F(Text, issuer, 0, "Payer's name", FF_Desc) \
    F(Amount, box24, 24, "Actual amount of eligible dividends", 0) \
    F(Amount, box25, 25, "Taxable amount of eligible dividends", 0) \
    F(Amount, box26, 26, "Dividend tax credit for eligible dividends", 0) \
    F(Amount, box30, 30, "Capital gains or losses", FF_Signed) \
    F(Amount, box31, 31, "Actual amount of dividends other than eligible dividends", 0) \
    F(Amount, box32, 32, "Taxable amount of dividends other than eligible dividends", 0) \
    F(Amount, box33, 33, "Dividend tax credit for dividends other than eligible dividends", 0) \
    F(Amount, box34, 34, "Capital gains or losses", FF_Signed) \
    F(Amount, box35, 35, "Other employment income", 0) \
    F(Amount, box37, 37, "Foreign non-business income", 0) \
    F(Amount, box41, 41, "Employee contributions", 0) \
    F(Amount, box36, 36, "Amount forfeited", 0) \

// clang-format on

class TaxData_Slip_T4PS : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Slip_T4PS)

public:
    TaxData_Slip_T4PS();

    QV_FIELDS_TaxData_Slip_T4PS(QV_DECLARE_FIELD)
};
