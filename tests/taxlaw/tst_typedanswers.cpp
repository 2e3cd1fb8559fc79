// A typed amount beside an answer left blank is kept, and saved and reopened it is still the
// amount: the amount to debit of a T185, the spouse's net income of a Schedule 5 without the
// spouse's return, a repayment rate of 0 on a T4E, the session periods' fees of a T2202. Where a
// blank answer leaves a typed amount counting for nothing, the validation names it. Each figure is
// worked by hand from the 2020 forms and read from the filed document.
//
// The common person (as in tst_typedentries): an Ontario employee of 40 with a T4 of 60,000, CPP
// 2,898.00 and EI 856.36 deducted, no tax deducted; 23600 = 59,834.40; basic federal tax 7,280.25
// + 20.5% x 11,299.40 = 9,596.63, federal credits 2,709.41: 42000 = 6,887.22; balance owing
// 10,401.96.

#include "documentlines.h"
#include "documentfamily.h"
#include "familytaxdata.h"
#include "formcontent.h"
#include "formpayload.h"
#include "individualtaxdata.h"
#include "taxdata_sch5.h"
#include "taxdata_sch7.h"
#include "taxdata_slip_t2202.h"
#include "taxdata_t185.h"
#include "taxdata_t1new.h"
#include "taxlawfixture.h"
#include "testmain.h"
#include "validationtexts.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace tax2020;
using namespace taxlawfixture;

namespace {

const double kBalance = 10401.96;

// The family saved and reopened, worked as opening it in the program does.
std::unique_ptr<FamilyTaxData> reopened(FamilyTaxData &f, const QTemporaryDir &dir)
{
    auto read = savedAndRead(f, dir);
    if (read)
        read->Recalculate(-1, nullptr);
    return read;
}

// The form's payload as a version before its last field was appended wrote it: the field count
// lowered by one and the last field's bytes cut.
QByteArray withoutLastField(CTaxData_Form *form, int lastFieldBytes)
{
    QByteArray bytes = formpayload::store(form);
    const quint16 count = quint16((uchar(bytes.at(1)) << 8) | uchar(bytes.at(2)));
    bytes[1] = char((count - 1) >> 8);
    bytes[2] = char((count - 1) & 0xff);
    bytes.chop(lastFieldBytes);
    return bytes;
}

// The debit document as the filing writes it.
QByteArray padDocument(IndividualTaxData *r)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString note;
    if (r->WritePadXml(&out, note) != 0)
        return QByteArray();
    return out.data();
}

} // namespace

class TestTypedAnswers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void debitAmount_data();
    void debitAmount();
    void debitOfAnEarlierFile();
    void spouseNetIncomeWithoutTheSpouseReturn_data();
    void spouseNetIncomeWithoutTheSpouseReturn();
    void repaymentRateTyped_data();
    void repaymentRateTyped();
    void sessionPeriods_data();
    void sessionPeriods();
    void feesOfAnEarlierFile();
    void blankAnswerIsNamed_data();
    void blankAnswerIsNamed();
    void jointSlipOnOneSpouseOnly();
    void repaymentsDesignated_data();
    void repaymentsDesignated();
};

void TestTypedAnswers::initTestCase()
{
    InstallCalcHooks();
}

// The amount to debit is the one the client agreed to: typed, it is debited whether or not the
// answer "entered" was given (the answer is then shown given); blank, the balance owing is.
void TestTypedAnswers::debitAmount_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("clearedAnswer"); // the answer taken back after a calculation
    QTest::addColumn<double>("debited");
    QTest::addColumn<int>("answerShown");

    QTest::newRow("nothing typed: the balance") << 0.0 << 0 << false << kBalance << 0;
    QTest::newRow("500 typed, answer blank") << 500.0 << 0 << false << 500.0 << 1;
    QTest::newRow("500 typed, answered") << 500.0 << 1 << false << 500.0 << 1;
    QTest::newRow("the whole balance typed, answered") << kBalance << 1 << false << kBalance << 1;
    // Taking the answer back asks for the balance again.
    QTest::newRow("500 typed, answer taken back") << 500.0 << 0 << true << kBalance << 0;
}

void TestTypedAnswers::debitAmount()
{
    QFETCH(double, typed);
    QFETCH(int, answer);
    QFETCH(bool, clearedAnswer);
    QFETCH(double, debited);
    QFETCH(int, answerShown);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto f = employeeFamily(ON, 60000);
    auto *t185 = form<TaxData_T185>(f->self, 181);
    QVERIFY(t185);
    f->Recalculate(-1, nullptr);
    QV_NEAR("balance", f->self->GetT1()->line48500, kBalance, 0.005);
    QV_NEAR("the debit before anything is typed", t185->amount, kBalance, 0.005);
    t185->amountEntered = answer;
    if (qvPresent(typed))
        QVERIFY(t185->setFieldValue(QStringLiteral("amount"), typed));
    f->Recalculate(-1, nullptr);
    if (clearedAnswer) {
        t185->amountEntered = 0;
        f->Recalculate(-1, nullptr);
    }
    QV_NEAR("amount to debit", t185->amount, debited, 0.005);
    QCOMPARE(int(t185->amountEntered), answerShown);
    QVERIFY(padDocument(f->self).contains(formcontent::amountText(debited).toUtf8()));

    // Saved and reopened (and worked again), the debit is the same; the balance moving does not
    // move a typed debit.
    auto read = reopened(*f, dir);
    QVERIFY(read);
    auto *again = dynamic_cast<TaxData_T185 *>(read->self->GetFormData(181, false));
    QVERIFY(again);
    QV_NEAR("amount to debit, reopened", again->amount, debited, 0.005);
    QCOMPARE(int(again->amountEntered), answerShown);
    QVERIFY(padDocument(read->self).contains(formcontent::amountText(debited).toUtf8()));
    read->self->GetT1()->setFieldValue(QStringLiteral("line47600"), 1000.0);
    read->Recalculate(-1, nullptr);
    // Instalments of 1,000 paid: balance 9,401.96.
    QV_NEAR("amount to debit, balance moved", again->amount, answerShown ? debited : kBalance - 1000.0, 0.005);
}

// A T185 written before the amount last worked was kept holds the balance the calculation put
// there: it still follows the balance, and a typed one stays.
void TestTypedAnswers::debitOfAnEarlierFile()
{
    for (int answer : {0, 1}) {
        TaxData_T185 written;
        written.amount = answer ? 500.0 : kBalance;
        written.amountWorked = double(written.amount);
        written.amountEntered = answer;
        TaxData_T185 read;
        QCOMPARE(formpayload::load(&read, withoutLastField(&written, 8)), 0);
        QCOMPARE(double(read.amount), double(written.amount));
        read.takeBalanceOwing(9401.96);
        QCOMPARE(double(read.amount), answer ? 500.0 : 9401.96);
        QCOMPARE(int(read.amountEntered), answer);
    }
}

// Without the spouse's return in the file, the spouse's net income typed on Schedule 5 is the
// one the spouse amount is worked on: 30300 = 13,229 (the basic personal amount at 59,834.40)
// less the spouse's net income, 15% of it off the federal tax.
void TestTypedAnswers::spouseNetIncomeWithoutTheSpouseReturn_data()
{
    QTest::addColumn<double>("spouseNet");
    QTest::addColumn<double>("line30300");
    QTest::addColumn<double>("line42000");

    // 6,887.22 - 15% x 13,229 (1,984.35) = 4,902.87.
    QTest::newRow("no income") << 0.0 << 13229.0 << 4902.87;
    // 30300 = 8,229; 6,887.22 - 1,234.35 = 5,652.87.
    QTest::newRow("5,000") << 5000.0 << 8229.0 << 5652.87;
    // 30300 = 229; 6,887.22 - 34.35 = 6,852.87.
    QTest::newRow("13,000") << 13000.0 << 229.0 << 6852.87;
    QTest::newRow("20,000: none") << 20000.0 << 0.0 << 6887.22;
}

void TestTypedAnswers::spouseNetIncomeWithoutTheSpouseReturn()
{
    QFETCH(double, spouseNet);
    QFETCH(double, line30300);
    QFETCH(double, line42000);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto f = employeeFamily(ON, 60000);
    TaxData_T1New *t1 = f->self->GetT1();
    t1->maritalStatus = TaxData_T1New::Married;
    auto *sch5 = form<TaxData_Sch5>(f->self, 6);
    QVERIFY(sch5);
    sch5->spouseFlag = 1;
    QVERIFY(sch5->setFieldValue(QStringLiteral("spouseNetIncome"), spouseNet));
    f->Recalculate(-1, nullptr);
    QCOMPARE(double(sch5->spouseNetIncome), spouseNet);
    QV_NEAR("line 30300", t1->line30300, line30300, 0.005);
    QV_NEAR("line 42000", t1->line42000, line42000, 0.005);
    checkDocument(*f, false, {{30300, line30300}, {42000, line42000}});

    auto read = reopened(*f, dir);
    QVERIFY(read);
    const CTaxData_Form *readSch5 = read->self->GetFormData(6, false);
    QVERIFY(readSch5);
    QCOMPARE(readSch5->fieldValue(QStringLiteral("spouseNetIncome")).toDouble(), spouseNet);
    QV_NEAR("line 30300, reopened", read->self->GetT1()->line30300, line30300, 0.005);
    checkDocument(*read, false, {{30300, line30300}, {42000, line42000}});
}

// A T4E's box 7 given in a family document (as r20tool make reads one, as the page takes a typed
// box): a rate typed, 0 included, is the slip's rate. Regular benefits of 20,000 beside the
// employee's 60,000: net income 79,834.40; at 30%, 30% of the lesser of 20,000 and 79,834.40 -
// 67,750 = 12,084.40 is repaid: 3,625.32 on line 42200 (and deducted on 23500).
void TestTypedAnswers::repaymentRateTyped_data()
{
    QTest::addColumn<QByteArray>("box7");  // the T4E's fields besides boxes 14 and 15
    QTest::addColumn<double>("line42200");

    QTest::newRow("rate 0 typed: a first claimant") << QByteArray(R"({"box7":0})") << 0.0;
    QTest::newRow("rate 30 typed") << QByteArray(R"({"box7":30})") << 3625.32;
    // Not given, the slip's rate is charged.
    QTest::newRow("box 7 not given") << QByteArray("{}") << 3625.32;
    // The document's own answer stands (a dumped slip whose box 7 was blank).
    QTest::newRow("box 7 blank, answered so") << QByteArray(R"({"box7":0,"box7Flag":0})") << 3625.32;
}

void TestTypedAnswers::repaymentRateTyped()
{
    QFETCH(QByteArray, box7);
    QFETCH(double, line42200);

    auto employee = employeeFamily(ON, 60000);
    QJsonObject doc = familyjson::dump(*employee);
    QJsonObject taxpayer = doc.value(QStringLiteral("taxpayer")).toObject();
    QJsonArray slips = taxpayer.value(QStringLiteral("slips")).toArray();
    QJsonObject fields = QJsonDocument::fromJson(box7).object();
    fields.insert(QStringLiteral("box14"), 20000);
    fields.insert(QStringLiteral("box15"), 20000);
    slips.append(QJsonObject{{"type", 5}, {"fields", fields}});
    taxpayer.insert(QStringLiteral("slips"), slips);
    doc.insert(QStringLiteral("taxpayer"), taxpayer);
    auto f = familyOf(doc);
    QVERIFY(f);
    QV_NEAR("line 42200", f->self->GetT1()->line42200, line42200, 0.005);
    checkDocument(*f, false, {{42200, line42200}, {23500, line42200}});
}

// A T2202's eligible fees are those of its session periods (a fee typed on the slip counts while
// no period gives one), and its months those of the periods. The federal tuition amount (32300)
// is the fees, 15% of them off the federal tax: 3,000 of fees, 450 (6,437.22).
void TestTypedAnswers::sessionPeriods_data()
{
    QTest::addColumn<double>("box23");
    QTest::addColumn<QByteArray>("periods");
    QTest::addColumn<double>("line32300");
    QTest::addColumn<int>("fullTimeMonths");

    const QByteArray twoTerms = R"([{"text":"2020-01-06","text2":"2020-04-30","amounts":[0,4,1800]},
                                    {"text":"2020-09-08","text2":"2020-12-18","amounts":[0,4,1200]}])";
    QTest::newRow("fees in the periods, box 23 blank") << 0.0 << twoTerms << 3000.0 << 8;
    // A fee typed before the periods is the figure they give in detail.
    QTest::newRow("fees in the periods beside another box 23") << 2000.0 << twoTerms << 3000.0 << 8;
    QTest::newRow("periods of months only beside box 23")
        << 3000.0 << QByteArray(R"([{"text":"2020-09-08","text2":"2020-12-18","amounts":[2,0,0]}])") << 3000.0 << 0;
    QTest::newRow("no periods") << 3000.0 << QByteArray("[]") << 3000.0 << 0;
}

void TestTypedAnswers::sessionPeriods()
{
    QFETCH(double, box23);
    QFETCH(QByteArray, periods);
    QFETCH(double, line32300);
    QFETCH(int, fullTimeMonths);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto f = employeeFamily(ON, 60000);
    auto *t2202 = slip<TaxData_Slip_T2202>(f->self, 25);
    QVERIFY(t2202);
    t2202->box23 = box23;
    QVERIFY(t2202->setFieldValue(QStringLiteral("periods"), QJsonDocument::fromJson(periods).array().toVariantList()));
    f->Recalculate(-1, nullptr);
    QV_NEAR("line 32300", f->self->GetT1()->line32300, line32300, 0.005);
    QV_NEAR("line 42000", f->self->GetT1()->line42000, 6887.22 - 0.15 * line32300, 0.005);
    QV_NEAR("box 23", t2202->box23, line32300, 0.005);
    QCOMPARE(int(t2202->box25), fullTimeMonths);
    checkDocument(*f, false, {{32300, line32300}});

    auto read = reopened(*f, dir);
    QVERIFY(read);
    QV_NEAR("line 32300, reopened", read->self->GetT1()->line32300, line32300, 0.005);
    QList<SlipEntry *> slips;
    read->self->CollectSlipEntries(25, slips);
    QCOMPARE(slips.size(), 1);
    QCOMPARE(slips.first()->slip->fieldValue(QStringLiteral("box23")).toDouble(), line32300);
}

// A T2202 written before its fees were the periods' sum counted box 23 alone: what the periods
// do not account for of it becomes a period of its own, so the fees stay 2,000; a box 23 left
// blank beside periods with fees now takes their sum.
void TestTypedAnswers::feesOfAnEarlierFile()
{
    struct Case
    {
        double box23, periodFee, fees;
        int periods;
    };
    for (const Case &c : {Case{2000, 1500, 2000, 2}, Case{1500, 1500, 1500, 1}, Case{0, 1500, 1500, 1}}) {
        TaxData_Slip_T2202 written;
        written.box23 = c.box23;
        CFormRow &row = written.periods.append();
        row.text = QStringLiteral("2020-09-08");
        row.amount[2] = c.periodFee;
        TaxData_Slip_T2202 read;
        QCOMPARE(formpayload::load(&read, withoutLastField(&written, 4)), 0);
        QCOMPARE(double(read.box23), c.fees);
        QCOMPARE(read.periods.rows().size(), c.periods);
        read.calculateForm();
        QCOMPARE(double(read.box23), c.fees);
    }
}

// An amount typed whose answer beside it is blank, or that its form cannot count, is named by
// the validation (or, where the blank can be the answer, asked about before filing); given the
// answer, it is not.
void TestTypedAnswers::blankAnswerIsNamed_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QByteArray>("blank");    // the form's fields, the answer blank
    QTest::addColumn<QByteArray>("answered"); // the same with the answer given
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("asked"); // asked before filing rather than named by the validation

    QTest::newRow("T5013 record's share without its kind")
        << 38 << QByteArray(R"({"partnershipName":"Elm LP","record1ShareOfNetIncome":3492})")
        << QByteArray(R"({"partnershipName":"Elm LP","record1Kind":2,"record1ShareOfNetIncome":3492})")
        << QStringLiteral("Elm LP: partnership record 1 holds your share of the net income, 3492.00") << false;
    QTest::newRow("T2209 net income without its answer")
        << 35 << QByteArray(R"({"country":"US","enteredInterest":1000,"enteredNonBusinessTax":150,"overrideAmount":50000})")
        << QByteArray(R"({"country":"US","enteredInterest":1000,"enteredNonBusinessTax":150,"overrideAmount":50000,"overrideFlag":1})")
        << QStringLiteral("T2209: the net income entered, 50000.00, counts for nothing") << false;
    // A limit of 0 cannot be told from a blank one: asked, so that the return can be filed.
    QTest::newRow("RRSP contributions without a deduction limit")
        << 7 << QByteArray(R"({"contribFirst60":5000})") << QByteArray(R"({"contribFirst60":5000,"cfLimit":10000})")
        << QStringLiteral("RRSP contributions of 5000.00 are entered, but no RRSP deduction limit") << true;
    QTest::newRow("T1-M without the old home's distance")
        << 102 << QByteArray(R"({"expenses":3000,"income":60000})")
        << QByteArray(R"({"expenses":3000,"income":60000,"distanceOld":55,"distanceNew":10})")
        << QStringLiteral("T1-M: the moving expenses, 3000.00, count for nothing") << false;
    QTest::newRow("T224 amount") << 173 << QByteArray(R"({"amount":500})") << QByteArray("{}")
                                 << QStringLiteral("T224: the amount entered, 500.00, changes no figure") << false;
}

void TestTypedAnswers::blankAnswerIsNamed()
{
    QFETCH(int, formType);
    QFETCH(QByteArray, blank);
    QFETCH(QByteArray, answered);
    QFETCH(QString, named);
    QFETCH(bool, asked);

    for (int answeredCase = 0; answeredCase < 2; ++answeredCase) {
        const QByteArray &fields = answeredCase ? answered : blank;
        auto f = employeeFamily(ON, 60000);
        CTaxData_Form *form = f->self->GetFormData(formType, true);
        QVERIFY(form);
        const QJsonObject o = QJsonDocument::fromJson(fields).object();
        for (auto it = o.begin(); it != o.end(); ++it)
            QVERIFY2(form->setFieldValue(it.key(), it.value().toVariant()), qPrintable(it.key()));
        f->Recalculate(-1, nullptr);
        QStringList warnings;
        form->collectFilingWarnings(warnings);
        const QString all = validationTexts(*f).join(QLatin1Char('\n'));
        const QString said = asked ? warnings.join(QLatin1Char('\n')) : all;
        QVERIFY2(said.contains(named) == (answeredCase == 0), qPrintable(said));
        if (asked)
            QVERIFY2(!all.contains(named), qPrintable(all));
    }
}

// A T5 at 50% on the taxpayer's return of a coupled file, not shared: the other 50% of its
// interest (620) is on neither return, and the validation says so; shared, the spouse's copy
// holds it and nothing is named.
void TestTypedAnswers::jointSlipOnOneSpouseOnly()
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    fillMember(f->self, employee(ON, 60000), 40, true, QStringLiteral("046454286"));
    fillMember(f->spouse, employee(ON, 30000), 40, true, QStringLiteral("046454294"));
    CTaxData_Form *t5 = f->self->FindSlip(8, 0, true);
    QVERIFY(t5);
    QVERIFY(t5->setFieldValue(QStringLiteral("issuer"), QStringLiteral("North Bank")));
    QVERIFY(t5->setFieldValue(QStringLiteral("joint"), 1));
    QVERIFY(t5->setFieldValue(QStringLiteral("share"), 50.0));
    QVERIFY(t5->setFieldValue(QStringLiteral("box13"), 1240.0));
    f->Recalculate(-1, nullptr);
    // Half of 1,240 on the taxpayer's line 12100.
    QV_NEAR("taxpayer's interest", f->self->GetT1()->line12100, 620.0, 0.005);
    const QString all = validationTexts(*f).join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QLatin1String("The T5 slip of North Bank is joint, at 50.00% on this return")), qPrintable(all));

    f->ShareSlip(t5, 0);
    f->Recalculate(-1, nullptr);
    QV_NEAR("spouse's interest", f->spouse->GetT1()->line12100, 620.0, 0.005);
    QVERIFY(!validationTexts(*f).join(QLatin1Char('\n')).contains(QLatin1String("North Bank is joint")));
}

// The HBP and LLP repayments required (typed on the T1 from the notice of assessment) are made
// by designating contributions on Schedule 7 (lines 24600, 24620); what is not designated is
// RRSP income on line 12900. Left blank, the designation takes the year's own contributions, up
// to the repayment required (the HBP's first): a designated contribution needs no deduction room,
// so it never costs the client and saves tax where the room is short. A designation typed, 0
// included, stays. The common person, with a deduction limit of 3,000 and 2,000 of HBP repayment
// required.
void TestTypedAnswers::repaymentsDesignated_data()
{
    QTest::addColumn<double>("contributions");
    QTest::addColumn<double>("llpRequired");
    QTest::addColumn<double>("typed");          // line 24600 typed on the page; below 0 left blank
    QTest::addColumn<double>("line24600");
    QTest::addColumn<double>("line24620");
    QTest::addColumn<double>("line12900");
    QTest::addColumn<double>("line20800");
    QTest::addColumn<double>("line43500");

    // 2,000 designated of 5,000: 20800 = min(3,000, 3,000); 23600 = 56,834.40; federal 7,280.25
    // + 20.5% x 8,299.40 = 8,981.63 - 2,709.41 = 6,272.22; Ontario 2,259.37 + 9.15% x 12,094.40 =
    // 3,366.01 - 725.77 + 600 = 3,240.24; 43500 = 9,512.46 (not designated: 10,105.46).
    QTest::newRow("left blank, contributions enough") << 5000.0 << 0.0 << -1.0 << 2000.0 << 0.0 << 0.0 << 3000.0 << 9512.46;
    // All 1,500 designated, 500 is income; nothing left to deduct: 23600 = 60,334.40; federal
    // 7,280.25 + 20.5% x 11,799.40 = 9,699.13 - 2,709.41 = 6,989.72; Ontario 2,259.37 + 9.15% x
    // 15,594.40 = 3,686.26 - 725.77 + 600 = 3,560.49; 43500 = 10,550.21 (as without designating:
    // 2,000 of income and 1,500 deducted).
    QTest::newRow("left blank, contributions short") << 1500.0 << 0.0 << -1.0 << 1500.0 << 0.0 << 500.0 << 0.0 << 10550.21;
    // HBP 2,000 first, LLP 500 of the 1,000 required from the 2,500: 12900 = 500, as above.
    QTest::newRow("left blank, both plans") << 2500.0 << 1000.0 << -1.0 << 2000.0 << 500.0 << 500.0 << 0.0 << 10550.21;
    // 0 typed: 12900 = 2,000, 20800 = 3,000; 23600 = 58,834.40; federal 7,280.25 + 20.5% x
    // 10,299.40 = 9,391.63 - 2,709.41 = 6,682.22; Ontario 2,259.37 + 9.15% x 14,094.40 = 3,549.01
    // - 725.77 + 600 = 3,423.24; 43500 = 10,105.46.
    QTest::newRow("0 typed") << 5000.0 << 0.0 << 0.0 << 0.0 << 0.0 << 2000.0 << 3000.0 << 10105.46;
    // 1,000 typed: 12900 = 1,000, 20800 = 3,000; 23600 = 57,834.40; federal 7,280.25 + 20.5% x
    // 9,299.40 = 9,186.63 - 2,709.41 = 6,477.22; Ontario 2,259.37 + 9.15% x 13,094.40 = 3,457.51 -
    // 725.77 + 600 = 3,331.74; 43500 = 9,808.96.
    QTest::newRow("1,000 typed") << 5000.0 << 0.0 << 1000.0 << 1000.0 << 0.0 << 1000.0 << 3000.0 << 9808.96;
}

void TestTypedAnswers::repaymentsDesignated()
{
    QFETCH(double, contributions);
    QFETCH(double, llpRequired);
    QFETCH(double, typed);
    QFETCH(double, line24600);
    QFETCH(double, line24620);
    QFETCH(double, line12900);
    QFETCH(double, line20800);
    QFETCH(double, line43500);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto f = employeeFamily(ON, 60000);
    TaxData_T1New *t1 = f->self->GetT1();
    t1->hbpRepayment = 2000.0;
    t1->llpRepayment = llpRequired;
    auto *sch7 = form<TaxData_Sch7>(f->self, 7);
    QVERIFY(sch7);
    sch7->cfLimit = 3000.0;
    sch7->contribFirst60 = contributions;
    if (typed >= 0.0) {
        QVERIFY(sch7->setFieldValue(QStringLiteral("hbpRepayment"), typed));
        QVERIFY(sch7->fieldTyped(sch7->schema().indexOf(QStringLiteral("hbpRepayment")), false));
    }
    f->Recalculate(-1, nullptr);
    auto check = [&](FamilyTaxData &family, const char *when) {
        const auto *s7 = dynamic_cast<const TaxData_Sch7 *>(family.self->GetFormData(7, false));
        QVERIFY2(s7, when);
        const TaxData_T1New *r1 = family.self->GetT1();
        QV_NEAR("line 24600", s7->hbpRepayment, line24600, 0.005);
        QV_NEAR("line 24620", s7->llpRepayment, line24620, 0.005);
        QV_NEAR("line 24500", s7->line24500, line24600 + line24620, 0.005);
        QCOMPARE(int(s7->hbpEntered), typed >= 0.0 ? 1 : 0);
        QV_NEAR("line 12900", r1->line12900, line12900, 0.005);
        QV_NEAR("line 20800", r1->line20800, line20800, 0.005);
        QV_NEAR("line 43500", r1->line43500, line43500, 0.02);
        checkDocument(family, false, {{24600, line24600}, {12900, line12900}, {20800, line20800}, {43500, line43500}});
        QCOMPARE(validationTexts(family).filter(QStringLiteral("Schedule 7")), QStringList());
    };
    check(*f, "worked");
    auto read = reopened(*f, dir);
    QVERIFY(read);
    check(*read, "reopened");
}

QV_TEST_GUILESS_MAIN(TestTypedAnswers)
#include "tst_typedanswers.moc"
