#pragma once
// Manitoba shelter benefit slip.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Slip_MBShelterAssist(F) \
    F(Text, issuer, 0, "Payer's name", FF_Desc) \
    F(Amount, box10, 10, "Shelter benefit paid", 0) \

// clang-format on

class TaxData_Slip_MBShelterAssist : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Slip_MBShelterAssist)

public:
    TaxData_Slip_MBShelterAssist();

    QV_FIELDS_TaxData_Slip_MBShelterAssist(QV_DECLARE_FIELD)
};
