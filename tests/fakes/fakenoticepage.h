#pragma once
// The maker's notice-to-HTML service "/expnoaserv/ExpNOAServ" over a FakeHttpsServer: it checks
// the two items ("noaxml", then "testtime"), that the notice parses and that its account numbers
// and SINs came masked, and answers with an HTML page of the notice, or by its scenario.

#include "fakehttpsserver.h"

#include <QObject>
#include <QStringList>

class FakeNoticePage : public QObject
{
    Q_OBJECT
public:
    static const QByteArray kPath;

    explicit FakeNoticePage(FakeHttpsServer *server, QObject *parent = nullptr);

    // "page" (the default), "error" (status 500), "empty" (200 without a body), "silent" (never
    // answers), "close" (closes unanswered).
    static QStringList scenarios();
    bool setScenario(const QString &name);

    // Why the last request was refused ("" when it was good; a refused request gets status 400).
    QString lastProblem() const { return m_lastProblem; }

private:
    FakeAnswer onRequest(const FakeRequest &request);

    QString m_scenario = QStringLiteral("page");
    QString m_lastProblem;
};
