#pragma once
// T183: information return for electronic filing of an individual's return.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T183New(F) \
    F(Text, preparerName, 0, "Preparer's name", FF_Keep) \
    F(Text, efileNumber, 0, "EFILE number", FF_Keep) \
    F(Int, preAssessment, 0, "Pre-assessment review", 0) \
    F(Int, postAssessment, 0, "Post-assessment review", 0) \
    F(Date, signedAt, 0, "Date and time of the signature", 0) \
    F(Text, requestId, 0, "Electronic signature request id", 0) \
    F(Text, dcn, 0, "Document control number", 0) \
    F(Int, consentNoa, 0, "Consent to notice of assessment online", 0) \
    F(Int, consentEmail, 0, "Consent to e-mail notifications", 0) \

// clang-format on

class TaxData_T183New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T183New)

public:
    TaxData_T183New();
    // The document control number.
    QString getDCN() const { return dcn; }

    QV_FIELDS_TaxData_T183New(QV_DECLARE_FIELD)
};
