#pragma once
// T5007 slip: Statement of Benefits.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CSlipData_T5007(F) \
    F(Text, issuer, 0, "Payer's name", FF_Desc) \
    F(Amount, box10, 10, "Workers' compensation benefits", 0) \
    F(Amount, box11, 11, "Social assistance payments", 0) \
    F(Int, exempt, 0, "Benefits exempt under the Indian Act", FF_List(ChoiceList::YesNo)) \

// clang-format on

class CSlipData_T5007 : public CTaxData_Form
{
    QV_FORM_CLASS(CSlipData_T5007)

public:
    CSlipData_T5007();

    QV_FIELDS_CSlipData_T5007(QV_DECLARE_FIELD)
};
