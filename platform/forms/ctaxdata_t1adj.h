#pragma once
// T1-ADJ: T1 adjustment request.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T1ADJ(F) \
    F(Text, description, 0, "Description", FF_Desc) \
    F(Date, requestDate, 0, "Date", 0) \
    F(Rows, changes, 0, "Changes (line; previous amount, revised amount)", 0) \
    F(Text, repId, 0, "Representative identifier", FF_Calc) \
    F(Text, efileNumber, 0, "EFILE number", FF_Calc) \
    F(Text, taxYear, 0, "Tax year", FF_Calc) \
    F(Text, name, 0, "Name", FF_Calc) \
    F(Text, sin, 0, "Social insurance number", FF_Calc) \

// clang-format on

class CTaxData_T1ADJ : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T1ADJ)

public:
    CTaxData_T1ADJ();
    bool keepOnImport(qint8 edition, int province) const override;

    int Calculate01();

    QV_FIELDS_CTaxData_T1ADJ(QV_DECLARE_FIELD)
};
