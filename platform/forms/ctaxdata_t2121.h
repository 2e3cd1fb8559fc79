#pragma once
// T2121: statement of fishing activities.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T2121(F) \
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
    F(Amount, grossIncome, 8299, "Gross income", FF_Shared) \
    F(Amount, expenses, 9368, "Total expenses", FF_Shared) \
    F(Amount, netIncome, 9369, "Net income (loss) before adjustments", FF_Calc) \
    F(Amount, netIncomeAfter, 9946, "Net income (loss)", FF_Calc) \
    F(Amount, cca, 9936, "Capital cost allowance", FF_Shared) \
    F(Rows, lines, 0, "Income and expense lines (code; amount)", FF_Shared) \
    F(Amount, line5345, 5345, "Income with tax withheld (field 5345)", 0) \
    F(Int, eiElection, 0, "Elected to pay EI on self-employment", 0) \

// clang-format on

class CTaxData_T2121 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T2121)

public:
    CTaxData_T2121();

    int Calculate01();

    QV_FIELDS_CTaxData_T2121(QV_DECLARE_FIELD)
};
