#include "fakeagency.h"

#include <QFile>
#include <tinyxml.h>

const QByteArray FakeAgency::kEfilePath = "/ebci/pfeo/ws/services/EolService";
const QByteArray FakeAgency::kNetfilePath = "/ebci/pfno/ws/services/FileReturnService";
const QByteArray FakeAgency::kBadRequestCode = "099";

namespace {

const char kSoapNs[] = "http://schemas.xmlsoap.org/soap/envelope/";
const QByteArray kNsBase = "http://www.cra-arc.gc.ca/xmlns";
const QByteArray kRsquo = "\xE2\x80\x99";

const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                         "<soapenv:Body>";
const QByteArray kTail = "</soapenv:Body></soapenv:Envelope>";

QByteArray lines(const QList<QByteArray> &texts)
{
    QByteArray out = "<t1rsp:EnglishMessage>";
    for (const QByteArray &t : texts)
        out += "<t1rsp:MessageText>" + t + "</t1rsp:MessageText>";
    return out + "</t1rsp:EnglishMessage>";
}

QByteArray efileResponse(const QByteArray &code, const QByteArray &inner)
{
    return kHead + "<t1ersp:EfileReturnResponse xmlns=\"" + kNsBase + "/t1rq/efileresponse/1-0-0\" xmlns:t1ersp=\""
           + kNsBase + "/t1rq/efileresponse/1-0-0\" xmlns:t1rsp=\"" + kNsBase + "/t1rq/response/1-0-0\">"
           + "<ResultCode>" + code + "</ResultCode>" + inner + "</t1ersp:EfileReturnResponse>" + kTail;
}

QByteArray netfileResponse(const QByteArray &code, const QByteArray &inner)
{
    return kHead + "<t1rsp:NetfileReturnResponse xmlns=\"" + kNsBase + "/t1rq/response/1-0-0\" xmlns:t1rsp=\""
           + kNsBase + "/t1rq/response/1-0-0\">" + "<ResultCode>" + code + "</ResultCode>" + inner
           + "</t1rsp:NetfileReturnResponse>" + kTail;
}

QByteArray rejection(const QByteArray &element)
{
    return "<t1rsp:" + element + ">"
           + lines({"Your return can" + kRsquo + "t be accepted by the agency" + kRsquo + "s system.",
                    "Correct the return and send it again (100% of the fields checked)."})
           + "</t1rsp:" + element + ">";
}

QByteArray processingError(const QByteArray &errorCode)
{
    return "<t1rsp:ProcessingError>" + lines({"Your return was not accepted.", "It has errors."})
           + "<t1rsp:ErrorCodeDescription><t1rsp:ErrorCode>" + errorCode + "</t1rsp:ErrorCode>"
           + lines({"Line 30000: the amount doesn" + kRsquo + "t match.", "Check the spouse" + kRsquo + "s net income."})
           + "</t1rsp:ErrorCodeDescription></t1rsp:ProcessingError>";
}

QByteArray fault(bool withString)
{
    return kHead + "<soapenv:Fault><faultcode>soapenv:Server</faultcode>"
           + (withString ? QByteArray("<faultstring>The service cannot read the request.</faultstring>") : QByteArray())
           + "</soapenv:Fault>" + kTail;
}

// Child element text, or empty.
QByteArray childText(const TiXmlElement *e, const char *name)
{
    const TiXmlElement *c = e ? e->FirstChildElement(name) : nullptr;
    const char *t = c ? c->GetText() : nullptr;
    return t ? QByteArray(t) : QByteArray();
}

bool nsEndsWith(const TiXmlElement *e, const char *prefix, const QByteArray &suffix)
{
    const char *v = e->Attribute((QByteArray("xmlns:") + prefix).constData());
    return v && QByteArray(v).startsWith("http") && QByteArray(v).endsWith(suffix);
}

} // namespace

FakeAgency::FakeAgency(FakeHttpsServer *server, QObject *parent) : QObject(parent), m_server(server)
{
    server->setHandler(kEfilePath, [this](const FakeRequest &r) { return onEfile(r); });
    server->setHandler(kNetfilePath, [this](const FakeRequest &r) { return onNetfile(r); });
}

void FakeAgency::setEfileCredentials(const QString &efilerNumber, const QString &password)
{
    m_efiler = efilerNumber;
    m_password = password;
}

QStringList FakeAgency::efileScenarios()
{
    return {QStringLiteral("180"), QStringLiteral("182"), QStringLiteral("183"), QStringLiteral("580"),
            QStringLiteral("580-01"), QStringLiteral("582"), QStringLiteral("cv2139"), QStringLiteral("cv24"),
            QStringLiteral("184"), QStringLiteral("rejected"), QStringLiteral("systemerror"),
            QStringLiteral("processingerror"), QStringLiteral("rejected+processing"), QStringLiteral("fault"),
            QStringLiteral("fault-nostring"), QStringLiteral("outage"), QStringLiteral("unknown"),
            QStringLiteral("malformed"), QStringLiteral("empty"), QStringLiteral("latin1"), QStringLiteral("nodecl"),
            QStringLiteral("silent"), QStringLiteral("close"), QStringLiteral("errorpage")};
}

QStringList FakeAgency::netfileScenarios()
{
    return {QStringLiteral("confirmed"), QStringLiteral("refused"), QStringLiteral("systemerror"),
            QStringLiteral("processingerror"), QStringLiteral("nofilereturnresponse"), QStringLiteral("fault"),
            QStringLiteral("fault-nostring"), QStringLiteral("malformed"), QStringLiteral("silent"),
            QStringLiteral("close"), QStringLiteral("errorpage")};
}

QStringList FakeAgency::termsScenarios()
{
    return {QStringLiteral("terms"), QStringLiteral("terms-nolink"), QStringLiteral("malformed")};
}

bool FakeAgency::setEfileScenario(const QString &name)
{
    if (!efileScenarios().contains(name))
        return false;
    m_efileScenario = name;
    m_efileFile.clear();
    return true;
}

bool FakeAgency::setNetfileScenario(const QString &name)
{
    if (!netfileScenarios().contains(name))
        return false;
    m_netfileScenario = name;
    m_netfileFile.clear();
    return true;
}

bool FakeAgency::setTermsScenario(const QString &name)
{
    if (!termsScenarios().contains(name))
        return false;
    m_termsScenario = name;
    return true;
}

static bool readWhole(const QString &path, QByteArray &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    return true;
}

bool FakeAgency::setEfileReplyFile(const QString &path)
{
    return readWhole(path, m_efileFile);
}

bool FakeAgency::setNetfileReplyFile(const QString &path)
{
    return readWhole(path, m_netfileFile);
}

QString FakeAgency::nextNumber()
{
    m_lastNumber = QStringLiteral("QV%1").arg(20210000 + (++m_counter));
    return m_lastNumber;
}

QByteArray FakeAgency::efileReply(const QString &scenario, const QString &number)
{
    const QByteArray n = number.toUtf8();
    auto accepted = [&](const QByteArray &code, const QByteArray &cv) {
        return efileResponse(code, "<TransmissionNumber>" + n + "</TransmissionNumber><t1ersp:CvIndicator>" + cv
                                       + "</t1ersp:CvIndicator><t1rsp:FileReturnResponse><t1rsp:Confirmation>"
                                       + "<t1rsp:ConfirmationCode>" + n + "</t1rsp:ConfirmationCode>"
                                       + lines({"Your return was accepted for processing.",
                                                "It" + kRsquo + "s being assessed.",
                                                "Keep the number " + n + " with your records."})
                                       + "</t1rsp:Confirmation></t1rsp:FileReturnResponse>");
    };
    static const QStringList plainAccepted = {QStringLiteral("180"), QStringLiteral("182"), QStringLiteral("183"),
                                              QStringLiteral("580"), QStringLiteral("580-01"), QStringLiteral("582")};
    if (plainAccepted.contains(scenario))
        return accepted(scenario.toUtf8(), "0");
    if (scenario == QLatin1String("cv2139"))
        return accepted("180", "2139");
    if (scenario == QLatin1String("cv24"))
        return accepted("180", "24");
    if (scenario == QLatin1String("184"))
        return efileResponse("184", "<t1rsp:FileReturnResponse>" + processingError("0123") + "</t1rsp:FileReturnResponse>");
    if (scenario == QLatin1String("rejected"))
        return efileResponse("200", "<t1rsp:FileReturnResponse>" + rejection("Rejection") + "</t1rsp:FileReturnResponse>");
    if (scenario == QLatin1String("systemerror"))
        return efileResponse("300", "<t1rsp:FileReturnResponse>" + rejection("SystemError") + "</t1rsp:FileReturnResponse>");
    if (scenario == QLatin1String("processingerror"))
        return efileResponse("185", "<t1rsp:FileReturnResponse>" + processingError("0456") + "</t1rsp:FileReturnResponse>");
    if (scenario == QLatin1String("rejected+processing"))
        return efileResponse("200", "<t1rsp:FileReturnResponse>" + processingError("0789") + rejection("Rejection")
                                        + "</t1rsp:FileReturnResponse>");
    if (scenario == QLatin1String("fault"))
        return fault(true);
    if (scenario == QLatin1String("fault-nostring"))
        return fault(false);
    if (scenario == QLatin1String("outage"))
        return kHead + "<pfeo:EolResponse xmlns:pfeo=\"" + kNsBase + "/pfeo/1-0-0\"><resultCode>132</resultCode>"
               + "</pfeo:EolResponse>" + kTail;
    if (scenario == QLatin1String("unknown"))
        return kHead + "<x:Other xmlns:x=\"urn:other\"><ResultCode>180</ResultCode></x:Other>" + kTail;
    if (scenario == QLatin1String("malformed"))
        return kHead + "<t1ersp:EfileReturnResponse><ResultCode>180</Result";
    if (scenario == QLatin1String("latin1")) {
        QByteArray r = accepted("180", "0");
        r.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
        r.replace(kRsquo, "&#8217;");
        r.replace("Your return was accepted", "Votre d\xE9" "claration est accept\xE9" "e; your return was accepted");
        return r;
    }
    if (scenario == QLatin1String("nodecl")) {
        QByteArray r = accepted("180", "0");
        r.remove(0, r.indexOf("<soapenv:Envelope"));
        r.replace(kRsquo, "&#8217;");
        return r;
    }
    return QByteArray();
}

QByteArray FakeAgency::netfileReply(const QString &scenario, const QString &number)
{
    const QByteArray n = number.toUtf8();
    if (scenario == QLatin1String("confirmed"))
        return netfileResponse("000", "<t1rsp:FileReturnResponse><t1rsp:Confirmation><t1rsp:ConfirmationCode>" + n
                                          + "</t1rsp:ConfirmationCode>"
                                          + lines({"Your return was received.", "It" + kRsquo + "s being processed.",
                                                   "Keep the code " + n + "."})
                                          + "</t1rsp:Confirmation></t1rsp:FileReturnResponse>");
    if (scenario == QLatin1String("refused"))
        return netfileResponse("100", "<t1rsp:FileReturnResponse>" + rejection("Rejection") + rejection("SystemError")
                                          + "</t1rsp:FileReturnResponse>");
    if (scenario == QLatin1String("systemerror"))
        return netfileResponse("300", "<t1rsp:FileReturnResponse>" + rejection("SystemError") + "</t1rsp:FileReturnResponse>");
    if (scenario == QLatin1String("processingerror"))
        return netfileResponse("185", "<t1rsp:FileReturnResponse>" + processingError("X1") + "</t1rsp:FileReturnResponse>");
    if (scenario == QLatin1String("nofilereturnresponse"))
        return netfileResponse("510", QByteArray());
    if (scenario == QLatin1String("fault"))
        return fault(true);
    if (scenario == QLatin1String("fault-nostring"))
        return fault(false);
    if (scenario == QLatin1String("malformed"))
        return kHead + "<t1rsp:NetfileReturnResponse><Result";
    return QByteArray();
}

QByteArray FakeAgency::termsReply(const QString &scenario)
{
    if (scenario == QLatin1String("malformed"))
        return kHead + "<t1rsp:TermsAndConditionsResponse>";
    const QByteArray link = scenario == QLatin1String("terms-nolink")
                                ? QByteArray()
                                : "<t1rsp:Hyperlink><t1rsp:HyperlinkText>NETFILE terms &amp; conditions"
                                  "</t1rsp:HyperlinkText><t1rsp:HyperlinkTarget>"
                                  "https://www.canada.ca/en/revenue-agency/netfile-terms.html?lang=en&amp;year=2020"
                                  "</t1rsp:HyperlinkTarget></t1rsp:Hyperlink>";
    return kHead + "<t1rsp:TermsAndConditionsResponse xmlns:t1rsp=\"" + kNsBase + "/t1rq/response/1-0-0\">"
           + "<t1rsp:TermsAndConditions><t1rsp:EnglishMessage>" + link
           + "<t1rsp:MessageText>By using REFILE you agree to the agency" + kRsquo + "s terms.</t1rsp:MessageText>"
           + "<t1rsp:MessageText>Read them before you go on.</t1rsp:MessageText>"
           + "</t1rsp:EnglishMessage></t1rsp:TermsAndConditions></t1rsp:TermsAndConditionsResponse>" + kTail;
}

QString FakeAgency::checkEnvelope(const FakeRequest &request, const char *requestElement, const char *nsSuffix) const
{
    const QByteArray type = request.header("content-type").toLower().replace(" ", "");
    if (!type.startsWith("text/xml") || !type.contains("charset=utf-8"))
        return QStringLiteral("content type is not text/xml in UTF-8");
    if (request.method != "POST")
        return QStringLiteral("not a POST");
    TiXmlDocument doc;
    doc.Parse(request.body.constData(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error())
        return QStringLiteral("the request is not well-formed XML: %1").arg(QString::fromUtf8(doc.ErrorDesc()));
    const TiXmlElement *env = doc.RootElement();
    if (!env || QByteArray(env->Value()) != "soapenv:Envelope" || !env->Attribute("xmlns:soapenv")
        || QByteArray(env->Attribute("xmlns:soapenv")) != kSoapNs)
        return QStringLiteral("no SOAP 1.1 envelope");
    const TiXmlElement *body = env->FirstChildElement("soapenv:Body");
    const TiXmlElement *req = body ? body->FirstChildElement(requestElement) : nullptr;
    if (!req)
        return QStringLiteral("no %1 in the body").arg(QLatin1String(requestElement));
    if (!nsEndsWith(req, "t1rq", nsSuffix))
        return QStringLiteral("wrong t1rq namespace");
    return QString();
}

FakeAnswer FakeAgency::onEfile(const FakeRequest &request)
{
    m_lastProblem = checkEnvelope(request, "t1rq:EfileReturnRequest", "/xmlns/t1rq/efilerequest/1-0-0");
    if (m_lastProblem.isEmpty()) {
        TiXmlDocument doc;
        doc.Parse(request.body.constData(), nullptr, TIXML_ENCODING_UTF8);
        const TiXmlElement *req = doc.RootElement()->FirstChildElement("soapenv:Body")->FirstChildElement("t1rq:EfileReturnRequest");
        const TiXmlElement *data = req->FirstChildElement("ef:EfileData");
        const TiXmlElement *form = req->FirstChildElement("t1rq:TaxReturnForm");
        const TiXmlElement *dcn = data ? data->FirstChildElement("ef:DocumentControlNumber") : nullptr;
        if (!nsEndsWith(req, "ef", "/ef/2021/1-0-0") || !nsEndsWith(req, "t1", "/t1/2021/1-0-0")
            || !nsEndsWith(req, "tp", "/tp/2021/1-0-0") || !nsEndsWith(req, "comm", "/comm/2021/1-0-0"))
            m_lastProblem = QStringLiteral("a namespace is missing or wrong");
        else if (childText(req, "ef:TransmitterEfilerNumber") != m_efiler.toUtf8()
                 || childText(req, "ef:PasswordID") != m_password.toUtf8() || !data
                 || childText(data, "ef:PasswordID") != m_password.toUtf8()
                 || childText(dcn, "ef:TaxPreparerEfilerNumber") != m_efiler.toUtf8())
            m_lastProblem = QStringLiteral("EFILER number or password not valid");
        else if (childText(req, "tp:TaxYear") != "2020")
            m_lastProblem = QStringLiteral("tax year is not 2020");
        else if (!form || !form->FirstChildElement("t1:T1Return"))
            m_lastProblem = QStringLiteral("no t1:T1Return in t1rq:TaxReturnForm");
    }
    return answerSubmission(true);
}

FakeAnswer FakeAgency::onNetfile(const FakeRequest &request)
{
    // The terms request shares the service.
    if (request.body.contains("TermsAndConditionsRequest")) {
        m_lastProblem.clear();
        const QByteArray type = request.header("content-type").toLower().replace(" ", "");
        if (!type.startsWith("text/xml") || !type.contains("charset=utf-8")) {
            m_lastProblem = QStringLiteral("content type is not text/xml in UTF-8");
            return FakeAnswer::withStatus(500, fault(true));
        }
        FakeAnswer answer = FakeAnswer::ok(termsReply(m_termsScenario));
        answer.delayMs = m_delayMs;
        return answer;
    }
    m_lastProblem = checkEnvelope(request, "t1rq:FileReturnRequest", "/xmlns/t1rq/request/1-0-0");
    if (m_lastProblem.isEmpty()) {
        TiXmlDocument doc;
        doc.Parse(request.body.constData(), nullptr, TIXML_ENCODING_UTF8);
        const TiXmlElement *req = doc.RootElement()->FirstChildElement("soapenv:Body")->FirstChildElement("t1rq:FileReturnRequest");
        const TiXmlElement *form = req->FirstChildElement("t1rq:TaxReturnForm");
        const QByteArray sin = childText(req, "tp:TaxpayerSocialInsuranceNumber");
        if (sin.size() != 9 || childText(req, "tp:TaxpayerBirthDate").isEmpty())
            m_lastProblem = QStringLiteral("SIN or birth date missing");
        else if (childText(req, "tp:TaxYear") != "2020")
            m_lastProblem = QStringLiteral("tax year is not 2020");
        else if (childText(req, "t1rq:AgreementIndicator") != "1")
            m_lastProblem = QStringLiteral("the terms were not agreed");
        else if (!form || !form->FirstChildElement("t1:T1Return"))
            m_lastProblem = QStringLiteral("no t1:T1Return in t1rq:TaxReturnForm");
    }
    return answerSubmission(false);
}

FakeAnswer FakeAgency::answerSubmission(bool efile)
{
    FakeAnswer answer;
    answer.delayMs = m_delayMs;
    if (!m_lastProblem.isEmpty()) {
        const QByteArray refusal = "<t1rsp:FileReturnResponse><t1rsp:Rejection>"
                                   + lines({"The request was refused: " + m_lastProblem.toUtf8() + "."})
                                   + "</t1rsp:Rejection></t1rsp:FileReturnResponse>";
        answer.body = efile ? efileResponse(kBadRequestCode, refusal) : netfileResponse(kBadRequestCode, refusal);
        return answer;
    }
    const QByteArray &file = efile ? m_efileFile : m_netfileFile;
    if (!file.isEmpty()) {
        answer.body = file;
        return answer;
    }
    const QString &scenario = efile ? m_efileScenario : m_netfileScenario;
    if (scenario == QLatin1String("silent"))
        return FakeAnswer::of(FakeAnswer::NeverAnswer);
    if (scenario == QLatin1String("close"))
        return FakeAnswer::of(FakeAnswer::CloseUnanswered);
    if (scenario == QLatin1String("errorpage")) {
        // A server error with a page of its own, not a filing reply.
        answer.status = 500;
        answer.contentType = "text/html; charset=UTF-8";
        answer.body = "<html><body><h1>500 Internal Server Error</h1></body></html>";
        return answer;
    }
    answer.body = efile ? efileReply(scenario, nextNumber()) : netfileReply(scenario, nextNumber());
    if (scenario.startsWith(QLatin1String("fault")))
        answer.status = 500;
    if (scenario == QLatin1String("latin1"))
        answer.contentType = "text/xml";
    return answer;
}
