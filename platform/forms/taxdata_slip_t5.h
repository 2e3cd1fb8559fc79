#pragma once
// T5 slip: Statement of Investment Income.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Slip_T5(F) \
    F(Text, issuer, 0, "Payer's name", FF_Desc|FF_Shared) \
    F(Int, joint, 0, "Joint slip with the spouse (1 yes)", FF_Shared) \
    F(Amount, share, 0, "Your share of a joint slip (percent)", FF_Shared) \
    F(Amount, box10, 10, "Actual amount of dividends other than eligible dividends", FF_Shared) \
    F(Amount, box11, 11, "Taxable amount of dividends other than eligible dividends", FF_Shared) \
    F(Amount, box12, 12, "Dividend tax credit for dividends other than eligible dividends", FF_Shared) \
    F(Amount, box13, 13, "Interest from Canadian sources", FF_Shared) \
    F(Amount, box14, 14, "Other income from Canadian sources", FF_Shared) \
    F(Amount, box15, 15, "Foreign income", FF_Shared) \
    F(Amount, box16, 16, "Foreign tax paid", FF_Shared) \
    F(Amount, box17, 17, "Royalties from Canadian sources", FF_Shared) \
    F(Amount, box18, 18, "Capital gains dividends", FF_Shared) \
    F(Amount, box24, 24, "Actual amount of eligible dividends", FF_Shared) \
    F(Amount, box25, 25, "Taxable amount of eligible dividends", FF_Shared) \
    F(Amount, box26, 26, "Dividend tax credit for eligible dividends", FF_Shared) \
    F(Amount, box19, 19, "Accrued income: annuities", FF_Shared) \

// clang-format on

class TaxData_Slip_T5 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Slip_T5)

public:
    TaxData_Slip_T5();
    // A joint slip is shared with the spouse.
    bool isSharedWithSpouse() const override;

    QV_FIELDS_TaxData_Slip_T5(QV_DECLARE_FIELD)
};
