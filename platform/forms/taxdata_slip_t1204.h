#pragma once
// T1204 slip: Government Service Contract Payments.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Slip_T1204(F) \
    F(Text, issuer, 0, "Department's name", FF_Desc) \
    F(Amount, box82, 82, "Service fees", 0) \
    F(Amount, box84, 84, "Mixed services and goods", 0) \

// clang-format on

class TaxData_Slip_T1204 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Slip_T1204)

public:
    TaxData_Slip_T1204();

    QV_FIELDS_TaxData_Slip_T1204(QV_DECLARE_FIELD)
};
