#include "filingreplies.h"

#include "mytixmlhandle.h"

#include <QIODevice>
#include <tinyxml.h>

namespace {

const QChar kRightQuote(0x2019);

QString plainQuotes(QString text)
{
    return text.replace(kRightQuote, QLatin1Char('\''));
}

// Calls f with the text of element and of every following sibling element.
template<typename F>
void forEachText(MyTiXmlHandle element, F f)
{
    for (; !element.isNull(); element = element.NextSiblingElement())
        f(element.text().toQString());
}

// The message lines of a rejection or system error: each text, quotes plain, then CR LF.
QString messageLines(const MyTiXmlHandle &firstText)
{
    QString out;
    forEachText(firstText, [&](const QString &t) { out += plainQuotes(t) + QLatin1String("\r\n"); });
    return out;
}

// The processing-error reading shared by both services: message lines, then the error code (also
// appended to codes), then the error description.
void readProcessingError(const MyTiXmlHandle &error, CString &message, CString &codes)
{
    const MyTiXmlHandle lines = error.FirstChildElement("t1rsp:EnglishMessage").FirstChildElement("t1rsp:MessageText");
    if (!lines.isNull())
        message = messageLines(lines);
    const MyTiXmlHandle description = error.FirstChildElement("t1rsp:ErrorCodeDescription");
    const MyTiXmlHandle code = description.FirstChildElement("t1rsp:ErrorCode");
    if (!code.isNull()) {
        const QString text = code.text();
        codes += text;
        message += QStringLiteral("Error code: (%1)\r\n").arg(text);
    }
    const MyTiXmlHandle details = description.FirstChildElement("t1rsp:EnglishMessage").FirstChildElement("t1rsp:MessageText");
    if (!details.isNull()) {
        QStringList texts;
        forEachText(details, [&](const QString &t) { texts << plainQuotes(t); });
        message += QLatin1String("Error Message:\r\n") + texts.join(QLatin1String("\r\n"));
    }
}

// Reads the first of rejection, system error and processing error below a FileReturnResponse;
// false when there is none.
bool readRefusal(const MyTiXmlHandle &fileReturn, CString &message, CString &codes)
{
    for (const char *name : {"t1rsp:Rejection", "t1rsp:SystemError"}) {
        const MyTiXmlHandle e = fileReturn.FirstChildElement(name);
        if (!e.isNull()) {
            message = messageLines(e.FirstChildElement("t1rsp:EnglishMessage").FirstChildElement("t1rsp:MessageText"));
            return true;
        }
    }
    const MyTiXmlHandle error = fileReturn.FirstChildElement("t1rsp:ProcessingError");
    if (error.isNull())
        return false;
    readProcessingError(error, message, codes);
    return true;
}

MyTiXmlHandle soapBody(TiXmlDocument &doc)
{
    return MyTiXmlHandle(doc.RootElement()).FirstChildElement("soapenv:Body");
}

void writeLog(QIODevice *log, const QString &text, const char *end)
{
    if (log && log->isWritable()) {
        log->write(text.toUtf8());
        log->write(end);
    }
}

} // namespace

bool isAcceptedEfileCode(const QString &code, int kind)
{
    static const QStringList t1 = {QStringLiteral("180"), QStringLiteral("182"), QStringLiteral("183"),
                                   QStringLiteral("580"), QStringLiteral("580-01"), QStringLiteral("582")};
    static const QStringList t1135 = {QStringLiteral("480"), QStringLiteral("481")};
    return (kind == kReplyT1135 ? t1135 : t1).contains(code);
}

int parseEfileReply(QIODevice *log, const QByteArray &reply, int kind, EfileReply &out)
{
    TiXmlDocument doc;
    if (!parseXmlUtf8(doc, reply)) {
        out.resultCode = "-1";
        out.errorCodes = "response error";
        return 1;
    }
    const MyTiXmlHandle body = soapBody(doc);
    int result = 0;
    const MyTiXmlHandle response =
        body.FirstChildElement(kind == kReplyT1135 ? "FrrmsEfileReturnResponse" : "t1ersp:EfileReturnResponse");
    if (!response.isNull()) {
        out.message = QString::fromUtf8(reply);
        out.resultCode = getElementSubEleStringText(response.ToElement(), "ResultCode");
        const MyTiXmlHandle fileReturn = response.FirstChildElement("t1rsp:FileReturnResponse");
        if (isAcceptedEfileCode(out.resultCode, kind)) {
            out.transmissionNumber = getElementSubEleStringText(response.ToElement(), "TransmissionNumber");
            out.cvIndicator = getElementSubEleStringText(response.ToElement(), "t1ersp:CvIndicator");
            MyTiXmlHandle text = fileReturn.FirstChildElement("t1rsp:Confirmation")
                                     .FirstChildElement("t1rsp:EnglishMessage")
                                     .FirstChildElement("t1rsp:MessageText");
            if (!text.isNull()) {
                out.message = text.text();
                for (text = text.NextSiblingElement(); !text.isNull(); text = text.NextSiblingElement())
                    out.message += QLatin1Char('\n') + text.text().toQString();
            }
        } else if (out.resultCode == "184") {
            const MyTiXmlHandle error = fileReturn.FirstChildElement("t1rsp:ProcessingError");
            if (!error.isNull())
                readProcessingError(error, out.message, out.errorCodes);
        } else {
            readRefusal(fileReturn, out.message, out.errorCodes);
        }
    } else if (!body.FirstChildElement("soapenv:Fault").isNull()) {
        const MyTiXmlHandle fault = body.FirstChildElement("soapenv:Fault");
        const MyTiXmlHandle text = fault.FirstChildElement("faultstring");
        out.message = text.isNull() ? CString("XML fault error") : text.text();
    } else if (!body.FirstChildElement("FrrmsEfileReturnResponse").isNull()) {
        const MyTiXmlHandle frrms = body.FirstChildElement("FrrmsEfileReturnResponse");
        out.resultCode = getElementSubEleStringText(frrms.ToElement(), "ResultCode");
        out.message = frrms.FirstChildElement("t1rsp:FileReturnResponse")
                          .FirstChildElement("t1rsp:Rejection")
                          .FirstChildElement("t1rsp:EnglishMessage")
                          .FirstChildElement("t1rsp:MessageText")
                          .text();
    } else if (!body.FirstChildElement("pfeo:EolResponse").isNull()) {
        out.resultCode = getElementSubEleStringText(body.FirstChildElement("pfeo:EolResponse").ToElement(), "resultCode");
        out.message = "132 means EFile system is not operational at this time.";
    } else {
        out.resultCode = "-1";
        out.message = "Efile error, no response, nor fault error";
        result = -2;
    }
    writeLog(log, out.message, "\n");
    return result;
}

int parseNetfileReply(QIODevice *log, int kind, const QByteArray &reply, NetfileReply &out)
{
    TiXmlDocument doc;
    if (!parseXmlUtf8(doc, reply)) {
        out.accepted = false;
        out.result = "response error";
        writeLog(log, out.result, "\n\n");
        return 1;
    }
    const MyTiXmlHandle body = soapBody(doc);
    const MyTiXmlHandle response =
        body.FirstChildElement(kind == kReplyT1135 ? "FrrmsNetfileReturnResponse" : "t1rsp:NetfileReturnResponse");
    const MyTiXmlHandle code = response.FirstChildElement("ResultCode");
    const MyTiXmlHandle fileReturn = response.FirstChildElement("t1rsp:FileReturnResponse");
    if (!code.isNull())
        out.result = code.text();
    if (code.isNull() || fileReturn.isNull()) {
        out.accepted = false;
        const MyTiXmlHandle faultText = body.FirstChildElement("soapenv:Fault").FirstChildElement("faultstring");
        out.message = faultText.isNull() ? CString("Error: no T1 return response and Fault") : faultText.text();
    } else if (!fileReturn.FirstChildElement("t1rsp:Confirmation").isNull()) {
        const MyTiXmlHandle confirmation = fileReturn.FirstChildElement("t1rsp:Confirmation");
        out.accepted = true;
        out.confirmationCode = getElementSubEleStringText(confirmation.ToElement(), "t1rsp:ConfirmationCode");
        forEachText(confirmation.FirstChildElement("t1rsp:EnglishMessage").FirstChildElement("t1rsp:MessageText"),
                    [&](const QString &t) { out.message += t + QLatin1String("\r\n"); });
    } else {
        out.accepted = false;
        readRefusal(fileReturn, out.message, out.result);
    }
    writeLog(log, out.message, "\n\n");
    return 0;
}

int parseTermsReply(const QByteArray &reply, NetfileReply &out)
{
    TiXmlDocument doc;
    int result = 0;
    if (!parseXmlUtf8(doc, reply)) {
        out.accepted = false;
        out.result = "response error";
        result = -1;
    }
    const MyTiXmlHandle terms = soapBody(doc)
                                    .FirstChildElement("t1rsp:TermsAndConditionsResponse")
                                    .FirstChildElement("t1rsp:TermsAndConditions");
    if (terms.isNull()) {
        out.accepted = false;
        out.result = "unknown response error";
        return -1;
    }
    const MyTiXmlHandle english = terms.FirstChildElement("t1rsp:EnglishMessage");
    forEachText(english.FirstChildElement("t1rsp:MessageText"),
                [&](const QString &t) { out.message += t + QLatin1String("\r\n"); });
    const MyTiXmlHandle link = english.FirstChildElement("t1rsp:Hyperlink");
    if (!link.isNull()) {
        out.confirmationCode = getElementSubEleStringText(link.ToElement(), "t1rsp:HyperlinkText");
        out.result = getElementSubEleStringText(link.ToElement(), "t1rsp:HyperlinkTarget");
    }
    return result;
}
