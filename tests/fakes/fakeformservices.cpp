#include "fakeformservices.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

const QByteArray FakeFormServices::kEAuthPath = "/ebci/tdws/esub/services/TRISWebService";
const QByteArray FakeFormServices::kPadPath = "/ebci/rjpt/epads_ws/services/PadCreateService";
const QByteArray FakeFormServices::kT1135Path = "/ebci/efes/frrms/ws/services/FileFormService";

namespace {

const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                         "<soapenv:Body>";
const QByteArray kTail = "</soapenv:Body></soapenv:Envelope>";
const QByteArray kTrisr = "<trisr:Response xmlns:trisr=\"http://www.cra-arc.gc.ca/tris/response\">";
const QByteArray kPadrsp = "<padrsp:PadCreateResponse xmlns:padrsp=\"http://www.cra-arc.gc.ca/xmlns/padrsp\">";

// A request read whole: every element's qualified name with its path, and its own text.
struct ReadXml
{
    QString error;
    QList<QPair<QString, QString>> elements; // path ("a/b/c"), text
    QString encoding;

    QString text(const QString &path) const
    {
        for (const auto &e : elements)
            if (e.first == path)
                return e.second;
        return QString();
    }
    bool has(const QString &path) const
    {
        for (const auto &e : elements)
            if (e.first == path || e.first.startsWith(path + QLatin1Char('/')))
                return true;
        return false;
    }
    // The text of every element under the path, joined by blanks.
    QString textUnder(const QString &path) const
    {
        QStringList texts;
        for (const auto &e : elements)
            if (e.first.startsWith(path + QLatin1Char('/')) && !e.second.isEmpty())
                texts << e.second;
        return texts.join(QLatin1Char(' '));
    }
};

ReadXml readXml(const QByteArray &body)
{
    ReadXml out;
    QXmlStreamReader xml(body);
    xml.setNamespaceProcessing(false);
    QStringList path;
    QStringList texts;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartDocument:
            out.encoding = xml.documentEncoding().toString();
            break;
        case QXmlStreamReader::StartElement:
            path << xml.qualifiedName().toString();
            texts << QString();
            break;
        case QXmlStreamReader::Characters:
            if (!texts.isEmpty())
                texts.last() += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            out.elements.append({path.join(QLatin1Char('/')), texts.takeLast().trimmed()});
            path.removeLast();
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        out.error = QStringLiteral("the request is not well-formed XML: %1").arg(xml.errorString());
    return out;
}

QString checkPost(const FakeRequest &request)
{
    const QByteArray type = request.header("content-type").toLower().replace(" ", "");
    if (request.method != "POST")
        return QStringLiteral("not a POST");
    if (!type.startsWith("text/xml") || !type.contains("charset=utf-8"))
        return QStringLiteral("content type is not text/xml in UTF-8");
    return QString();
}

QByteArray fault()
{
    return kHead + "<soapenv:Fault><faultcode>soapenv:Server</faultcode>"
           + "<faultstring>The service cannot read the request.</faultstring></soapenv:Fault>" + kTail;
}

QByteArray eauthReply(const QByteArray &count, const QByteArray &number, const QByteArray &rest = QByteArray())
{
    QByteArray detail = "<trisr:BatchResponseDetail><trisr:ReceivedFormsCount>" + count + "</trisr:ReceivedFormsCount>";
    if (!number.isEmpty())
        detail += "<trisr:ConfirmationNumber>" + number + "</trisr:ConfirmationNumber>";
    detail += "</trisr:BatchResponseDetail>";
    return kHead + kTrisr + "<trisr:BatchResponse>" + detail
           + "<trisr:ResponseCodes><trisr:BatchLevelResponse><trisr:BatchResponseCode>"
             "<trisr:ResponseCode>001</trisr:ResponseCode></trisr:BatchResponseCode></trisr:BatchLevelResponse>"
             "<trisr:FormLevelResponse><trisr:FormResponseCode><trisr:ResponseCode>100</trisr:ResponseCode>"
             "</trisr:FormResponseCode></trisr:FormLevelResponse></trisr:ResponseCodes>"
           + rest + "</trisr:BatchResponse></trisr:Response>" + kTail;
}

QByteArray eauthRejected(const QByteArray &firstCode, const QByteArray &message)
{
    return kHead + kTrisr + "<trisr:BatchResponse><trisr:BatchResponseDetail><trisr:ReceivedFormsCount>0"
           "</trisr:ReceivedFormsCount></trisr:BatchResponseDetail><trisr:RejectedBatchForms>"
           "<trisr:BatchLevelError><trisr:BatchErrorCode><trisr:ErrorCode>" + firstCode + "</trisr:ErrorCode>"
           "<trisr:ErrorCode>E102</trisr:ErrorCode></trisr:BatchErrorCode><trisr:Message>" + message
           + "</trisr:Message></trisr:BatchLevelError></trisr:RejectedBatchForms></trisr:BatchResponse>"
             "</trisr:Response>" + kTail;
}

QByteArray padCodes(const QList<QPair<QByteArray, QByteArray>> &codes)
{
    QByteArray out;
    for (const auto &c : codes)
        out += "<padrsp:ResponseCodeDescription><padrsp:ResponseCode>" + c.first
               + "</padrsp:ResponseCode><padrsp:EnglishMessage><padrsp:MessageText>" + c.second
               + "</padrsp:MessageText></padrsp:EnglishMessage></padrsp:ResponseCodeDescription>";
    return out;
}

QByteArray padReply(const QByteArray &inner)
{
    return kHead + kPadrsp + inner + "</padrsp:PadCreateResponse>" + kTail;
}

QByteArray padOutcome(const char *element, const QList<QPair<QByteArray, QByteArray>> &codes)
{
    return QByteArray("<padrsp:") + element + ">" + padCodes(codes) + "</padrsp:" + element + ">";
}

QByteArray t1135Reply(const QByteArray &code, const QByteArray &number, const QByteArray &inner = QByteArray())
{
    QByteArray r = kHead + "<FrrmsEfileReturnResponse><ResultCode>" + code + "</ResultCode>";
    if (!number.isEmpty())
        r += "<TransmissionNumber>" + number + "</TransmissionNumber>";
    return r + inner + "</FrrmsEfileReturnResponse>" + kTail;
}

QByteArray t1135Rejection(const QByteArray &message)
{
    return "<t1rsp:FileReturnResponse xmlns:t1rsp=\"http://www.cra-arc.gc.ca/xmlns/t1rq/response/1-0-0\">"
           "<t1rsp:Rejection><t1rsp:EnglishMessage><t1rsp:MessageText>" + message
           + "</t1rsp:MessageText></t1rsp:EnglishMessage></t1rsp:Rejection></t1rsp:FileReturnResponse>";
}

QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

FakeFormServices::FakeFormServices(FakeHttpsServer *server, QObject *parent) : QObject(parent)
{
    server->setHandler(kEAuthPath, [this](const FakeRequest &r) { return onEAuth(r); });
    server->setHandler(kPadPath, [this](const FakeRequest &r) { return onPad(r); });
    server->setHandler(kT1135Path, [this](const FakeRequest &r) { return onT1135(r); });
}

void FakeFormServices::setCredentials(const QString &efilerNumber, const QString &password)
{
    m_efiler = efilerNumber;
    m_password = password;
}

QStringList FakeFormServices::scenarios(Service service)
{
    const QStringList ending = {QStringLiteral("fault"), QStringLiteral("malformed"), QStringLiteral("silent"),
                                QStringLiteral("close")};
    switch (service) {
    case EAuth:
        return QStringList{QStringLiteral("accepted"), QStringLiteral("count0"), QStringLiteral("count2"),
                           QStringLiteral("noconfirmation"), QStringLiteral("rejected"), QStringLiteral("latin1")}
               + ending;
    case Pad:
        return QStringList{QStringLiteral("confirmed"), QStringLiteral("rejected"), QStringLiteral("processingerror"),
                           QStringLiteral("systemerror"), QStringLiteral("several"),
                           QStringLiteral("confirmed+rejected")}
               + ending;
    case T1135:
        return QStringList{QStringLiteral("480"), QStringLiteral("481"), QStringLiteral("482"),
                           QStringLiteral("480-nonumber"), QStringLiteral("rejected")}
               + ending;
    }
    return QStringList();
}

bool FakeFormServices::setScenario(Service service, const QString &name)
{
    if (!scenarios(service).contains(name))
        return false;
    m_scenario[service] = name;
    return true;
}

QString FakeFormServices::nextNumber(const char *prefix)
{
    m_lastNumber = QLatin1String(prefix) + QString::number(20210000 + (++m_counter));
    return m_lastNumber;
}

QByteArray FakeFormServices::reply(Service service, const QString &scenario, const QString &number)
{
    const QByteArray n = number.toUtf8();
    if (scenario == QLatin1String("fault"))
        return fault();
    if (scenario == QLatin1String("malformed"))
        return kHead + "<trisr:Response><trisr:BatchResponse>";
    switch (service) {
    case EAuth:
        if (scenario == QLatin1String("accepted"))
            return eauthReply("1", n);
        if (scenario == QLatin1String("count0"))
            return eauthReply("0", n);
        if (scenario == QLatin1String("count2"))
            return eauthReply("2", n);
        if (scenario == QLatin1String("noconfirmation"))
            return eauthReply("1", QByteArray());
        if (scenario == QLatin1String("rejected"))
            return eauthRejected("E101", "The representative is not registered.");
        if (scenario == QLatin1String("latin1")) {
            QByteArray r = eauthReply("1", n, "<trisr:Message>Formulaire re\xE7u; autorisation enregistr\xE9" "e.</trisr:Message>");
            r.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
            return r;
        }
        break;
    case Pad: {
        const auto confirmation = "<padrsp:Confirmation><padrsp:ConfirmationNumber>" + n + "</padrsp:ConfirmationNumber>"
                                  + padCodes({{"000", "Pre-authorized debit agreement received."},
                                              {"010", "The first debit will be made on the date you chose."}})
                                  + "</padrsp:Confirmation>";
        const auto rejection = padOutcome("Rejection", {{"100", "The bank account cannot be debited."},
                                                        {"101", "Check the branch and institution numbers."}});
        const auto processing = padOutcome("ProcessingError", {{"200", "The agreement could not be processed."}});
        const auto system = padOutcome("SystemError", {{"300", "The service is not available."}});
        if (scenario == QLatin1String("confirmed"))
            return padReply(confirmation);
        if (scenario == QLatin1String("rejected"))
            return padReply(rejection);
        if (scenario == QLatin1String("processingerror"))
            return padReply(processing);
        if (scenario == QLatin1String("systemerror"))
            return padReply(system);
        if (scenario == QLatin1String("several"))
            return padReply(rejection + processing + system);
        if (scenario == QLatin1String("confirmed+rejected"))
            return padReply(confirmation + rejection);
        break;
    }
    case T1135:
        if (scenario == QLatin1String("480") || scenario == QLatin1String("481"))
            return t1135Reply(scenario.toUtf8(), n);
        if (scenario == QLatin1String("482"))
            return t1135Reply("482", QByteArray());
        if (scenario == QLatin1String("480-nonumber"))
            return t1135Reply("480", QByteArray());
        if (scenario == QLatin1String("rejected"))
            return t1135Reply("200", QByteArray(), t1135Rejection("The statement has errors: Part A is incomplete."));
        break;
    }
    return QByteArray();
}

FakeAnswer FakeFormServices::answer(Service service)
{
    FakeAnswer out;
    out.delayMs = m_delayMs;
    const QByteArray problem = escaped(m_lastProblem);
    if (!m_lastProblem.isEmpty()) {
        switch (service) {
        case EAuth:
            out.body = eauthRejected("099", "The request was refused: " + problem + ".");
            break;
        case Pad:
            out.body = padReply(padOutcome("Rejection", {{"099", "The request was refused: " + problem + "."}}));
            break;
        case T1135:
            out.body = t1135Reply("099", QByteArray(), t1135Rejection("The request was refused: " + problem + "."));
            break;
        }
        return out;
    }
    const QString &scenario = m_scenario[service];
    if (scenario == QLatin1String("silent"))
        return FakeAnswer::of(FakeAnswer::NeverAnswer);
    if (scenario == QLatin1String("close"))
        return FakeAnswer::of(FakeAnswer::CloseUnanswered);
    static const char *prefixes[] = {"EA", "PAD", "T1135N"};
    out.body = reply(service, scenario, nextNumber(prefixes[service]));
    if (scenario == QLatin1String("fault"))
        out.status = 500;
    if (scenario == QLatin1String("latin1"))
        out.contentType = "text/xml";
    return out;
}

FakeAnswer FakeFormServices::onEAuth(const FakeRequest &request)
{
    m_lastProblem = checkPost(request);
    m_lastEAuthText.clear();
    const ReadXml xml = readXml(request.body);
    const QString body = QStringLiteral("soap-env:Envelope/soap-env:Body/tris:Request");
    const QString token = QStringLiteral("soap-env:Envelope/soap-env:Header/wsse:Security/wsse:UsernameToken");
    if (m_lastProblem.isEmpty())
        m_lastProblem = xml.error;
    if (m_lastProblem.isEmpty()) {
        if (xml.encoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) != 0)
            m_lastProblem = QStringLiteral("the declared encoding is not ISO-8859-1");
        else if (xml.text(token + QStringLiteral("/wsse:Username")) != m_efiler
                 || xml.text(token + QStringLiteral("/wsse:Password")) != m_password)
            m_lastProblem = QStringLiteral("user name or password not valid");
        else if (xml.text(body + QStringLiteral("/type")) != QLatin1String("2020"))
            m_lastProblem = QStringLiteral("type is not 2020");
        else if (!xml.has(body + QStringLiteral("/file/tris:BatchRequest")))
            m_lastProblem = QStringLiteral("no tris:BatchRequest in file");
    }
    if (m_lastProblem.isEmpty())
        m_lastEAuthText = xml.textUnder(body + QStringLiteral("/file"));
    return answer(EAuth);
}

FakeAnswer FakeFormServices::onPad(const FakeRequest &request)
{
    m_lastProblem = checkPost(request);
    const ReadXml xml = readXml(request.body);
    const QString req = QStringLiteral("soap-env:Envelope/soap-env:Body/padrq:PadCreateRequest");
    if (m_lastProblem.isEmpty())
        m_lastProblem = xml.error;
    if (m_lastProblem.isEmpty()) {
        const QString sin = xml.text(req + QStringLiteral("/padrq:TaxpayerSocialInsuranceNumber"));
        // The SIN the agreement itself names, wherever its detail keeps it.
        QString documentSin;
        for (const auto &e : xml.elements)
            if (e.first.startsWith(req + QStringLiteral("/padrq:PadCreateDetail/"))
                && e.first.endsWith(QLatin1String("SocialInsuranceNumber")))
                documentSin = e.second;
        if (xml.text(req + QStringLiteral("/padrq:TransmitterEfilerNumber")) != m_efiler
            || xml.text(req + QStringLiteral("/padrq:PasswordIdentifier")) != m_password)
            m_lastProblem = QStringLiteral("EFILER number or password not valid");
        else if (!xml.text(req + QStringLiteral("/padrq:SoftwareIdentifier")).endsWith(QLatin1Char('P')))
            m_lastProblem = QStringLiteral("the software id does not end in P");
        else if (!QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"))
                      .match(xml.text(req + QStringLiteral("/padrq:SoftwareRevisionDate")))
                      .hasMatch())
            m_lastProblem = QStringLiteral("no software revision date");
        else if (sin.size() != 9 || (!documentSin.isEmpty() && documentSin != sin))
            m_lastProblem = QStringLiteral("the SIN is missing or differs from the agreement's");
    }
    return answer(Pad);
}

FakeAnswer FakeFormServices::onT1135(const FakeRequest &request)
{
    m_lastProblem = checkPost(request);
    const ReadXml xml = readXml(request.body);
    const QString req = QStringLiteral("soapenv:Envelope/soapenv:Body/t1rq:EfileReturnRequest");
    if (m_lastProblem.isEmpty())
        m_lastProblem = xml.error;
    if (m_lastProblem.isEmpty()) {
        if (xml.text(req + QStringLiteral("/ef:TransmitterEfilerNumber")) != m_efiler
            || xml.text(req + QStringLiteral("/ef:PasswordID")) != m_password)
            m_lastProblem = QStringLiteral("EFILER number or password not valid");
        else if (xml.text(req + QStringLiteral("/tp:TaxYear")) != QLatin1String("2020"))
            m_lastProblem = QStringLiteral("tax year is not 2020");
        else if (!xml.has(req + QStringLiteral("/t1rq:TaxReturnForm/t1135:ForeignIncomeVerificationStatement")))
            m_lastProblem = QStringLiteral("no t1135:ForeignIncomeVerificationStatement in t1rq:TaxReturnForm");
    }
    return answer(T1135);
}
