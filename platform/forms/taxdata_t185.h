#pragma once
// T185: pre-authorized debit agreement.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T185(F) \
    F(Text, branch, 0, "Branch number", FF_Keep) \
    F(Text, institution, 0, "Institution number", FF_Keep) \
    F(Text, account, 0, "Account number", FF_Keep) \
    F(Text, holderName, 0, "Account holder's name", FF_Keep) \
    F(Amount, amount, 0, "Amount to debit", 0) \
    F(Date, debitDate, 0, "Date of the debit", 0) \
    F(Date, padDate, 0, "Date of the agreement", 0) \
    F(Text, confirmation, 0, "Confirmation number", 0) \
    F(Text, message, 0, "Last filing message", 0) \

// clang-format on

class TaxData_T185 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T185)

public:
    TaxData_T185();
    bool keepOnImport(qint8 edition, int province) const override;

    QV_FIELDS_TaxData_T185(QV_DECLARE_FIELD)
};
