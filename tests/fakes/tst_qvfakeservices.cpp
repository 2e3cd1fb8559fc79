// qvfakeservices as a person starts it: it writes a gr_path.ini the program reads, answers the
// program's client by the chosen scenario and prints requests with the passwords masked.

#include "ct1appconfig.h"
#include "filingreplies.h"
#include "qwebclient.h"
#include "testmain.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestQvFakeServices : public QObject
{
    Q_OBJECT

private slots:
    void servesTheProgram();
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

QV_TEST_MAIN_IMPL(TestQvFakeServices, QCoreApplication)
#include "tst_qvfakeservices.moc"
