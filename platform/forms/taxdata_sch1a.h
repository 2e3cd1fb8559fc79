#pragma once
// Schedule 1-A of earlier years (family tax cut); a file holding one drops it on reading.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Sch1A(F) \
    F(Amount, credit, 0, "Family tax cut credit", FF_Calc) \

// clang-format on

class TaxData_Sch1A : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Sch1A)

public:
    TaxData_Sch1A();

    QV_FIELDS_TaxData_Sch1A(QV_DECLARE_FIELD)
};
