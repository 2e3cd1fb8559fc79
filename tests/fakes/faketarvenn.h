#pragma once
// The e-signature service over a FakeHttpsServer, with one account: the login, the account check,
// the signature and delivery requests, their status and the filing record. Each exchange checks
// what the program sends and answers by its own scenario.

#include "fakehttpsserver.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

class FakeTarvenn : public QObject
{
    Q_OBJECT
public:
    static const QByteArray kFilingPath;
    static const QByteArray kLoginPath;
    static const QByteArray kVerifyPath;
    static const QByteArray kRequestsPath;
    // The status of request N is asked at kRequestsPath + "/" + N.

    explicit FakeTarvenn(FakeHttpsServer *server, QObject *parent = nullptr);

    void setAccount(const QString &email, const QString &password);
    QString email() const { return m_email; }
    QString password() const { return m_password; }

    // Filing record: "short" (the default, a short JSON answer), "long" (201 characters), "error"
    // (status 500).
    static QStringList scenarios();
    bool setScenario(const QString &name);

    // The answers every other exchange can be told to give instead of a good one: "long" (over
    // 1024 characters), "notjson", "error" (500), "slow" (after slowMs), "silent" (never).
    static QStringList faultScenarios();
    // Login: "token" (default), "notoken", "tokennumber" (a token that is not a string), and the
    // faults. A wrong e-mail or password is answered 401 with a message.
    static QStringList loginScenarios();
    bool setLoginScenario(const QString &name);
    // Account check: "points" (default: points, subscription and its status), "subscription"
    // (the subscription alone), and the faults. A wrong password gives negative points.
    static QStringList verifyScenarios();
    bool setVerifyScenario(const QString &name);
    // Signature and delivery requests: "ok" (default), "nosrid", "sridtext" (an id that is not a
    // number), "nomessage", and the faults.
    static QStringList requestScenarios();
    bool setRequestScenario(const QString &name);
    // Status: "ok" (default: "pending", then "completed" from the completing query on),
    // "nostatus", "capitals" (COMPLETED), "notime", "badtime", and the faults.
    static QStringList statusScenarios();
    bool setStatusScenario(const QString &name);

    void setSlowMs(int ms) { m_slowMs = ms; }
    // The query of a request's status that finds it completed (the second by default; 1: at once).
    void setCompletingQuery(int n) { m_completingQuery = n; }
    // The signature time reported ("completed_at_utc"); the moment of completion when unset.
    void setCompletedAt(const QDateTime &utc) { m_completedAt = utc; }

    // Why the last request was refused ("" when it was good).
    QString lastProblem() const { return m_lastProblem; }
    // The "msg1" the service expects for a function code, a form code and the licdata text.
    static QByteArray expectedMsg1(const QString &formCode, const QString &licdata,
                                   const QString &function = QStringLiteral("FLNGRCD"));
    // The id the next signature request gets.
    int nextRequestId() const { return m_nextId; }
    // A signature request made as if the program had sent one; its id.
    int addSignatureRequest();

private:
    FakeAnswer onFiling(const FakeRequest &request);
    FakeAnswer onLogin(const FakeRequest &request);
    FakeAnswer onVerify(const FakeRequest &request);
    FakeAnswer onRequest(const FakeRequest &request);
    FakeAnswer onStatus(const FakeRequest &request);
    // The answer of a fault scenario; false when name is not one.
    bool fault(const QString &name, FakeAnswer &answer) const;
    FakeAnswer refuse(int status, const QString &problem);
    bool basicIsAccount(const FakeRequest &request) const;

    QString m_email = QStringLiteral("preparer@example.com");
    QString m_password = QStringLiteral("s3cret:&pw");
    QString m_scenario = QStringLiteral("short");
    QString m_loginScenario = QStringLiteral("token");
    QString m_verifyScenario = QStringLiteral("points");
    QString m_requestScenario = QStringLiteral("ok");
    QString m_statusScenario = QStringLiteral("ok");
    QString m_lastProblem;
    int m_slowMs = 5000;
    int m_completingQuery = 2;
    QDateTime m_completedAt;
    int m_nextId = 1001;
    int m_tokenCount = 0;
    QSet<QByteArray> m_tokens;
    struct Signature
    {
        int queries = 0;
        QDateTime completedAt;
    };
    QMap<int, Signature> m_signatures;
};
