/*
 * Plays the agency's side of a staged exchange: a client stages SINs, signs in with the token it
 * gets, then fetches replies with the token the sign-in hands back. Each request runs through
 * checkRequest, which either names a refusal, sent as a SOAP fault, or lets onRequest take the
 * next script entry, which answer turns into a reply. The token sets tie the steps together:
 * answer adds stage tokens, checkSignIn trades one for a data token, and checkRequest accepts only
 * data tokens for a get. The SINs follow the tokens through m_stagedSins, so a fetch needs the
 * stage and the sign-in before it.
 */
#include "faketaxdata.h"

#include <tinyxml.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstring>

const QByteArray FakeTaxData::kDeliveryPath = "/ebci/awsc/tdd/ws/2020/TaxDataDeliveryService";
const QByteArray FakeTaxData::kNoaPath = "/ebci/awsc/tdd/ws/2020/NoticeOfAssessmentService";
const QByteArray FakeTaxData::kCertDeliveryPath = "/ebci/awsc/tdd/ws/2020/CertTestDeliveryService";
const QByteArray FakeTaxData::kCertNoaPath = "/ebci/awsc/tdd/ws/2020/CertTestNOAService";
// The two sign-in paths get no handler in the constructor; checkSignIn only compares an address
// with them.
const QByteArray FakeTaxData::kSignInPath = "/gol-ged/awsc/tdd/auth/start";
const QByteArray FakeTaxData::kCertSignInPath = "/ebci/awsc/tdd/certtest/auth/start";

namespace {

// Clock difference allowed either way, for Created in a request and for the timestamp of a sign-in
// address: 300 seconds off still passes, 301 does not.
const int kFreshSeconds = 300;

// The element's local name (after its prefix).
const char *localName(const TiXmlElement *e)
{
    // The result points into the element's own name, so it lasts no longer than the document.
    // "soapenv:Envelope" gives "Envelope"; a name without a colon comes back whole.
    const char *name = e->Value();
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

// Matches direct children by local name and returns the first, so a client may choose its own
// namespace prefixes.
const TiXmlElement *child(const TiXmlNode *node, const char *name)
{
    // Null in gives null out, which lets lookups nest: without a Header, the search for Security
    // inside it is null too, and one test at the end is enough.
    if (!node)
        return nullptr;
    for (const TiXmlElement *e = node->FirstChildElement(); e; e = e->NextSiblingElement())
        if (std::strcmp(localName(e), name) == 0)
            return e;
    return nullptr;
}

QByteArray text(const TiXmlElement *e)
{
    // A missing element and an empty one both give an empty array, so callers can compare the
    // result without testing the pointer.
    return e && e->GetText() ? QByteArray(e->GetText()) : QByteArray();
}

// The agency's URL encoding: every byte but the unreserved ones as %XX.
QByteArray encode(const QByteArray &bytes)
{
    return QUrl::toPercentEncoding(QString::fromUtf8(bytes));
}

QByteArray envelope(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
           + body + "</soapenv:Body></soapenv:Envelope>";
}

FakeAnswer fault(const QString &why)
{
    // The ampersand must be replaced first; the other way round, the "&" of a fresh "&lt;" would
    // be escaped again. "a<b&c" becomes "a&lt;b&amp;c".
    QByteArray escaped = why.toUtf8().replace('&', "&amp;").replace('<', "&lt;");
    return FakeAnswer::withStatus(
        500, envelope("<soapenv:Fault><faultcode>soapenv:Client</faultcode><faultstring>" + escaped
                      + "</faultstring></soapenv:Fault>"));
}

// Builds the short replies that carry a code and perhaps a token but no tax data. The element name
// follows from the step and the service, for example stage with noa gives StageNOAResponse.
QByteArray response(bool stage, bool noa, const QByteArray &code, const QByteArray &token)
{
    const QByteArray name = stage ? (noa ? "StageNOAResponse" : "StageTDDEFileResponse")
                                  : (noa ? "GetNOAResponse" : "GetTDDEFileResponse");
    // A null code, not merely an empty one, selects the self-closed ReturnCode; the "nocode"
    // scenario relies on this by passing QByteArray().
    QByteArray inner = code.isNull() ? QByteArray("<ns2:ReturnCode/>") : "<ns2:ReturnCode>" + code + "</ns2:ReturnCode>";
    if (!token.isEmpty())
        inner += "<ns2:TokenIdentifier>" + token + "</ns2:TokenIdentifier>";
    return envelope("<ns2:" + name + " xmlns:ns2=\"http://www.cra-arc.gc.ca/xmlns/ccms/1-0-0\">" + inner + "</ns2:"
                    + name + ">");
}

// Replies identify a taxpayer by this digest, 64 lower-case hex digits, and not by the SIN itself.
// Both reply builders must use it so that a client can match items to its SINs.
QByteArray sinDigest(const QString &sin)
{
    return QCryptographicHash::hash(sin.toUtf8(), QCryptographicHash::Sha256).toHex();
}

// The first item of a sample reply, its head (up to the items) and its tail.
bool splitSample(const QByteArray &sample, const QByteArray &itemName, QByteArray &head, QByteArray &item,
                 QByteArray &tail)
{
    const QByteArray open = "<ns2:" + itemName + ">";
    const QByteArray close = "</ns2:" + itemName + ">";
    const int first = sample.indexOf(open);
    const int firstEnd = sample.indexOf(close, first);
    // The tail starts after the last item while the item kept is the first, so a sample with items
    // A, B and C yields A alone and B and C are dropped.
    const int last = sample.lastIndexOf(close);
    if (first < 0 || firstEnd < 0)
        return false;
    head = sample.left(first);
    item = sample.mid(first, firstEnd + close.size() - first);
    tail = sample.mid(last + close.size());
    return true;
}

// Templates for bigReply, which puts the slip's running number in place of %n. Its modulo is the
// number of entries here, so adding or removing one means changing it too.
const char *const kSlips[] = {
    "<ns2:T4Slip><ns2:SlipTaxYear>2020</ns2:SlipTaxYear><ns2:EmployerName>Société %n &amp; Fils</ns2:EmployerName>"
    "<ns2:P boxNumber=\"10\">ON</ns2:P><ns2:A boxNumber=\"14\">52340.12</ns2:A><ns2:A boxNumber=\"16\">2898.00</ns2:A>"
    "<ns2:A boxNumber=\"18\">856.36</ns2:A><ns2:A boxNumber=\"22\">8012.55</ns2:A><ns2:A boxNumber=\"24\">54200.00</ns2:A>"
    "<ns2:CPPQPPExemptCode boxNumber=\"28\">0</ns2:CPPQPPExemptCode></ns2:T4Slip>",
    "<ns2:T4ASlip><ns2:SlipTaxYear>2020</ns2:SlipTaxYear><ns2:PayerName>Payer %n</ns2:PayerName>"
    "<ns2:A boxNumber=\"16\">12000.00</ns2:A><ns2:A boxNumber=\"22\">1800.00</ns2:A><ns2:A boxNumber=\"197\">2000.00</ns2:A></ns2:T4ASlip>",
    "<ns2:T5Slip><ns2:SlipTaxYear>2020</ns2:SlipTaxYear><ns2:PayerName>Bank %n</ns2:PayerName>"
    "<ns2:A boxNumber=\"13\">212.45</ns2:A><ns2:A boxNumber=\"24\">1000.00</ns2:A><ns2:A boxNumber=\"25\">1380.00</ns2:A></ns2:T5Slip>",
    "<ns2:T3Slip><ns2:TrustName>Fund %n</ns2:TrustName><ns2:A boxNumber=\"21\">640.00</ns2:A><ns2:A boxNumber=\"26\">118.20</ns2:A></ns2:T3Slip>",
    "<ns2:T5008Slip><ns2:IssuerName>Broker</ns2:IssuerName><ns2:A boxNumber=\"16\">100</ns2:A><ns2:A boxNumber=\"17\">SHARES %n</ns2:A>"
    "<ns2:A boxNumber=\"20\">9500.00</ns2:A><ns2:A boxNumber=\"21\">11250.00</ns2:A></ns2:T5008Slip>",
};

// dataReply adds an item for this SIN after the requested ones, so a client's handling of a
// taxpayer it did not ask for is exercised.
const char *const kStrangerSin = "999999998";

} // namespace

FakeTaxData::FakeTaxData(FakeHttpsServer *server, const QByteArray &softwareCode, const QByteArray &secret,
                         QObject *parent)
    : QObject(parent), m_server(server), m_softwareCode(softwareCode), m_secret(secret)
#ifdef QV_FAKE_TDD_DATA
      , m_sampleFolder(QStringLiteral(QV_FAKE_TDD_DATA))
#endif
{
    // The handlers capture this object, so it must live as long as the server can still call them.
    // Production and certification paths behave alike; only the noa flag separates the two
    // services.
    for (const QByteArray &path : {kDeliveryPath, kCertDeliveryPath})
        server->setHandler(path, [this](const FakeRequest &r) { return onRequest(r, false); });
    for (const QByteArray &path : {kNoaPath, kCertNoaPath})
        server->setHandler(path, [this](const FakeRequest &r) { return onRequest(r, true); });
}

QStringList FakeTaxData::stageScenarios()
{
    return {QStringLiteral("token"), QStringLiteral("00"), QStringLiteral("nocode"), QStringLiteral("notoken"),
            QStringLiteral("fault"), QStringLiteral("notxml"), QStringLiteral("empty"), QStringLiteral("http500"),
            QStringLiteral("slow"), QStringLiteral("close"), QStringLiteral("oversize")};
}

QStringList FakeTaxData::getScenarios()
{
    return {QStringLiteral("data"), QStringLiteral("notready"), QStringLiteral("10"), QStringLiteral("30"),
            QStringLiteral("big"), QStringLiteral("fault"), QStringLiteral("notxml"), QStringLiteral("empty"),
            QStringLiteral("http500"), QStringLiteral("slow"), QStringLiteral("close"), QStringLiteral("oversize")};
}

namespace {

// A script of known answers replaces target; false (target kept) otherwise.
bool setScript(QStringList &target, const QStringList &names, const QStringList &known)
{
    // All names are checked before target is touched, so one unknown name leaves the old script
    // whole.
    for (const QString &n : names)
        if (!known.contains(n))
            return false;
    // An empty script is refused because onRequest calls first() on the list without testing it.
    if (names.isEmpty())
        return false;
    target = names;
    return true;
}

} // namespace

bool FakeTaxData::setStageScript(const QStringList &names)
{
    return setScript(m_stageScript, names, stageScenarios());
}

bool FakeTaxData::setGetScript(const QStringList &names)
{
    return setScript(m_getScript, names, getScenarios());
}

// The counter makes each input different within one object and the random number makes runs
// differ. The token is 24 hex digits and is not registered here: a caller that wants it accepted
// later must insert it into a token set itself.
QByteArray FakeTaxData::newToken()
{
    ++m_counter;
    return QCryptographicHash::hash(QByteArray::number(m_counter) + m_secret + QByteArray::number(QRandomGenerator::global()->generate()),
                                    QCryptographicHash::Sha1)
        .toHex()
        .left(24);
}

// Returns an empty string for a good request and otherwise the reason for refusal. The checks go
// from transport to signature to body, and the first failure wins, so a request with several
// faults reports only the earliest.
QString FakeTaxData::checkRequest(const FakeRequest &request, bool noa, bool *stage, QStringList *sins,
                                  QByteArray *token)
{
    if (request.method != "POST")
        return QStringLiteral("not a POST");
    // A prefix test, so a charset parameter after the type is accepted.
    if (!request.header("content-type").startsWith("text/xml"))
        return QStringLiteral("content type is not text/xml");
    TiXmlDocument doc;
    doc.Parse(request.body.constData(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement *root = doc.RootElement();
    if (doc.Error() || !root || std::strcmp(localName(root), "Envelope") != 0)
        return QStringLiteral("the request is not a SOAP envelope");
    // Elements are found by local name, but the attribute is looked up with its prefix: it has to
    // be written exactly "S:mustUnderstand".
    const TiXmlElement *security = child(child(root, "Header"), "Security");
    if (!security || !security->Attribute("S:mustUnderstand"))
        return QStringLiteral("no wsse:Security header");
    const TiXmlElement *ut = child(security, "UsernameToken");
    const QByteArray user = text(child(ut, "Username"));
    const QByteArray password = text(child(ut, "Password"));
    const QByteArray nonce64 = text(child(ut, "Nonce"));
    const QByteArray created = text(child(ut, "Created"));
    // The path decides the suffix, so an Auto-Fill spID sent to the Express NOA path is refused
    // here, before its digest is looked at.
    if (user != m_softwareCode + (noa ? "T" : "J"))
        return QStringLiteral("unknown spID \"%1\"").arg(QString::fromUtf8(user));
    const QByteArray nonce = QByteArray::fromBase64(nonce64);
    if (nonce.size() != 16)
        return QStringLiteral("the nonce is not 16 bytes");
    // The order nonce, Created, secret is part of the digest. The nonce goes in as its 16 decoded
    // bytes, while Created goes in as the very text received, so reformatting the time would break
    // the match.
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    sha1.addData(nonce);
    sha1.addData(created);
    sha1.addData(m_secret);
    if (password != sha1.result().toBase64())
        return QStringLiteral("password digest does not match");
    // The trailing Z is demanded separately because an ISO time without a zone would parse as
    // local time and shift the comparison.
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(created), Qt::ISODate);
    if (!created.endsWith('Z') || !when.isValid()
        || qAbs(when.secsTo(QDateTime::currentDateTimeUtc())) > kFreshSeconds)
        return QStringLiteral("Created is not a fresh UTC time");
    // Checked after the digest and the time, so only nonces of correctly signed, fresh requests
    // are remembered. A request refused further down for its body has still used up its nonce.
    if (m_nonces.contains(nonce))
        return QStringLiteral("nonce used before");
    m_nonces.insert(nonce);

    const TiXmlElement *op = child(root, "Body") ? child(root, "Body")->FirstChildElement() : nullptr;
    if (!op)
        return QStringLiteral("empty body");
    const QByteArray name = localName(op);
    const QByteArray stageName = noa ? "StageNOA" : "StageTDDEFile";
    const QByteArray getName = noa ? "GetNOA" : "GetTDDEFile";
    if (text(child(op, "TaxYear")) != "2020")
        return QStringLiteral("tax year is not 2020");
    // Finding no Sin element is not refused; the list then stays empty and is staged as such.
    if (name == stageName) {
        *stage = true;
        for (const TiXmlElement *e = op->FirstChildElement(); e; e = e->NextSiblingElement())
            if (std::strcmp(localName(e), "Sin") == 0)
                *sins << QString::fromUtf8(text(e));
        return QString();
    }
    if (name == getName) {
        *stage = false;
        *token = text(child(op, "TokenIdentifier"));
        // A stage token is not accepted here. The token must come from checkSignIn or from an
        // earlier "notready" answer, and it brings back the SINs staged at the start.
        if (!m_dataTokens.contains(*token))
            return QStringLiteral("unknown token");
        *sins = m_stagedSins.value(*token);
        return QString();
    }
    return QStringLiteral("unexpected request %1").arg(QString::fromUtf8(name));
}

FakeAnswer FakeTaxData::onRequest(const FakeRequest &request, bool noa)
{
    Exchange ex;
    ex.noa = noa;
    bool stage = false;
    // m_lastProblem is overwritten by each request, so after a good one it is empty. onRequest and
    // checkSignIn share it.
    m_lastProblem = checkRequest(request, noa, &stage, &ex.sins, &ex.token);
    ex.step = stage ? "stage" : "get";
    ex.problem = m_lastProblem;
    if (!m_lastProblem.isEmpty()) {
        m_exchanges.append(ex);
        return fault(m_lastProblem);
    }
    // A reference, because taking an entry must shorten the member itself. With "notready", "data"
    // the first get answers "notready" and leaves "data", which then answers each later get.
    QStringList &script = stage ? m_stageScript : m_getScript;
    ex.scenario = script.size() > 1 ? script.takeFirst() : script.first();
    // A refused request returns above without using a script entry, so the script counts good
    // requests only.
    m_exchanges.append(ex);
    return answer(ex.scenario, stage, noa, ex.sins);
}

FakeAnswer FakeTaxData::answer(const QString &scenario, bool stage, bool noa, const QStringList &sins)
{
    // "token" is a stage name and "notready" a get name, so the set chosen below fits the step.
    // The SINs are stored under the new token, which lets a client repeat "notready" many times
    // and still get its own taxpayers.
    if (scenario == QLatin1String("token") || scenario == QLatin1String("notready")) {
        const QByteArray token = newToken();
        (stage ? m_stageTokens : m_dataTokens).insert(token);
        m_stagedSins.insert(token, sins);
        return FakeAnswer::ok(response(stage, noa, "0", token));
    }
    // The tokens sent by "00", "nocode" and "slow" are not registered, so a sign-in that uses one
    // is refused as not staged.
    if (scenario == QLatin1String("00"))
        return FakeAnswer::ok(response(stage, noa, "00", newToken()));
    if (scenario == QLatin1String("nocode"))
        return FakeAnswer::ok(response(stage, noa, QByteArray(), newToken()));
    if (scenario == QLatin1String("notoken"))
        return FakeAnswer::ok(response(stage, noa, "0", QByteArray()));
    if (scenario == QLatin1String("10") || scenario == QLatin1String("30"))
        return FakeAnswer::ok(response(stage, noa, scenario.toLatin1(), QByteArray()));
    // Only the get list holds "data" and "big", so these builders need no stage flag.
    if (scenario == QLatin1String("data"))
        return FakeAnswer::ok(dataReply(noa, sins));
    if (scenario == QLatin1String("big"))
        return FakeAnswer::ok(bigReply(sins, 256));
    if (scenario == QLatin1String("fault"))
        return fault(QStringLiteral("The service is not available"));
    if (scenario == QLatin1String("notxml"))
        return FakeAnswer::ok("this is not XML <", "text/plain");
    if (scenario == QLatin1String("empty"))
        return FakeAnswer::ok(QByteArray());
    if (scenario == QLatin1String("http500"))
        return FakeAnswer::withStatus(500, "<html><body>Internal error</body></html>", "text/html");
    if (scenario == QLatin1String("slow")) {
        FakeAnswer a = FakeAnswer::ok(response(stage, noa, "0", newToken()));
        a.delayMs = m_slowMs;
        return a;
    }
    if (scenario == QLatin1String("close")) {
        // Half the answer, then the connection drops.
        FakeAnswer a = FakeAnswer::ok(response(stage, noa, "0", "abcdefghijkl"));
        a.kind = FakeAnswer::CloseMidAnswer;
        return a;
    }
    // "oversize"
    FakeAnswer a = FakeAnswer::ok(response(stage, noa, "20", QByteArray()));
    // 33 MiB, or 34603008 bytes, is announced for a reply of a few hundred bytes, so a client can
    // be tested on the announced length alone.
    a.announcedLength = 33LL * 1024 * 1024;
    return a;
}

QByteArray FakeTaxData::dataReply(bool noa, const QStringList &sins) const
{
    QFile f(m_sampleFolder + (noa ? QStringLiteral("/noa_reply.xml") : QStringLiteral("/autofill_reply.xml")));
    QByteArray head, item, tail;
    // An unreadable file or a sample without a complete item gives code 20 with no items, not a
    // fault, so a wrong sample folder shows up as a reply without taxpayers.
    if (!f.open(QIODevice::ReadOnly)
        || !splitSample(f.readAll(), noa ? "NoticeOfAssessmentItem" : "EFileIndividualIncomeTaxDataItem", head, item,
                        tail))
        return response(false, noa, "20", QByteArray());
    // The match stops at the "<" of the closing tag and the replacement puts that character back,
    // so only the identifier's text changes.
    static const QRegularExpression id(QStringLiteral("<ns2:IndividualTaxpayerIdentifier>[^<]*<"));
    QByteArray items;
    // Each item is a copy of the same sample with another digest: two staged SINs give three
    // items, the stranger last.
    for (const QString &sin : sins + QStringList{QString::fromLatin1(kStrangerSin)})
        items += QString::fromUtf8(item)
                     .replace(id, QStringLiteral("<ns2:IndividualTaxpayerIdentifier>%1<")
                                      .arg(QString::fromLatin1(sinDigest(sin))))
                     .toUtf8();
    return head + items + tail;
}

// Needs no sample file and adds no stranger: two SINs with 256 slips each give two items and 512
// slips.
QByteArray FakeTaxData::bigReply(const QStringList &sins, int slips)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope "
                     "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                     "<ns2:GetTDDEFileResponse xmlns:ns2=\"http://www.cra-arc.gc.ca/xmlns/ccms/1-0-0\">"
                     "<ns2:ReturnCode>20</ns2:ReturnCode><ns2:EFileTaxDataDelivery><ns2:EFileTaxData>";
    for (const QString &sin : sins) {
        xml += "<ns2:EFileIndividualIncomeTaxDataItem><ns2:IndividualTaxpayerIdentifier>" + sinDigest(sin)
               + "</ns2:IndividualTaxpayerIdentifier><ns2:Summary><ns2:InstalmentAmount>100.00</ns2:InstalmentAmount>"
                 "<ns2:RegisteredRetirementSavingsPlan updatedDate=\"2020-05-14\"><ns2:DeductionLimitAmount>14250.00"
                 "</ns2:DeductionLimitAmount></ns2:RegisteredRetirementSavingsPlan></ns2:Summary><ns2:Slips>";
        // The slip kinds rotate: slip 7 takes entry 2, the T5, and its payer becomes "Bank 7".
        for (int s = 0; s < slips; ++s)
            xml += QByteArray(kSlips[s % 5]).replace("%n", QByteArray::number(s));
        xml += "</ns2:Slips></ns2:EFileIndividualIncomeTaxDataItem>";
    }
    xml += "</ns2:EFileTaxData></ns2:EFileTaxDataDelivery></ns2:GetTDDEFileResponse></soapenv:Body></soapenv:Envelope>";
    return xml;
}

bool FakeTaxData::checkSignIn(const QUrl &address, const QString &expectedHost, QByteArray *callbackToken, bool *noa,
                              QString *problem)
{
    // Stores the reason for the caller and for lastProblem, and returns false so that each check
    // can refuse in one statement.
    auto refuse = [&](const QString &why) {
        if (problem)
            *problem = why;
        m_lastProblem = why;
        return false;
    };
    // The port appears only when the address spells one out. This same text enters the signed
    // message below, so both sides must agree on whether the port is written.
    const QString hostPort = address.host() + (address.port() > 0 ? QStringLiteral(":%1").arg(address.port()) : QString());
    if (address.scheme() != QLatin1String("https"))
        return refuse(QStringLiteral("not https"));
    if (!expectedHost.isEmpty() && hostPort != expectedHost)
        return refuse(QStringLiteral("wrong host %1").arg(hostPort));
    const QByteArray path = address.path().toUtf8();
    if (path != kSignInPath && path != kCertSignInPath)
        return refuse(QStringLiteral("wrong path %1").arg(QString::fromUtf8(path)));

    // The items as they stand in the address, in order.
    const QByteArray query = address.query(QUrl::FullyEncoded).toUtf8();
    QList<QPair<QByteArray, QByteArray>> items;
    for (const QByteArray &part : query.split('&')) {
        // Splits at the first "=" only, so later ones stay in the value. Without any, eq is -1,
        // left(-1) gives the whole part as the name, and the value is empty.
        const int eq = part.indexOf('=');
        items.append(qMakePair(part.left(eq), eq < 0 ? QByteArray() : part.mid(eq + 1)));
    }
    const QList<QByteArray> order{"spID", "timestamp", "auth", "key", "t", "lang", "swtaxyear"};
    // The count is tested first, which makes the indexes 0 to 6 below valid.
    if (items.size() != order.size())
        return refuse(QStringLiteral("expected %1 items").arg(order.size()));
    for (int i = 0; i < order.size(); ++i)
        if (items[i].first != order[i])
            return refuse(QStringLiteral("item %1 is not %2").arg(i + 1).arg(QString::fromLatin1(order[i])));
    const QByteArray spID = items[0].second, timestamp = items[1].second, auth = items[2].second,
                     key = items[3].second, t = items[4].second, lang = items[5].second, year = items[6].second;
    const bool isNoa = spID.endsWith('T');
    if (spID != m_softwareCode + (isNoa ? "T" : "J"))
        return refuse(QStringLiteral("unknown spID"));
    const QByteArray returnPath = isNoa ? "/gol-ged/awsc/tdd/ws/noa" : "/gol-ged/awsc/tdd/ws";
    // Compared in encoded form, since the items were kept as they stand in the address: the
    // Auto-Fill path must read "%2Fgol-ged%2Fawsc%2Ftdd%2Fws".
    if (auth != encode(returnPath))
        return refuse(QStringLiteral("return path does not match the spID"));
    bool ok = false;
    const qint64 seconds = timestamp.toLongLong(&ok);
    if (!ok || qAbs(seconds - QDateTime::currentSecsSinceEpoch()) > kFreshSeconds)
        return refuse(QStringLiteral("stale timestamp"));
    if (lang != "en" || year != "2020")
        return refuse(QStringLiteral("wrong language or year"));
    const QByteArray token = QByteArray::fromPercentEncoding(t);
    if (!m_stageTokens.contains(token))
        return refuse(QStringLiteral("t is not a staged token"));
    // The signed text joins the values with no separator and not in address order. Host with path,
    // and token with year, are each encoded as one piece; auth is already encoded and must not be
    // encoded twice. The key is the Base64 of the HMAC-SHA256, encoded again because Base64 may
    // hold "+", "/" and "=".
    const QByteArray message = spID + encode(hostPort.toUtf8() + path) + timestamp + auth + lang + encode(token + year);
    const QByteArray expected =
        encode(QMessageAuthenticationCode::hash(message, m_secret, QCryptographicHash::Sha256).toBase64());
    if (key != expected)
        return refuse(QStringLiteral("key does not match"));

    // The callback token is a new one that inherits the SINs of the stage token. The stage token
    // stays registered, so the same address passes again while its timestamp is fresh and then
    // gives another callback token.
    const QByteArray callback = newToken();
    m_dataTokens.insert(callback);
    m_stagedSins.insert(callback, m_stagedSins.value(token));
    if (callbackToken)
        *callbackToken = callback;
    if (noa)
        *noa = isNoa;
    m_lastProblem.clear();
    return true;
}
