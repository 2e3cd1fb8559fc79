#pragma once
// RC71: statement of discounting transaction.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_RC71(F) \
    F(Text, discounterName, 0, "Discounter's name", FF_Keep) \
    F(Text, discounterCode, 0, "Discounter code", FF_Keep) \
    F(Text, address, 0, "Discounter's address", FF_Keep) \
    F(Text, phone, 0, "Discounter's telephone", FF_Keep) \
    F(Amount, refundExpected, 0, "Refund expected", 0) \
    F(Amount, amountPaid, 0, "Amount paid to the client", 0) \
    F(Amount, discount, 0, "Discount", FF_Calc) \
    F(Amount, amount, 0, "Refund", FF_Calc) \
    F(Text, firstName, 0, "First name", FF_Calc) \
    F(Text, lastName, 0, "Last name", FF_Calc) \
    F(Text, sin, 0, "Social insurance number", FF_Calc) \
    F(Text, fullName, 0, "Full name", FF_Calc) \

// clang-format on

class CTaxData_RC71 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_RC71)

public:
    CTaxData_RC71();
    bool keepOnImport(qint8 edition, int province) const override;

    int Calculate01();

    QV_FIELDS_CTaxData_RC71(QV_DECLARE_FIELD)
};
