#pragma once
// T1-DD(1): direct deposit request.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T1DD(F) \
    F(Text, branch, 0, "Branch number", FF_Keep) \
    F(Text, institution, 0, "Institution number", FF_Keep) \
    F(Text, account, 0, "Account number", FF_Keep) \
    F(Int, changeFlag, 0, "Change of banking information", FF_List(ChoiceList::YesNo)) \
    F(Text, holderName, 0, "Account holder's name", FF_Calc) \
    F(Text, firstName, 0, "First name", FF_Calc) \
    F(Text, lastName, 0, "Last name", FF_Calc) \
    F(Text, sin, 0, "Social insurance number", FF_Calc) \
    F(Text, phone, 0, "Telephone", FF_Calc) \
    F(Text, address, 0, "Address", FF_Calc) \
    F(Text, city, 0, "City", FF_Calc) \
    F(Text, postalCode, 0, "Postal code", FF_Calc) \

// clang-format on

class CTaxData_T1DD : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T1DD)

public:
    CTaxData_T1DD();

    int Calculate01();

    QV_FIELDS_CTaxData_T1DD(QV_DECLARE_FIELD)
};
