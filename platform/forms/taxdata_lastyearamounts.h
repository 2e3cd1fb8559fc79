#pragma once
// Interview data: last year's amounts carried into this year's forms.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_LastYearAmounts(F) \
    F(Amount, rrspUnused, 0, "Unused RRSP contributions from prior years", 0) \
    F(Amount, rrspLimit, 0, "RRSP deduction limit for 2020", FF_Signed) \
    F(Amount, hbpBalance, 0, "HBP balance", 0) \
    F(Amount, llpBalance, 0, "LLP balance", 0) \
    F(Amount, capitalLosses, 0, "Net capital losses of prior years", 0) \
    F(Amount, nonCapitalLosses, 0, "Non-capital losses of prior years", 0) \
    F(Amount, fedTuition, 0, "Federal tuition carried forward", 0) \
    F(Amount, provTuition, 0, "Provincial tuition carried forward", 0) \
    F(Amount, securityOptions, 0, "Deferred security option benefits", 0) \
    F(Amount, trainingLimit, 0, "Canada training credit limit", 0) \
    F(Amount, hbpRepayment, 0, "HBP repayment required for 2020", 0) \
    F(Amount, llpRepayment, 0, "LLP repayment required for 2020", 0) \

// clang-format on

class TaxData_LastYearAmounts : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_LastYearAmounts)

public:
    TaxData_LastYearAmounts();

    QV_FIELDS_TaxData_LastYearAmounts(QV_DECLARE_FIELD)
};
