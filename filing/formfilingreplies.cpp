/*
 * Turns the agency's SOAP replies into plain records. readEAuthOrPadReply parses the text and
 * hands the root element to the T1013 or the debit reader, which follow exact prefixed element
 * names down the tree and test for null only at the end of a chain. A parsed reply gives 0 even
 * when it carries a refusal or a fault, so isFormFiled has to judge the record afterwards. A T1135
 * reply arrives already parsed and is only reduced to its summary here.
 */
#include "formfilingreplies.h"

#include "filingreplies.h"
#include "mytixmlhandle.h"

#include <tinyxml.h>

namespace {

// Adds the text of start and of every following sibling element, whatever its name, to the codes
// and to the response text, each followed by one blank.
void addCodeRun(MyTiXmlHandle element, FormFilingReply *reply)
{
    // A null start, as when the reply lacks that branch, adds nothing. Two elements "A" and "B"
    // add two codes and the text "A B ".
    for (; !element.isNull(); element = element.NextSiblingElement()) {
        const CString code = element.text();
        reply->codes << code.toQString();
        reply->responseText += code + " ";
    }
}

} // namespace

int parseEAuthReply(TiXmlNode *root, FormFilingReply *reply)
{
    const MyTiXmlHandle body = MyTiXmlHandle(root).FirstChildElement("soapenv:Body");
    const MyTiXmlHandle batch = body.FirstChildElement("trisr:Response").FirstChildElement("trisr:BatchResponse");
    const TiXmlElement *detail = batch.FirstChildElement("trisr:BatchResponseDetail").ToElement();
    reply->receivedFormsCount = getElementSubEleStringAsInt(detail, "trisr:ReceivedFormsCount", 0);
    reply->confirmationNumber = getElementSubEleStringText(detail, "trisr:ConfirmationNumber");

    // Assigned, so any earlier text in the record is dropped; everything after this appends. A
    // single code "10" gives "response codes: 10 ".
    reply->responseText = "response codes: ";
    const MyTiXmlHandle codes = batch.FirstChildElement("trisr:ResponseCodes");
    // Batch codes come first, then form codes, then the errors of rejected batches. The list keeps
    // that order but does not mark which run a code came from.
    addCodeRun(codes.FirstChildElement("trisr:BatchLevelResponse")
                   .FirstChildElement("trisr:BatchResponseCode")
                   .FirstChildElement("trisr:ResponseCode"),
               reply);
    addCodeRun(codes.FirstChildElement("trisr:FormLevelResponse")
                   .FirstChildElement("trisr:FormResponseCode")
                   .FirstChildElement("trisr:ResponseCode"),
               reply);
    addCodeRun(batch.FirstChildElement("trisr:RejectedBatchForms")
                   .FirstChildElement("trisr:BatchLevelError")
                   .FirstChildElement("trisr:BatchErrorCode")
                   .FirstChildElement("trisr:ErrorCode"),
               reply);

    // A fault sits directly under the body, so it is looked up there and not below batch. Its text
    // follows whatever codes were found.
    const TiXmlElement *fault = body.FirstChildElement("soapenv:Fault").ToElement();
    if (fault) {
        reply->responseText += " Fault code: " + getElementSubEleStringText(fault, "faultcode") + " details:"
                               + getElementSubEleStringText(fault, "faultstring");
    }
    return 0;
}

int parsePadReply(TiXmlNode *root, FormFilingReply *reply)
{
    const MyTiXmlHandle body = MyTiXmlHandle(root).FirstChildElement("soapenv:Body");
    const MyTiXmlHandle response = body.FirstChildElement("padrsp:PadCreateResponse");

    // Marks where the run of codes to report starts; the blocks below choose it and one loop then
    // reads it.
    MyTiXmlHandle cursor;
    const MyTiXmlHandle confirmation = response.FirstChildElement("padrsp:Confirmation");
    if (!confirmation.isNull()) {
        // The number stays in the record even when a refusal takes over cursor below.
        reply->confirmationNumber = getElementSubEleStringText(confirmation.ToElement(), "padrsp:ConfirmationNumber");
        cursor = confirmation.FirstChildElement("padrsp:ResponseCodeDescription");
    }
    // A refusal's codes replace the confirmation's; of several refusals the last one present wins.
    for (const char *name : {"padrsp:Rejection", "padrsp:ProcessingError", "padrsp:SystemError"}) {
        const MyTiXmlHandle refusal = response.FirstChildElement(name);
        // A refusal without a description makes cursor null, so no codes are reported, not even
        // the confirmation's.
        if (!refusal.isNull())
            cursor = refusal.FirstChildElement("padrsp:ResponseCodeDescription");
    }
    for (; !cursor.isNull(); cursor = cursor.NextSiblingElement()) {
        reply->codes << cursor.FirstChildElement("padrsp:ResponseCode").text().toQString();
        // Appended, where parseEAuthReply assigns, so the text relies on the record starting
        // empty. An entry with an empty message still adds its line break.
        reply->responseText +=
            cursor.FirstChildElement("padrsp:EnglishMessage").FirstChildElement("padrsp:MessageText").text() + "\n";
    }

    const TiXmlElement *fault = body.FirstChildElement("soapenv:Fault").ToElement();
    if (fault)
        reply->responseText += getElementSubEleStringText(fault, "faultstring");
    return 0;
}

int readEAuthOrPadReply(bool isT1013, const QByteArray &utf8, FormFilingReply *reply)
{
    // Owns the parsed tree and is destroyed on return, so the readers must not leave pointers into
    // it in the record.
    TiXmlDocument doc;
    if (!parseXmlUtf8(doc, utf8)) {
        reply->responseText = "response parse failed.";
        return -100;
    }
    return isT1013 ? parseEAuthReply(doc.RootElement(), reply) : parsePadReply(doc.RootElement(), reply);
}

bool isFormFiled(bool isT1013, const FormFilingReply &reply)
{
    // A T1013 with a number but a count of 2 is not filed. For a debit the count is ignored, since
    // parsePadReply does not set it.
    return !reply.confirmationNumber.IsEmpty() && (!isT1013 || reply.receivedFormsCount == 1);
}

void summarizeT1135Reply(int parseResult, const EfileReply &record, T1135FilingSummary *summary)
{
    if (parseResult != 0)
        return;
    // A reply without a result code reads as the preset "-100", never as an empty code.
    const QString code = record.resultCode.IsEmpty() ? QStringLiteral("-100") : record.resultCode.toQString();
    summary->accepted = isAcceptedEfileCode(code, kReplyT1135) ? 1 : 0;
    // Left as it was on a refusal, so the number has a meaning only while accepted is 1.
    if (summary->accepted)
        summary->transmissionNumber = record.transmissionNumber;
    summary->resultCode = code;
    summary->message = record.message;
}
