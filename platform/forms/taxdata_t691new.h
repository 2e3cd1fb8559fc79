#pragma once
// T691: alternative minimum tax.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T691New(F) \
    F(Amount, taxableIncome, 0, "Taxable income", FF_Calc) \
    F(Amount, line67650, 67650, "Tax shelter losses", 0) \
    F(Amount, line67820, 67820, "Resource expenses", 0) \
    F(Amount, line67830, 67830, "Rental and leasing property: losses from capital cost allowance and carrying charges", 0) \
    F(Amount, line67840, 67840, "Limited or non-active partnership losses", 0) \
    F(Amount, line67860, 67860, "Resource deductions and limited partnership losses", 0) \
    F(Rows, inputs, 0, "Inputs (code; amount)", FF_Calc) \
    F(Amount, foreignCredit, 0, "Foreign tax credit", FF_Calc) \
    F(Amount, amount1, 0, "Special foreign tax credit", FF_Calc) \
    F(Amount, amount2, 0, "Foreign non-business income", FF_Calc) \
    F(Amount, amtAmount, 0, "Minimum amount", FF_Calc) \
    F(Amount, minimumTax, 0, "Minimum tax", FF_Calc) \
    F(Amount, carryover, 0, "Minimum tax carryover", FF_Keep | FF_Calc) \
    F(Amount, line40427, 40427, "Minimum tax carryover applied", FF_Calc) \
    F(Amount, slipPartnershipLoss, 0, "Limited partnership losses of the slips", FF_Calc) \
    F(Amount, slipEligibleGains, 0, "Capital gains eligible for deduction of the slips", FF_Calc) \
    F(Amount, securityOptionsDeduction, 0, "Security options deduction for minimum tax", FF_Calc) \

// clang-format on

class TaxData_T691New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T691New)

public:
    TaxData_T691New();

    // The form's figures from the return's minimum tax: the minimum amount, the additional tax
    // over the regular tax, the carryover of earlier years applied this year, and what is left
    // to carry forward (the rest of the earlier carryover and this year's additional tax).
    void CalculateToLine65andMinitaxCarryOverAndLine102(double minimumAmount, double additionalTax,
                                                       double carriedOver, double applied);
    void CalculateToLine95();
    void CalculateToEnd();

    QV_FIELDS_TaxData_T691New(QV_DECLARE_FIELD)
};
