#pragma once
// The maker's web server over a FakeHttpsServer: the support upload of a return file
// "/fileupload.php" and the information page of two keywords.

#include "fakehttpsserver.h"

#include <QObject>
#include <QStringList>

class FakeMakerWeb : public QObject
{
    Q_OBJECT
public:
    static const QByteArray kUploadPath;
    static const QByteArray kInfoPath;

    explicit FakeMakerWeb(FakeHttpsServer *server, QObject *parent = nullptr);

    // Upload: "ok" (default), "error" (status 500), "slow" (after slowMs).
    static QStringList uploadScenarios();
    bool setUploadScenario(const QString &name);
    // Information page: "200" (default: "200 word"), "404" ("404 word"), "letter" (a text that
    // starts with a letter).
    static QStringList infoScenarios();
    bool setInfoScenario(const QString &name);
    void setSlowMs(int ms) { m_slowMs = ms; }

    // Why the last upload or query was refused ("" when it was good).
    QString lastProblem() const { return m_lastProblem; }

private:
    FakeAnswer onUpload(const FakeRequest &request);
    FakeAnswer onInfo(const FakeRequest &request);

    QString m_uploadScenario = QStringLiteral("ok");
    QString m_infoScenario = QStringLiteral("200");
    QString m_lastProblem;
    int m_slowMs = 5000;
};
