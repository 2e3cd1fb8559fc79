#pragma once
// T185: pre-authorized debit agreement.

#include "choicelists.h"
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
    F(Text, preparerName, 0, "Preparer's name", FF_Calc) \
    F(Text, efileNumber, 0, "EFILE number", FF_Calc) \
    F(Text, softwareCode, 0, "EFILE software code", FF_Calc) \
    F(Text, firstName, 0, "Filer's first name", FF_Calc) \
    F(Text, lastName, 0, "Filer's last name", FF_Calc) \
    F(Text, sin, 0, "Filer's social insurance number", FF_Calc) \
    F(Text, phone, 0, "Filer's telephone", FF_Calc) \
    F(Text, address, 0, "Filer's address", FF_Calc) \
    F(Text, city, 0, "Filer's city", FF_Calc) \
    F(Text, postalCode, 0, "Filer's postal code", FF_Calc) \
    F(Text, email, 0, "Filer's e-mail address", FF_Calc) \
    F(Int, amountEntered, 0, "The amount to debit was entered", FF_List(ChoiceList::YesNo)) \
    F(Amount, amountWorked, 0, "Amount to debit as the last calculation left it", FF_Calc | FF_Internal) \

// clang-format on

class QIODevice;

class TaxData_T185 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T185)

public:
    TaxData_T185();

    // The whole pre-authorised debit document; note gets the sentence the filing dialog shows
    // about the debit. 0, or negative when the output failed.
    int getT185PadXMLContent(QIODevice *out, QString &note) const;
    // Refuses what the agency refuses: an institution number that is not 3 digits, a branch that
    // is not 5, an account that is not 1 to 12 digits, an amount under 0.01, and a debit date
    // missing or before today. Non-zero when it appended a message.
    int ValidatePAD(qint8 mode, QStringList &messages) const;
    bool keepOnImport(qint8 edition, int province) const override;
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;
    // The amount to debit: the amount typed, or the balance owing while none is. An amount typed
    // since the last calculation, with the answer "entered" not given, is the amount the client
    // agreed to: it gives the answer (shown ticked) and stays.
    void takeBalanceOwing(double balance);
    // An amount typed is the amount the client agreed to, whatever it is (the balance owing
    // itself included): it gives the answer "entered". Cleared, the balance owing is debited.
    bool fieldTyped(int index, bool blank) override;

    QV_FIELDS_TaxData_T185(QV_DECLARE_FIELD)
};
