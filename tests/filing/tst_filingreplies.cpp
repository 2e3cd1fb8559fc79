// The readers of the agency's replies, over small reply files and over every answer of the fake.

#include "fakeagency.h"
#include "filingreplies.h"
#include "requestsignature.h"
#include "testmain.h"
#include "webtext.h"

#include <QBuffer>
#include <QFile>
#include <QtTest>

namespace {

QByteArray replyFile(const QString &name)
{
    QFile f(QStringLiteral(QV_REPLIES_DIR "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing reply file %s", qPrintable(name));
    // As the web client hands replies over: decoded from their declared charset.
    return decodeReplyToUtf8(f.readAll());
}

const QString kWhole = QStringLiteral("<whole reply>");
const QString rq = QStringLiteral("\u2019");

} // namespace

class TestFilingReplies : public QObject
{
    Q_OBJECT

private slots:
    void efileReplies_data();
    void efileReplies();
    void netfileReplies_data();
    void netfileReplies();
    void termsReplies_data();
    void termsReplies();
    void fakeAnswersReadAsMeant_data();
    void fakeAnswersReadAsMeant();
    void requestSignature_data();
    void requestSignature();
};

void TestFilingReplies::efileReplies_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("errorCodes");
    QTest::addColumn<QString>("cv");
    QTest::addColumn<QString>("message"); // kWhole stands for the reply text

    const QString errorTail = QStringLiteral("Error code: (%1)\r\nError Message:\r\nLine 30000 doesn't match.\r\n"
                                             "See the spouse's income.");
    QTest::newRow("accepted, lines joined, quotes kept")
        << "efile_accepted.xml" << 1 << 0 << "180" << "QV20210001" << "" << "2139"
        << QStringLiteral("Accepted.\nIt%1s assessed.\nKeep it.").arg(rq);
    QTest::newRow("accepted without lines keeps the reply") << "efile_accepted_nolines.xml" << 1 << 0 << "580-01"
                                                            << "QV7" << "" << "0" << kWhole;
    QTest::newRow("184 with lines, code and description")
        << "efile_184.xml" << 1 << 0 << "184" << "" << "0123" << ""
        << "Not accepted.\r\nIt has errors.\r\n" + errorTail.arg(QStringLiteral("0123"));
    QTest::newRow("184 code only appends to the reply") << "efile_184_codeonly.xml" << 1 << 0 << "184" << "" << "0456"
                                                        << "" << kWhole + "Error code: (0456)\r\n";
    QTest::newRow("rejection wins over processing error")
        << "efile_rejection_and_processing.xml" << 1 << 0 << "200" << "" << "" << ""
        << "Can't accept 100% of it.\r\nTry again.\r\n";
    QTest::newRow("system error") << "efile_systemerror.xml" << 1 << 0 << "300" << "" << "" << "" << "System error.\r\n";
    QTest::newRow("other code, nothing below") << "efile_other_nothing.xml" << 1 << 0 << "200" << "" << "" << ""
                                               << kWhole;
    QTest::newRow("fault keeps the preset code") << "fault.xml" << 1 << 0 << "-100" << "" << "" << ""
                                                 << "Cannot read the request.";
    QTest::newRow("fault without text") << "fault_nostring.xml" << 1 << 0 << "-100" << "" << "" << ""
                                        << "XML fault error";
    QTest::newRow("outage") << "efile_outage.xml" << 1 << 0 << "132" << "" << "" << ""
                            << "132 means EFile system is not operational at this time.";
    QTest::newRow("T1135 form of the reply to a T1 filing")
        << "t1135_frrms_rejection.xml" << 1 << 0 << "490" << "" << "" << "" << "T1135 refused.";
    QTest::newRow("nothing known") << "unknown.xml" << 1 << -2 << "-1" << "" << "" << ""
                                   << "Efile error, no response, nor fault error";
    QTest::newRow("malformed") << "malformed.xml" << 1 << 1 << "-1" << "" << "response error" << "" << "";
    QTest::newRow("empty") << "empty.xml" << 1 << 1 << "-1" << "" << "response error" << "" << "";
    QTest::newRow("ISO-8859-1 with a reference")
        << "efile_latin1.xml" << 1 << 0 << "180" << "QV20210001" << "" << "2139"
        << QStringLiteral("Déclaration acceptée.\nIt%1s assessed.\nKeep it.").arg(rq);
    QTest::newRow("no declaration, reference")
        << "efile_nodecl.xml" << 1 << 0 << "180" << "QV20210001" << "" << "2139"
        << QStringLiteral("Déclaration acceptée.\nIt%1s assessed.\nKeep it.").arg(rq);
}

void TestFilingReplies::efileReplies()
{
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(int, result);
    QFETCH(QString, code);
    QFETCH(QString, number);
    QFETCH(QString, errorCodes);
    QFETCH(QString, cv);
    QFETCH(QString, message);

    const QByteArray reply = replyFile(file);
    EfileReply r;
    r.resultCode = "-100";
    QBuffer log;
    log.open(QIODevice::WriteOnly);
    QCOMPARE(parseEfileReply(&log, reply, kind, r), result);
    message.replace(kWhole, QString::fromUtf8(reply));
    QCOMPARE(r.resultCode.toQString(), code);
    QCOMPARE(r.transmissionNumber.toQString(), number);
    QCOMPARE(r.errorCodes.toQString(), errorCodes);
    QCOMPARE(r.cvIndicator.toQString(), cv);
    QCOMPARE(r.message.toQString(), message);
    // The log gets the message, except for a reply that does not parse.
    QCOMPARE(log.data(), result == 1 ? QByteArray() : message.toUtf8() + "\n");
}

void TestFilingReplies::netfileReplies_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("resultText");
    QTest::addColumn<QString>("message");

    QTest::newRow("confirmed, quotes and per cent kept")
        << "nf_confirmed.xml" << 0 << true << "NF123" << "000"
        << QStringLiteral("Received.\r\nIt%1s processed.\r\nKeep 100%.\r\n").arg(rq);
    QTest::newRow("processing error X1")
        << "nf_processing.xml" << 0 << false << "" << "185X1"
        << "Not accepted.\r\nIt has errors.\r\nError code: (X1)\r\nError Message:\r\nLine 30000 doesn't match.\r\n"
           "See the spouse's income.";
    QTest::newRow("rejection before system error") << "nf_rejection_and_systemerror.xml" << 0 << false << "" << "100"
                                                   << "Refused'.\r\n";
    QTest::newRow("code without return response") << "nf_code_only.xml" << 0 << false << "" << "510"
                                                   << "Error: no T1 return response and Fault";
    QTest::newRow("fault") << "fault.xml" << 0 << false << "" << "" << "Cannot read the request.";
    QTest::newRow("fault without text") << "fault_nostring.xml" << 0 << false << "" << ""
                                        << "Error: no T1 return response and Fault";
    QTest::newRow("malformed") << "malformed.xml" << 1 << false << "" << "response error" << "";
}

void TestFilingReplies::netfileReplies()
{
    QFETCH(QString, file);
    QFETCH(int, result);
    QFETCH(bool, accepted);
    QFETCH(QString, code);
    QFETCH(QString, resultText);
    QFETCH(QString, message);

    NetfileReply r;
    QBuffer log;
    log.open(QIODevice::WriteOnly);
    QCOMPARE(parseNetfileReply(&log, 1, replyFile(file), r), result);
    QCOMPARE(r.accepted, accepted);
    QCOMPARE(r.confirmationCode.toQString(), code);
    QCOMPARE(r.result.toQString(), resultText);
    QCOMPARE(r.message.toQString(), message);
    QCOMPARE(log.data(), (result == 1 ? resultText : message).toUtf8() + "\n\n");
}

void TestFilingReplies::termsReplies_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message");
    QTest::newRow("terms with a link") << "terms.xml" << 0 << "Terms & conditions"
                                       << "https://www.canada.ca/terms.html?a=1&b=2"
                                       << "By using REFILE you agree.\r\nRead them.\r\n";
    QTest::newRow("terms without a link") << "terms_nolink.xml" << 0 << "" << "" << "Only text.\r\n";
    QTest::newRow("not terms") << "nf_confirmed.xml" << -1 << "" << "unknown response error" << "";
    QTest::newRow("malformed") << "malformed.xml" << -1 << "" << "unknown response error" << "";
}

void TestFilingReplies::termsReplies()
{
    QFETCH(QString, file);
    QFETCH(int, result);
    QFETCH(QString, linkText);
    QFETCH(QString, target);
    QFETCH(QString, message);
    NetfileReply r;
    QCOMPARE(parseTermsReply(replyFile(file), r), result);
    QCOMPARE(r.confirmationCode.toQString(), linkText);
    QCOMPARE(r.result.toQString(), target);
    QCOMPARE(r.message.toQString(), message);
    QVERIFY(!r.accepted);
}

// The fake's answers are read as they are meant, so the end-to-end tests can rely on them.
void TestFilingReplies::fakeAnswersReadAsMeant_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accepted");
    for (const QString &s : FakeAgency::efileScenarios()) {
        // Not replies of the service: no answer, or a server's error page.
        if (s == QLatin1String("silent") || s == QLatin1String("close") || s == QLatin1String("errorpage"))
            continue;
        int result = 0;
        QString code = s;
        if (s == QLatin1String("malformed") || s == QLatin1String("empty"))
            result = 1, code = QStringLiteral("-1");
        else if (s == QLatin1String("unknown"))
            result = -2, code = QStringLiteral("-1");
        else if (s.startsWith(QLatin1String("cv")) || s == QLatin1String("latin1") || s == QLatin1String("nodecl"))
            code = QStringLiteral("180");
        else if (s.startsWith(QLatin1String("fault")))
            code = QStringLiteral("-100");
        else if (s == QLatin1String("outage"))
            code = QStringLiteral("132");
        else if (s == QLatin1String("rejected") || s == QLatin1String("rejected+processing"))
            code = QStringLiteral("200");
        else if (s == QLatin1String("systemerror"))
            code = QStringLiteral("300");
        else if (s == QLatin1String("processingerror"))
            code = QStringLiteral("185");
        QTest::newRow(qPrintable(s)) << s << result << code << isAcceptedEfileCode(code, 1);
    }
}

void TestFilingReplies::fakeAnswersReadAsMeant()
{
    QFETCH(QString, scenario);
    QFETCH(int, result);
    QFETCH(QString, code);
    QFETCH(bool, accepted);
    EfileReply r;
    r.resultCode = "-100";
    QCOMPARE(parseEfileReply(nullptr, decodeReplyToUtf8(FakeAgency::efileReply(scenario, QStringLiteral("N1"))), 1, r),
             result);
    QCOMPARE(r.resultCode.toQString(), code);
    if (accepted) {
        QCOMPARE(r.transmissionNumber.toQString(), QStringLiteral("N1"));
        QVERIFY(!r.message.toQString().contains(QChar(0x19)));
        QVERIFY(r.message.toQString().contains(rq));
    }
}

void TestFilingReplies::requestSignature_data()
{
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("licdata");
    QTest::addColumn<QString>("text");
    QTest::newRow("delivery, no licdata") << QByteArray("DOCDELI") << "T1GEN" << ""
                                          << "VRQN2020DOCDELIVRQN2020_T1GENp5tq8wz2mk4rj7vx9cn3hb6e";
    QTest::newRow("filing record") << QByteArray("FLNGRCD") << "T1" << "12***6789"
                                   << "VRQN2020FLNGRCDVRQN2020_T112***6789p5tq8wz2mk4rj7vx9cn3hb6e";
}

void TestFilingReplies::requestSignature()
{
    QFETCH(QByteArray, function);
    QFETCH(QString, form);
    QFETCH(QString, licdata);
    QFETCH(QString, text);
    CString out = "stale";
    makeRequestSignatureText(function.constData(), form, licdata, out);
    QCOMPARE(out.toQString(), text);
    QCOMPARE(::requestSignature(function.constData(), form, licdata),
             QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QV_TEST_MAIN_IMPL(TestFilingReplies, QCoreApplication)
#include "tst_filingreplies.moc"
