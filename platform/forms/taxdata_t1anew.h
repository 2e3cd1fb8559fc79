#pragma once
// T1A: request for loss carryback.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T1ANew(F) \
    F(Rows, amounts, 0, "Losses applied to 2017, 2018 and 2019 (kind; amounts)", 0) \
    F(Amount, carryback, 0, "Net capital loss carried back", FF_Calc) \
    F(Int, marker, 0, "Request made", 0) \
    F(Date, requestDate, 0, "Date of the request", 0) \

// clang-format on

class TaxData_T1ANew : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T1ANew)

public:
    TaxData_T1ANew();
    bool keepOnImport(qint8 edition, int province) const override;

    QV_FIELDS_TaxData_T1ANew(QV_DECLARE_FIELD)
};
