#pragma once
// T4RSP slip: Statement of RRSP Income.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Slip_T4RSP(F) \
    F(Text, issuer, 0, "Payer's name", FF_Desc) \
    F(Amount, box16, 16, "Annuity payments", 0) \
    F(Amount, box18, 18, "Refund of premiums", 0) \
    F(Amount, box20, 20, "Refund of excess contributions", 0) \
    F(Amount, box22, 22, "Withdrawal and commutation payments", 0) \
    F(Amount, box26, 26, "Amounts deemed received on deregistration", 0) \
    F(Amount, box27, 27, "HBP withdrawal", 0) \
    F(Amount, box28, 28, "Other income or deductions", FF_Signed) \
    F(Amount, box30, 30, "Income tax deducted", 0) \
    F(Amount, box34, 34, "Amounts deemed received on death", 0) \
    F(Amount, box35, 35, "Transfers on breakdown of marriage", 0) \
    F(Int, box24, 24, "Spouse or common-law partner contributor", FF_List(ChoiceList::YesNo)) \
    F(Text, box36, 36, "Spouse's social insurance number", 0) \
    F(Amount, box25, 25, "LLP withdrawal", 0) \

// clang-format on

class TaxData_Slip_T4RSP : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Slip_T4RSP)

public:
    TaxData_Slip_T4RSP();

    QV_FIELDS_TaxData_Slip_T4RSP(QV_DECLARE_FIELD)
};
