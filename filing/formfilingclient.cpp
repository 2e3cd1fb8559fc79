#include "formfilingclient.h"

#include "filingdocument.h"
#include "filingreplies.h"
#include "filingservice.h"
#include "frameworkutils.h"
#include "qwebclient.h"
#include "templateexpansion.h"

#include <QFile>


const char kEAuthServicePath[] = "/ebci/tdws/esub/services/TRISWebService";
const char kPadServicePath[] = "/ebci/rjpt/epads_ws/services/PadCreateService";
const char kT1135ServicePath[] = "/ebci/efes/frrms/ws/services/FileFormService";

namespace {

// The base of the T1013 service's namespace, older than the one of the other documents.
const char kTrisNamespaceBase[] = "http://www.ccra-adrc.gc.ca";

// ASCII text with every other character as a numeric character reference.
QByteArray withCharacterReferences(const QByteArray &utf8)
{
    bool ascii = true;
    for (char c : utf8)
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return utf8;
    const QVector<uint> codes = QString::fromUtf8(utf8).toUcs4();
    QByteArray out;
    out.reserve(utf8.size() + utf8.size() / 4);
    for (uint c : codes) {
        if (c < 0x80) {
            out.append(char(c));
        } else {
            out.append("&#");
            out.append(QByteArray::number(c));
            out.append(';');
        }
    }
    return out;
}

// The working file whole, read in chunks; false when it cannot be opened or read.
bool readWorkingFile(const char *filePath, QByteArray &content)
{
    QFile file(QString::fromUtf8(filePath));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    content.clear();
    char chunk[kWorkingFileChunk];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        content.append(chunk, int(n));
    }
    return true;
}

} // namespace

int makeEAuthPadEnvelope(bool isT1013, const EnvelopeKeys &values, const char *filePath, CString &request)
{
    initFilingResources();
    TemplateKeys keys(values);
    keys.set("nsbase", AgencyNamespaceBase);
    keys.set("trisbase", kTrisNamespaceBase);
    QByteArray head;
    if (const int rc = processTemplatePartInString(
            head, QString::fromLatin1(isT1013 ? ":/net/net/t1013wspart1.xmt" : ":/net/net/t183padwspart1.xmt"), keys))
        return rc;
    QByteArray content;
    if (!readWorkingFile(filePath, content))
        return -100;
    content.replace('\r', QByteArray()).replace('\n', QByteArray());
    // The end goes into a text of its own: the expansion assigns.
    QByteArray end;
    if (const int rc = processTemplatePartInString(
            end, QString::fromLatin1(isT1013 ? ":/net/net/t1013wspartend.xmt" : ":/net/net/t183padwspartend.xmt"),
            TemplateKeys()))
        return rc;
    QByteArray whole = head + content + end;
    if (isT1013)
        whole = withCharacterReferences(whole);
    request += CString(whole);
    return 0;
}

int submitEAuthOrPad(bool isT1013, const EnvelopeKeys &values, const char *filePath, FormFilingReply *reply)
{
    CString time;
    GetCurTime(time, 0);
    ResultLog log(false);
    CString request;
    if (makeEAuthPadEnvelope(isT1013, values, filePath, request) != 0) {
        log.write("\n\n" + time.toUtf8() + "\nrequest creation failed.\n");
        log.close();
        reply->responseText = "request creation failed.";
        return -1;
    }
    const QByteArray body = request.toUtf8();
    if (filingTestMode()) {
        log.write(maskFilingSecrets(body));
        log.close(); // nothing more of this submission is logged in test mode
    } else {
        log.write("\n\n" + time.toUtf8() + '\n');
    }

    QWebClient client(serviceAddress(configuredHost(&CT1AppConfig::T1013SERVER),
                                     isT1013 ? kEAuthServicePath : kPadServicePath),
                      false);
    QByteArray answer;
    int rc = 0;
    if (!client.postSoapXML(body, kSoapContentType, answer)) {
        log.write("T1013 web service failed.\n");
        reply->responseText = "web service failed.";
        rc = -10;
    }
    log.write(answer);
    if (rc == 0)
        rc = readEAuthOrPadReply(isT1013, answer, reply);
    if (rc == -100)
        log.write("cannot parse returned response.\n");
    log.write(reply->responseText.toUtf8() + "\n\n");
    log.close();
    return rc;
}

int submitT1135(EnvelopeKeys &values, const char *filePath, T1135FilingSummary *summary)
{
    CString time;
    GetCurTime(time, 0);
    ResultLog log(false);
    values["origip"] = "0.0.0.0";
    CString request;
    if (makeEfileRequest(false, values, QByteArray(filePath), request) != 0) {
        log.write("T1135 request creation failed.\n");
        log.close();
        return -1;
    }
    const QByteArray body = request.toUtf8();
    if (filingTestMode()) {
        log.write(maskFilingSecrets(body));
        log.close();
    } else {
        log.write(time.toUtf8() + '\n');
    }

    // The client never throws: a failure of any kind is a failed post.
    QWebClient client(serviceAddress(configuredHost(&CT1AppConfig::T1135SERVER), kT1135ServicePath), false);
    QByteArray answer;
    if (!client.postSoapXML(body, kSoapContentType, answer)) {
        log.write("T1135 web service failed.\n");
        log.close();
        return -10;
    }
    log.write('\n' + answer + '\n');
    EfileReply record;
    record.resultCode = "-100";
    const int rc = parseEfileReply(log.device(), answer, 101, record);
    summarizeT1135Reply(rc, record, summary);
    log.close();
    return rc;
}
