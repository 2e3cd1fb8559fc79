#pragma once
// T1172: additional tax on accumulated income payments from RESPs.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T1172New(F) \
    F(Amount, aipAmount, 0, "Accumulated income payments", 0) \
    F(Amount, rrspDeduction, 0, "RRSP deduction for the payments", 0) \
    F(Amount, line41800, 41800, "Additional tax", FF_Calc) \
    F(Amount, line68270, 68270, "Accumulated income payments", FF_Calc) \
    F(Amount, line68280, 68280, "Accumulated income payments transferred", FF_Calc) \
    F(Int, province, 0, "Province", FF_Calc | FF_List(ChoiceList::Province)) \
    F(Text, name, 0, "Name", FF_Calc) \
    F(Text, sin, 0, "Social insurance number", FF_Calc) \

// clang-format on

class TaxData_T1172New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T1172New)

public:
    TaxData_T1172New();

    // The payments (those typed, or without them the T4A slips' `slipPayments`, box 040) not
    // transferred to an RRSP bear the additional tax (line 41800): 20%, 12% for a resident of
    // Quebec (`province`). The RRSP deduction for them is at most the payments, the lifetime
    // limit and the deduction claimed on line 20800 (`rrspDeducted`); the filed lines 68270 and
    // 68280 are the payments and the deduction taken.
    int Calculate01(double rrspDeducted, double slipPayments);
    // The most of the RRSP deduction that counts against the payments (line 68270 as calculated),
    // and what of the deduction typed those limits leave out (0 when it all counts).
    double rrspDeductionLimit(double rrspDeducted) const;
    double rrspDeductionLeftOut(double rrspDeducted) const;
    // An earlier version took the payments and their transfer on lines 68270 and 68280; a file it
    // wrote brings them to the form's own fields when those are blank.
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;

    QV_FIELDS_TaxData_T1172New(QV_DECLARE_FIELD)
};
