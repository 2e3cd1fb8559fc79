#pragma once
// T1013: authorizing or cancelling a representative.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T1013New(F) \
    F(Text, repName, 0, "Representative's name", FF_Keep) \
    F(Text, repNumber, 0, "Representative's RepID, GroupID or business number", FF_Keep) \
    F(Int, level, 0, "Level of authorization", FF_Keep) \
    F(Date, expiry, 0, "Expiry date", 0) \
    F(Date, formDate, 0, "Date", 0) \
    F(Text, phone, 0, "Telephone", 0) \
    F(Int, cancel, 0, "Cancel an authorization", 0) \
    F(Int, filingStatus, 0, "Filing status", FF_Keep) \
    F(Text, filingTime, 0, "Filing time", FF_Keep) \
    F(Text, confirmation, 0, "Confirmation number", FF_Keep) \
    F(Text, errorText, 0, "Error message", FF_Keep) \
    F(Text, softwareId, 0, "Software identifier", FF_Calc) \
    F(Text, firstName, 0, "Taxpayer's first name", FF_Calc) \
    F(Text, lastName, 0, "Taxpayer's last name", FF_Calc) \
    F(Text, sin, 0, "Taxpayer's social insurance number", FF_Calc) \

// clang-format on

class TaxData_T1013New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T1013New)

public:
    TaxData_T1013New();

    QV_FIELDS_TaxData_T1013New(QV_DECLARE_FIELD)
};
