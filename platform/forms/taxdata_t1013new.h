#pragma once
// T1013: authorizing or cancelling a representative.

#include "choicelists.h"
#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T1013New(F) \
    F(Text, repName, 0, "Representative's name", FF_Keep) \
    F(Text, repNumber, 0, "Representative's RepID, GroupID or business number", FF_Keep) \
    F(Int, level, 0, "Level of authorization", FF_Keep | FF_List(ChoiceList::AuthorizationLevel)) \
    F(Date, expiry, 0, "Expiry date", 0) \
    F(Date, formDate, 0, "Date", 0) \
    F(Text, phone, 0, "Telephone", 0) \
    F(Int, cancel, 0, "Cancel an authorization", FF_List(ChoiceList::YesNo)) \
    F(Int, filingStatus, 0, "Filing status", FF_Keep | FF_Calc | FF_List(ChoiceList::FilingStatus)) \
    F(Text, filingTime, 0, "Filing time", FF_Keep | FF_Calc) \
    F(Text, confirmation, 0, "Confirmation number", FF_Keep | FF_Calc) \
    F(Text, errorText, 0, "Error message", FF_Keep | FF_Calc) \
    F(Text, softwareId, 0, "Software identifier", FF_Calc) \
    F(Text, firstName, 0, "Taxpayer's first name", FF_Calc) \
    F(Text, lastName, 0, "Taxpayer's last name", FF_Calc) \
    F(Text, sin, 0, "Taxpayer's social insurance number", FF_Calc) \
    F(Text, repId, 0, "Representative's RepID", FF_Keep) \
    F(Text, repFirstName, 0, "Representative's first name", FF_Keep) \
    F(Text, repLastName, 0, "Representative's last name", FF_Keep) \
    F(Text, groupId, 0, "Representative's GroupID", FF_Keep) \
    F(Text, groupName, 0, "Representative's group name", FF_Keep) \
    F(Text, businessNumber, 0, "Representative's business number", FF_Keep) \
    F(Text, businessName, 0, "Representative's business name", FF_Keep) \
    F(Text, mailAddress, 0, "Representative's mailing address", FF_Keep) \
    F(Text, repPhone, 0, "Representative's telephone", FF_Keep) \

// clang-format on

class QIODevice;

class TaxData_T1013New : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T1013New)

public:
    TaxData_T1013New();

    // The authorisation's content of the T1013 document (between its batch head and end),
    // written for the preparer's EFiler number and the software code handed in; the form is not
    // changed. 0; NotOnlineAccess (nothing written) when no RepID, GroupID or business number
    // names the representative, so the authorisation cannot be given online; negative when the
    // output failed.
    enum { NotOnlineAccess = 10 };
    int getT1013XMLContent(QIODevice *out, const QString &efilerNumber, const QString &softwareCode) const;
    // True when a RepID, GroupID or business number names the representative.
    bool namesRepresentative() const;
    // The document number of this authorisation: the same for one taxpayer on one day.
    QString uniqueDocumentNumber() const;
    // Refuses an authorisation without a representative's identifier or with a level other than
    // 1 or 2.
    int validateForm(qint8 filingMode, QStringList &messages) override;

    QV_FIELDS_TaxData_T1013New(QV_DECLARE_FIELD)
};
