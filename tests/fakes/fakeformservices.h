#pragma once
// The agency's services for forms filed on their own, over a FakeHttpsServer: the T1013
// authorisation (E-Auth), the pre-authorised debit (PAD) and the T1135 statement. Each request is
// parsed under its declared encoding and checked as the service would (credentials, tax year,
// the form inside, the software id, the SIN); a faulty one is refused with a reply that names what
// is wrong. A good one is answered by the scenario set for its service.

#include "fakehttpsserver.h"

#include <QObject>
#include <QStringList>

class FakeFormServices : public QObject
{
    Q_OBJECT
public:
    enum Service { EAuth, Pad, T1135 };
    static const QByteArray kEAuthPath;
    static const QByteArray kPadPath;
    static const QByteArray kT1135Path;

    // Installs its handlers on server (which it does not own).
    explicit FakeFormServices(FakeHttpsServer *server, QObject *parent = nullptr);

    void setCredentials(const QString &efilerNumber, const QString &password);
    void setDelayMs(int ms) { m_delayMs = ms; }

    // T1013: "accepted" (the default), "count0", "count2", "noconfirmation", "rejected", "fault",
    // "malformed", "latin1", "silent", "close".
    // PAD: "confirmed" (the default), "rejected", "processingerror", "systemerror", "several"
    // (rejection, processing and system error together), "confirmed+rejected", "fault",
    // "malformed", "silent", "close".
    // T1135: "480" (the default), "481", "482", "480-nonumber", "rejected", "fault", "malformed",
    // "silent", "close".
    static QStringList scenarios(Service service);
    bool setScenario(Service service, const QString &name);

    // The reply of a scenario, for tests that read replies without a server.
    static QByteArray reply(Service service, const QString &scenario, const QString &number);

    // The confirmation number given to the last accepted filing.
    QString lastNumber() const { return m_lastNumber; }
    // Why the last request was refused ("" when it was accepted).
    QString lastProblem() const { return m_lastProblem; }
    // The text of the last T1013 form as the service read it (under the declared encoding).
    QString lastEAuthText() const { return m_lastEAuthText; }

private:
    FakeAnswer onEAuth(const FakeRequest &request);
    FakeAnswer onPad(const FakeRequest &request);
    FakeAnswer onT1135(const FakeRequest &request);
    FakeAnswer answer(Service service);
    QString nextNumber(const char *prefix);

    QString m_efiler = QStringLiteral("A1B2C");
    QString m_password = QStringLiteral("pass&word<1>");
    QString m_scenario[3] = {QStringLiteral("accepted"), QStringLiteral("confirmed"), QStringLiteral("480")};
    int m_delayMs = 0;
    int m_counter = 0;
    QString m_lastNumber;
    QString m_lastProblem;
    QString m_lastEAuthText;
};
