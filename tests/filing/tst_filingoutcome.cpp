// What each EFILE and NETFILE result means for the preparer.

#include "filingoutcome.h"
#include "testmain.h"

#include <QtTest>

// Feeds hand-built submit statuses and server replies to the judge functions and compares the
// FilingOutcome that comes back, so no network is involved. Qt Test pairs each test slot with the
// slot of the same name plus _data, which fills a table, and runs the test once per row. The EFILE
// rows pin only the start of the overview and details, while the NETFILE rows pin both in full.
// The CV notice is checked on its own and then as part of an accepted EFILE outcome.
class TestFilingOutcome : public QObject
{
    Q_OBJECT

private slots:
    void efile_data();
    void efile();
    void cvNotice_data();
    void cvNotice();
    void netfile_data();
    void netfile();
};

void TestFilingOutcome::efile_data()
{
    QTest::addColumn<int>("submit");
    QTest::addColumn<bool>("notBuilt");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("replied");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("resultText");
    QTest::addColumn<QString>("overviewStart");
    QTest::addColumn<QString>("detailsStart");

    // A submit value of 0 lets the result code decide: 180 and 580-01 count as accepted. The
    // expected overview stops at the "T" that opens the next line, so the rest of the text can
    // change without failing the row.
    QTest::newRow("180") << 0 << false << "180" << true << true << "N1"
                         << "Efile is submitted successfully. Result code is [180]. The confirmation number is [N1].\nT"
                         << "lines";
    QTest::newRow("580-01") << 0 << false << "580-01" << true << true << "N1" << "Efile is submitted" << "lines";
    // The reply carries clue codes "0123" in this row too, yet "code=581" is expected with no
    // clue. The clue text belongs to the 184 row.
    QTest::newRow("581 rejected") << 0 << false << "581" << true << false << "code=581"
                                  << "Efile submission for [Ann Lee] failed. Document Control Number is [A1B2CX9].\n"
                                     "EFile result code is [581]. T"
                                  << "lines";
    QTest::newRow("184 with clues") << 0 << false << "184" << true << false << "code=184, clue=0123"
                                    << "Efile submission for [Ann Lee] failed. Document Control Number is [A1B2CX9].\n"
                                       "EFile result code is [184], Error clue codes are [0123]. T"
                                    << "lines";
    // With submit 0, even code -100 counts as a reply that refused the return, so the outcome is
    // still reported.
    QTest::newRow("fault leaves -100") << 0 << false << "-100" << true << false << "code=-100"
                                       << "Efile submission for [Ann Lee]" << "lines";
    QTest::newRow("no reply") << -10 << false << "-100" << false << false << "" << "EFile Filing Failed"
                              << "Msg: cannot connect to CRA server, check firewall and CRA system status; Code: -10.\n"
                                 "timed out";
    QTest::newRow("exception") << -99 << false << "-100" << false << false << "" << "EFile Filing Failed"
                               << "Msg: cannot connect to CRA server, check firewall and CRA system status; Code: -99.";
    // Same submit value and code as "no reply"; only the notBuilt flag differs. It must win over
    // the -10, since firewall advice would mislead when nothing was sent.
    QTest::newRow("not built") << -10 << true << "-100" << false << false << "" << "EFile Filing Failed"
                               << "The EFile request could not be built; nothing was sent.\ntimed out";
    // A positive submit value also means no usable reply, so replied stays false and the result
    // text stays empty.
    QTest::newRow("reply not read") << 1 << false << "-1" << false << false << "" << "EFile Filing Failed"
                                    << "Msg: CRA server did not give a filing reply; the return is not filed. Check "
                                       "CRA system status and try again later; Code: 1.\ntimed out";
    // An answer that is XML but holds neither a reply nor a fault came from the server: no
    // firewall advice.
    QTest::newRow("reply without a result") << -2 << false << "-1" << false << false << "" << "EFile Filing Failed"
                                            << "Msg: CRA server did not give a filing reply; the return is not filed. "
                                               "Check CRA system status and try again later; Code: -2.\ntimed out";
}

void TestFilingOutcome::efile()
{
    QFETCH(int, submit);
    QFETCH(bool, notBuilt);
    QFETCH(QString, code);
    QFETCH(bool, replied);
    QFETCH(bool, accepted);
    QFETCH(QString, resultText);
    QFETCH(QString, overviewStart);
    QFETCH(QString, detailsStart);

    EfileReply reply;
    reply.resultCode = code;
    reply.transmissionNumber = "N1";
    reply.errorCodes = "0123";
    reply.message = "lines";
    // Error text is given only for a nonzero submit, which is why failed rows can expect "timed
    // out" on the line after the message.
    const SubmitStatus status{submit, notBuilt, submit ? QStringLiteral("timed out") : QString()};
    const FilingOutcome o = judgeEfileOutcome(status, reply, QStringLiteral("Ann Lee"), QStringLiteral("A1B2CX9"),
                                              QStringLiteral("Time"));
    QCOMPARE(o.title, QStringLiteral("Efile Filing Result"));
    QCOMPARE(o.replied, replied);
    QCOMPARE(o.accepted, accepted);
    QCOMPARE(o.resultText, resultText);
    QVERIFY2(o.overview.startsWith(overviewStart), qPrintable(o.overview));
    QVERIFY2(o.details.startsWith(detailsStart), qPrintable(o.details));
    // The filing log link follows acceptance, whereas the report follows having a reply, so a
    // rejected return is reported but gets no link.
    QCOMPARE(o.filingLogLink, accepted);
    QCOMPARE(o.report, replied);
    if (replied) {
        QCOMPARE(o.reportConfirmation, resultText);
        // An accepted return reports the reply's own lines; a rejected one reports the overview,
        // which holds the document control number and the codes.
        QCOMPARE(o.reportMessage, accepted ? o.details : o.overview);
    }
}

void TestFilingOutcome::cvNotice_data()
{
    QTest::addColumn<QString>("cv");
    QTest::addColumn<QString>("start");
    QTest::newRow("2139") << "2139" << "(E) 2139 - ";
    QTest::newRow("24") << "24" << "(E) 24 - ";
    // Leading zeros are dropped, so "0024" gives the same "(E) 24 - " prefix as "24".
    QTest::newRow("0024") << "0024" << "(E) 24 - ";
    // Text that is not a number, zero and an empty string must all give no notice.
    QTest::newRow("abc") << "abc" << "";
    QTest::newRow("0") << "0" << "";
    QTest::newRow("empty") << "" << "";
}

void TestFilingOutcome::cvNotice()
{
    QFETCH(QString, cv);
    QFETCH(QString, start);
    const QString notice = cvIndicatorNotice(cv);
    // Needed beside the prefix check, because an empty start passes that check whatever the notice
    // says.
    QCOMPARE(notice.isEmpty(), start.isEmpty());
    QVERIFY(start.isEmpty() || notice.startsWith(start));

    EfileReply reply;
    reply.resultCode = "180";
    reply.cvIndicator = cv;
    reply.message = "lines";
    // A default SubmitStatus has to count as a completed submission here, or the details would not
    // begin with the reply's message.
    const FilingOutcome o = judgeEfileOutcome(SubmitStatus(), reply, QString(), QString(), QString());
    // The notice follows the message after a blank line; without a notice, no trailing newlines
    // may be left behind.
    QCOMPARE(o.details, start.isEmpty() ? QStringLiteral("lines") : QStringLiteral("lines\n\n") + notice);
}

void TestFilingOutcome::netfile_data()
{
    // The accepted column comes before replied here, the reverse of the EFILE table, so take care
    // when copying rows between them.
    QTest::addColumn<int>("submit");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("replied");
    QTest::addColumn<QString>("overview");
    QTest::addColumn<QString>("details");
    QTest::newRow("confirmed") << 0 << true << true
                               << "Netfile is submitted successfully. The confirmation code is [C1].\nResult code is "
                                  "[000]\nTime: 2021-03-01 10:00:00"
                               << "lines";
    // The result is "000" in this row as in the confirmed one, so the accepted flag, not the code,
    // has to decide.
    QTest::newRow("refused") << 0 << false << true << "Netfile submission is NOT successful!\nResult code is [000]"
                             << "lines";
    // For NETFILE, -10 means composing failed and -20 means no connection, while the EFILE table
    // uses -10 for no connection.
    QTest::newRow("not built") << -10 << false << false << "NetFile Filing Failed"
                               << "Msg: compose NetFile failed; Code: -10.\nwhy";
    QTest::newRow("no connection") << -20 << false << false << "NetFile Filing Failed"
                                   << "Msg: cannot connect to CRA server, check firewall and CRA system status; "
                                      "Code: -20.\nwhy";
    QTest::newRow("reply not read") << 1 << false << false << "NetFile Filing Failed"
                                    << "Msg: CRA server did not give a filing reply; the return is not filed. Check "
                                       "CRA system status and try again later; Code: 1.\nwhy";
    QTest::newRow("other") << -30 << false << false << "NetFile Filing Failed"
                           << "An unexpected error happened inside software. Please contact Quorvane software "
                              "support.\nwhy";
}

void TestFilingOutcome::netfile()
{
    QFETCH(int, submit);
    QFETCH(bool, accepted);
    QFETCH(bool, replied);
    QFETCH(QString, overview);
    QFETCH(QString, details);
    NetfileReply reply;
    reply.accepted = accepted;
    reply.confirmationCode = "C1";
    reply.result = "000";
    reply.message = "lines";
    const SubmitStatus status{submit, submit == -10, submit ? QStringLiteral("why") : QString()};
    const FilingOutcome o = judgeNetfileOutcome(status, reply, QStringLiteral("2021-03-01 10:00:00"));
    QCOMPARE(o.replied, replied);
    QCOMPARE(o.accepted, accepted);
    QCOMPARE(o.overview, overview);
    QCOMPARE(o.details, details);
    // The reply holds "C1" in every row, so this also proves that a confirmation code is not shown
    // for a return that was not accepted.
    QCOMPARE(o.resultText, accepted ? QStringLiteral("C1") : QString());
    QCOMPARE(o.filingLogLink, accepted);
    // Unlike EFILE, a NETFILE outcome never asks for a report, even when accepted.
    QVERIFY(!o.report);
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output must be included after it
// for the test to link.
QV_TEST_MAIN_IMPL(TestFilingOutcome, QCoreApplication)
#include "tst_filingoutcome.moc"
