#pragma once
// T1223: clergy residence deduction.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T1223(F) \
    F(Text, employerName, 0, "Employer", FF_Keep) \
    F(Amount, rent, 0, "Rent or fair rental value", 0) \
    F(Amount, utilities, 0, "Utilities", 0) \
    F(Amount, line23100, 23100, "Clergy residence deduction", FF_Calc) \
    F(Text, lastName, 0, "Last name", FF_Calc) \
    F(Text, firstName, 0, "First name", FF_Calc) \
    F(Text, taxYear, 0, "Tax year", FF_Calc) \
    F(Text, sin, 0, "Social insurance number", FF_Calc) \
    F(Text, address, 0, "Address", FF_Calc) \
    F(Amount, slipHousing, 0, "Housing benefits of the slips", FF_Calc) \

// clang-format on

class CTaxData_T1223 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T1223)

public:
    CTaxData_T1223();

    int Calculate01();

    QV_FIELDS_CTaxData_T1223(QV_DECLARE_FIELD)
};
