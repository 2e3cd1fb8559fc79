#include "faketarvenn.h"

#include <QCryptographicHash>

const QByteArray FakeTarvenn::kFilingPath = "/api/filing";

FakeTarvenn::FakeTarvenn(FakeHttpsServer *server, QObject *parent) : QObject(parent)
{
    server->setHandler(kFilingPath, [this](const FakeRequest &r) { return onFiling(r); });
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
    if (!scenarios().contains(name))
        return false;
    m_scenario = name;
    return true;
}

QByteArray FakeTarvenn::expectedMsg1(const QString &formCode, const QString &licdata)
{
    const QByteArray text = "VRQN2020FLNGRCDVRQN2020_" + formCode.toUtf8() + licdata.toUtf8()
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
    QStringList names;
    for (const auto &item : request.items)
        names << item.first;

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
