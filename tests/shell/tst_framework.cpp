// The framework pieces the shell stands on: the configuration-file reader and the installation
// configuration, the helpers, the message functions and their responder, the clock.

#include "appclock.h"
#include "cappconfig.h"
#include "ct1appconfig.h"
#include "qwebclient.h"
#include "frameworkutils.h"
#include "msgresponder.h"
#include "scriptedmsgresponder.h"
#include "shelltesthelpers.h"
#include "testmain.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <thread>

namespace {
class SampleConfig : public CAppConfig
{
public:
    SampleConfig()
    {
        registerText("Host", &host);
        registerText("Path", &path);
        registerBool("Flag", &flag);
    }
    void afterReadConfigFile() override { ++derived; }

    CString host = "default-host";
    CString path;
    bool flag = false;
    int derived = 0;
};

bool readInto(CAppConfig &c, const QByteArray &text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return c.readConfigFrom(&buffer);
}
} // namespace

class TestFramework : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { AppClock::clearFixed(); }

    void configSyntax_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("flag");
        QTest::newRow("plain") << QByteArray("Host=a.example\nPath=/x/y\nFlag=1\n") << "a.example" << "/x/y" << true;
        QTest::newRow("blanks, CRLF, comments, sections")
            << QByteArray("# c\r\n; c\r\n[General]\r\n  Host =  b.example  \r\nFlag = yes\r\n") << "b.example" << "" << true;
        QTest::newRow("quoted value keeps blanks") << QByteArray("Path=\" a \"\n") << "default-host" << " a " << false;
        QTest::newRow("keys are case-sensitive") << QByteArray("host=x\nFLAG=1\n") << "default-host" << "" << false;
        QTest::newRow("unknown keys and junk ignored") << QByteArray("Other=1\n=x\nnoequals\n\x01\x02\n") << "default-host" << "" << false;
        QTest::newRow("bool words") << QByteArray("Flag=TRUE\n") << "default-host" << "" << true;
        QTest::newRow("false word") << QByteArray("Flag=true\nFlag=off\n") << "default-host" << "" << false;
        QTest::newRow("value with equals sign") << QByteArray("Path=a=b\n") << "default-host" << "a=b" << false;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFHost=bom\n") << "bom" << "" << false;
        QTest::newRow("no final line break") << QByteArray("Host=last") << "last" << "" << false;
    }
    void configSyntax()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, host);
        QFETCH(QString, path);
        QFETCH(bool, flag);
        SampleConfig c;
        QVERIFY(readInto(c, text));
        QCOMPARE(c.host.toQString(), host);
        QCOMPARE(c.path.toQString(), path);
        QCOMPARE(c.flag, flag);
    }

    // A line longer than the reader takes is ignored whole and noted: no piece of it may pass for
    // a line of its own, and the lines after it are read.
    void overlongLinesIgnoredWhole_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QStringList>("notes");
        const int limit = CAppConfig::MaxLineLength;
        const QByteArray fill = QByteArray(limit, 'a');
        // Lengths count the line break.
        QTest::newRow("a line of the limit is read")
            << "Path=" + fill.left(limit - 6) + "\nFlag=1\n" << QString(limit - 6, 'a') << true
            << QStringList();
        for (int at : {limit - 1, limit, limit + 1}) {
            QTest::newRow(qPrintable(QStringLiteral("a key at byte %1 of a longer line").arg(at)))
                << "Path=" + fill.left(at - 5) + "Flag=1\nHost=next\n" << QString() << false
                << QStringList{QStringLiteral("configuration: line 1 is longer than %1 bytes and was ignored").arg(limit)};
        }
        QTest::newRow("70 KiB line between two others")
            << "Flag=0\nPath=" + QByteArray(70 * 1024, 'x') + "\nFlag=1\n" << QString() << true
            << QStringList{QStringLiteral("configuration: line 2 is longer than %1 bytes and was ignored").arg(limit)};
        QTest::newRow("an overlong last line without a break")
            << "Flag=1\nHost=" + QByteArray(limit + 10, 'h') << QString() << true
            << QStringList{QStringLiteral("configuration: line 2 is longer than %1 bytes and was ignored").arg(limit)};
    }
    void overlongLinesIgnoredWhole()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, path);
        QFETCH(bool, flag);
        QFETCH(QStringList, notes);
        SampleConfig c;
        QVERIFY(readInto(c, text));
        QCOMPARE(c.path.toQString(), path);
        QCOMPARE(c.flag, flag);
        QVERIFY(c.host.toQString() == QLatin1String("default-host") || c.host.toQString() == QLatin1String("next"));
        QCOMPARE(c.takeReadNotes(), notes);
        QVERIFY(c.takeReadNotes().isEmpty());
    }

    void missingFileStillDerives()
    {
        SampleConfig c;
        QVERIFY(!c.readConfigFile("/nonexistent/gr_path.ini"));
        QCOMPARE(c.derived, 1);
        QCOMPARE(c.host.toQString(), QStringLiteral("default-host"));
    }

    void installationDefaults()
    {
        CT1AppConfig c;
        c.afterReadConfigFile();
        QCOMPARE(c.EfileSoftwareCode.toQString(), QStringLiteral("095"));
        QCOMPARE(c.NetfileSoftwareCode.toQString(), QStringLiteral("095"));
        QCOMPARE(c.EfileSoftwareDate.toQString(), QStringLiteral("2021-04-16"));
        QCOMPARE(c.EOLSERVER.toQString(), QString::fromLatin1(CT1AppConfig::kAgencyProductionHost));
        QCOMPARE(c.T1135SERVER.toQString(), QString::fromLatin1(CT1AppConfig::kAgencyProductionHost));
        QCOMPARE(c.TarvennHost.toQString(), QString::fromLatin1(CT1AppConfig::kTarvennProductionHost));
        QCOMPARE(QByteArray(c.tddDeliveryService), QByteArray("/TaxDataDeliveryService"));
        QCOMPARE(QByteArray(c.tddSharedSecret('J')), QByteArray("Qm7TzRwK2pLxVb9NcHs4JdYe8GfUa3Wn"));
        QCOMPARE(QByteArray(c.tddSharedSecret('T')), QByteArray("Qm7TzRwK2pLxVb9NcHs4JdYe8GfUa3Wn"));
        QVERIFY(c.Netfile20 && c.PrintLogo && c.PrintHeader && c.PrintTailer && c.ShowRelMsg);
        QVERIFY(!c.Allow2nd && !c.CanCreateNetfile && !c.MODEDEBUG);
        QCOMPARE(c.FilingReport, false);
        QCOMPARE(c.PdfPathSameAsRet, 0);
        QCOMPARE(c.PreAssessment, -1);
        QCOMPARE(c.PostAssessment, -1);
        QCOMPARE(c.PrntClientLetter, 0);
        QCOMPARE(c.SaveBackup, 1);
        QCOMPARE(c.LeftPaneSize.toQString(), QStringLiteral("270"));
        QCOMPARE(c.BKColor.toQString(), QStringLiteral("#d0f1ff"));
        QCOMPARE(c.FontSize.toQString(), QStringLiteral("12"));
    }

    void editionValueSelectsSoftwareCode_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("code");
        QTest::newRow("0") << 0 << "095";
        QTest::newRow("1") << 1 << "097";
        QTest::newRow("2") << 2 << "097";
        QTest::newRow("3") << 3 << "095";
    }
    void editionValueSelectsSoftwareCode()
    {
        QFETCH(int, edition);
        QFETCH(QString, code);
        CT1AppConfig c;
        c.setEditionValue(edition);
        c.afterReadConfigFile();
        QCOMPARE(c.EfileSoftwareCode.toQString(), code);
        QCOMPARE(c.NetfileSoftwareCode.toQString(), code);
    }

    // Two files read in order (run folder, then program folder): the second wins key by key, the
    // derivations follow the final values.
    void twoFilesPrecedence()
    {
        QTemporaryDir dir;
        const QString run = dir.path() + "/run.ini";
        const QString prog = dir.path() + "/prog.ini";
        QVERIFY(shelltest::writeFile(run, "MODEDEBUG=1\nTarvennEmail=run@example.com\nEfileSoftwareCode=123\n"
                                          "EOLSERVER=run.example\nLeftPaneSize=300\n"));
        QVERIFY(shelltest::writeFile(prog, "TarvennEmail=prog@example.com\nNETFILESERVER=prog.example\n"));
        CT1AppConfig c;
        c.TarvennEmail = "saved@example.com"; // as loaded from tb_config
        QVERIFY(c.readConfigFile(run.toUtf8()));
        QVERIFY(c.readConfigFile(prog.toUtf8()));
        QCOMPARE(c.TarvennEmail.toQString(), QStringLiteral("prog@example.com"));
        QCOMPARE(c.LeftPaneSize.toQString(), QStringLiteral("300"));
        // Test mode from the first file stays on and sets the hosts no file names.
        QVERIFY(c.MODEDEBUG);
        QVERIFY(!c.Netfile20);
        QCOMPARE(c.EOLSERVER.toQString(), QStringLiteral("run.example"));
        QCOMPARE(c.NETFILESERVER.toQString(), QStringLiteral("prog.example"));
        QCOMPARE(c.T1013SERVER.toQString(), QString::fromLatin1(CT1AppConfig::kAgencyTestHost));
        QCOMPARE(c.TarvennHost.toQString(), QString::fromLatin1(CT1AppConfig::kTarvennTestHost));
        QCOMPARE(QByteArray(c.tddDeliveryService), QByteArray("/CertTestDeliveryService"));
        QCOMPARE(QByteArray(c.tddSignInStartPath), QByteArray("/ebci/awsc/tdd/certtest/auth/start"));
        // A software code given in a file stays, even in test mode.
        QCOMPARE(c.EfileSoftwareCode.toQString(), QStringLiteral("123"));
        QCOMPARE(c.NetfileSoftwareCode.toQString(), QStringLiteral("095"));
    }

    // Service hosts may carry a port; a host named in a file wins in test mode too; the web
    // client takes the CA file and the time limit.
    void serviceHostsAndWebSettings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("eol");
        QTest::addColumn<QString>("tarvenn");
        QTest::addColumn<int>("timeout");
        const QString prod = QString::fromLatin1(CT1AppConfig::kAgencyProductionHost);
        const QString test = QString::fromLatin1(CT1AppConfig::kAgencyTestHost);
        QTest::newRow("defaults") << QByteArray() << prod << QString::fromLatin1(CT1AppConfig::kTarvennProductionHost) << 60;
        QTest::newRow("test mode") << QByteArray("MODEDEBUG=1\n") << test
                                   << QString::fromLatin1(CT1AppConfig::kTarvennTestHost) << 60;
        QTest::newRow("named hosts win in test mode")
            << QByteArray("MODEDEBUG=1\nEOLSERVER=127.0.0.1:4433\nTARVENNSERVER=127.0.0.1:4433\nWEBTIMEOUT=5\n")
            << QStringLiteral("127.0.0.1:4433") << QStringLiteral("127.0.0.1:4433") << 5;
        QTest::newRow("bad timeout") << QByteArray("WEBTIMEOUT=soon\n") << prod
                                     << QString::fromLatin1(CT1AppConfig::kTarvennProductionHost) << 60;
        QTest::newRow("zero timeout") << QByteArray("WEBTIMEOUT=0\n") << prod
                                      << QString::fromLatin1(CT1AppConfig::kTarvennProductionHost) << 60;
    }
    void serviceHostsAndWebSettings()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, eol);
        QFETCH(QString, tarvenn);
        QFETCH(int, timeout);
        QTemporaryDir dir;
        const QString path = dir.path() + "/gr_path.ini";
        QVERIFY(shelltest::writeFile(path, file + "SSLCAFILE=" + dir.path().toUtf8() + "/ca.pem\n"));
        CT1AppConfig c;
        QVERIFY(c.readConfigFile(path.toUtf8()));
        QCOMPARE(c.EOLSERVER.toQString(), eol);
        QCOMPARE(c.TarvennHost.toQString(), tarvenn);
        QCOMPARE(c.webTimeoutSeconds(), timeout);
        QCOMPARE(QWebClient::timeoutSeconds(), timeout);
        QCOMPARE(QWebClient::caFile(), dir.path() + "/ca.pem");
        // A second read without the keys keeps what the first one named.
        c.readConfigFile("/nonexistent/gr_path.ini");
        QCOMPARE(c.EOLSERVER.toQString(), eol);
        QWebClient::setCaFile(QString());
        QWebClient::setTimeoutSeconds(0);
    }

    void defaultFolders()
    {
        CT1AppConfig c;
        c.setDefaultFolders(QStringLiteral("/opt/q/bin"), QStringLiteral("/home/u/Documents/q/2020"));
        const QString root = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/..");
        QCOMPARE(c.InstallRoot.toQString(), root);
        QCOMPARE(c.HTMLPATH.toQString(), QStringLiteral("/opt/q/bin/help"));
        QCOMPARE(c.EFILEXML_TEMPLATE_PATH.toQString(), QStringLiteral("/opt/q/bin/bin"));
        QCOMPARE(c.BFORM_XMLPATH.toQString(), QStringLiteral("/opt/q/bin/BFormxml"));
        QCOMPARE(c.PDFPATH.toQString(), root + "/pdf");
        QCOMPARE(c.XMLPATH.toQString(), root + "/xml");
        QCOMPARE(c.JAVACLASSPATH.toQString(), root + "/bin/kq.jar:/usr/share/java/pdfbox2.jar:"
                 "/usr/share/java/fontbox2.jar:/usr/share/java/commons-logging.jar:/usr/share/java/core.jar");
        QCOMPARE(c.RetPath.toQString(), QStringLiteral("/home/u/Documents/q/2020/data"));
        QCOMPARE(c.RetPdfPath.toQString(), QStringLiteral("/home/u/Documents/q/2020/data"));
        QCOMPARE(c.NoaPath.toQString(), QStringLiteral("/home/u/Documents/q/2020/data/noa1"));
        QVERIFY(c.JAVAPROJPATH.IsEmpty());
    }

    void stringToDouble_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << QByteArray("42") << 42.0;
        QTest::newRow("fraction") << QByteArray("12.9") << 12.9;
        QTest::newRow("negative") << QByteArray("-3.9") << -3.9;
        QTest::newRow("blanks") << QByteArray("  7.5 ") << 7.5;
        QTest::newRow("thousands") << QByteArray("1,234.50") << 1234.5;
        QTest::newRow("prefix only") << QByteArray("20.0abc") << 20.0;
        QTest::newRow("empty") << QByteArray("") << 0.0;
        QTest::newRow("not a number") << QByteArray("abc") << 0.0;
    }
    void stringToDouble()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, value);
        QCOMPARE(myStringToDouble(text), value);
        QCOMPARE(myStringToDouble(text.constData()), value);
    }

    void checkEmail_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << QByteArray("ann.lee@example.com") << true;
        QTest::newRow("plus and sub-domain") << QByteArray("a+b@mail.example.ca") << true;
        QTest::newRow("no at") << QByteArray("ann.example.com") << false;
        QTest::newRow("two ats") << QByteArray("a@b@example.com") << false;
        QTest::newRow("no dot in domain") << QByteArray("ann@localhost") << false;
        QTest::newRow("blank") << QByteArray("ann lee@example.com") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("double dot") << QByteArray("ann..lee@example.com") << false;
    }
    void checkEmail()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QCOMPARE(::checkEmail(text), valid);
    }

    void makeFolderExists()
    {
        QTemporaryDir dir;
        QVERIFY(::makeFolderExists(dir.path() + "/a/b/c"));
        QVERIFY(QFileInfo(dir.path() + "/a/b/c").isDir());
        QVERIFY(::makeFolderExists(dir.path() + "/a/b/c"));
        QVERIFY(shelltest::writeFile(dir.path() + "/file", "x"));
        QVERIFY(!::makeFolderExists(dir.path() + "/file"));
        QVERIFY(!::makeFolderExists(QString()));
    }

    void clockAndTimeTexts()
    {
        AppClock::setFixed(QDateTime(QDate(2021, 3, 3), QTime(9, 5, 7)));
        QVERIFY(AppClock::isFixed());
        QCOMPARE(AppClock::today(), QDate(2021, 3, 3));
        QCOMPARE(getCurTimeStr().toQString(), QStringLiteral("2021-03-03 09:05:07"));
        CString t;
        GetCurTime(t, 0);
        QCOMPARE(t.toQString(), QStringLiteral("2021-03-03 09:05:07"));
        GetCurTime(t, 1);
        QCOMPARE(t.toQString(), QStringLiteral("20210303090507"));
        QCOMPARE(AppClock::secsSinceEpoch(), QDateTime(QDate(2021, 3, 3), QTime(9, 5, 7)).toSecsSinceEpoch());
        AppClock::clearFixed();
        QVERIFY(!AppClock::isFixed());
        QVERIFY(qAbs(AppClock::now().secsTo(QDateTime::currentDateTime())) < 5);

        QCOMPARE(GetDateStr(QDate(1960, 7, 4), 1).toQString(), QStringLiteral("19600704"));
        QCOMPARE(GetDateStr(QDate(1960, 7, 4), 2).toQString(), QStringLiteral("1960-07-04"));
        QVERIFY(GetDateStr(QDate(), 1).IsEmpty());
    }

    void messagesWithoutResponder()
    {
        QVERIFY(!MsgResponder::installed());
        QCOMPARE(gMsgInformation(1, QStringLiteral("hello")), int(MsgButton::Ok));
        QCOMPARE(gMsgQuestion(1, QStringLiteral("sure?")), int(MsgButton::No));
        QCOMPARE(gMsgAsk(1, QStringLiteral("save?"), nullptr, MsgButton::Yes | MsgButton::No | MsgButton::Cancel,
                         MsgButton::Yes),
                 int(MsgButton::Yes));
    }

    void scriptedResponder()
    {
        {
            ScriptedMsgResponder script;
            QCOMPARE(MsgResponder::installed(), &script);
            script.enqueue(MsgButton::Yes);
            QCOMPARE(gMsgQuestion(1, QStringLiteral("first?")), int(MsgButton::Yes));
            QCOMPARE(gMsgQuestion(2, QStringLiteral("second?")), int(MsgButton::No));
            {
                ScriptedMsgResponder inner(MsgButton::Cancel);
                QCOMPARE(gMsgInformation(1, QStringLiteral("inner")), int(MsgButton::Cancel));
            }
            QCOMPARE(MsgResponder::installed(), &script);
            QCOMPARE(script.texts(), (QStringList{"first?", "second?"}));
            QCOMPARE(script.requests().at(0).title, QStringLiteral("Quorvane 2020 for EFile"));
            QCOMPARE(script.requests().at(1).title, QStringLiteral("Quorvane 2020 for NetFile"));
            QCOMPARE(script.lastRequest().kind, MsgRequest::Question);
            QCOMPARE(script.lastRequest().buttons, int(MsgButton::Yes | MsgButton::No));
        }
        QVERIFY(!MsgResponder::installed());
        QCOMPARE(gMsgGetTitle(1), QStringLiteral("Quorvane 2020 for EFile"));
    }

    // A thread's own responder answers that thread's requests only, before the process's one.
    void threadResponder()
    {
        ScriptedMsgResponder process(MsgButton::Yes);
        QStringList workerTexts;
        int workerAnswer = 0;
        std::thread worker([&] {
            ScriptedMsgResponder mine(MsgButton::Cancel, ScriptedMsgResponder::ThisThread);
            workerAnswer = gMsgQuestion(1, QStringLiteral("worker?"));
            workerTexts = mine.texts();
        });
        worker.join();
        QCOMPARE(workerAnswer, int(MsgButton::Cancel));
        QCOMPARE(workerTexts, QStringList{"worker?"});
        QCOMPARE(gMsgQuestion(1, QStringLiteral("main?")), int(MsgButton::Yes));
        QCOMPARE(process.texts(), QStringList{"main?"});
        {
            ScriptedMsgResponder mine(MsgButton::No, ScriptedMsgResponder::ThisThread);
            QCOMPARE(MsgResponder::installedForThread(), &mine);
            QCOMPARE(MsgResponder::installed(), &process);
            QCOMPARE(gMsgQuestion(1, QStringLiteral("here?")), int(MsgButton::No));
        }
        QVERIFY(!MsgResponder::installedForThread());
        QCOMPARE(process.texts(), QStringList{"main?"});
    }
};

QV_TEST_GUILESS_MAIN(TestFramework)
#include "tst_framework.moc"
