#pragma once
// T2205: amounts from a spousal RRSP, RRIF or SPP to include in income.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T2205(F) \
    F(Text, contributorName, 0, "Contributor", FF_Keep) \
    F(Text, contributorSin, 0, "Contributor's SIN", FF_Keep) \
    F(Amount, withdrawn, 0, "Amount withdrawn", 0) \
    F(Amount, contributions, 0, "Spousal contributions in the last three years", 0) \
    F(Amount, includeContributor, 0, "Amount included in the contributor's income", FF_Calc) \
    F(Amount, includeAnnuitant, 0, "Amount included in the annuitant's income", FF_Calc) \
    F(Text, taxYear, 0, "Tax year", FF_Calc) \
    F(Text, ownerName, 0, "Name", FF_Calc) \
    F(Text, ownerSin, 0, "Social insurance number", FF_Calc) \
    F(Text, spouseSin, 0, "Spouse's social insurance number", FF_Calc) \
    F(Amount, incomeAmount, 0, "Amount included in the contributor's income", FF_Calc) \
    F(Amount, pensionEligible, 0, "Pension-eligible amount", FF_Calc) \

// clang-format on

class CTaxData_T2205 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T2205)

public:
    CTaxData_T2205();

    int Calculate01();

    QV_FIELDS_CTaxData_T2205(QV_DECLARE_FIELD)
};
