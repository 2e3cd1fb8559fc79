#include "faketarvenn.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

const QByteArray FakeTarvenn::kFilingPath = "/api/filing";
const QByteArray FakeTarvenn::kLoginPath = "/api/user/login";
const QByteArray FakeTarvenn::kVerifyPath = "/api/user/verify";
const QByteArray FakeTarvenn::kRequestsPath = "/api/signature-requests";

namespace {

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

FakeAnswer jsonAnswer(const QJsonObject &object, int status = 200)
{
    return FakeAnswer::withStatus(status, json(object), "application/json");
}

} // namespace

FakeTarvenn::FakeTarvenn(FakeHttpsServer *server, QObject *parent) : QObject(parent)
{
    server->setHandler(kFilingPath, [this](const FakeRequest &r) { return onFiling(r); });
    server->setHandler(kLoginPath, [this](const FakeRequest &r) { return onLogin(r); });
    server->setHandler(kVerifyPath, [this](const FakeRequest &r) { return onVerify(r); });
    server->setHandler(kRequestsPath, [this](const FakeRequest &r) { return onRequest(r); });
    server->setPrefixHandler(kRequestsPath + '/', [this](const FakeRequest &r) { return onStatus(r); });
}

void FakeTarvenn::setAccount(const QString &email, const QString &password)
{
    m_email = email;
    m_password = password;
}

QStringList FakeTarvenn::scenarios()
{
    return {QStringLiteral("short"), QStringLiteral("long"), QStringLiteral("error")};
}

bool FakeTarvenn::setScenario(const QString &name)
{
    return pickScenario(scenarios(), name, m_scenario);
}

QByteArray FakeTarvenn::expectedMsg1(const QString &formCode, const QString &licdata, const QString &function)
{
    const QByteArray text = "VRQN2020" + function.toUtf8() + "VRQN2020_" + formCode.toUtf8() + licdata.toUtf8()
                            + "p5tq8wz2mk4rj7vx9cn3hb6e";
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

FakeAnswer FakeTarvenn::onFiling(const FakeRequest &request)
{
    static const QStringList order = {
        QStringLiteral("licdata"), QStringLiteral("sw"), QStringLiteral("func"), QStringLiteral("form"),
        QStringLiteral("msg1"), QStringLiteral("taxpayer_name"), QStringLiteral("taxpayer_phone"),
        QStringLiteral("login_type"), QStringLiteral("filed_at"), QStringLiteral("tax_year_end"),
        QStringLiteral("status"), QStringLiteral("confirmation_code"), QStringLiteral("filing_message")};
    const QStringList names = request.itemNames();

    m_lastProblem.clear();
    const QByteArray basic = "Basic " + (m_email + QLatin1Char(':') + m_password).toUtf8().toBase64();
    if (request.header("authorization") != basic)
        m_lastProblem = QStringLiteral("wrong credentials");
    else if (!request.header("content-type").startsWith("application/x-www-form-urlencoded"))
        m_lastProblem = QStringLiteral("not a form post");
    else if (names != order)
        m_lastProblem = QStringLiteral("items missing or out of order: %1").arg(names.join(QLatin1Char(',')));
    else if (request.item(QStringLiteral("sw")) != QLatin1String("VRQN2020")
             || request.item(QStringLiteral("func")) != QLatin1String("FLNGRCD")
             || request.item(QStringLiteral("login_type")) != QLatin1String("quorvane")
             || request.item(QStringLiteral("tax_year_end")) != QLatin1String("2020/12/31"))
        m_lastProblem = QStringLiteral("a fixed item has a wrong value");
    else if (request.item(QStringLiteral("msg1")).toUtf8()
             != expectedMsg1(request.item(QStringLiteral("form")), request.item(QStringLiteral("licdata"))))
        m_lastProblem = QStringLiteral("msg1 does not match");
    else if (request.item(QStringLiteral("status")) != QLatin1String("30100")
             && request.item(QStringLiteral("status")) != QLatin1String("30110"))
        m_lastProblem = QStringLiteral("unknown status");

    if (!m_lastProblem.isEmpty())
        return FakeAnswer::withStatus(m_lastProblem == QLatin1String("wrong credentials") ? 401 : 400,
                                      "{\"error\":\"" + m_lastProblem.toUtf8().replace('"', '\'') + "\"}",
                                      "application/json");
    if (m_scenario == QLatin1String("error"))
        return FakeAnswer::withStatus(500, "{\"error\":\"server error\"}", "application/json");
    if (m_scenario == QLatin1String("long")) {
        QByteArray body = "{\"message\":\"";
        body += QByteArray(201 - body.size() - 2, 'x');
        body += "\"}";
        return FakeAnswer::ok(body, "application/json");
    }
    return FakeAnswer::ok("{\"message\":\"recorded\"}", "application/json");
}

QStringList FakeTarvenn::faultScenarios()
{
    return {QStringLiteral("long"), QStringLiteral("notjson"), QStringLiteral("error"), QStringLiteral("slow"),
            QStringLiteral("silent")};
}

QStringList FakeTarvenn::loginScenarios()
{
    return QStringList{QStringLiteral("token"), QStringLiteral("notoken"), QStringLiteral("tokennumber")}
           + faultScenarios();
}

QStringList FakeTarvenn::verifyScenarios()
{
    return QStringList{QStringLiteral("points"), QStringLiteral("subscription")} + faultScenarios();
}

QStringList FakeTarvenn::requestScenarios()
{
    return QStringList{QStringLiteral("ok"), QStringLiteral("nosrid"), QStringLiteral("sridtext"),
                       QStringLiteral("nomessage")}
           + faultScenarios();
}

QStringList FakeTarvenn::statusScenarios()
{
    return QStringList{QStringLiteral("ok"), QStringLiteral("nostatus"), QStringLiteral("capitals"),
                       QStringLiteral("notime"), QStringLiteral("badtime")}
           + faultScenarios();
}

bool FakeTarvenn::setLoginScenario(const QString &name) { return pickScenario(loginScenarios(), name, m_loginScenario); }
bool FakeTarvenn::setVerifyScenario(const QString &name) { return pickScenario(verifyScenarios(), name, m_verifyScenario); }
bool FakeTarvenn::setRequestScenario(const QString &name) { return pickScenario(requestScenarios(), name, m_requestScenario); }
bool FakeTarvenn::setStatusScenario(const QString &name) { return pickScenario(statusScenarios(), name, m_statusScenario); }

bool FakeTarvenn::fault(const QString &name, FakeAnswer &answer) const
{
    if (name == QLatin1String("long")) {
        // Every member a good answer would have, and more than 1024 characters in all.
        QByteArray body = answer.body;
        body.insert(1, "\"padding\":\"" + QByteArray(1100, 'x') + "\",");
        answer = FakeAnswer::ok(body, "application/json");
    } else if (name == QLatin1String("notjson")) {
        answer = FakeAnswer::ok("<html><body>Service unavailable</body></html>", "text/html");
    } else if (name == QLatin1String("error")) {
        answer = FakeAnswer::withStatus(500, "Internal Server Error", "text/plain");
    } else if (name == QLatin1String("slow")) {
        answer.delayMs = m_slowMs;
    } else if (name == QLatin1String("silent")) {
        answer = FakeAnswer::of(FakeAnswer::NeverAnswer);
    } else {
        return false;
    }
    return true;
}

FakeAnswer FakeTarvenn::refuse(int status, const QString &problem)
{
    m_lastProblem = problem;
    return jsonAnswer({{QStringLiteral("message"), problem}}, status);
}

bool FakeTarvenn::basicIsAccount(const FakeRequest &request) const
{
    return request.header("authorization") == "Basic " + (m_email + QLatin1Char(':') + m_password).toUtf8().toBase64();
}

FakeAnswer FakeTarvenn::onLogin(const FakeRequest &request)
{
    m_lastProblem.clear();
    if (request.itemNames() != QStringList{QStringLiteral("email"), QStringLiteral("password")})
        return refuse(400, QStringLiteral("items missing or out of order: %1").arg(request.itemNames().join(QLatin1Char(','))));
    if (request.item(QStringLiteral("email")) != m_email || request.item(QStringLiteral("password")) != m_password)
        return refuse(401, QStringLiteral("Invalid email or password."));
    const QByteArray token = "tok-" + QByteArray::number(++m_tokenCount) + "-" + QByteArray::number(qHash(m_email), 16);
    m_tokens.insert(token);
    FakeAnswer answer;
    if (m_loginScenario == QLatin1String("notoken"))
        answer = jsonAnswer({{QStringLiteral("message"), QStringLiteral("Logged in.")}});
    else if (m_loginScenario == QLatin1String("tokennumber"))
        answer = jsonAnswer({{QStringLiteral("access_token"), 12345}});
    else
        answer = jsonAnswer({{QStringLiteral("access_token"), QString::fromLatin1(token)},
                             {QStringLiteral("token_type"), QStringLiteral("Bearer")}});
    fault(m_loginScenario, answer);
    return answer;
}

FakeAnswer FakeTarvenn::onVerify(const FakeRequest &request)
{
    m_lastProblem.clear();
    const QStringList order{QStringLiteral("email"), QStringLiteral("password"), QStringLiteral("msg"),
                            QStringLiteral("formname"), QStringLiteral("sfwrver")};
    if (request.itemNames() != order)
        return refuse(400, QStringLiteral("items missing or out of order: %1").arg(request.itemNames().join(QLatin1Char(','))));
    if (request.item(QStringLiteral("msg")) != QLatin1String("testing")
        || request.item(QStringLiteral("formname")) != QLatin1String("E-Auth")
        || request.item(QStringLiteral("sfwrver")).isEmpty())
        return refuse(400, QStringLiteral("a fixed item has a wrong value"));
    FakeAnswer answer;
    if (request.item(QStringLiteral("email")) != m_email || request.item(QStringLiteral("password")) != m_password) {
        m_lastProblem = QStringLiteral("wrong credentials");
        answer = jsonAnswer({{QStringLiteral("points"), -1}});
    } else if (m_verifyScenario == QLatin1String("subscription")) {
        answer = jsonAnswer({{QStringLiteral("subscription"), QStringLiteral("2021-06-30")}});
    } else {
        answer = jsonAnswer({{QStringLiteral("points"), 120},
                             {QStringLiteral("subscription"), QStringLiteral("2021-06-30")},
                             {QStringLiteral("subscriptionStatus"), QStringLiteral("active")}});
    }
    fault(m_verifyScenario, answer);
    return answer;
}

FakeAnswer FakeTarvenn::onRequest(const FakeRequest &request)
{
    m_lastProblem.clear();
    if (!request.header("content-type").startsWith("multipart/form-data"))
        return refuse(400, QStringLiteral("not a multipart post"));
    if (!basicIsAccount(request))
        return refuse(401, QStringLiteral("wrong credentials"));
    const QString function = request.item(QStringLiteral("func"));
    const bool signature = function == QLatin1String("TARVENN");
    QStringList order{QStringLiteral("email"), QStringLiteral("password"), QStringLiteral("licdata"),
                      QStringLiteral("expires_in_days")};
    if (signature && request.itemNames().contains(QStringLiteral("date_pos")))
        order << QStringLiteral("date_pos");
    order << QStringLiteral("sw") << QStringLiteral("func") << QStringLiteral("form") << QStringLiteral("sender_note")
          << QStringLiteral("msg1") << QStringLiteral("login_type");
    const QString licdata = request.item(QStringLiteral("licdata"));
    const FakePart *document = request.filePart("document_file");

    if (!signature && function != QLatin1String("DOCDELI"))
        return refuse(400, QStringLiteral("unknown function"));
    if (request.itemNames() != order)
        return refuse(400, QStringLiteral("items missing or out of order: %1").arg(request.itemNames().join(QLatin1Char(','))));
    if (request.item(QStringLiteral("sw")) != QLatin1String("VRQN2020")
        || request.item(QStringLiteral("expires_in_days")) != QLatin1String("30")
        || request.item(QStringLiteral("login_type")) != QLatin1String("quorvane")
        || (order.contains(QStringLiteral("date_pos"))
            && request.item(QStringLiteral("date_pos")) != QLatin1String("[{\"page\": 0}]")))
        return refuse(400, QStringLiteral("a fixed item has a wrong value"));
    if (request.item(QStringLiteral("password")) != licdata.right(4))
        return refuse(400, QStringLiteral("the document password is not the end of licdata"));
    if (request.item(QStringLiteral("msg1")).toUtf8()
        != expectedMsg1(request.item(QStringLiteral("form")), licdata, function))
        return refuse(400, QStringLiteral("msg1 does not match"));
    if (!document || !document->body.startsWith("%PDF"))
        return refuse(400, QStringLiteral("no PDF in document_file"));

    const QString to = request.item(QStringLiteral("email"));
    QJsonObject reply;
    if (m_requestScenario != QLatin1String("nomessage"))
        reply[QStringLiteral("message")] = signature ? QStringLiteral("E-Signature request is sent to %1.").arg(to)
                                                      : QStringLiteral("E-Delivery is sent to %1.").arg(to);
    if (signature) {
        const int id = addSignatureRequest();
        if (m_requestScenario == QLatin1String("sridtext"))
            reply[QStringLiteral("sr_id")] = QStringLiteral("SR-%1").arg(id);
        else if (m_requestScenario != QLatin1String("nosrid"))
            reply[QStringLiteral("sr_id")] = id;
    }
    FakeAnswer answer = jsonAnswer(reply);
    fault(m_requestScenario, answer);
    return answer;
}

int FakeTarvenn::addSignatureRequest()
{
    m_signatures.insert(m_nextId, Signature());
    return m_nextId++;
}

FakeAnswer FakeTarvenn::onStatus(const FakeRequest &request)
{
    m_lastProblem.clear();
    const QByteArray auth = request.header("authorization");
    if (!auth.startsWith("Bearer ") || !m_tokens.contains(auth.mid(7)))
        return refuse(401, QStringLiteral("invalid token"));
    const QString idText = QUrl::fromPercentEncoding(request.path.mid(kRequestsPath.size() + 1));
    bool number = false;
    const int id = idText.toInt(&number);
    auto it = m_signatures.find(id);
    if (!number || it == m_signatures.end())
        return refuse(404, QStringLiteral("Signature request %1 is not found.").arg(idText));

    const bool completed = ++it->queries >= m_completingQuery || m_statusScenario != QLatin1String("ok");
    if (completed && !it->completedAt.isValid())
        it->completedAt = m_completedAt.isValid() ? m_completedAt : QDateTime::currentDateTimeUtc();
    QJsonObject reply{{QStringLiteral("sr_id"), id}};
    if (m_statusScenario != QLatin1String("nostatus"))
        reply[QStringLiteral("status")] = !completed ? QStringLiteral("pending")
                                          : m_statusScenario == QLatin1String("capitals") ? QStringLiteral("COMPLETED")
                                                                                           : QStringLiteral("completed");
    if (completed && m_statusScenario != QLatin1String("notime"))
        reply[QStringLiteral("completed_at_utc")] =
            m_statusScenario == QLatin1String("badtime")
                ? QStringLiteral("yesterday at noon")
                : it->completedAt.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
    FakeAnswer answer = jsonAnswer(reply);
    fault(m_statusScenario, answer);
    return answer;
}
