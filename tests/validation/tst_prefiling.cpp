// The warnings before filing: their order, the first No ending the review, and the boxes that
// depend on the family (shared slips, line 30500, Schedule 6).

#include "validationfixture.h"

#include "cslipdata_t4.h"
#include "scriptedmsgresponder.h"
#include "taxdata_sch14.h"
#include "taxdata_slip_t5.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1new.h"
#include "taxdata_t936new.h"
#include "testmain.h"

using namespace vtest;

namespace {

const QString kDcn = QStringLiteral("Each return must be efiled with a unique DCN? Please confirm this return has a unique DCN in form T183 and proceed.");
const QString kShared = QStringLiteral("This single return file has shared tax slips or tax forms. Make sure other returns claim the rest of the shared part.");
const QString kOneClaim = QStringLiteral("As married or common-law, each child eligible for field 30500 can only be claimed by one person.");
const QString kNoIncome = QStringLiteral("Please confirm that you reported no income in tax return.");
const QString kBox85 = QStringLiteral("Please confirm that medical expense is claimed for box 85 of T4 slip.");
const QString kT1204 = QStringLiteral("Can you confirm that T2125 is completed properly to report government contract income from T1204 tax slip?");

std::unique_ptr<FamilyTaxData> coupledFamily(int province)
{
    auto f = blankFamily(province, 0);
    f->spouse->InitNewReturn(province, QStringLiteral("Paul"), QStringLiteral("Roy"),
                             QStringLiteral("046454294"), QDate(1980, 1, 1), 0, {}, {}, {}, {});
    f->Recalculate(-1, nullptr);
    return f;
}

} // namespace

class TestPrefiling : public QObject
{
    Q_OBJECT

private slots:
    void dcnNoStopsEverything();
    void blankReturnInOrder();
    void firstNoStops_data();
    void firstNoStops();
    void sharedSlipOnlyInSingleFile();
    void line30500_data();
    void line30500();
    void foreignPropertyAnswer_data();
    void foreignPropertyAnswer();
    void lastConfirmationsInOrder();
    void returnWithoutT1();
    void schedule6OutsideTheTable();
    void pensionSplitOnOneReturn();
    void incentiveQuestion_data();
    void incentiveQuestion();
    void capitalLossQuestion_data();
    void capitalLossQuestion();
};

void TestPrefiling::dcnNoStopsEverything()
{
    auto f = blankFamily(9);
    ScriptedMsgResponder script(MsgButton::Yes);
    script.enqueue(MsgButton::No);
    QVERIFY(!f->ReviewBeforeFiling(1, false));
    QCOMPARE(script.count(), 1);
    QCOMPARE(script.lastRequest().title, QStringLiteral("Quorvane 2020"));
    QCOMPARE(script.lastRequest().text, kDcn);
}

void TestPrefiling::blankReturnInOrder()
{
    // British Columbia: no climate action incentive to ask about.
    auto f = blankFamily(2);
    ScriptedMsgResponder script(MsgButton::Yes);
    script.setDefaultAnswer(MsgButton::Yes);
    QVERIFY(f->ReviewBeforeFiling(1, false));
    const QList<MsgRequest> asked = script.requests();
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked.at(0).text, kDcn);
    // The direct-deposit message: its four lines, the last the enrolment page.
    QCOMPARE(asked.at(1).title, QStringLiteral("Quorvane Warning Message"));
    QVERIFY(asked.at(1).text.startsWith(QStringLiteral("Quorvane Warning Message\nDirect Deposit enrolment is available")));
    QVERIFY(asked.at(1).text.endsWith(QStringLiteral("/recgen/form/inscription-enrolment-eng.html")));
    QCOMPARE(asked.at(2).text, kNoIncome);
    QCOMPARE(asked.at(2).title, QStringLiteral("Quorvane Warning Message"));

    // NETFILE: no direct-deposit message.
    script.clear();
    QVERIFY(f->ReviewBeforeFiling(2, true));
    QCOMPARE(script.texts(), QStringList({kNoIncome}));
}

void TestPrefiling::firstNoStops_data()
{
    QTest::addColumn<int>("answered");
    QTest::newRow("no at the direct deposit") << 1;
    QTest::newRow("no at the income") << 2;
}

void TestPrefiling::firstNoStops()
{
    QFETCH(int, answered);
    auto f = blankFamily(9);
    f->self->GetT1()->foreignProperty = 1;
    ScriptedMsgResponder script(MsgButton::Yes);
    for (int i = 0; i < answered; ++i)
        script.enqueue(i == 0 ? MsgButton::Ok : MsgButton::Yes);
    // The answer after the scripted ones ends the review: a No, or a message box not accepted.
    script.enqueue(MsgButton::Cancel);
    script.enqueue(MsgButton::No);
    QVERIFY(!f->self->ReviewBeforeFiling(1));
    QCOMPARE(script.count(), answered + 1);
}

void TestPrefiling::sharedSlipOnlyInSingleFile()
{
    auto single = blankFamily(9);
    auto *t5 = addSlip<TaxData_Slip_T5>(single->self, 8);
    t5->share = 50;
    t5->joint = 1;
    ScriptedMsgResponder script(MsgButton::Yes);
    QVERIFY(single->ReviewBeforeFiling(2, true));
    QVERIFY(script.texts().contains(kShared));

    auto coupled = coupledFamily(9);
    auto *t5b = addSlip<TaxData_Slip_T5>(coupled->self, 8);
    t5b->share = 50;
    t5b->joint = 1;
    script.clear();
    QVERIFY(coupled->ReviewBeforeFiling(2, true));
    QVERIFY(!script.texts().contains(kShared));
}

void TestPrefiling::line30500_data()
{
    QTest::addColumn<int>("marital");
    QTest::addColumn<bool>("coupled");
    QTest::addColumn<bool>("spouseClaims");
    QTest::addColumn<bool>("asked");
    QTest::newRow("single file, married") << 0 << false << false << true;
    QTest::newRow("single file, common-law") << 1 << false << false << true;
    QTest::newRow("single file, status not answered") << -1 << false << false << false;
    QTest::newRow("single file, single") << 5 << false << false << false;
    QTest::newRow("coupled, both claim") << 0 << true << true << true;
    QTest::newRow("coupled, one claims") << 0 << true << false << false;
}

void TestPrefiling::line30500()
{
    QFETCH(int, marital);
    QFETCH(bool, coupled);
    QFETCH(bool, spouseClaims);
    QFETCH(bool, asked);
    auto f = coupled ? coupledFamily(9) : blankFamily(9, marital);
    f->self->GetT1()->line30500 = 2000;
    if (coupled && spouseClaims)
        f->spouse->GetT1()->line30500 = 2000;
    ScriptedMsgResponder script(MsgButton::Yes);
    QVERIFY(f->ReviewBeforeFiling(2, true));
    QCOMPARE(script.texts().contains(kOneClaim), asked);
}

void TestPrefiling::foreignPropertyAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("shown");
    QTest::newRow("not answered") << 0 << false;
    QTest::newRow("yes") << 1 << true;
}

void TestPrefiling::foreignPropertyAnswer()
{
    QFETCH(int, answer);
    QFETCH(bool, shown);
    auto f = blankFamily(9);
    f->self->GetT1()->foreignProperty = answer;
    ScriptedMsgResponder script(MsgButton::Yes);
    QVERIFY(f->self->ReviewBeforeFiling(2));
    bool found = false;
    for (const QString &t : script.texts())
        found = found || t.contains(QStringLiteral("Foreign Income Verification Statement"));
    QCOMPARE(found, shown);
}

void TestPrefiling::lastConfirmationsInOrder()
{
    auto f = blankFamily(9);
    IndividualTaxData *r = f->self;
    r->GetT1()->line15000 = 50000;
    r->AddSlipEntry(23);
    auto *t4 = addSlip<CSlipData_T4>(r, 1);
    CFormRow &row = t4->otherInfo.append();
    row.number = 85;
    row.amount[0] = 300;
    ScriptedMsgResponder script(MsgButton::Yes);
    QVERIFY(r->ReviewBeforeFiling(2));
    const QStringList asked = script.texts();
    QVERIFY(asked.size() >= 2);
    QCOMPARE(asked.mid(asked.size() - 2), QStringList({kBox85, kT1204}));

    // A No at the first of them ends the review there.
    script.clear();
    script.setDefaultAnswer(MsgButton::Yes);
    for (int i = 0; i < asked.size() - 2; ++i)
        script.enqueue(MsgButton::Yes);
    script.enqueue(MsgButton::No);
    QVERIFY(!r->ReviewBeforeFiling(2));
    QCOMPARE(script.texts().last(), kBox85);
}

void TestPrefiling::returnWithoutT1()
{
    auto f = blankFamily(15);
    QVERIFY(!f->self->GetT1());
    ScriptedMsgResponder script(MsgButton::Yes);
    QVERIFY(f->ReviewBeforeFiling(1, false));
    QVERIFY(f->self->ReviewBeforeFiling(1));
}

void TestPrefiling::schedule6OutsideTheTable()
{
    for (int p : {14, 15, 16}) {
        auto f = coupledFamily(p);
        if (TaxData_T1New *t1 = f->self->GetT1())
            t1->line10100 = 20000;
        QVERIFY(!f->ShouldSuggestSchedule6());
    }
    auto f = coupledFamily(9);
    f->self->GetT1()->line10100 = 20000;
    f->self->GetT1()->line23600 = 20000;
    QVERIFY(f->ShouldSuggestSchedule6());
    f->self->GetFormData(119, true);
    QVERIFY(!f->ShouldSuggestSchedule6());
}

// A T1032 on one return of a coupled file splits nothing; the review names it, and a No stops
// the filing so the preparer can add the other copy.
void TestPrefiling::pensionSplitOnOneReturn()
{
    auto f = coupledFamily(9);
    auto *split = dynamic_cast<TaxData_T1032_New *>(f->self->GetFormData(118, true));
    QVERIFY(split);
    split->role = 0;
    split->election = 1;
    split->electedAmount = 5000.0;
    f->Recalculate(-1, nullptr);
    const QString start = QStringLiteral("Form T1032 (pension splitting) is on this return but not on the spouse's return.");
    ScriptedMsgResponder script(MsgButton::Yes);
    script.enqueue(MsgButton::No);
    QVERIFY(!f->ReviewBeforeFiling(2, true));
    QCOMPARE(script.count(), 1);
    QVERIFY(script.lastRequest().text.startsWith(start));

    // Both returns holding the election: no such question.
    f->spouse->GetFormData(118, true);
    f->Recalculate(-1, nullptr);
    script.clear();
    script.setDefaultAnswer(MsgButton::Yes);
    f->ReviewBeforeFiling(2, true);
    for (const QString &text : script.texts())
        QVERIFY(!text.contains(QStringLiteral("T1032")));
}

void TestPrefiling::incentiveQuestion_data()
{
    const QString no = QStringLiteral("The climate action incentive is not claimed: Schedule 14 is answered No. Leave the answer blank or answer Yes to claim it.");
    const QString noWithSpouse = QStringLiteral("The climate action incentive is not claimed: Schedule 14 is answered No. Leave the answer blank or answer Yes to claim it, unless your spouse claims it for the family.");
    const QString elsewhere = QStringLiteral("The climate action incentive is claimed for the family on this return: make sure your spouse's return does not claim it too.");
    const int blank = TaxData_Sch14::Unanswered;
    QTest::addColumn<int>("marital");      // 5 single, 0 married
    QTest::addColumn<bool>("spouseReturn"); // the spouse's return in the file
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("spouseAnswer");
    QTest::addColumn<QString>("asked");     // the incentive's question, empty for none
    QTest::newRow("single, blank: claimed") << 5 << false << blank << blank << QString();
    QTest::newRow("single, yes") << 5 << false << 1 << blank << QString();
    QTest::newRow("single, no") << 5 << false << 0 << blank << no;
    QTest::newRow("couple, both blank: claimed once") << 0 << true << blank << blank << QString();
    QTest::newRow("couple, no here, the spouse claims") << 0 << true << 0 << blank << QString();
    QTest::newRow("couple, both no") << 0 << true << 0 << 0 << noWithSpouse;
    QTest::newRow("married, the spouse's return elsewhere") << 0 << false << blank << blank << elsewhere;
    QTest::newRow("married, no, the spouse's return elsewhere") << 0 << false << 0 << blank << noWithSpouse;
}

// Ontario: the incentive left unanswered is claimed and not asked about; a return the family's
// claim misses, or whose spouse's return may claim it too, is.
void TestPrefiling::incentiveQuestion()
{
    QFETCH(int, marital);
    QFETCH(bool, spouseReturn);
    QFETCH(int, answer);
    QFETCH(int, spouseAnswer);
    QFETCH(QString, asked);
    auto f = spouseReturn ? coupledFamily(9) : blankFamily(9, marital);
    form<TaxData_Sch14>(f->self, 166)->claim = answer;
    if (spouseReturn) {
        f->self->SetCoupled(true);
        f->spouse->SetCoupled(true);
        form<TaxData_Sch14>(f->spouse, 166)->claim = spouseAnswer;
    }
    f->Recalculate(-1, nullptr);
    ScriptedMsgResponder script(MsgButton::Yes);
    script.setDefaultAnswer(MsgButton::Yes);
    QVERIFY(f->self->ReviewBeforeFiling(2));
    QStringList incentive;
    for (const QString &text : script.texts())
        if (text.contains(QStringLiteral("climate action incentive"), Qt::CaseInsensitive))
            incentive << text;
    QCOMPARE(incentive, asked.isEmpty() ? QStringList() : QStringList{asked});
}

void TestPrefiling::capitalLossQuestion_data()
{
    QTest::addColumn<double>("netInvestmentLoss"); // the T936's loss of the year
    QTest::addColumn<double>("gain");              // line 12700
    QTest::addColumn<double>("lossesClaimed");     // line 25300
    QTest::addColumn<bool>("asked");
    QTest::newRow("investment loss beside a gain") << 4000.0 << 10000.0 << 0.0 << true;
    QTest::newRow("investment loss, no gain of the year") << 4000.0 << 0.0 << 0.0 << false;
    QTest::newRow("losses of other years already claimed") << 4000.0 << 10000.0 << 2000.0 << false;
    QTest::newRow("no investment loss") << 0.0 << 10000.0 << 0.0 << false;
}

// Losses of other years offset only a gain of the year: a carrying charge without one is no
// reason to point the preparer at line 25300.
void TestPrefiling::capitalLossQuestion()
{
    QFETCH(double, netInvestmentLoss);
    QFETCH(double, gain);
    QFETCH(double, lossesClaimed);
    QFETCH(bool, asked);
    auto f = blankFamily(9);
    TaxData_T1New *t1 = f->self->GetT1();
    form<TaxData_T936New>(f->self, 32)->accumulatedCapitalLoss = netInvestmentLoss;
    t1->line15000 = 50000;
    t1->line12700 = gain;
    t1->line25300 = lossesClaimed;
    ScriptedMsgResponder script(MsgButton::Yes);
    script.setDefaultAnswer(MsgButton::Yes);
    QVERIFY(f->self->ReviewBeforeFiling(2));
    bool found = false;
    for (const QString &text : script.texts())
        found = found || text.startsWith(QStringLiteral("You might be able to claim capital loss at line 25300"));
    QCOMPARE(found, asked);
}

QV_TEST_GUILESS_MAIN(TestPrefiling)
#include "tst_prefiling.moc"
