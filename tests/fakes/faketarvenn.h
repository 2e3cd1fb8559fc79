#pragma once
// The e-signature service's filing record "/api/filing" over a FakeHttpsServer: it checks the
// Basic credentials, the items and their order, the fixed values and the "msg1" digest, and
// answers by its scenario.

#include "fakehttpsserver.h"

#include <QObject>
#include <QStringList>

class FakeTarvenn : public QObject
{
    Q_OBJECT
public:
    static const QByteArray kFilingPath;

    explicit FakeTarvenn(FakeHttpsServer *server, QObject *parent = nullptr);

    void setAccount(const QString &email, const QString &password);
    // "short" (the default, a short JSON answer), "long" (201 characters), "error" (status 500).
    static QStringList scenarios();
    bool setScenario(const QString &name);

    // Why the last filing record was refused ("" when it was good).
    QString lastProblem() const { return m_lastProblem; }
    // The "msg1" the service expects for a form code and the licdata text.
    static QByteArray expectedMsg1(const QString &formCode, const QString &licdata);

private:
    FakeAnswer onFiling(const FakeRequest &request);

    QString m_email = QStringLiteral("preparer@example.com");
    QString m_password = QStringLiteral("s3cret:&pw");
    QString m_scenario = QStringLiteral("short");
    QString m_lastProblem;
};
