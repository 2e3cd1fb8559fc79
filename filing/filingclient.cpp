#include "filingclient.h"

#include "appcore.h"
#include "filingdocument.h"
#include "frameworkutils.h"
#include "qwebclient.h"
#include "templateexpansion.h"

#include <QFile>

const char kEfileServicePath[] = "/ebci/pfeo/ws/services/EolService";
const char kNetfileServicePath[] = "/ebci/pfno/ws/services/FileReturnService";

namespace {

const char kSoapType[] = "text/xml; charset=UTF-8";
const char kFirewallHint[] = "Please try again, make sure Quorvane is permitted by firewall to use Internet.\n";

// The submission log of the run folder; not open when it cannot be written (nothing is logged).
class ResultLog
{
public:
    explicit ResultLog(bool append)
    {
        QString path;
        if (AppCore *app = appInstance())
            app->efileLogPath(path, true);
        if (!path.isEmpty()) {
            m_file.setFileName(path);
            m_file.open(QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate));
        }
    }
    QIODevice *device() { return m_file.isOpen() ? &m_file : nullptr; }
    void write(const QByteArray &text)
    {
        if (m_file.isOpen()) {
            m_file.write(text);
            m_file.flush();
        }
    }
    void close() { m_file.close(); }

private:
    QFile m_file;
};

bool testMode()
{
    AppCore *app = appInstance();
    return app && app->config.MODEDEBUG;
}

QByteArray serviceAddress(const CString &host, const char *path)
{
    return "https://" + host.toUtf8().trimmed() + path;
}

void setStatus(SubmitStatus *status, int code, bool notBuilt, const QString &reason)
{
    if (status)
        *status = SubmitStatus{code, notBuilt, reason};
}

CString configuredHost(CString CT1AppConfig::*member)
{
    AppCore *app = appInstance();
    return app ? app->config.*member : CString();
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
    CString request;
    QString why;
    const int rc = efile ? makeEfileRequest(true, keys, filePath, request, &why)
                         : makeNetfileRequest(true, keys, filePath, request, &why);
    if (rc != 0) {
        log.write((efile ? "Efile request creation failed.\n" : "cannot assemble Netfile request.\n") + why.toUtf8()
                  + '\n');
        log.close();
        setStatus(status, -10, true, why);
        return false;
    }
    body = request.toUtf8();
    log.write(testMode() ? maskFilingSecrets(body) : time.toUtf8() + '\n');
    return true;
}

} // namespace

int submitEfile(EnvelopeKeys &keys, const QByteArray &filePath, EfileReply &reply, SubmitStatus *status)
{
    ResultLog log(false);
    QByteArray body;
    if (!startSubmission(true, keys, filePath, log, body, status))
        return -10;
    if (testMode())
        log.close(); // nothing more of an EFILE submission is logged in test mode

    QWebClient client(serviceAddress(configuredHost(&CT1AppConfig::EOLSERVER), kEfileServicePath), false);
    QByteArray answer;
    if (!client.postSoapXML(body, kSoapType, answer)) {
        log.write("EFile web service failed.\n" + client.errorString().toUtf8() + '\n');
        log.close();
        setStatus(status, -10, false, client.errorString());
        return -10;
    }
    const int rc = parseEfileReply(log.device(), answer, kReplyT1Return, reply);
    log.close();
    setStatus(status, rc, false, rc == 1 ? QStringLiteral("The agency's reply cannot be read.") : QString());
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
    if (!client.postSoapXML(body, kSoapType, answer)) {
        log.write("\n" + answer + "\n" + client.errorString().toUtf8() + '\n');
        log.close();
        setStatus(status, -20, false, client.errorString());
        return -20;
    }
    if (testMode())
        log.write("\n" + answer + "\n");
    const int rc = parseNetfileReply(log.device(), kReplyT1Return, answer, reply);
    log.close();
    setStatus(status, rc, false, rc == 1 ? QStringLiteral("The agency's reply cannot be read.") : QString());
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
    if (!client.postSoapXML(request, kSoapType, answer)) {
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
