#pragma once
// T4A slip: Statement of Pension, Retirement, Annuity, and Other Income.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Slip_T4A(F) \
    F(Text, issuer, 0, "Payer's name", FF_Desc) \
    F(Amount, box016, 16, "Pension or superannuation", 0) \
    F(Amount, box018, 18, "Lump-sum payments", 0) \
    F(Amount, box020, 20, "Self-employed commissions", 0) \
    F(Amount, box022, 22, "Income tax deducted", 0) \
    F(Amount, box024, 24, "Annuities", 0) \
    F(Amount, box048, 48, "Fees for services", 0) \
    F(Rows, otherInfo, 0, "Other information (box code, amount)", 0) \
    F(Int, scholarshipExempt, 0, "Scholarship exempt (full-time student)", 0) \

// clang-format on

class TaxData_Slip_T4A : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Slip_T4A)

public:
    TaxData_Slip_T4A();
    // Every "other information" code is one of the slip's 2020 codes.
    int validateForm(qint8 filingMode, QStringList &messages) override;

    QV_FIELDS_TaxData_Slip_T4A(QV_DECLARE_FIELD)
};
