#include "formfilingclient.h"

#include "filingdocument.h"
#include "filingreplies.h"
#include "filingservice.h"
#include "frameworkutils.h"
#include "qwebclient.h"
#include "templateexpansion.h"
#include "utf8text.h"

#include <QFile>

#include <charconv>


const char kEAuthServicePath[] = "/ebci/tdws/esub/services/TRISWebService";
const char kPadServicePath[] = "/ebci/rjpt/epads_ws/services/PadCreateService";
const char kT1135ServicePath[] = "/ebci/efes/frrms/ws/services/FileFormService";

namespace {

// The base of the T1013 service's namespace, older than the one of the other documents.
const char kTrisNamespaceBase[] = "http://www.ccra-adrc.gc.ca";

// Room for extra more bytes at the end of out, doubling its capacity when short: a request that
// outgrows its reservation otherwise crawls through a reallocation per character.
void ensureRoom(QByteArray &out, int extra)
{
    if (out.size() + extra > out.capacity())
        out.reserve(qMax(out.capacity() * 2, out.size() + extra));
}

void appendReference(QByteArray &out, uint code)
{
    ensureRoom(out, 16);
    char ref[16] = "&#";
    char *last = std::to_chars(ref + 2, ref + sizeof ref - 1, code).ptr;
    *last++ = ';';
    out.append(ref, int(last - ref));
}

// Appends the working file's content with every CR and LF left out; with references set, every
// character outside ASCII goes as a numeric character reference. One pass, no copy of the whole;
// well-formed characters are decoded in place, anything else by Qt's decoder.
void appendContent(QByteArray &out, const QByteArray &content, bool references)
{
    const char *p = content.constData();
    const char *const end = p + content.size();
    while (p < end) {
        const char *run = p;
        while (p < end && uchar(*p) < 0x80 && *p != '\r' && *p != '\n')
            ++p;
        ensureRoom(out, int(p - run));
        out.append(run, int(p - run));
        if (p == end)
            break;
        if (*p == '\r' || *p == '\n') {
            ++p;
            continue;
        }
        run = p;
        while (p < end && uchar(*p) >= 0x80)
            ++p;
        if (!references) {
            ensureRoom(out, int(p - run));
            out.append(run, int(p - run));
            continue;
        }
        const int before = out.size();
        const char *q = run;
        int n = 0;
        while (q < p) {
            const uint code = wellFormedCodePoint(q, p, n);
            if (!code)
                break;
            appendReference(out, code);
            q += n;
        }
        if (q == p)
            continue;
        // The whole run again, as Qt's decoder reads it.
        out.truncate(before);
        const QString chars = QString::fromUtf8(run, int(p - run));
        for (int i = 0; i < chars.size(); ++i) {
            uint code = chars.at(i).unicode();
            if (QChar::isHighSurrogate(code) && i + 1 < chars.size() && chars.at(i + 1).isLowSurrogate()) {
                code = QChar::surrogateToUcs4(chars.at(i), chars.at(i + 1));
                ++i;
            }
            appendReference(out, code);
        }
    }
}

// The working file whole, read in chunks; false when it cannot be opened or read.
bool readWorkingFile(const char *filePath, QByteArray &content)
{
    QFile file(QString::fromUtf8(filePath));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    // Each chunk is read straight into its place.
    content.clear();
    content.reserve(int(qBound<qint64>(0, file.size(), 1 << 30)) + kWorkingFileChunk);
    int length = 0;
    for (;;) {
        content.resize(length + kWorkingFileChunk);
        const qint64 n = file.read(content.data() + length, kWorkingFileChunk);
        if (n < 0)
            return false;
        length += int(n);
        if (n == 0)
            break;
    }
    content.resize(length);
    return true;
}

} // namespace

int makeEAuthPadEnvelope(bool isT1013, const EnvelopeKeys &values, const char *filePath, CString &request)
{
    QByteArray bytes;
    const int rc = makeEAuthPadRequest(isT1013, values, filePath, bytes);
    if (rc == 0)
        request += CString(bytes);
    return rc;
}

int makeEAuthPadRequest(bool isT1013, const EnvelopeKeys &values, const char *filePath, QByteArray &request)
{
    request.clear();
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
    // The end goes into a text of its own: the expansion assigns.
    QByteArray end;
    if (const int rc = processTemplatePartInString(
            end, QString::fromLatin1(isT1013 ? ":/net/net/t1013wspartend.xmt" : ":/net/net/t183padwspartend.xmt"),
            TemplateKeys()))
        return rc;
    // References make the text longer (a two-byte letter takes six or seven characters); the
    // request grows by doubling beyond this.
    request.reserve(head.size() + content.size() + content.size() / 4 + end.size());
    request.append(head);
    appendContent(request, content, isT1013);
    request.append(end);
    return 0;
}

int submitEAuthOrPad(bool isT1013, const EnvelopeKeys &values, const char *filePath, FormFilingReply *reply)
{
    CString time;
    GetCurTime(time, 0);
    ResultLog log(false);
    QByteArray body;
    if (makeEAuthPadRequest(isT1013, values, filePath, body) != 0) {
        log.write("\n\n" + time.toUtf8() + "\nrequest creation failed.\n");
        log.close();
        reply->responseText = "request creation failed.";
        return -1;
    }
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
    QByteArray body;
    if (makeEfileRequest(false, values, QByteArray(filePath), body) != 0) {
        log.write("T1135 request creation failed.\n");
        log.close();
        return -1;
    }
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
