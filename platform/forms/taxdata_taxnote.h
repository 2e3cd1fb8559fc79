#pragma once
// A tax note: the preparer's text kept with the return. The note type is kept in the note's
// entry only.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_TaxNote(F) \
    F(Text, title, 0, "Title", FF_Desc|FF_Keep) \
    F(Text, text, 0, "Note", FF_Keep) \
    F(Date, created, 0, "Date", FF_Keep) \

// clang-format on

class TaxData_TaxNote : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_TaxNote)

public:
    TaxData_TaxNote();

    QV_FIELDS_TaxData_TaxNote(QV_DECLARE_FIELD)
};
