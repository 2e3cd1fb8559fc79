// The requests of the forms filed on their own (T1013, debit, T1135), their submission against
// the agency fakes, and the submission log.

#include "../filing/agencyfixture.h"
#include "filingdocument.h"
#include "formfilingclient.h"
#include "testmain.h"

#include <QFile>
#include <QtTest>

namespace {

const QString DataDir = QStringLiteral(QV_FORM_REPLIES_DIR);

// A T1013 document as the writer leaves it: CR LF lines, a name outside ASCII, escaped text.
const QByteArray kT1013Document =
    "<tris:BatchRequest>\r\n<tris:BatchDetail>\r\n<tris:EfilerNumber>A1B2C</tris:EfilerNumber>\r\n"
    "</tris:BatchDetail>\r\n<tris:T1013>\r\n<tris:RepresentativeName>G\xC3\xA9rard C\xC3\xB4t\xC3\xA9 &amp; fils"
    "</tris:RepresentativeName>\r\n<tris:Note>line one\nline two</tris:Note>\r\n</tris:T1013>\r\n</tris:BatchRequest>\r\n";

const QByteArray kPadDocument =
    "<padrq:PadCreateDetail>\r\n<pad:TaxpayerSocialInsuranceNumber>193456787</pad:TaxpayerSocialInsuranceNumber>\r\n"
    "<pad:AccountHolderName>Zo\xC3\xAB O'Brien</pad:AccountHolderName>\r\n</padrq:PadCreateDetail>\r\n";

const QByteArray kT1135Document =
    "<t1135:ForeignIncomeVerificationStatement>\r\n<t1135:TaxYear>2020</t1135:TaxYear>\r\n"
    "</t1135:ForeignIncomeVerificationStatement>\r\n";

EnvelopeKeys eauthKeys()
{
    return {{"efilerid", "A1B2C"}, {"password", "pass&word<1>"}, {"taxyear", "2020"}};
}

EnvelopeKeys padKeys()
{
    return {{"efilerid", "A1B2C"}, {"password", "pass&word<1>"}, {"softwarecode", "095FP"},
            {"revdate", "2021-04-16"}, {"sin", "193456787"}};
}

EnvelopeKeys t1135Keys()
{
    return {{"efilerID", "A1B2C"}, {"efpasd", "pass&word<1>"}, {"dcn", "X9"},      {"ENOAFlag", "0"},
            {"precntctcode", "2"}, {"postcntctcode", "2"},          {"esigned", "0"}, {"firsttime", "0"}};
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestFormFilingClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void goldenRequests_data();
    void goldenRequests();
    void chunkBoundary();
    void references_data();
    void references();
    void unreadableWorkingFile();
    void eauthOrPad_data();
    void eauthOrPad();
    void accentedNameArrivesIntact();
    void t1135_data();
    void t1135();
    void t1135WithoutStatement();
    void resultFile_data();
    void resultFile();

private:
    QString path(const char *name) const { return m_fx.dir.filePath(QLatin1String(name)); }
    QByteArray logText() const { return readFile(m_fx.dir.filePath(QStringLiteral("efileresult.txt"))); }

    AgencyFixture m_fx;
};

void TestFormFilingClient::initTestCase()
{
    initFilingResources();
    QString error;
    QVERIFY2(m_fx.start(&error), qPrintable(error));
    QVERIFY(writeFile(path("t1013.xml"), kT1013Document));
    QVERIFY(writeFile(path("pad.xml"), kPadDocument));
    QVERIFY(writeFile(path("t1135.xml"), kT1135Document));
}

void TestFormFilingClient::init()
{
    m_fx.server.clearRequests();
    m_fx.app->config.MODEDEBUG = false;
    QVERIFY(m_fx.forms->setScenario(FakeFormServices::EAuth, QStringLiteral("accepted")));
    QVERIFY(m_fx.forms->setScenario(FakeFormServices::Pad, QStringLiteral("confirmed")));
    QVERIFY(m_fx.forms->setScenario(FakeFormServices::T1135, QStringLiteral("480")));
}

void TestFormFilingClient::goldenRequests_data()
{
    QTest::addColumn<bool>("isT1013");
    QTest::addColumn<QString>("golden");
    QTest::newRow("T1013") << true << "t1013_request.xml";
    QTest::newRow("debit") << false << "pad_request.xml";
}

void TestFormFilingClient::goldenRequests()
{
    QFETCH(bool, isT1013);
    QFETCH(QString, golden);
    CString request("kept ");
    QCOMPARE(makeEAuthPadEnvelope(isT1013, isT1013 ? eauthKeys() : padKeys(),
                                  path(isT1013 ? "t1013.xml" : "pad.xml").toUtf8().constData(), request),
             0);
    const QByteArray bytes = request.toUtf8();
    QVERIFY(bytes.startsWith("kept ")); // appended, never assigned
    const QString goldenPath = DataDir + QStringLiteral("/golden/") + golden;
    if (qEnvironmentVariableIsSet("QV_UPDATE_GOLDEN"))
        QVERIFY(writeFile(goldenPath, bytes.mid(5)));
    QCOMPARE(bytes.mid(5), readFile(goldenPath));
    // The document goes as one line; a T1013 request is ASCII whatever names it holds.
    const QByteArray document = bytes.mid(bytes.indexOf(isT1013 ? "<tris:BatchRequest>" : "<padrq:PadCreateDetail>"));
    QVERIFY(!document.left(document.indexOf(isT1013 ? "</file>" : "</padrq:PadCreateRequest>")).contains('\n'));
    if (isT1013) {
        for (char c : bytes)
            QVERIFY(uchar(c) < 0x80);
        QVERIFY(bytes.contains("G&#233;rard C&#244;t&#233; &amp; fils"));
    }
}

void TestFormFilingClient::chunkBoundary()
{
    // One chunk, and one chunk and a byte: the same content either way.
    for (int size : {int(kWorkingFileChunk), int(kWorkingFileChunk) + 1}) {
        QByteArray doc = "<tris:BatchRequest>\r\n<tris:Fill>";
        const QByteArray end = "</tris:Fill>\r\n</tris:BatchRequest>\r\n";
        doc += QByteArray(size - doc.size() - end.size(), 'x') + end;
        QCOMPARE(doc.size(), size);
        QVERIFY(writeFile(path("big.xml"), doc));
        CString request;
        QCOMPARE(makeEAuthPadEnvelope(true, eauthKeys(), path("big.xml").toUtf8().constData(), request), 0);
        QByteArray expected = doc;
        expected.replace("\r", "").replace("\n", "");
        QVERIFY2(request.toUtf8().contains("<file>" + expected + "</file>"), qPrintable(QString::number(size)));
    }
}

void TestFormFilingClient::references_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("sent"); // empty: as Qt's decoder reads the text (see below)
    QTest::newRow("two-byte letters") << QByteArray("C\xC3\xB4t\xC3\xA9") << QByteArray("C&#244;t&#233;");
    QTest::newRow("three bytes, euro") << QByteArray("5\xE2\x82\xAC") << QByteArray("5&#8364;");
    QTest::newRow("four bytes, beyond the basic plane") << QByteArray("\xF0\x9F\x98\x80!") << QByteArray("&#128512;!");
    QTest::newRow("run of several, split by a line end")
        << QByteArray("\xC3\xA9\xE2\x82\xAC\r\n\xC3\xA9") << QByteArray("&#233;&#8364;&#233;");
    QTest::newRow("lone continuation byte") << QByteArray("a\x80" "b") << QByteArray();
    QTest::newRow("sequence cut by ASCII") << QByteArray("a\xE2\x82" "b") << QByteArray();
    QTest::newRow("sequence cut by the end") << QByteArray("a\xC3") << QByteArray();
    QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << QByteArray();
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << QByteArray();
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray();
    QTest::newRow("good, then bad, then good") << QByteArray("\xC3\xA9\xFF\xC3\xA9") << QByteArray();
    QTest::newRow("byte order mark after a letter") << QByteArray("\xC3\xA9\xEF\xBB\xBFy") << QByteArray();
    QTest::newRow("non-character") << QByteArray("\xEF\xBF\xBF") << QByteArray();
    // Qt's decoder drops a byte order mark that begins the text it is given: one that begins a
    // run of characters outside ASCII is dropped.
    QTest::newRow("byte order mark beginning a run") << QByteArray("x\xEF\xBB\xBFy") << QByteArray("xy");
}

// Every character outside ASCII goes as its reference, the same whether it is decoded in place or
// (anything not well formed) by Qt's decoder, and a request far longer than its file grows
// without trouble.
void TestFormFilingClient::references()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, sent);
    if (sent.isEmpty()) {
        QByteArray ascii;
        const QString decoded = QString::fromUtf8(text);
        for (int i = 0; i < decoded.size(); ++i) {
            uint c = decoded.at(i).unicode();
            if (c == '\r' || c == '\n')
                continue;
            if (c < 0x80) {
                ascii += char(c);
                continue;
            }
            if (QChar::isHighSurrogate(c) && i + 1 < decoded.size() && decoded.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(decoded.at(i), decoded.at(i + 1));
                ++i;
            }
            ascii += "&#" + QByteArray::number(c) + ';';
        }
        sent = ascii;
    }
    for (int copies : {1, 5000}) {
        QByteArray doc = "<tris:BatchRequest><n>";
        for (int i = 0; i < copies; ++i)
            doc += text + "|";
        doc += "</n></tris:BatchRequest>";
        QVERIFY(writeFile(path("names.xml"), doc));
        QByteArray request;
        QCOMPARE(makeEAuthPadRequest(true, eauthKeys(), path("names.xml").toUtf8().constData(), request), 0);
        QByteArray expected = "<tris:BatchRequest><n>";
        for (int i = 0; i < copies; ++i)
            expected += sent + "|";
        QVERIFY2(request.contains(expected + "</n></tris:BatchRequest></file>"), request.left(400).constData());
    }
}

void TestFormFilingClient::unreadableWorkingFile()
{
    CString request("kept");
    QCOMPARE(makeEAuthPadEnvelope(true, eauthKeys(), path("absent.xml").toUtf8().constData(), request), -100);
    QCOMPARE(request.toUtf8(), QByteArray("kept"));
    FormFilingReply reply;
    QCOMPARE(submitEAuthOrPad(false, padKeys(), path("absent.xml").toUtf8().constData(), &reply), -1);
    QCOMPARE(reply.responseText.toUtf8(), QByteArray("request creation failed."));
    QVERIFY(m_fx.server.requests().isEmpty());
    QVERIFY(logText().endsWith("\nrequest creation failed.\n"));
    // A missing key fails the request the same way.
    EnvelopeKeys keys = padKeys();
    keys.erase("sin");
    FormFilingReply again;
    QCOMPARE(submitEAuthOrPad(false, keys, path("pad.xml").toUtf8().constData(), &again), -1);
    QVERIFY(m_fx.server.requests().isEmpty());
}

void TestFormFilingClient::eauthOrPad_data()
{
    QTest::addColumn<bool>("isT1013");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("filed");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("text"); // a part of the response text

    QTest::newRow("T1013 accepted") << true << "accepted" << 0 << true << "001,100" << "response codes: 001 100 ";
    QTest::newRow("T1013 count 0") << true << "count0" << 0 << false << "001,100" << "001";
    QTest::newRow("T1013 count 2") << true << "count2" << 0 << false << "001,100" << "001";
    QTest::newRow("T1013 no number") << true << "noconfirmation" << 0 << false << "001,100" << "001";
    QTest::newRow("T1013 rejected") << true << "rejected" << 0 << false << "E101,E102" << "E101 E102";
    QTest::newRow("T1013 latin-1") << true << "latin1" << 0 << true << "001,100" << "001";
    QTest::newRow("T1013 fault") << true << "fault" << 0 << false << ""
                                 << " Fault code: soapenv:Server details:The service cannot read the request.";
    QTest::newRow("T1013 malformed") << true << "malformed" << -100 << false << "" << "response parse failed.";
    QTest::newRow("T1013 closed") << true << "close" << -10 << false << "" << "web service failed.";
    QTest::newRow("debit confirmed") << false << "confirmed" << 0 << true << "000,010"
                                     << "Pre-authorized debit agreement received.\n";
    QTest::newRow("debit rejected") << false << "rejected" << 0 << false << "100,101" << "cannot be debited";
    QTest::newRow("debit several: the last wins") << false << "several" << 0 << false << "300"
                                                  << "The service is not available.\n";
    QTest::newRow("debit confirmed and rejected") << false << "confirmed+rejected" << 0 << true << "100,101"
                                                  << "cannot be debited";
    QTest::newRow("debit fault") << false << "fault" << 0 << false << "" << "The service cannot read the request.";
    QTest::newRow("debit malformed") << false << "malformed" << -100 << false << "" << "response parse failed.";
}

void TestFormFilingClient::eauthOrPad()
{
    QFETCH(bool, isT1013);
    QFETCH(QString, scenario);
    QFETCH(int, result);
    QFETCH(bool, filed);
    QFETCH(QString, codes);
    QFETCH(QString, text);
    QVERIFY(m_fx.forms->setScenario(isT1013 ? FakeFormServices::EAuth : FakeFormServices::Pad, scenario));
    FormFilingReply reply;
    QCOMPARE(submitEAuthOrPad(isT1013, isT1013 ? eauthKeys() : padKeys(),
                              path(isT1013 ? "t1013.xml" : "pad.xml").toUtf8().constData(), &reply),
             result);
    // (A connection closed unanswered is tried once more by the network layer.)
    QVERIFY(!m_fx.server.requests().isEmpty());
    QCOMPARE(m_fx.server.requests().first().path,
             isT1013 ? FakeFormServices::kEAuthPath : FakeFormServices::kPadPath);
    QVERIFY2(m_fx.forms->lastProblem().isEmpty(), qPrintable(m_fx.forms->lastProblem()));
    QCOMPARE(isFormFiled(isT1013, reply), filed);
    if (filed)
        QCOMPARE(reply.confirmationNumber.toQString(), m_fx.forms->lastNumber());
    QCOMPARE(reply.codes.join(QLatin1Char(',')), codes);
    QVERIFY2(reply.responseText.toQString().contains(text), qPrintable(reply.responseText.toQString()));
}

void TestFormFilingClient::accentedNameArrivesIntact()
{
    FormFilingReply reply;
    QCOMPARE(submitEAuthOrPad(true, eauthKeys(), path("t1013.xml").toUtf8().constData(), &reply), 0);
    QVERIFY2(m_fx.forms->lastProblem().isEmpty(), qPrintable(m_fx.forms->lastProblem()));
    QVERIFY2(m_fx.forms->lastEAuthText().contains(QStringLiteral("G\u00e9rard C\u00f4t\u00e9 & fils")),
             qPrintable(m_fx.forms->lastEAuthText()));
    // Wrong credentials are refused by the service, and read as a refusal.
    EnvelopeKeys keys = eauthKeys();
    keys["password"] = "wrong";
    FormFilingReply refused;
    QCOMPARE(submitEAuthOrPad(true, keys, path("t1013.xml").toUtf8().constData(), &refused), 0);
    QVERIFY(!isFormFiled(true, refused));
    QCOMPARE(refused.codes.first(), QStringLiteral("099"));
}

void TestFormFilingClient::t1135_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<QString>("code");

    QTest::newRow("480") << "480" << 0 << 1 << true << "480";
    QTest::newRow("481") << "481" << 0 << 1 << true << "481";
    QTest::newRow("482") << "482" << 0 << 0 << false << "482";
    QTest::newRow("480 without a number") << "480-nonumber" << 0 << 1 << false << "480";
    QTest::newRow("rejected") << "rejected" << 0 << 0 << false << "200";
    QTest::newRow("fault") << "fault" << 0 << 0 << false << "-100";
    QTest::newRow("malformed") << "malformed" << 1 << -1 << false << "";
    QTest::newRow("closed") << "close" << -10 << -1 << false << "";
}

void TestFormFilingClient::t1135()
{
    QFETCH(QString, scenario);
    QFETCH(int, result);
    QFETCH(int, accepted);
    QFETCH(bool, numbered);
    QFETCH(QString, code);
    QVERIFY(m_fx.forms->setScenario(FakeFormServices::T1135, scenario));
    EnvelopeKeys keys = t1135Keys();
    T1135FilingSummary summary;
    summary.accepted = -1; // left alone unless the reply was read
    QCOMPARE(submitT1135(keys, path("t1135.xml").toUtf8().constData(), &summary), result);
    QCOMPARE(keys["origip"], std::string("0.0.0.0"));
    QVERIFY(!m_fx.server.requests().isEmpty());
    QCOMPARE(m_fx.server.requests().first().path, FakeFormServices::kT1135Path);
    QVERIFY2(m_fx.forms->lastProblem().isEmpty(), qPrintable(m_fx.forms->lastProblem()));
    QCOMPARE(summary.accepted, accepted);
    QCOMPARE(!summary.transmissionNumber.isEmpty(), numbered);
    if (numbered)
        QCOMPARE(summary.transmissionNumber, m_fx.forms->lastNumber());
    QCOMPARE(summary.resultCode, code);
}

void TestFormFilingClient::t1135WithoutStatement()
{
    EnvelopeKeys keys = t1135Keys();
    T1135FilingSummary summary;
    QCOMPARE(submitT1135(keys, path("pad.xml").toUtf8().constData(), &summary), -1);
    QVERIFY(m_fx.server.requests().isEmpty());
    QCOMPARE(logText(), QByteArray("T1135 request creation failed.\n"));
}

void TestFormFilingClient::resultFile_data()
{
    QTest::addColumn<int>("service");
    QTest::addColumn<bool>("testMode");
    for (int service : {int(FakeFormServices::EAuth), int(FakeFormServices::Pad), int(FakeFormServices::T1135)}) {
        const char *name[] = {"T1013", "debit", "T1135"};
        QTest::addRow("%s", name[service]) << service << false;
        QTest::addRow("%s test mode", name[service]) << service << true;
    }
}

void TestFormFilingClient::resultFile()
{
    QFETCH(int, service);
    QFETCH(bool, testMode);
    // Something from an earlier submission: every submission empties the file.
    QVERIFY(writeFile(m_fx.dir.filePath(QStringLiteral("efileresult.txt")), "EARLIER SUBMISSION\n"));
    m_fx.app->config.MODEDEBUG = testMode;
    int rc = 0;
    if (service == FakeFormServices::T1135) {
        EnvelopeKeys keys = t1135Keys();
        T1135FilingSummary summary;
        rc = submitT1135(keys, path("t1135.xml").toUtf8().constData(), &summary);
    } else {
        const bool isT1013 = service == FakeFormServices::EAuth;
        FormFilingReply reply;
        rc = submitEAuthOrPad(isT1013, isT1013 ? eauthKeys() : padKeys(),
                              path(isT1013 ? "t1013.xml" : "pad.xml").toUtf8().constData(), &reply);
    }
    QCOMPARE(rc, 0);
    const QByteArray log = logText();
    QVERIFY(!log.contains("EARLIER"));
    QVERIFY2(!log.contains("pass&amp;word"), log.constData());
    QCOMPARE(log.contains("Envelope"), true); // the request in test mode, the reply otherwise
    if (testMode) {
        QVERIFY(log.contains("*****"));
        QVERIFY(!log.contains("Response")); // nothing after the request
    } else {
        QVERIFY(!log.contains("Request")); // the reply, never the request
        QVERIFY(log.contains(m_fx.forms->lastNumber().toUtf8()));
    }
}

QV_TEST_GUILESS_MAIN(TestFormFilingClient)
#include "tst_formfilingclient.moc"
