#pragma once
// T2042: statement of farming activities.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T2042(F) \
    F(Text, ownerName, 0, "Name of the owner", FF_Keep) \
    F(Text, sin, 0, "Social insurance number", FF_Keep) \
    F(Text, businessName, 0, "Name of the business", FF_Desc|FF_Keep) \
    F(Text, businessAddress, 0, "Business address", FF_Keep) \
    F(Text, businessCity, 0, "City", FF_Keep) \
    F(Int, businessProvince, 0, "Province or territory", FF_Keep) \
    F(Text, businessPostcode, 0, "Postal code", FF_Keep) \
    F(Text, industryCode, 0, "Industry code", FF_Keep) \
    F(Date, periodStart, 0, "Fiscal period from", FF_Keep) \
    F(Date, periodEnd, 0, "Fiscal period to", FF_Keep) \
    F(Int, partnership, 0, "Was this a partnership", FF_Keep) \
    F(Text, partnershipAccount, 0, "Partnership's business number", FF_Keep) \
    F(Amount, partnerPercent, 0, "Your percentage of the partnership", FF_Keep) \
    F(Amount, grossIncome, 9659, "Gross income", FF_Shared) \
    F(Amount, expenses, 9898, "Total farm expenses", FF_Shared) \
    F(Amount, netIncome, 9899, "Net income (loss) before adjustments", FF_Calc) \
    F(Amount, netIncomeAfter, 9946, "Net income (loss)", FF_Calc) \
    F(Amount, personalPortion, 9949, "Personal portion", FF_Shared) \
    F(Amount, cca, 9936, "Capital cost allowance", FF_Shared) \
    F(Rows, lines, 0, "Income and expense lines (code; amount)", FF_Shared) \

// clang-format on

class CTaxData_T2042 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T2042)

public:
    CTaxData_T2042();

    int Calculate01();

    QV_FIELDS_CTaxData_T2042(QV_DECLARE_FIELD)
};
