// qvfakeservices as a person starts it: it writes a gr_path.ini the program reads, answers the
// program's client by the chosen scenario and prints requests with the passwords masked.

#include "ct1appconfig.h"
#include "filingreplies.h"
#include "qwebclient.h"
#include "tddwebservice.h"
#include "testmain.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

class TestQvFakeServices : public QObject
{
    Q_OBJECT

private slots:
    void servesTheProgram();
    void signInSendsTheBrowserToTheProgram();
};

void TestQvFakeServices::servesTheProgram()
{
    QTemporaryDir dir;
    QProcess fakes;
    fakes.setProcessChannelMode(QProcess::MergedChannels);
    fakes.start(qEnvironmentVariable("QV_TEST_BIN") + QStringLiteral("/qvfakeservices"),
                {QStringLiteral("--dir"), dir.path(), QStringLiteral("--efile"), QStringLiteral("184"),
                 QStringLiteral("--efiler"), QStringLiteral("E1"), QStringLiteral("--efile-password"),
                 QStringLiteral("p&w")});
    QVERIFY(fakes.waitForStarted());
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += fakes.readAll()).contains("Ctrl+C stops."), 30000);

    CT1AppConfig config;
    QVERIFY(config.readConfigFile((dir.path() + QStringLiteral("/gr_path.ini")).toUtf8()));
    QVERIFY(config.CanCreateNetfile);
    QVERIFY(config.EOLSERVER.toQString().startsWith(QStringLiteral("127.0.0.1:")));
    QCOMPARE(config.TarvennHost, config.EOLSERVER);
    QCOMPARE(config.QuorvaneWebServer, config.EOLSERVER);
    QCOMPARE(QWebClient::caFile(), dir.path() + QStringLiteral("/fakecerts/ca.pem"));

    const QByteArray ns = "http://www.cra-arc.gc.ca/xmlns";
    const QByteArray request =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<soapenv:Body><t1rq:EfileReturnRequest xmlns:t1rq=\"" + ns + "/t1rq/efilerequest/1-0-0\" xmlns:ef=\"" + ns
        + "/ef/2021/1-0-0\" xmlns:t1=\"" + ns + "/t1/2021/1-0-0\" xmlns:tp=\"" + ns + "/tp/2021/1-0-0\" xmlns:comm=\"" + ns
        + "/comm/2021/1-0-0\"><ef:TransmitterEfilerNumber>E1</ef:TransmitterEfilerNumber><ef:PasswordID>p&amp;w"
          "</ef:PasswordID><tp:TaxYear>2020</tp:TaxYear><ef:EfileData><ef:PasswordID>p&amp;w</ef:PasswordID>"
          "<ef:DocumentControlNumber><ef:TaxPreparerEfilerNumber>E1</ef:TaxPreparerEfilerNumber>"
          "</ef:DocumentControlNumber></ef:EfileData><t1rq:TaxReturnForm><t1:T1Return/></t1rq:TaxReturnForm>"
          "</t1rq:EfileReturnRequest></soapenv:Body></soapenv:Envelope>";
    QWebClient client("https://" + config.EOLSERVER.toUtf8() + "/ebci/pfeo/ws/services/EolService", false);
    QByteArray reply;
    QVERIFY2(client.postSoapXML(request, "text/xml; charset=UTF-8", reply), qPrintable(client.errorString()));
    EfileReply r;
    r.resultCode = "-100";
    QCOMPARE(parseEfileReply(nullptr, reply, kReplyT1Return, r), 0);
    QCOMPARE(r.resultCode.toQString(), QStringLiteral("184"));

    QTRY_VERIFY_WITH_TIMEOUT((out += fakes.readAll()).contains("</t1rq:EfileReturnRequest>"), 10000);
    QCOMPARE(out.count("<ef:PasswordID>*****</ef:PasswordID>"), 2);
    QVERIFY(!out.contains("p&amp;w"));
    QVERIFY(!out.contains("refused:"));
    fakes.kill();
    fakes.waitForFinished();
    QWebClient::setCaFile(QString());
}

namespace {

struct Codes : TddProgress
{
    QList<int> codes;
    QString reason;
    void setStatus(int code, int) override { codes << code; }
    void setFailureReason(const QString &r) override { reason = r; }
};

} // namespace

// The tax-data road as a person tries it: the stage request, the sign-in page reached at the
// signed address sends the browser to the program's listener with a token that fetches the data.
void TestQvFakeServices::signInSendsTheBrowserToTheProgram()
{
    QTemporaryDir dir;
    QTcpServer free;
    QVERIFY(free.listen(QHostAddress::LocalHost, 0));
    const QString listenerPort = QString::number(free.serverPort());
    free.close();
    QProcess fakes;
    fakes.setProcessChannelMode(QProcess::MergedChannels);
    fakes.start(qEnvironmentVariable("QV_TEST_BIN") + QStringLiteral("/qvfakeservices"),
                {QStringLiteral("--dir"), dir.path(), QStringLiteral("--signin-redirect"), QStringLiteral("--listener-port"),
                 listenerPort, QStringLiteral("--taxdata-get"), QStringLiteral("notready,data")});
    QVERIFY(fakes.waitForStarted());
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += fakes.readAll()).contains("Ctrl+C stops."), 30000);

    CT1AppConfig config;
    QVERIFY(config.readConfigFile((dir.path() + QStringLiteral("/gr_path.ini")).toUtf8()));
    QVERIFY(config.tddSoapHost().startsWith(QStringLiteral("127.0.0.1:")));
    QCOMPARE(config.tddSignInHostName(), config.tddSoapHost());
    QCOMPARE(config.tddSignInScriptUrl(), QStringLiteral("https://") + config.tddSoapHost()
                                              + QStringLiteral("/gol-ged/awsc/tdd/auth/pub/js/cra.js"));

    Codes progress;
    TddWebService service(&progress);
    service.setYearAndType("2020", 1);
    service.endpoint = TddEndpoint::fromConfig(config);
    service.retryWaitMs = 0;
    service.readerWaitMs = 0;
    service.databasePath = dir.filePath(QStringLiteral("none.db"));
    service.sinList = QStringList{QStringLiteral("046454286")};
    QCOMPARE(service.requestStageToken(), 0);
    const QString address = service.buildSignInUrl(QDateTime::currentSecsSinceEpoch());

    // Like an xdg-open stand-in: fetch the address; the page sends the browser on.
    QNetworkAccessManager browser;
    QNetworkRequest request{QUrl(address, QUrl::TolerantMode)};
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(dir.path() + QStringLiteral("/fakecerts/ca.pem")));
    request.setSslConfiguration(ssl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = browser.get(request);
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 302);
    const QByteArray location = reply->rawHeader("Location");
    const QByteArray callback = "http://127.0.0.1:" + listenerPort.toUtf8() + "/taxdata?t=";
    QVERIFY2(location.startsWith(callback), location.constData());
    delete reply;

    // The token of the callback fetches the data (asked twice: not ready at first).
    progress.codes.clear();
    service.fetchData(location.mid(callback.size()));
    QVERIFY2(progress.codes.contains(99), qPrintable(progress.reason));
    QCOMPARE(progress.codes.mid(0, 5), (QList<int>{50, 55, 56, 60, 65}));

    // A forged key is refused.
    QString forged = address;
    request.setUrl(QUrl(forged.replace(QStringLiteral("&key="), QStringLiteral("&key=A")), QUrl::TolerantMode));
    reply = browser.get(request);
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 403);
    delete reply;
    QTRY_VERIFY_WITH_TIMEOUT((out += fakes.readAll()).contains("</GetTDDEFile>"), 10000);
    QVERIFY(out.contains("<TokenIdentifier>*****<"));
    QVERIFY(!out.contains(location.mid(callback.size())));
    QVERIFY(!out.contains("046454286"));
    fakes.kill();
    fakes.waitForFinished();
    QWebClient::setCaFile(QString());
}

QV_TEST_MAIN_IMPL(TestQvFakeServices, QCoreApplication)
#include "tst_qvfakeservices.moc"
