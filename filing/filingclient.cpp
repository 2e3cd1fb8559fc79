#include "filingclient.h"

#include "appcore.h"
#include "filingdocument.h"
#include "filingservice.h"
#include "frameworkutils.h"
#include "qwebclient.h"
#include "templateexpansion.h"

#include <QFile>

const char kEfileServicePath[] = "/ebci/pfeo/ws/services/EolService";
const char kNetfileServicePath[] = "/ebci/pfno/ws/services/FileReturnService";

namespace {

void setStatus(SubmitStatus *status, int code, bool notBuilt, const QString &reason, int httpStatus = 0)
{
    if (status)
        *status = SubmitStatus{code, notBuilt, reason, httpStatus};
}

// Why an answer is not a filing reply: the server's own error status when it gave one.
QString unreadableReason(const QWebClient &client)
{
    const int http = client.httpStatus();
    if (http >= 400)
        return QStringLiteral("The agency's server answered with an error (HTTP status %1) instead of a filing reply.").arg(http);
    return QStringLiteral("The agency's reply cannot be read.");
}

// Starts a submission: "origip", the request and the start of the log (in test mode the request,
// kept for the certification file but never with the password or access code in it; otherwise
// the time). False, with the log line and the status, when the request cannot be built.
bool startSubmission(bool efile, EnvelopeKeys &keys, const QByteArray &filePath, ResultLog &log, QByteArray &body,
                     SubmitStatus *status)
{
    CString time;
    GetCurTime(time, 0);
    keys["origip"] = "0.0.0.0";
    QString why;
    const int rc = efile ? makeEfileRequest(true, keys, filePath, body, &why)
                         : makeNetfileRequest(true, keys, filePath, body, &why);
    if (rc != 0) {
        log.write((efile ? "Efile request creation failed.\n" : "cannot assemble Netfile request.\n") + why.toUtf8()
                  + '\n');
        log.close();
        setStatus(status, -10, true, why);
        return false;
    }
    log.write(filingTestMode() ? maskFilingSecrets(body) : time.toUtf8() + '\n');
    return true;
}

} // namespace

int submitEfile(EnvelopeKeys &keys, const QByteArray &filePath, EfileReply &reply, SubmitStatus *status)
{
    ResultLog log(false);
    QByteArray body;
    if (!startSubmission(true, keys, filePath, log, body, status))
        return -10;
    if (filingTestMode())
        log.close(); // nothing more of an EFILE submission is logged in test mode

    QWebClient client(serviceAddress(configuredHost(&CT1AppConfig::EOLSERVER), kEfileServicePath), false);
    QByteArray answer;
    if (!client.postSoapXML(body, kSoapContentType, answer)) {
        log.write("EFile web service failed.\n" + client.errorString().toUtf8() + '\n');
        log.close();
        setStatus(status, -10, false, client.errorString());
        return -10;
    }
    int rc = parseEfileReply(log.device(), answer, kReplyT1Return, reply);
    log.close();
    // A server error whose page is no filing reply is an answer that cannot be read.
    if (rc < 0 && client.httpStatus() >= 400)
        rc = 1;
    setStatus(status, rc, false,
              rc == 1    ? unreadableReason(client)
              : rc == -2 ? QStringLiteral("The agency's reply holds no filing result.")
                         : QString(),
              client.httpStatus());
    return rc;
}

int submitNetfile(EnvelopeKeys &keys, const QByteArray &filePath, NetfileReply &reply, SubmitStatus *status)
{
    ResultLog log(false);
    QByteArray body;
    if (!startSubmission(false, keys, filePath, log, body, status))
        return -10;

    QWebClient client(serviceAddress(configuredHost(&CT1AppConfig::NETFILESERVER), kNetfileServicePath), false);
    QByteArray answer;
    if (!client.postSoapXML(body, kSoapContentType, answer)) {
        log.write("\n" + answer + "\n" + client.errorString().toUtf8() + '\n');
        log.close();
        setStatus(status, -20, false, client.errorString());
        return -20;
    }
    if (filingTestMode())
        log.write("\n" + answer + "\n");
    int rc = parseNetfileReply(log.device(), kReplyT1Return, answer, reply);
    log.close();
    if (rc < 0 && client.httpStatus() >= 400)
        rc = 1;
    setStatus(status, rc, false, rc == 1 ? unreadableReason(client) : QString(), client.httpStatus());
    return rc;
}

int requestNetfileTerms(NetfileReply &reply, bool refile, QString *reason)
{
    CString time;
    GetCurTime(time, 0);
    ResultLog log(true);
    log.write("\n\n" + time.toUtf8() + " \n");

    TemplateKeys keys;
    keys.set("termrequestkw", refile ? "RefileTermsAndConditionsRequest" : "TermsAndConditionsRequest");
    QByteArray request;
    QString why;
    initFilingResources();
    if (processTemplatePartInString(request, QStringLiteral(":/net/net/nwsreq.xmt"), keys, 0, &why) != 0) {
        log.write("cannot assemble request of Netfile Term and Agreement.\n");
        log.close();
        if (reason)
            *reason = why;
        return -9;
    }
    QWebClient client(serviceAddress(configuredHost(&CT1AppConfig::NETFILESERVER), kNetfileServicePath), false);
    QByteArray answer;
    int rc = 0;
    if (!client.postSoapXML(request, kSoapContentType, answer)) {
        log.write("read Netfile Term failed.\n");
        if (reason)
            *reason = client.errorString();
        rc = -50;
    } else if (parseTermsReply(answer, reply) != 0) {
        log.write("parses Netfile Term failed.\n");
        if (reason)
            *reason = QStringLiteral("The agency's reply holds no terms.");
        rc = 51;
    }
    log.close();
    return rc;
}
