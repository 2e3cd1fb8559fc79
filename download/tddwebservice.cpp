#include "tddwebservice.h"

#include "appclock.h"
#include "appcore.h"
#include "frameworkutils.h"
#include "qwebclient.h"
#include "tddstore.h"
#include "tddtaxdataoneperson.h"
#include "mytixmlhandle.h"
#include "templateexpansion.h"
#include "webtext.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <tinyxml.h>

#include <cstring>
#include <memory>

static void initTddServiceResources()
{
    Q_INIT_RESOURCE(tdd);
}

TddProgress::~TddProgress() = default;

void TddProgress::setFailureReason(const QString &) {}

void TddProgress::setResults(const TddResults &) {}

namespace {

QString trText(const char *text)
{
    return QCoreApplication::translate("TddWebService", text);
}

const char kAutoFillItem[] = "EFileIndividualIncomeTaxDataItem";
const char kNoaItem[] = "NoticeOfAssessmentItem";

QByteArray printNode(const TiXmlNode &node)
{
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("");
    node.Accept(&printer);
    return QByteArray(printer.CStr(), int(printer.Size()));
}

// The item as a document of its own: the element with the namespace declarations it inherits.
QByteArray itemText(const TiXmlElement *item)
{
    std::unique_ptr<TiXmlNode> copy(item->Clone());
    TiXmlElement *e = copy->ToElement();
    for (const TiXmlNode *p = item->Parent(); p; p = p->Parent()) {
        const TiXmlElement *pe = p->ToElement();
        if (!pe)
            continue;
        for (const TiXmlAttribute *a = pe->FirstAttribute(); a; a = a->Next())
            if (qstrncmp(a->Name(), "xmlns", 5) == 0 && !e->Attribute(a->Name()))
                e->SetAttribute(a->Name(), a->Value());
    }
    return printNode(*e);
}

// The SOAP body: "soapenv:Body", or the body under another envelope prefix.
const TiXmlElement *soapBody(const TiXmlDocument &doc)
{
    const TiXmlElement *root = doc.RootElement();
    const TiXmlElement *body = xmlFirstChild(root, "soapenv:Body");
    return body ? body : xmlFirstChild(root, "Body");
}

bool parseReply(const std::string &reply, TiXmlDocument &doc)
{
    return parseXmlUtf8(doc, QByteArray::fromRawData(reply.data(), int(reply.size())));
}

} // namespace

TddWebService::TddWebService(TddProgress *progress) : m_progress(progress)
{
    initTddServiceResources();
}

void TddWebService::setProgress(TddProgress *progress)
{
    QMutexLocker lock(&m_progressLock);
    m_progress = progress;
}

bool TddWebService::hasProgress() const
{
    QMutexLocker lock(&m_progressLock);
    return m_progress != nullptr;
}

void TddWebService::setStatus(int code, int detail)
{
    if (isCancelled())
        return;
    QMutexLocker lock(&m_progressLock);
    if (m_progress)
        m_progress->setStatus(code, detail);
}

void TddWebService::fail(int detail, const QString &reason)
{
    if (isCancelled())
        return;
    QMutexLocker lock(&m_progressLock);
    if (!m_progress)
        return;
    m_progress->setFailureReason(reason);
    m_progress->setStatus(FailureCode, detail);
}

bool TddWebService::tryAcquireBusy()
{
    bool expected = false;
    if (!m_busy.compare_exchange_strong(expected, true))
        return false;
    m_cancelled.store(false);
    return true;
}

bool TddWebService::pause(int ms) const
{
    QDeadlineTimer deadline(ms > 0 ? ms : 0);
    while (!isCancelled()) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return true;
        QThread::msleep(ulong(qMin<qint64>(left, 20)));
    }
    return false;
}

QMap<QByteArray, QString> TddWebService::sinMap() const
{
    QMap<QByteArray, QString> map;
    for (const QString &sin : sinList)
        map.insert(QCryptographicHash::hash(sin.toUtf8(), QCryptographicHash::Sha256).toHex(), sin);
    return map;
}

QString TddWebService::effectiveDatabasePath() const
{
    if (!databasePath.isEmpty())
        return databasePath;
    AppCore *app = appInstance();
    return app ? QString(app->dbPath) : QString();
}

QString TddWebService::effectiveNoaFolder() const
{
    if (!noaFolder.isEmpty())
        return noaFolder;
    AppCore *app = appInstance();
    return app ? QString(app->config.NoaPath) : QString();
}

bool TddWebService::openReply(FILE *log, const std::string &reply, TiXmlDocument &doc)
{
    tddLog(log, "enter parse data\n");
    tddLog(log, "db alive\n");
    setStatus(80);
    pause(readerWaitMs);
    if (!parseReply(reply, doc))
        return false;
    setStatus(81);
    return true;
}

int TddWebService::parseAndSaveTaxData(FILE *log, const std::string &reply)
{
    TiXmlDocument doc;
    if (!openReply(log, reply, doc))
        return NotXml;
    const TiXmlElement *delivery = MyTiXmlHandle(soapBody(doc))
                                       .FirstChildElement("GetTDDEFileResponse")
                                       .FirstChildElement("EFileTaxDataDelivery")
                                       .ToElement();
    if (!delivery)
        return NoDataElement;
    const QMap<QByteArray, QString> sins = sinMap();
    const TiXmlElement *item =
        MyTiXmlHandle(delivery).FirstChildElement("EFileTaxData").FirstChildElement(kAutoFillItem).ToElement();

    int n = 0;
    int stored = 0;
    // Each person asked for is read from the first item that names him; a repeat is skipped.
    QSet<QString> seen;
    for (; item; item = xmlNextSibling(item, kAutoFillItem)) {
        ++n;
        setStatus(85, n);
        TDDTaxDataOnePerson person(taxYear);
        const int parsed = person.parseTaxDataXml(item);
        tddLog(log, "parse %d (%d)\n", n, parsed);
        if (parsed < 0)
            continue;
        // The identifier is a digest of someone's SIN: it is never logged.
        const auto it = sins.constFind(person.identifier.trimmed().toLower());
        if (it == sins.constEnd()) {
            tddLog(log, "skipping %d (not asked for)\n", n);
            continue;
        }
        const QString masked = maskSin(it.value());
        if (seen.contains(it.value())) {
            tddLog(log, "skipping %d (%s again)\n", n, masked.toUtf8().constData());
            continue;
        }
        seen.insert(it.value());
        const QString refused = person.refusedAmount();
        if (!refused.isEmpty()) {
            tddLog(log, "refused %d (%s): %s\n", n, masked.toUtf8().constData(), refused.toUtf8().constData());
            refusals.insert(it.value(), trText("For tax payer (S.I.N. %1), the data was not stored: %2 is not an amount "
                                               "that can be used.").arg(masked, refused));
            continue;
        }
        setStatus(90, n);
        bool saved;
        {
            TddDbConnection connection(QStringLiteral("TDD_DB_Connection"), effectiveDatabasePath());
            saved = person.saveTaxDataPerson(connection.database(), log, it.value(), itemText(item));
        }
        tddLog(log, "save %d (%s)\n", n, maskSin(it.value()).toUtf8().constData());
        if (saved)
            ++stored;
    }
    return stored;
}

int TddWebService::parseAndSaveNoa(FILE *log, const std::string &reply)
{
    TiXmlDocument doc;
    if (!openReply(log, reply, doc))
        return NotXml;
    const TiXmlElement *notice =
        MyTiXmlHandle(soapBody(doc)).FirstChildElement("GetNOAResponse").FirstChildElement("NoticeOfAssessment").ToElement();
    if (!notice)
        return NoDataElement;
    const QMap<QByteArray, QString> sins = sinMap();
    const TiXmlElement *data = xmlFirstChild(notice, "NoticeOfAssessmentData");
    const TiXmlElement *first = xmlFirstChild(data, kNoaItem);
    if (!first)
        return 0;
    const NoaPageRequest request = noaPageRequest;
    const QString folder = effectiveNoaFolder();

    int n = 0;
    int stored = 0;
    // Each person asked for is read from the first item that names him: a repeat would cost a
    // copy of the whole reply each.
    QSet<QString> seen;
    for (const TiXmlElement *item = first; item; item = xmlNextSibling(item, kNoaItem)) {
        ++n;
        setStatus(85, n);
        NOATaxDataOnePerson person(folder, taxYear);
        if (person.parseNoticeXml(item) < 0) {
            tddLog(log, "item %d without identifier, skipped\n", n);
            continue;
        }
        // The identifier is a digest of someone's SIN: it is never logged.
        const auto it = sins.constFind(person.identifier.trimmed().toLower());
        if (it == sins.constEnd()) {
            tddLog(log, "skipping %d (not asked for)\n", n);
            continue;
        }
        const QString &sin = it.value();
        if (seen.contains(sin)) {
            tddLog(log, "skipping %d (%s again)\n", n, maskSin(sin).toUtf8().constData());
            continue;
        }
        seen.insert(sin);
        setStatus(90, n);
        if (!person.hasT1Notice)
            noaMessages.insert(sin, person.assessmentSummary.isEmpty()
                                        ? QStringLiteral("For tax payer (S.I.N. %1), no message presents.").arg(sin)
                                        : QStringLiteral("For tax payer (S.I.N. %1), %2.")
                                              .arg(sin, QString::fromUtf8(person.assessmentSummary)));

        // The item's document: the reply with every other item removed.
        TiXmlDocument copy(doc);
        TiXmlElement *copyData = const_cast<TiXmlElement *>(
            MyTiXmlHandle(soapBody(copy)).FirstChildElement("GetNOAResponse").FirstChildElement("NoticeOfAssessment")
                .FirstChildElement("NoticeOfAssessmentData").ToElement());
        int index = 0;
        for (TiXmlElement *e = copyData->FirstChildElement(); e;) {
            TiXmlElement *next = e->NextSiblingElement();
            if (xmlNameMatches(e, kNoaItem) && ++index != n)
                copyData->RemoveChild(e);
            e = next;
        }
        QByteArray itemDocument = printNode(copy);

        QString pageError;
        int result;
        {
            TddDbConnection connection(QStringLiteral("NOA_DB_Connection"), effectiveDatabasePath());
            result = person.processNoa(connection.database(), log, sin, itemDocument, request, &pageError);
        }
        if (!pageError.isEmpty())
            noaPageErrors.insert(sin, pageError);
        tddLog(log, "save %d (%s)\n", n, maskSin(sin).toUtf8().constData());
        if (result == 1)
            ++stored;
    }
    return stored;
}

// ---- Endpoint, credentials and requests ----

namespace {

const char kSoapContentType[] = "text/xml; charset=UTF-8";

struct LogFile
{
    explicit LogFile(const QString &path)
    {
        if (!path.isEmpty())
            file = std::fopen(QFile::encodeName(path).constData(), "a");
    }
    ~LogFile()
    {
        if (file)
            std::fclose(file);
    }
    LogFile(const LogFile &) = delete;
    LogFile &operator=(const LogFile &) = delete;
    FILE *file = nullptr;
};

} // namespace

TddEndpoint TddEndpoint::fromConfig()
{
    AppCore *app = appInstance();
    return app ? fromConfig(app->config) : TddEndpoint();
}

TddEndpoint TddEndpoint::fromConfig(const CT1AppConfig &c)
{
    TddEndpoint e;
    auto text = [](const char *v) { return QString::fromLatin1(v ? v : ""); };
    e.soapHost = c.tddSoapHost();
    e.serviceRoot = text(c.tddBasePath);
    e.deliveryPath = text(c.tddDeliveryService);
    e.noaPath = text(c.tddNoaService);
    e.signInHost = c.tddSignInHostName();
    e.signInStartPath = text(c.tddSignInStartPath);
    e.signInScript = c.tddSignInScriptUrl();
    e.softwareCode = c.EfileSoftwareCode.toUtf8();
    // The secret does not depend on the service type.
    const char *secret = c.tddSharedSecret('J');
    e.secret = QByteArray(secret ? secret : "");
    return e;
}

void TddWebService::setYearAndType(const char *yearText, short type)
{
    m_taxYearText = QString::fromLatin1(yearText);
    taxYear = m_taxYearText.toInt();
    m_serviceType = type;
    endpoint = TddEndpoint::fromConfig();
    if (!noaPageRequest) {
        AppCore *app = appInstance();
        if (app && !app->config.QuorvaneWebServer.IsEmpty())
            noaPageRequest = noaPageRequestFor("https://" + app->config.QuorvaneWebServer.toUtf8()
                                               + "/expnoaserv/ExpNOAServ");
    }
}

QString TddWebService::logPath(bool second) const
{
    AppCore *app = appInstance();
    if (!app)
        return QString();
    CString path;
    app->tddLogPath(path, second);
    return path.toQString();
}

QDateTime TddWebService::now() const
{
    return clock ? clock() : AppClock::now();
}

void TddWebService::getServiceCredentials(short type, QString &spID, CString &secret) const
{
    spID = QString::fromUtf8(endpoint.softwareCode) + (type == 1 ? QLatin1Char('J') : QLatin1Char('T'));
    secret = endpoint.secret;
}

QByteArray TddWebService::makePasswordDigest(const QByteArray &secret, const QByteArray &created,
                                             const QByteArray &nonce)
{
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    sha1.addData(nonce);
    sha1.addData(created);
    sha1.addData(secret);
    return sha1.result().toBase64();
}

void TddWebService::securityKeys(short type, TemplateKeys &keys) const
{
    QString spID;
    CString secret;
    getServiceCredentials(type, spID, secret);
    QByteArray nonce;
    if (nonceSource) {
        nonce = nonceSource();
    } else {
        quint32 words[4];
        QRandomGenerator::system()->fillRange(words);
        nonce = QByteArray(reinterpret_cast<const char *>(words), int(sizeof words));
    }
    const QByteArray created = now().toUTC().toString(Qt::ISODate).toLatin1();
    keys.set("username", spID);
    keys.set("timestamp", QString::fromLatin1(created));
    keys.set("nonce", QString::fromLatin1(nonce.toBase64()));
    keys.set("digest", QString::fromLatin1(makePasswordDigest(secret.toUtf8(), created, nonce)));
}

int TddWebService::buildStageRequest(const QString &taxYearText, short type, const QStringList &sins,
                                     QByteArray &body)
{
    const QByteArray tag = type == 1 ? "StageTDDEFile" : "StageNOA";
    TemplateKeys keys;
    securityKeys(type, keys);
    keys.set("taxyear", taxYearText);
    keys.set("tagstage", QString::fromLatin1(tag));
    const int r = processTemplatePartInString(
        body, type == 1 ? QStringLiteral(":/tdd/tdd/tdd001.xmt") : QStringLiteral(":/tdd/tdd/noa001.xmt"), keys);
    if (r != 0) {
        body.clear();
        return r;
    }
    for (const QString &sin : sins)
        body += "<Sin>" + xmlEscapeText(sin).toUtf8() + "</Sin>";
    body += "</" + tag + "></S:Body></S:Envelope>";
    return 0;
}

int TddWebService::buildGetDataRequest(const QString &taxYearText, short type, const QByteArray &token,
                                       QByteArray &body)
{
    TemplateKeys keys;
    securityKeys(type, keys);
    keys.set("taxyear", taxYearText);
    keys.set("tokenA", QString::fromUtf8(token));
    keys.set("tagdata", type == 1 ? "GetTDDEFile" : "GetNOA");
    const int r = processTemplatePartInString(
        body, type == 1 ? QStringLiteral(":/tdd/tdd/tdd004.xmt") : QStringLiteral(":/tdd/tdd/noa004.xmt"), keys);
    if (r != 0)
        body.clear();
    return r;
}

QByteArray TddWebService::serviceAddress() const
{
    return ("https://" + endpoint.soapHost + endpoint.serviceRoot + m_taxYearText
            + (m_serviceType == 1 ? endpoint.deliveryPath : endpoint.noaPath))
        .toUtf8();
}

int TddWebService::postSoapRequest(const QByteArray &body, std::string &reply, QString *reason)
{
    LogFile log(logPath(false));
    if (log.file) {
        std::fprintf(log.file, "\n\n%s\n\n\n", now().toString(Qt::TextDate).toUtf8().constData());
        std::fflush(log.file);
    }
    int result = 0;
    try {
        QWebClient client(serviceAddress(), false);
        QByteArray answer;
        m_lastHttpStatus = 0;
        if (client.postSoapXML(body, kSoapContentType, answer)) {
            m_lastHttpStatus = client.httpStatus();
            reply.assign(answer.constData(), size_t(answer.size()));
        } else {
            if (reason)
                *reason = client.errorString();
            if (log.file)
                std::fprintf(log.file, "TDD web service step failed.\n%s\n", client.errorString().toUtf8().constData());
            result = PostFailed;
        }
    } catch (...) {
        if (log.file)
            std::fputs("Please try again, make sure Quorvane is permitted by firewall to use Internet.\n", log.file);
        if (reason)
            *reason = trText("the request could not be sent");
        result = PostException;
    }
    return result;
}

int TddWebService::parseSoapReply(const std::string &reply, const char *responseName, const char *childName,
                                  TddSoapReply &out)
{
    TiXmlDocument doc;
    if (!parseReply(reply, doc) || !doc.RootElement()) {
        out.errorText = QStringLiteral("response parse error");
        return ReplyNotXml;
    }
    const TiXmlElement *body = soapBody(doc);
    if (const TiXmlElement *response = xmlFirstChild(body, responseName)) {
        out.returnCode = getElementSubEleStringText(response, "ReturnCode").toUtf8();
        out.value = getElementSubEleStringText(response, childName).toUtf8();
        return ReplyRead;
    }
    if (const TiXmlElement *fault = xmlFirstChild(body, "Fault")) {
        out.errorText = QString::fromUtf8(xmlText(xmlFirstChild(fault, "faultstring")));
        out.fault = true;
        return ReplyNoResponse;
    }
    out.errorText = QStringLiteral("Error: no response and Fault");
    return ReplyNoResponse;
}

QString TddWebService::unreadableReply() const
{
    return trText("The agency's reply could not be read (HTTP status %1).").arg(m_lastHttpStatus);
}

int TddWebService::requestStageToken()
{
    if (!hasProgress())
        return NoProgress;
    setStatus(5);
    QByteArray body;
    if (buildStageRequest(m_taxYearText, m_serviceType, sinList, body) != 0) {
        fail(0, trText("The request to the agency could not be prepared."));
        return NotBuilt;
    }
    std::string reply;
    QString reason;
    const int posted = postSoapRequest(body, reply, &reason);
    if (posted != 0) {
        fail(0, trText("The agency's tax-data service could not be reached: %1").arg(reason));
        return posted;
    }
    setStatus(10);
    TddSoapReply out;
    const int read = parseSoapReply(reply, m_serviceType == 1 ? "StageTDDEFileResponse" : "StageNOAResponse",
                                    "TokenIdentifier", out);
    if (read != ReplyRead) {
        fail(0, out.fault ? trText("The agency refused the request: %1").arg(out.errorText) : unreadableReply());
        return StageRefused;
    }
    if (out.returnCode != "0") {
        fail(0, trText("The agency refused the request (code \"%1\").").arg(QString::fromUtf8(out.returnCode)));
        return StageRefused;
    }
    if (out.value.trimmed().isEmpty()) {
        fail(0, trText("The agency's reply carries no token to sign in with."));
        return StageRefused;
    }
    m_stageToken = out.value;
    setStatus(15);
    return StageOk;
}

// ---- Sign-in address ----

void TddWebService::hmacSha256(const void *message, int messageLength, const void *key, unsigned keyLength,
                               unsigned char *mac)
{
    const QByteArray result = QMessageAuthenticationCode::hash(
        QByteArray::fromRawData(static_cast<const char *>(message), messageLength),
        QByteArray::fromRawData(static_cast<const char *>(key), int(keyLength)), QCryptographicHash::Sha256);
    std::memcpy(mac, result.constData(), size_t(result.size()));
}

QByteArray TddWebService::makeSignInKey(short type, const QByteArray &timestamp, const QByteArray &encodedReturnPath,
                                        const QByteArray &lang, const QByteArray &encodedTokenAndYear) const
{
    QString spID;
    CString secret;
    getServiceCredentials(type, spID, secret);
    const QByteArray message = spID.toUtf8() + urlEncode(endpoint.signInHost + endpoint.signInStartPath) + timestamp
                               + encodedReturnPath + lang + encodedTokenAndYear;
    const QByteArray key = secret.toUtf8();
    unsigned char mac[32];
    hmacSha256(message.constData(), message.size(), key.constData(), unsigned(key.size()), mac);
    return urlEncode(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(mac), 32).toBase64()));
}

QString TddWebService::buildSignInUrl(qint64 secondsSinceEpoch)
{
    QString spID;
    CString secret;
    getServiceCredentials(m_serviceType, spID, secret);
    const QByteArray t = QByteArray::number(quint64(secondsSinceEpoch < 0 ? 0 : secondsSinceEpoch));
    const QByteArray r = urlEncode(m_serviceType == 1 ? QStringLiteral("/gol-ged/awsc/tdd/ws")
                                                      : QStringLiteral("/gol-ged/awsc/tdd/ws/noa"));
    const QByteArray tokenAndYear = urlEncode(QString::fromUtf8(m_stageToken) + m_taxYearText);
    const QByteArray k = makeSignInKey(m_serviceType, t, r, "en", tokenAndYear);
    const QString url = QStringLiteral("https://") + endpoint.signInHost + endpoint.signInStartPath
                        + QStringLiteral("?spID=") + spID + QStringLiteral("&timestamp=") + QString::fromLatin1(t)
                        + QStringLiteral("&auth=") + QString::fromLatin1(r) + QStringLiteral("&key=")
                        + QString::fromLatin1(k) + QStringLiteral("&t=")
                        + QString::fromLatin1(urlEncode(QString::fromUtf8(m_stageToken)))
                        + QStringLiteral("&lang=en&swtaxyear=") + m_taxYearText;
    QMutexLocker lock(&m_urlLock);
    m_signInUrl = url;
    return url;
}

QString TddWebService::signInUrl() const
{
    QMutexLocker lock(&m_urlLock);
    return m_signInUrl;
}

QString TddWebService::prepareSignIn()
{
    const QString url = buildSignInUrl(now().toSecsSinceEpoch());
    setStatus(20);
    return url;
}

// ---- Get step ----

int TddWebService::finishRead(int n)
{
    if (n < 0) {
        fail(n, n == NotXml ? trText("The agency's data could not be read (code %1).").arg(n)
                            : trText("The agency's reply holds no data (code %1).").arg(n));
        return n;
    }
    TddResults results;
    results.savedCount = n;
    results.noaMessages = noaMessages;
    results.noaPageErrors = noaPageErrors;
    results.refusals = refusals;
    {
        QMutexLocker lock(&m_progressLock);
        if (m_progress && !isCancelled())
            m_progress->setResults(results);
    }
    setStatus(99, n + 1000);
    return n;
}

int TddWebService::readAndStore(FILE *log, const std::string &reply)
{
    noaMessages.clear();
    noaPageErrors.clear();
    refusals.clear();
    int n;
    try {
        n = m_serviceType == 1 ? parseAndSaveTaxData(log, reply) : parseAndSaveNoa(log, reply);
    } catch (...) {
        fail(0, trText("The agency's data could not be stored."));
        return -99;
    }
    return finishRead(n);
}

int TddWebService::fetchData(const QByteArray &callbackToken)
{
    LogFile log(logPath(true));
    QByteArray token = callbackToken;
    const char *response = m_serviceType == 1 ? "GetTDDEFileResponse" : "GetNOAResponse";
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const int base = 40 + 10 * attempt;
        if (isCancelled())
            return -1;
        QByteArray body;
        if (buildGetDataRequest(m_taxYearText, m_serviceType, token, body) != 0) {
            fail(0, trText("The request to the agency could not be prepared."));
            return NotBuilt;
        }
        setStatus(base);
        std::string reply;
        QString reason;
        const int posted = postSoapRequest(body, reply, &reason);
        if (posted != 0) {
            fail(0, trText("The agency's tax-data service could not be reached: %1").arg(reason));
            return posted;
        }
        setStatus(base + 5);
        TddSoapReply out;
        const int read = parseSoapReply(reply, response, "TokenIdentifier", out);
        if (read != ReplyRead) {
            fail(0, out.fault ? trText("The agency refused the request: %1").arg(out.errorText) : unreadableReply());
            return StageRefused;
        }
        const int code = int(myStringToDouble(out.returnCode));
        if (code == 20)
            return readAndStore(log.file, reply);
        if (code != 0) {
            fail(code, code == 10 ? trText("The agency has no data for this request (code 10).")
                                  : trText("The agency answered with code %1.").arg(code));
            return code;
        }
        // Not ready yet: ask again with the new token.
        token = out.value;
        if (token.size() <= 6)
            tddLog(log.file, "token is short\n");
        if (token.trimmed().isEmpty()) {
            fail(0, trText("The agency's reply carries no token to ask again with."));
            return StageRefused;
        }
        if (!pause(retryWaitMs))
            return -1;
        setStatus(base + 6);
    }
    fail(0, trText("The agency's data was not ready after three requests; please try again later."));
    return 0;
}

int TddWebService::readStoredReply(const QString &path)
{
    std::string text;
    if (loadFileToString(path, text) != 0) {
        fail(0, trText("The stored reply %1 cannot be read.").arg(path));
        return -1;
    }
    LogFile log(logPath(false));
    return readAndStore(log.file, text);
}
