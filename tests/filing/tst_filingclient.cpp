// The EFILE and NETFILE clients against the agency fake: requests built from the filing document,
// posted, replies read, the submission log kept (never with a password in it).

#include "agencyfixture.h"
#include "filingclient.h"
#include "filingdocument.h"
#include "qwebclient.h"
#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The element's line breaks are CR CR LF, while the prolog and the last line end in plain CR LF
// outside the element. The same file therefore shows how the two clients differ: efileAccepted
// expects CR LF inside the element, netfile expects CR CR LF unchanged.
const QByteArray kDocument = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<t1:T1Return>\r\r\n<t1:Name>Ann &amp; Lee</t1:Name>"
                             "\r\r\n</t1:T1Return>\r\n";

// Opening with WriteOnly truncates, so a row can reuse the file name of the row before it without
// old bytes remaining. A short or failed write returns false.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The password holds an ampersand and angle brackets so that escaping shows in the request. There
// is no origip here: submitEfile puts it into the keys itself, and tests that call
// makeEfileRequest directly must add it first.
EnvelopeKeys efileKeys()
{
    return {{"efilerID", "A1B2C"}, {"efpasd", "p&ss<1>"}, {"dcn", "X9"},      {"ENOAFlag", "0"},
            {"precntctcode", "2"}, {"postcntctcode", "2"},          {"esigned", "0"}, {"firsttime", "0"}};
}

// The access code ends in an ampersand, so the escaped form AB12&amp; can be told from the raw
// one. As with the EFILE keys, origip is left to submitNetfile or to the test.
EnvelopeKeys netfileKeys()
{
    return {{"sin", "123456782"}, {"bod", "1980-01-31"}, {"agreement", "1"}, {"accesscode", "AB12&"},
            {"familyname", "Lee"}, {"firsttime", "0"}};
}

} // namespace

// Tests that build a request read its bytes directly; the others submit to the fake server and
// then compare the return code, the parsed reply, the recorded request and the log
// efileresult.txt. All of them share one fixture, and init puts its scenarios, debug flag and time
// limit back before each row. The log file is not removed between rows, so a check on it also
// depends on whether the call starts the log again or appends to it.
class TestFilingClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cutting_data();
    void cutting();
    void doubledCarriageReturns_data();
    void doubledCarriageReturns();
    void documentText_data();
    void documentText();
    void efileAccepted();
    void efileOutcomes_data();
    void efileOutcomes();
    void efileTestModeLogsMaskedRequest();
    void efileNotBuilt_data();
    void efileNotBuilt();
    void netfile_data();
    void netfile();
    void terms();

private:
    AgencyFixture m_fx;
    // Path of the file holding kDocument, written once in initTestCase; the tests only read it.
    QString m_document;
};

void TestFilingClient::initTestCase()
{
    initFilingResources();
    QString error;
    // A failure here makes Qt Test skip the test functions, so they can count on a running server.
    QVERIFY2(m_fx.start(&error), qPrintable(error));
    m_document = m_fx.dir.filePath(QStringLiteral("ann_2020.xml"));
    QVERIFY(writeFile(m_document, kDocument));
}

// Qt Test calls this before each data row as well as before each plain test. Without it, a
// scenario such as "close" or a debug flag left on would carry over into the next row.
void TestFilingClient::init()
{
    // With the list emptied, requests().value(0) is the first request of the current row.
    m_fx.server.clearRequests();
    m_fx.agency->setEfileScenario(QStringLiteral("180"));
    m_fx.agency->setNetfileScenario(QStringLiteral("confirmed"));
    m_fx.agency->setTermsScenario(QStringLiteral("terms"));
    m_fx.app->config.MODEDEBUG = false;
    // The program's own time limit; only a row that tests a time-out shortens it.
    QWebClient::setTimeoutSeconds(0);
}

// The flag t1 chooses which element is looked for: true for T1Return, false for the T1135
// statement. An empty expected element means that nothing can be cut.
void TestFilingClient::cutting_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("t1");
    QTest::addColumn<QByteArray>("element");
    // The start tag is matched with its attribute, and the text on either side, x and z, is
    // dropped.
    QTest::newRow("T1 return") << QByteArray("x<t1:T1Return a=\"1\">y</t1:T1Return>z") << true
                               << QByteArray("<t1:T1Return a=\"1\">y</t1:T1Return>");
    // The cut stops at the first end tag after the start, so the second return is left out.
    QTest::newRow("first of two") << QByteArray("<t1:T1Return>1</t1:T1Return><t1:T1Return>2</t1:T1Return>") << true
                                  << QByteArray("<t1:T1Return>1</t1:T1Return>");
    // Both tags are present, but the end tag counts only when it follows the start tag.
    QTest::newRow("end before start") << QByteArray("</t1:T1Return><t1:T1Return>") << true << QByteArray();
    QTest::newRow("no end") << QByteArray("<t1:T1Return>abc") << true << QByteArray();
    QTest::newRow("T1135 file to the T1 cut")
        << QByteArray("<t1135:ForeignIncomeVerificationStatement>a</t1135:ForeignIncomeVerificationStatement>") << true
        << QByteArray();
    QTest::newRow("T1135") << QByteArray("<t1135:ForeignIncomeVerificationStatement>a</t1135:ForeignIncomeVerificationStatement>")
                           << false
                           << QByteArray("<t1135:ForeignIncomeVerificationStatement>a</t1135:ForeignIncomeVerificationStatement>");
}

// Each row is checked twice: on the cut alone, then on a whole request built from a file with the
// same bytes.
void TestFilingClient::cutting()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, t1);
    QFETCH(QByteArray, element);
    QCOMPARE(cutFilingElement(document, t1), element);
    const QString path = m_fx.dir.filePath(QStringLiteral("cut.xml"));
    QVERIFY(writeFile(path, document));
    // A marker value, to prove that a failed build leaves the caller's string as it was.
    CString request = "untouched";
    QString why;
    EnvelopeKeys keys = efileKeys();
    keys["origip"] = "0.0.0.0";
    const int rc = makeEfileRequest(t1, keys, path.toUtf8(), request, &why);
    QCOMPARE(rc, element.isEmpty() ? -1 : 0);
    if (element.isEmpty()) {
        QCOMPARE(request.toQString(), QStringLiteral("untouched"));
        QVERIFY(why.contains(QStringLiteral("element")));
    } else {
        // The form's end tag must follow the element at once. In the "first of two" row a second
        // return carried along would stand between them and fail this.
        QVERIFY(request.toQString().contains(QString::fromUtf8(element) + QStringLiteral("</t1rq:TaxReturnForm>")));
    }
}

void TestFilingClient::doubledCarriageReturns_data()
{
    QTest::addColumn<QByteArray>("inside");
    QTest::addColumn<QByteArray>("sent");
    // CR LF, a lone CR and a lone LF are all left as they are.
    QTest::newRow("none") << QByteArray("a\r\nb\rc\n") << QByteArray("a\r\nb\rc\n");
    QTest::newRow("one") << QByteArray("a\r\r\nb") << QByteArray("a\r\nb");
    QTest::newRow("at both ends") << QByteArray("\r\r\nmid\r\r\n") << QByteArray("\r\nmid\r\n");
    QTest::newRow("two in a row") << QByteArray("\r\r\n\r\r\n") << QByteArray("\r\n\r\n");
    // Only the last two carriage returns and the line feed form a match. The result, CR CR LF, is
    // not reduced a second time, so three carriage returns become two, not one.
    QTest::newRow("three carriage returns") << QByteArray("a\r\r\r\nb") << QByteArray("a\r\r\nb");
    QTest::newRow("doubled without a line feed") << QByteArray("a\r\rb\r") << QByteArray("a\r\rb\r");
}

// The EFILE request takes each CR CR LF of the document as CR LF, and nothing else.
void TestFilingClient::doubledCarriageReturns()
{
    QFETCH(QByteArray, inside);
    QFETCH(QByteArray, sent);
    const QString path = m_fx.dir.filePath(QStringLiteral("crs.xml"));
    // The tags sit directly against the row's bytes, so a sequence at the very start or end of the
    // content is covered too.
    QVERIFY(writeFile(path, "<t1:T1Return>" + inside + "</t1:T1Return>"));
    CString request;
    EnvelopeKeys keys = efileKeys();
    keys["origip"] = "0.0.0.0";
    QCOMPARE(makeEfileRequest(true, keys, path.toUtf8(), request), 0);
    // Matching from the start tag to the form's end tag leaves no room for any other change to the
    // content.
    QVERIFY(request.toUtf8().contains("<t1:T1Return>" + sent + "</t1:T1Return></t1rq:TaxReturnForm>"));
}

void TestFilingClient::documentText_data()
{
    QTest::addColumn<QByteArray>("inside");
    QTest::addColumn<QByteArray>("sent"); // up to the end template
    // Appended row by row because the NUL row loses its end tag and expects none.
    const QByteArray close = "</t1:T1Return>";
    QTest::newRow("letters outside ASCII") << QByteArray("G\xC3\xA9rard \xE2\x82\xAC \xF0\x9F\x98\x80")
                                           << "G\xC3\xA9rard \xE2\x82\xAC \xF0\x9F\x98\x80" + close;
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character; one bad byte gives one of
    // them.
    QTest::newRow("stray continuation byte") << QByteArray("a\x80z") << "a\xEF\xBF\xBDz" + close;
    // The replacement is made per byte: the two bytes of the unfinished three-byte sequence give
    // two characters, and the next tag is not swallowed.
    QTest::newRow("cut sequence") << QByteArray("a\xE2\x82") << "a\xEF\xBF\xBD\xEF\xBF\xBD" + close;
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << "\xEF\xBF\xBD\xEF\xBF\xBD" + close;
    // These three bytes would encode the surrogate U+D800, which UTF-8 does not allow, so each
    // byte is replaced.
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" + close;
    // The mark stands inside the element, not at the start of the file, and is kept. U+FFFE is a
    // valid encoding and passes unchanged.
    QTest::newRow("byte order mark and non-character")
        << QByteArray("\xEF\xBB\xBF\xEF\xBF\xBE") << "\xEF\xBB\xBF\xEF\xBF\xBE" + close;
    // The text ends at a NUL, as the framework string takes it: the end tag goes with it.
    QTest::newRow("NUL") << QByteArray("ab\0cd", 5) << QByteArray("ab");
}

// The request goes out as the text of the document: whatever the decoder does not take as it
// stands is replaced as it replaces it, so the bytes built directly are those of the text request.
void TestFilingClient::documentText()
{
    QFETCH(QByteArray, inside);
    QFETCH(QByteArray, sent);
    const QString path = m_fx.dir.filePath(QStringLiteral("text.xml"));
    QVERIFY(writeFile(path, "<t1:T1Return>" + inside + "</t1:T1Return>"));
    EnvelopeKeys keys = efileKeys();
    EnvelopeKeys netKeys = netfileKeys();
    // The build functions are called without the submit step that would supply origip, so both key
    // sets get it here.
    keys["origip"] = netKeys["origip"] = "0.0.0.0";
    for (bool efile : {true, false}) {
        QByteArray bytes;
        CString text;
        // The type of the last argument picks the overload: a QByteArray receives the bytes built
        // directly, the CString below receives the text.
        QCOMPARE(efile ? makeEfileRequest(true, keys, path.toUtf8(), bytes)
                       : makeNetfileRequest(true, netKeys, path.toUtf8(), bytes),
                 0);
        QCOMPARE(efile ? makeEfileRequest(true, keys, path.toUtf8(), text)
                       : makeNetfileRequest(true, netKeys, path.toUtf8(), text),
                 0);
        // 13 is the length of the start tag, so the slice begins with the first byte of the
        // content.
        const int start = bytes.indexOf("<t1:T1Return>") + 13;
        // The slice runs to the form's end tag rather than the return's, since in the NUL row the
        // return's end tag is cut off with the rest.
        QCOMPARE(bytes.mid(start, bytes.indexOf("</t1rq:TaxReturnForm>") - start), sent);
        QCOMPARE(text.toUtf8(), bytes);
    }
}

void TestFilingClient::efileAccepted()
{
    EnvelopeKeys keys = efileKeys();
    EfileReply reply;
    // A value the accepted reply must overwrite; if it were still here after the call, no result
    // code would have been read.
    reply.resultCode = "-100";
    SubmitStatus status;
    QCOMPARE(submitEfile(keys, m_document.toUtf8(), reply, &status), 0);
    // submitEfile writes the address into the caller's own map, not into a private copy.
    QCOMPARE(keys.at("origip"), std::string("0.0.0.0"));
    QCOMPARE(m_fx.agency->lastProblem(), QString());
    QCOMPARE(reply.resultCode.toQString(), QStringLiteral("180"));
    QCOMPARE(reply.transmissionNumber.toQString(), m_fx.agency->lastTransmissionNumber());
    QCOMPARE(status.code, 0);

    // value(0) gives an empty request when nothing arrived, so the path comparison fails instead
    // of reading past the list.
    const FakeRequest &r = m_fx.server.requests().value(0);
    QCOMPARE(r.path, QByteArray(kEfileServicePath));
    // The password is escaped once; the doubled carriage returns of the document are single.
    QVERIFY(r.body.contains("<ef:PasswordID>p&amp;ss&lt;1&gt;</ef:PasswordID>"));
    QVERIFY(r.body.contains("<t1:T1Return>\r\n<t1:Name>Ann &amp; Lee</t1:Name>\r\n</t1:T1Return>"));
    QVERIFY(!r.body.contains("TestCaseIdentifier"));

    const QByteArray log = readFile(m_fx.dir.filePath(QStringLiteral("efileresult.txt")));
    // Outside test mode the reply message is the last thing written to the log.
    QVERIFY(log.endsWith(reply.message.toUtf8() + "\n"));
    QVERIFY(!log.contains("pass"));
}

// The result tells how the exchange went, the code what the reply held. With "184" the call
// returns 0 because an answer was read, though the code is not 180. An empty reason matches any
// text, so those rows do not check it.
void TestFilingClient::efileOutcomes_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");
    QTest::newRow("184") << "184" << 0 << "184" << "";
    QTest::newRow("fault") << "fault" << 0 << "-100" << "";
    QTest::newRow("outage") << "outage" << 0 << "132" << "";
    QTest::newRow("unknown") << "unknown" << -2 << "-1" << "no filing result";
    QTest::newRow("malformed") << "malformed" << 1 << "-1" << "cannot be read";
    // The code stays at the -100 set before the call, since no reply came to replace it.
    QTest::newRow("silent") << "silent" << -10 << "-100" << "did not answer within 1 seconds";
    QTest::newRow("closed") << "close" << -10 << "-100" << "closed";
}

void TestFilingClient::efileOutcomes()
{
    QFETCH(QString, scenario);
    QFETCH(int, result);
    QFETCH(QString, code);
    QFETCH(QString, reason);
    QVERIFY(m_fx.agency->setEfileScenario(scenario));
    // Without the short limit this row would wait for the program's own one; init restores that
    // before the next row.
    if (scenario == QLatin1String("silent"))
        QWebClient::setTimeoutSeconds(1);
    EnvelopeKeys keys = efileKeys();
    EfileReply reply;
    reply.resultCode = "-100";
    SubmitStatus status;
    QCOMPARE(submitEfile(keys, m_document.toUtf8(), reply, &status), result);
    QCOMPARE(reply.resultCode.toQString(), code);
    QCOMPARE(status.code, result);
    // A request that was built but got no answer also returns -10, the code efileNotBuilt expects,
    // so this flag is what tells the two apart.
    QVERIFY(!status.notBuilt);
    QVERIFY2(status.reason.contains(reason, Qt::CaseInsensitive), qPrintable(status.reason));
    if (result == -10)
        QVERIFY(readFile(m_fx.dir.filePath(QStringLiteral("efileresult.txt"))).contains("EFile web service failed.\n"));
}

void TestFilingClient::efileTestModeLogsMaskedRequest()
{
    m_fx.app->config.MODEDEBUG = true;
    EnvelopeKeys keys = efileKeys();
    // The test case number is added only here; efileAccepted checks that the request has no such
    // element outside test mode.
    keys["testcaseID"] = "12";
    EfileReply reply;
    reply.resultCode = "-100";
    QCOMPARE(submitEfile(keys, m_document.toUtf8(), reply), 0);
    QVERIFY(m_fx.server.requests().value(0).body.contains("<comm:TestCaseIdentifier>12</comm:TestCaseIdentifier>"));
    const QByteArray log = readFile(m_fx.dir.filePath(QStringLiteral("efileresult.txt")));
    QVERIFY(log.contains("<ef:TransmitterEfilerNumber>A1B2C<"));
    // Both password elements in the log must be masked; a single one left readable would lower the
    // count.
    QCOMPARE(log.count("<ef:PasswordID>*****</ef:PasswordID>"), 2);
    QVERIFY(!log.contains("p&amp;ss"));
    QVERIFY(!log.contains("ResultCode")); // the reply is not logged in test mode
}

void TestFilingClient::efileNotBuilt_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("withDcn");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no control number") << "ann_2020.xml" << false << "dcn";
    // The keys are complete in this row, so the missing file alone stops the build.
    QTest::newRow("no document") << "missing_2020.xml" << true << "cannot be read";
}

void TestFilingClient::efileNotBuilt()
{
    QFETCH(QString, file);
    QFETCH(bool, withDcn);
    QFETCH(QString, reason);
    EnvelopeKeys keys = efileKeys();
    if (!withDcn)
        keys.erase("dcn");
    EfileReply reply;
    reply.resultCode = "-100";
    SubmitStatus status;
    QCOMPARE(submitEfile(keys, m_fx.dir.filePath(file).toUtf8(), reply, &status), -10);
    QVERIFY(status.notBuilt);
    QVERIFY2(status.reason.contains(reason), qPrintable(status.reason));
    // The failure comes before posting, so the server must have seen nothing.
    QCOMPARE(m_fx.server.requests().size(), 0);
    // The failure line must open the log, so what earlier submissions wrote cannot stand before
    // it.
    QVERIFY(readFile(m_fx.dir.filePath(QStringLiteral("efileresult.txt"))).startsWith("Efile request creation failed.\n"));
}

// Result and acceptance are separate: "refused" returns 0 with accepted false, because the answer
// was read but was not a confirmation. A dropped connection gives -20 here, where EFILE gives -10.
void TestFilingClient::netfile_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("testMode");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("confirmed") << "confirmed" << false << 0 << true;
    QTest::newRow("confirmed, test mode") << "confirmed" << true << 0 << true;
    QTest::newRow("refused") << "refused" << false << 0 << false;
    QTest::newRow("malformed") << "malformed" << false << 1 << false;
    QTest::newRow("closed") << "close" << false << -20 << false;
}

void TestFilingClient::netfile()
{
    QFETCH(QString, scenario);
    QFETCH(bool, testMode);
    QFETCH(int, result);
    QFETCH(bool, accepted);
    QVERIFY(m_fx.agency->setNetfileScenario(scenario));
    m_fx.app->config.MODEDEBUG = testMode;
    EnvelopeKeys keys = netfileKeys();
    NetfileReply reply;
    SubmitStatus status;
    QCOMPARE(submitNetfile(keys, m_document.toUtf8(), reply, &status), result);
    QCOMPARE(reply.accepted, accepted);
    // The agency must find the request sound even in rows where its answer is a refusal, malformed
    // or missing.
    QCOMPARE(m_fx.agency->lastProblem(), QString());
    const FakeRequest &r = m_fx.server.requests().value(0);
    QVERIFY(r.body.contains("<t1rq:NetfileAccessCode>AB12&amp;</t1rq:NetfileAccessCode>"));
    // NETFILE sends the element as the document has it.
    QVERIFY(r.body.contains("<t1:T1Return>\r\r\n"));
    const QByteArray log = readFile(m_fx.dir.filePath(QStringLiteral("efileresult.txt")));
    QVERIFY(!log.contains("AB12"));
    // The masked element shows that the request was logged, which happens in test mode only; the
    // raw code must be absent in both modes.
    QCOMPARE(log.contains("<t1rq:NetfileAccessCode>*****</t1rq:NetfileAccessCode>"), testMode);
    if (accepted)
        QCOMPARE(reply.confirmationCode.toQString(), m_fx.agency->lastTransmissionNumber());
}

void TestFilingClient::terms()
{
    const QString logPath = m_fx.dir.filePath(QStringLiteral("efileresult.txt"));
    // Known content to start from, so the later check can tell appending from overwriting.
    QVERIFY(writeFile(logPath, "before"));
    NetfileReply first;
    QCOMPARE(requestNetfileTerms(first, false), 0);
    QVERIFY(m_fx.server.requests().value(0).body.contains("<t1rq:TermsAndConditionsRequest/>"));
    QVERIFY(first.message.toQString().contains(QStringLiteral("REFILE")));
    QVERIFY(first.result.toQString().startsWith(QStringLiteral("https://")));
    NetfileReply refile;
    QCOMPARE(requestNetfileTerms(refile, true), 0);
    QVERIFY(m_fx.server.requests().value(1).body.contains("<t1rq:RefileTermsAndConditionsRequest/>"));
    // The log grows by one time stamp per request.
    const QByteArray log = readFile(logPath);
    QVERIFY(log.startsWith("before\n\n"));
    // Each stamp line ends in a blank before its line feed, so two requests give two matches.
    QCOMPARE(log.count(" \n"), 2);

    m_fx.agency->setTermsScenario(QStringLiteral("malformed"));
    NetfileReply bad;
    QString reason;
    // An unreadable terms reply gives 51 and adds its own line at the end of the log.
    QCOMPARE(requestNetfileTerms(bad, false, &reason), 51);
    QVERIFY(readFile(logPath).endsWith("parses Netfile Term failed.\n"));
}

// No widgets are created here, so the core application is enough.
QV_TEST_MAIN_IMPL(TestFilingClient, QCoreApplication)
#include "tst_filingclient.moc"
