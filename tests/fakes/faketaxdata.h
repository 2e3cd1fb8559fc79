#pragma once
// The agency's tax-data services (Auto-Fill and Express NOA, stage and get, on the production and
// the certification-test paths) over a FakeHttpsServer, and the check of the signed sign-in address
// that its sign-in page makes.
//
// Every request's UsernameToken is checked: the spID (the software code with "J" for Auto-Fill,
// "T" for Express NOA), the password digest over the raw nonce, Created and the shared secret,
// Created fresh, the nonce never seen before; the body element, the tax year and, for a get, a
// token this fake gave out. A faulty request gets a SOAP fault that names the fault. A good one is
// answered by the next entry of its step's script (the last one stays):
//
//   stage: "token" (0 with a token, the default), "00", "nocode" (an empty ReturnCode), "notoken"
//          (0 without a token), and any of the common ones below;
//   get:   "data" (20 with the sample items of the staged SINs and one stranger, the default),
//          "notready" (0 with a new token), "10", "30", "big" (10 taxpayers of 256 slips), and the
//          common ones;
//   common: "fault", "notxml", "empty" (200 without a body), "http500" (a plain error page),
//          "slow" (answers after slowMs), "close" (drops the connection half-way through the answer), "oversize" (announces a
//          body over 32 MiB).

#include "fakehttpsserver.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>

class FakeTaxData : public QObject
{
    Q_OBJECT
public:
    static const QByteArray kDeliveryPath;
    static const QByteArray kNoaPath;
    static const QByteArray kCertDeliveryPath;
    static const QByteArray kCertNoaPath;
    static const QByteArray kSignInPath;
    static const QByteArray kCertSignInPath;

    // One request as the fake saw it.
    struct Exchange
    {
        QByteArray step;   // "stage" or "get"
        bool noa = false;
        QStringList sins;  // stage: the SINs announced
        QByteArray token;  // get: the token asked with
        QString scenario;  // what was answered ("" when the request was refused)
        QString problem;   // why it was refused
    };

    // Installs its handlers on server (which it does not own); the agency's test software code and
    // secret are those of the configuration's production table by default.
    FakeTaxData(FakeHttpsServer *server, const QByteArray &softwareCode, const QByteArray &secret,
                QObject *parent = nullptr);

    static QStringList stageScenarios();
    static QStringList getScenarios();
    // Scripts: answered in order, the last one repeated. False for an unknown name.
    bool setStageScript(const QStringList &names);
    bool setGetScript(const QStringList &names);
    void setSlowMs(int ms) { m_slowMs = ms; }
    // Folder of the samples the data answers are made from ("autofill_reply.xml", "noa_reply.xml").
    void setSampleFolder(const QString &folder) { m_sampleFolder = folder; }

    const QList<Exchange> &exchanges() const { return m_exchanges; }
    void clearExchanges() { m_exchanges.clear(); }
    QString lastProblem() const { return m_lastProblem; }

    // Checks a sign-in address: host (when expectedHost is not empty), path, the items and their
    // order, the timestamp, the key recomputed from the secret, the token a staged one, the spID.
    // On success gives the callback token to send back and whether it is an Express NOA sign-in.
    bool checkSignIn(const QUrl &address, const QString &expectedHost, QByteArray *callbackToken, bool *noa,
                     QString *problem);

    // A reply of 10 (or more) taxpayers with slips each, for the SINs given.
    static QByteArray bigReply(const QStringList &sins, int slips);

private:
    FakeAnswer onRequest(const FakeRequest &request, bool noa);
    QString checkRequest(const FakeRequest &request, bool noa, bool *stage, QStringList *sins, QByteArray *token);
    FakeAnswer answer(const QString &scenario, bool stage, bool noa, const QStringList &sins);
    QByteArray dataReply(bool noa, const QStringList &sins) const;
    QByteArray newToken();

    FakeHttpsServer *m_server;
    QByteArray m_softwareCode;
    QByteArray m_secret;
    QStringList m_stageScript{QStringLiteral("token")};
    QStringList m_getScript{QStringLiteral("data")};
    int m_slowMs = 3000;
    QString m_sampleFolder;
    QList<Exchange> m_exchanges;
    QString m_lastProblem;
    QSet<QByteArray> m_nonces;
    QSet<QByteArray> m_stageTokens;
    QSet<QByteArray> m_dataTokens;
    QMap<QByteArray, QStringList> m_stagedSins; // by stage token
    QStringList m_lastStagedSins;
    int m_counter = 0;
};
