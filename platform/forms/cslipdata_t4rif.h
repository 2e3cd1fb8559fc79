#pragma once
// T4RIF slip: Statement of Income from a Registered Retirement Income Fund.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CSlipData_T4RIF(F) \
    F(Text, issuer, 0, "Payer's name", FF_Desc) \
    F(Amount, box16, 16, "Taxable amounts", 0) \
    F(Amount, box18, 18, "Amounts deemed received on death", 0) \
    F(Amount, box20, 20, "Amounts deemed received on deregistration", 0) \
    F(Amount, box22, 22, "Other income or deductions", FF_Signed) \
    F(Amount, box24, 24, "Excess amount (included in box 16)", 0) \
    F(Amount, box28, 28, "Income tax deducted", 0) \
    F(Amount, box35, 35, "Transfers on breakdown of marriage", 0) \
    F(Int, box24spouse, 0, "Spouse or common-law partner annuitant", FF_List(ChoiceList::YesNo)) \
    F(Text, box36, 36, "Spouse's social insurance number", 0) \

// clang-format on

class CSlipData_T4RIF : public CTaxData_Form
{
    QV_FORM_CLASS(CSlipData_T4RIF)

public:
    CSlipData_T4RIF();

    QV_FIELDS_CSlipData_T4RIF(QV_DECLARE_FIELD)
};
