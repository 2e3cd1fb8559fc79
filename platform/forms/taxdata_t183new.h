#pragma once
// T183: information return for electronic filing of an individual's return.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T183New(F) \
    F(Text, preparerName, 0, "Preparer's name", FF_Keep) \
    F(Text, efileNumber, 0, "EFILE number", FF_Keep) \
    F(Int, preAssessment, 0, "Pre-assessment review", FF_List(ChoiceList::YesNoOrNotAnswered)) \
    F(Int, postAssessment, 0, "Post-assessment review", FF_List(ChoiceList::YesNoOrNotAnswered)) \
    F(Date, signedAt, 0, "Date and time of the signature", 0) \
    F(Text, requestId, 0, "Electronic signature request id", 0) \
    F(Text, dcn, 0, "Document control number", 0) \
    F(Int, consentNoa, 0, "Consent to notice of assessment online", FF_List(ChoiceList::YesNo)) \
    F(Int, consentEmail, 0, "E-mail notifications (an e-mail address given on the T1)", FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Int, refile, 0, "Re-filing an amended return", FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Text, identityText, 0, "Identification", FF_Calc) \
    F(Text, softwareCode, 0, "EFILE software code", FF_Calc) \
    F(Text, firstName, 0, "Filer's first name", FF_Calc) \
    F(Text, lastName, 0, "Filer's last name", FF_Calc) \
    F(Text, sin, 0, "Filer's social insurance number", FF_Calc) \
    F(Text, phone, 0, "Filer's telephone", FF_Calc) \
    F(Text, address, 0, "Filer's address", FF_Calc) \
    F(Text, city, 0, "Filer's city", FF_Calc) \
    F(Text, postalCode, 0, "Filer's postal code", FF_Calc) \
    F(Text, email, 0, "Filer's e-mail address", FF_Calc) \
    F(Amount, totalIncome, 0, "Total income", FF_Calc) \
    F(Amount, taxableIncome, 0, "Taxable income", FF_Calc) \
    F(Amount, netFederalTax, 0, "Net federal tax", FF_Calc) \
    F(Amount, refund, 0, "Refund", FF_Calc) \
    F(Amount, balanceOwing, 0, "Balance owing", FF_Calc) \
    F(Int, directDeposit, 0, "Direct deposit requested", FF_Calc | FF_List(ChoiceList::YesNo)) \
    F(Int, preparerRepresent, 0, "Preparer authorised to represent the filer", FF_List(ChoiceList::YesNo)) \
    F(Date, preparerRepresentExpiry, 0, "Expiry of the preparer's authorisation", 0) \
    F(Int, noaRetrieval, 0, "Preparer may retrieve the notice of assessment", FF_List(ChoiceList::YesNo)) \
    F(Int, esigned, 0, "Signed electronically", FF_List(ChoiceList::YesNo)) \
    F(Date, esignedAt, 0, "Date and time of the electronic signature", 0) \
    F(Int, province, 0, "Filer's province or territory", FF_Calc | FF_List(ChoiceList::Province)) \

// clang-format on

class TaxData_T183New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T183New)

public:
    TaxData_T183New();
    // The document control number, without surrounding blanks (empty when none was given).
    QString getDCN() const { return dcn.value().trimmed(); }

    int Calculate01();
    // The preparer's name is the preferences' business name, put there by every calculation.
    QString workedFrom(int index) const override;

    QV_FIELDS_TaxData_T183New(QV_DECLARE_FIELD)
};
