#pragma once
// The agency fakes (the return and the forms filed on their own) on 127.0.0.1 with certificates made for the test, the web client trusting them,
// and a headless application object whose run folder and agency hosts point at the fake.

#include "appcore.h"
#include "fakeagency.h"
#include "fakecertificates.h"
#include "fakeformservices.h"
#include "fakehttpsserver.h"
#include "qwebclient.h"

#include <QTemporaryDir>
#include <memory>

struct AgencyFixture
{
    QTemporaryDir dir;
    FakeCertificates certs;
    FakeHttpsServer server;
    std::unique_ptr<FakeAgency> agency;
    std::unique_ptr<FakeFormServices> forms;
    std::unique_ptr<AppCore> app;

    bool start(QString *error)
    {
        if (!certs.make(dir.filePath(QStringLiteral("certs")), error)
            || !server.start(certs.serverCertFile(), certs.serverKeyFile(), 0, error))
            return false;
        agency.reset(new FakeAgency(&server));
        forms.reset(new FakeFormServices(&server));
        QWebClient::setCaFile(certs.caFile());
        app.reset(new AppCore);
        app->runDir = dir.path();
        app->config.EOLSERVER = server.hostPort();
        app->config.NETFILESERVER = server.hostPort();
        app->config.T1013SERVER = server.hostPort();
        app->config.T1135SERVER = server.hostPort();
        return true;
    }
};
