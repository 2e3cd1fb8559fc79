#pragma once
// The agency's EFILE and NETFILE services over a FakeHttpsServer. Each request is parsed and
// checked (content type, envelope, namespaces, credentials, the return inside
// t1rq:TaxReturnForm, the tax year); a bad one gets a rejection that names what is wrong. A good
// one is answered by the scenario set for its service, or verbatim from a reply file.

#include "fakehttpsserver.h"

#include <QObject>
#include <QStringList>

class FakeAgency : public QObject
{
    Q_OBJECT
public:
    static const QByteArray kEfilePath;
    static const QByteArray kNetfilePath;
    // The rejection code of a request the fake finds faulty.
    static const QByteArray kBadRequestCode;

    // Installs its handlers on server (which it does not own).
    explicit FakeAgency(FakeHttpsServer *server, QObject *parent = nullptr);

    void setEfileCredentials(const QString &efilerNumber, const QString &password);

    // EFILE scenarios: "180" (the default), "182", "183", "580", "580-01", "582" accepted;
    // "cv2139", "cv24" accepted with that CV indicator; "184"; "rejected"; "systemerror";
    // "processingerror"; "rejected+processing"; "fault"; "fault-nostring"; "outage"; "unknown";
    // "malformed"; "empty"; "latin1"; "nodecl"; "silent"; "close".
    static QStringList efileScenarios();
    // NETFILE scenarios: "confirmed" (the default), "refused", "systemerror", "processingerror",
    // "nofilereturnresponse", "fault", "fault-nostring", "malformed", "silent", "close".
    static QStringList netfileScenarios();
    // Terms scenarios: "terms" (the default), "terms-nolink", "malformed".
    static QStringList termsScenarios();

    bool setEfileScenario(const QString &name);
    bool setNetfileScenario(const QString &name);
    bool setTermsScenario(const QString &name);
    // Answers every EFILE (or NETFILE) submission with the bytes of this file (empty: scenarios).
    bool setEfileReplyFile(const QString &path);
    bool setNetfileReplyFile(const QString &path);
    void setDelayMs(int ms) { m_delayMs = ms; }

    // The numbers given to accepted filings: a prefix and a counter.
    QString lastTransmissionNumber() const { return m_lastNumber; }
    // Why the last request was refused ("" when it was accepted).
    QString lastProblem() const { return m_lastProblem; }

    // The reply of a scenario, for tests that read replies without a server.
    static QByteArray efileReply(const QString &scenario, const QString &number);
    static QByteArray netfileReply(const QString &scenario, const QString &number);
    static QByteArray termsReply(const QString &scenario);

private:
    FakeAnswer onEfile(const FakeRequest &request);
    FakeAnswer onNetfile(const FakeRequest &request);
    // The answer to a checked submission: the refusal of a faulty request, the reply file, or the
    // scenario's answer.
    FakeAnswer answerSubmission(bool efile);
    QString checkEnvelope(const FakeRequest &request, const char *requestElement, const char *nsSuffix) const;
    QString nextNumber();

    FakeHttpsServer *m_server;
    QString m_efiler = QStringLiteral("A1B2C");
    QString m_password = QStringLiteral("p&ss<1>");
    QString m_efileScenario = QStringLiteral("180");
    QString m_netfileScenario = QStringLiteral("confirmed");
    QString m_termsScenario = QStringLiteral("terms");
    QByteArray m_efileFile;
    QByteArray m_netfileFile;
    int m_delayMs = 0;
    int m_counter = 0;
    QString m_lastNumber;
    QString m_lastProblem;
};
