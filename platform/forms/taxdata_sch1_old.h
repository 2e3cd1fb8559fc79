#pragma once
// Schedule 1 of earlier years (federal tax); a file holding one drops it on reading.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Sch1_Old(F) \
    F(Amount, line40400, 40400, "Federal tax on taxable income", FF_Calc) \
    F(Amount, line35000, 35000, "Total federal non-refundable tax credits", FF_Calc) \
    F(Amount, line42000, 42000, "Net federal tax", FF_Calc) \

// clang-format on

class TaxData_Sch1_Old : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Sch1_Old)

public:
    TaxData_Sch1_Old();

    QV_FIELDS_TaxData_Sch1_Old(QV_DECLARE_FIELD)
};
