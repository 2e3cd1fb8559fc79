#pragma once
// T1153: discounter's information.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T1153(F) \
    F(Text, name, 0, "Name", FF_Keep) \
    F(Text, code, 0, "Discounter code", FF_Keep) \
    F(Text, address, 0, "Address", FF_Keep) \
    F(Text, efileNumber, 0, "EFILE number", FF_Keep) \
    F(Text, city, 0, "City", FF_Keep) \
    F(Text, province, 0, "Province", FF_Keep) \
    F(Text, postcode, 0, "Postal code", FF_Keep) \
    F(Text, fullName, 0, "Full name", FF_Calc) \
    F(Text, sin, 0, "Social insurance number", FF_Calc) \
    F(Text, text1, 0, "Client's address", FF_Calc) \
    F(Text, text2, 0, "Client's city", FF_Calc) \
    F(Text, text3, 0, "Client's postal code", FF_Calc) \
    F(Text, text4, 0, "Client's telephone number", FF_Calc) \
    F(Date, birthDate, 0, "Date of birth", FF_Calc) \

// clang-format on

class CTaxData_T1153 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T1153)

public:
    CTaxData_T1153();
    bool keepOnImport(qint8 edition, int province) const override;

    QV_FIELDS_CTaxData_T1153(QV_DECLARE_FIELD)
};
