// The readers of the agency's replies to a T1013, a pre-authorised debit and a T1135, over small
// reply files.

#include "filingreplies.h"
#include "formfilingreplies.h"
#include "testmain.h"
#include "webtext.h"

#include <QFile>
#include <QtTest>

namespace {

enum Kind { EAuth, Pad, T1135 };

QByteArray replyFile(const QString &name)
{
    QFile f(QStringLiteral(QV_FORM_REPLIES_DIR "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing reply file %s", qPrintable(name));
    // As the web client hands replies over: decoded from their declared charset.
    return decodeReplyToUtf8(f.readAll());
}

} // namespace

class TestFormFilingReplies : public QObject
{
    Q_OBJECT

private slots:
    void replies_data();
    void replies();
};

void TestFormFilingReplies::replies_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("filed");   // what the form-filing dialog counts as filed
    QTest::addColumn<int>("count");    // T1013: received forms; T1135: the accepted flag
    QTest::addColumn<QString>("number"); // confirmation or transmission number
    QTest::addColumn<QStringList>("codes"); // T1135: its result code
    QTest::addColumn<QString>("text");  // T1013 and debit: the response text

    // T1013: batch codes, then the first form's codes with every sibling whatever its name, then
    // the rejected batch's error codes; an element without text gives an empty code.
    QTest::newRow("t1013 accepted, code runs")
        << "eauth_accepted.xml" << int(EAuth) << 0 << true << 1 << "EA2021A1"
        << QStringList{"001", "002", "100", "101", ""} << "response codes: 001 002 100 101  ";
    QTest::newRow("t1013 count of 2 is not filed")
        << "eauth_count2.xml" << int(EAuth) << 0 << false << 2 << "EA2021B2" << QStringList{}
        << "response codes: ";
    QTest::newRow("t1013 count missing reads 0")
        << "eauth_nocount.xml" << int(EAuth) << 0 << false << 0 << "EA2021C0" << QStringList{}
        << "response codes: ";
    QTest::newRow("t1013 rejected batch")
        << "eauth_rejected.xml" << int(EAuth) << 0 << false << 0 << "" << QStringList{"500", "E12", "E40"}
        << "response codes: 500 E12 E40 ";
    QTest::newRow("t1013 fault")
        << "fault.xml" << int(EAuth) << 0 << false << 0 << "" << QStringList{}
        << "response codes:  Fault code: soapenv:Client details:Authentication failed.";
    QTest::newRow("t1013 fault in ISO-8859-1 with accents")
        << "eauth_latin1.xml" << int(EAuth) << 0 << false << 0 << "" << QStringList{}
        << QString::fromUtf8("response codes:  Fault code: soapenv:Server details:Représentant refusé pour Gérard.");
    QTest::newRow("t1013 malformed")
        << "malformed.xml" << int(EAuth) << -100 << false << 0 << "" << QStringList{} << "response parse failed.";

    // Debit: the confirmation's codes, unless a refusal follows: then the last refusal present.
    QTest::newRow("debit confirmed")
        << "pad_confirmed.xml" << int(Pad) << 0 << true << 0 << "PAD77" << QStringList{"000", "010"}
        << "Debit set up.\nFirst debit on 2021-05-15.\n";
    QTest::newRow("debit confirmed and rejected")
        << "pad_confirmed_rejected.xml" << int(Pad) << 0 << true << 0 << "PAD78" << QStringList{"300"}
        << "SIN does not match.\n";
    QTest::newRow("debit, of rejection, processing and system error the last wins")
        << "pad_last_wins.xml" << int(Pad) << 0 << false << 0 << "" << QStringList{"900"} << "System down.\n";
    QTest::newRow("debit, processing error after rejection")
        << "pad_rejected_processing.xml" << int(Pad) << 0 << false << 0 << "" << QStringList{"410", "411"}
        << "Bad account.\nBad branch.\n";
    QTest::newRow("debit rejection without codes")
        << "pad_rejection_empty.xml" << int(Pad) << 0 << false << 0 << "" << QStringList{} << "";
    QTest::newRow("debit fault")
        << "fault.xml" << int(Pad) << 0 << false << 0 << "" << QStringList{} << "Authentication failed.";
    QTest::newRow("debit malformed")
        << "malformed.xml" << int(Pad) << -100 << false << 0 << "" << QStringList{} << "response parse failed.";

    // T1135: "480" and "481" are accepted; the number only counts with one of them.
    QTest::newRow("t1135 480") << "t1135_480.xml" << int(T1135) << 0 << true << 1 << "T1135N480"
                               << QStringList{"480"} << "";
    QTest::newRow("t1135 481") << "t1135_481.xml" << int(T1135) << 0 << true << 1 << "T1135N481"
                               << QStringList{"481"} << "";
    QTest::newRow("t1135 482") << "t1135_482.xml" << int(T1135) << 0 << false << 0 << ""
                               << QStringList{"482"} << "";
    QTest::newRow("t1135 480 without transmission number")
        << "t1135_480_nonumber.xml" << int(T1135) << 0 << false << 1 << "" << QStringList{"480"} << "";
    QTest::newRow("t1135 without result code")
        << "t1135_nocode.xml" << int(T1135) << 0 << false << 0 << "" << QStringList{"-100"} << "";
    QTest::newRow("t1135 malformed leaves the summary")
        << "malformed.xml" << int(T1135) << 1 << false << 7 << "" << QStringList{"preset"} << "";
}

void TestFormFilingReplies::replies()
{
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(int, result);
    QFETCH(bool, filed);
    QFETCH(int, count);
    QFETCH(QString, number);
    QFETCH(QStringList, codes);
    QFETCH(QString, text);

    const QByteArray reply = replyFile(file);
    if (kind == T1135) {
        T1135FilingSummary summary;
        summary.accepted = 7; // the caller's values stay when the reply cannot be read
        summary.resultCode = QStringLiteral("preset");
        EfileReply record;
        record.resultCode = "-100";
        const int got = parseEfileReply(nullptr, reply, kReplyT1135, record);
        summarizeT1135Reply(got, record, &summary);
        QCOMPARE(got, result);
        QCOMPARE(summary.accepted, count);
        QCOMPARE(summary.transmissionNumber, number);
        QCOMPARE(QStringList{summary.resultCode}, codes);
        QCOMPARE(got == 0 && !summary.transmissionNumber.isEmpty(), filed);
        return;
    }
    FormFilingReply record;
    QCOMPARE(readEAuthOrPadReply(kind == EAuth, reply, &record), result);
    QCOMPARE(record.receivedFormsCount, count);
    QCOMPARE(record.confirmationNumber.toQString(), number);
    QCOMPARE(record.codes, codes);
    QCOMPARE(record.responseText.toQString(), text);
    QCOMPARE(result == 0 && isFormFiled(kind == EAuth, record), filed);
}

QV_TEST_GUILESS_MAIN(TestFormFilingReplies)
#include "tst_formfilingreplies.moc"
