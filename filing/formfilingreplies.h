#pragma once
// The agency's replies to a form filed on its own: the T1013 authorisation (E-Auth), the
// pre-authorised debit (PAD) and the T1135 statement. The readers never show anything; the
// form-filing dialog turns the records into what the user sees.

#include "cstring.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TiXmlNode;
struct EfileReply;

// What a T1013 or debit reply said. The caller starts it empty.
struct FormFilingReply
{
    int receivedFormsCount = 0; // T1013 only
    CString confirmationNumber;
    CString responseText;       // codes, messages and faults; on a local failure, its text
    QStringList codes;          // every response or error code, in document order
};

// What a T1135 reply said. Written only when the reply was read.
struct T1135FilingSummary
{
    int accepted = 0;           // 1 for result codes "480" and "481"
    QString transmissionNumber; // copied only when accepted
    QString resultCode;
    QString message;
};

// Fill reply from the reply document's first element (the SOAP envelope). Both return 0.
int parseEAuthReply(TiXmlNode *root, FormFilingReply *reply);
int parsePadReply(TiXmlNode *root, FormFilingReply *reply);

// Reads a T1013 (isT1013) or debit reply decoded to UTF-8: 0 when it parsed (the record then
// tells the outcome), -100 with "response parse failed." when it is not well-formed XML.
int readEAuthOrPadReply(bool isT1013, const QByteArray &utf8, FormFilingReply *reply);

// True when the caller counts the reply as a filed form: a confirmation number and, for a T1013,
// exactly one received form.
bool isFormFiled(bool isT1013, const FormFilingReply &reply);

// Reduces a read T1135 reply (parseResult 0) to its summary; any other result leaves it as it is.
void summarizeT1135Reply(int parseResult, const EfileReply &record, T1135FilingSummary *summary);
