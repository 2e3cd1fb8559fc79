#pragma once
// GST370: employee and partner GST/HST rebate application.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_GST370(F) \
    F(Text, employerName, 0, "Employer or partnership", FF_Keep) \
    F(Amount, expenses5, 0, "Expenses with 5% GST", 0) \
    F(Amount, expenses13, 0, "Expenses with 13% HST", 0) \
    F(Amount, expenses15, 0, "Expenses with 15% HST", 0) \
    F(Amount, cca, 0, "Capital cost allowance", 0) \
    F(Amount, line45700, 45700, "Rebate", FF_Calc) \
    F(Text, lastName, 0, "Last name", FF_Calc) \
    F(Text, firstName, 0, "First name", FF_Calc) \
    F(Text, sin, 0, "Social insurance number", FF_Calc) \
    F(Text, taxYear, 0, "Tax year", FF_Calc) \

// clang-format on

class CTaxData_GST370 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_GST370)

public:
    CTaxData_GST370();

    int Calculate01();

    QV_FIELDS_CTaxData_GST370(QV_DECLARE_FIELD)
};
