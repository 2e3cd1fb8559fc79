// Amounts typed on the activity statements and the employment-expense and benefit forms reach the
// 2020 line their form carries them to, read on the filed document: a partner's or co-owner's
// share, the statements' coded income and expense lines, what the capital cost allowance classes
// add or deduct (recapture, terminal loss, the claim held to a class's balance or to the rental
// income), and the answers left blank that take the better way for the client (exempt income for
// the Canada workers benefit, the commission rules of the T777).
//
// Each case is the Ontario employee of 60,000 (T4, CPP and EI deducted) with one statement or
// form; its figures are worked by hand from the 2020 forms in the row's comment.

#include "documentlines.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "taxdata_t1new.h"
#include "taxlawfixture.h"
#include "testmain.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

using namespace tax2020;
using namespace taxlawfixture;

namespace {

// Every value of a line code anywhere in the member's filed document (the return's own lines and
// those of the financial-data records), added.
qint64 documentTotal(FamilyTaxData &family, int code)
{
    qint64 sum = 0;
    for (qint64 v : documentValues(family, code))
        sum += v;
    return sum;
}

// Sets a form's or slip's fields from a JSON object (rows as arrays of row objects).
bool setFields(CTaxData_Form *f, const QJsonObject &fields)
{
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (!f->setFieldValue(it.key(), it.value().toVariant())) {
            QTest::qFail(qPrintable(QStringLiteral("field %1 refused").arg(it.key())), __FILE__, __LINE__);
            return false;
        }
    return true;
}

// The employee of `income` with the additions of `json`: {"forms": [{"type", "fields"}],
// "slips": [{"type", "fields"}], "t4": {fields of the employee's T4}}.
std::unique_ptr<FamilyTaxData> familyWith(const char *json, double income = 60000)
{
    auto f = employeeFamily(ON, income);
    const QJsonObject doc = QJsonDocument::fromJson(QByteArray(json)).object();
    QList<SlipEntry *> t4s;
    f->self->CollectSlipEntries(1, t4s);
    if (t4s.size() != 1 || !setFields(t4s.first()->slip, doc.value(QStringLiteral("t4")).toObject()))
        return nullptr;
    for (const QJsonValue &v : doc.value(QStringLiteral("forms")).toArray()) {
        const QJsonObject o = v.toObject();
        FormEntry *e = f->self->AddFormEntry(o.value(QStringLiteral("type")).toInt(), 0, true, 0, false);
        if (!e || !e->form || !setFields(e->form, o.value(QStringLiteral("fields")).toObject()))
            return nullptr;
    }
    for (const QJsonValue &v : doc.value(QStringLiteral("slips")).toArray()) {
        const QJsonObject o = v.toObject();
        SlipEntry *e = f->self->AddSlipEntry(o.value(QStringLiteral("type")).toInt());
        if (!e || !e->slip || !setFields(e->slip, o.value(QStringLiteral("fields")).toObject()))
            return nullptr;
    }
    f->Recalculate(-1, nullptr);
    return f;
}

} // namespace

class TestTypedStatements : public QObject
{
    Q_OBJECT

private slots:
    void reachesItsLine_data();
    void reachesItsLine();
    void partnershipWithoutShareIsNamed();
    void workersBenefitExemptIncomeLeftBlank_data();
    void workersBenefitExemptIncomeLeftBlank();
    void reserveWithoutItsFigures_data();
    void reserveWithoutItsFigures();
    void statementLineOfNoKindIsNamed();
};

void TestTypedStatements::reachesItsLine_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("line");
    QTest::addColumn<qint64>("figure");  // on the filed document, whole dollars
    QTest::addColumn<qint64>("line15000");

    // ---- a partner's or co-owner's share ----
    // T776, a co-owner at 50%: rents 12,000 - repairs 2,000 = 9369 of 10,000; the share 5,000.
    QTest::newRow("T776 co-owner at 50%")
        << QByteArray(R"({"forms":[{"type":12,"fields":{"grossRents":12000,"maintenance":2000,"partnerPercent":50}}]})")
        << 12600 << qint64(5000) << qint64(65000);
    // The same statement with the share left blank, of a person alone: all of it, as before.
    QTest::newRow("T776 alone, share blank")
        << QByteArray(R"({"forms":[{"type":12,"fields":{"grossRents":12000,"maintenance":2000}}]})")
        << 12600 << qint64(10000) << qint64(70000);
    // T2125, a partner at 50% of a net income of 100,000: 50,000 on line 13500.
    QTest::newRow("T2125 partner at 50%")
        << QByteArray(R"({"forms":[{"type":125,"fields":{"grossSales":100000,"partnership":1,"partnerPercent":50}}]})")
        << 13500 << qint64(50000) << qint64(110000);
    // The partner's own amounts come after the share: 9369 = 100,000 - home 2,000 = 98,000; the
    // share of the net before the home expenses (100,000 x 50% = 50,000), + the GST/HST rebate
    // 9974 of 500, - other deductible amounts 9943 of 1,000, - home 2,000: 47,500.
    QTest::newRow("T2125 partner's 9974, 9943 and home")
        << QByteArray(R"({"forms":[{"type":125,"fields":{"grossSales":100000,"partnership":1,"partnerPercent":50,
                        "homeOffice":2000,"partnerGstRebate":500,"partnerOtherDeductions":1000}}]})")
        << 13500 << qint64(47500) << qint64(107500);
    // T2042, a partner at 40%: 30,000 - 10,000 expenses - CCA 5,000 = 15,000; 6,000 on 14100.
    QTest::newRow("T2042 partner at 40%")
        << QByteArray(R"({"forms":[{"type":21,"fields":{"grossIncome":30000,"expenses":10000,"cca":5000,
                        "partnership":1,"partnerPercent":40}}]})")
        << 14100 << qint64(6000) << qint64(66000);
    // T2121, a co-owner at 25%: 40,000 - 8,000 = 32,000; 8,000 on 14300.
    QTest::newRow("T2121 co-owner at 25%")
        << QByteArray(R"({"forms":[{"type":51,"fields":{"grossIncome":40000,"expenses":8000,"partnerPercent":25}}]})")
        << 14300 << qint64(8000) << qint64(68000);

    // ---- the statements' coded lines make their gross income and expenses ----
    // T2042: wheat (9371) 25,000, fertilizers (9662) 5,000: gross 9659 25,000, expenses 9898
    // 5,000, net 20,000 on 14100.
    QTest::newRow("T2042 lines")
        << QByteArray(R"({"forms":[{"type":21,"fields":{"lines":[{"number":9371,"amounts":[25000]},
                        {"number":9662,"amounts":[5000]}]}}]})")
        << 14100 << qint64(20000) << qint64(80000);
    QTest::newRow("T2042 lines: gross income filed") << QByteArray(R"({"forms":[{"type":21,"fields":{"lines":[
                        {"number":9371,"amounts":[25000]},{"number":9662,"amounts":[5000]}]}}]})")
        << 9659 << qint64(25000) << qint64(80000);
    // T1163: the same farm lines, 15,000 of income on 14100.
    QTest::newRow("T1163 lines")
        << QByteArray(R"({"forms":[{"type":15,"fields":{"lines":[{"number":9371,"amounts":[15000]}]}}]})")
        << 14100 << qint64(15000) << qint64(75000);
    // T2121: fish products (8160) 12,000, gear (9136) 2,000: 10,000 on 14300.
    QTest::newRow("T2121 lines")
        << QByteArray(R"({"forms":[{"type":51,"fields":{"lines":[{"number":8160,"amounts":[12000]},
                        {"number":9136,"amounts":[2000]}]}}]})")
        << 14300 << qint64(10000) << qint64(70000);

    // ---- capital cost allowance ----
    // Class 12 (100%), 1,000 of AII property: col 11 = 1,000 + 1,000 x 1/2 = 1,500, but the
    // claim is at most the class's 1,000: 20,000 - 1,000 = 19,000 on 13500.
    QTest::newRow("class 12 AII held to its cost")
        << QByteArray(R"({"forms":[{"type":125,"fields":{"grossSales":20000,
                        "assets":[{"text":"12","number":1,"amounts":[0,1000,0,0,0,1000]}]}}]})")
        << 9936 << qint64(1000) << qint64(79000);
    // A T776 CCA typed as a total (no classes) cannot make a rental loss: rents 10,000 -
    // expenses 7,000 = 3,000 of room, 5,000 typed: 3,000 claimed (9936), net 0.
    QTest::newRow("T776 typed CCA held to the rental income")
        << QByteArray(R"({"forms":[{"type":12,"fields":{"grossRents":10000,"maintenance":7000,"cca":5000}}]})")
        << 9936 << qint64(3000) << qint64(60000);
    // T776 class 1: UCC 20,000, dispositions 50,000: 30,000 recaptured (9947), the rental
    // income 30,000 on 12600.
    QTest::newRow("T776 recapture")
        << QByteArray(R"({"forms":[{"type":12,"fields":{"propertyAddress":"1 Main",
                        "assets":[{"text":"1","number":1,"amounts":[20000,0,50000]}]}}]})")
        << 12600 << qint64(30000) << qint64(90000);
    QTest::newRow("T776 recapture on 9947")
        << QByteArray(R"({"forms":[{"type":12,"fields":{"propertyAddress":"1 Main",
                        "assets":[{"text":"1","number":1,"amounts":[20000,0,50000]}]}}]})")
        << 9947 << qint64(30000) << qint64(90000);
    // T776: 12,000 - 2,000 = 10,000; class 8 with UCC 4,000 and 1,000 of dispositions, no
    // property left: terminal loss 3,000 (9948), no CCA; 7,000 on 12600.
    QTest::newRow("T776 terminal loss")
        << QByteArray(R"({"forms":[{"type":12,"fields":{"grossRents":12000,"maintenance":2000,
                        "assets":[{"text":"8","number":1,"amounts":[4000,0,1000]}],"noPropertyLeft":"1"}}]})")
        << 12600 << qint64(7000) << qint64(67000);
    // T2125 class 10: UCC 2,000, dispositions 5,000: 3,000 recaptured in other income (8230);
    // 10,000 + 3,000 = 13,000 on 13500.
    QTest::newRow("T2125 recapture")
        << QByteArray(R"({"forms":[{"type":125,"fields":{"grossSales":10000,
                        "assets":[{"text":"10","number":1,"amounts":[2000,0,5000]}]}}]})")
        << 13500 << qint64(13000) << qint64(73000);
    // T2125 class 8 of UCC 4,000, no property left: terminal loss 4,000 in other expenses
    // (9270); 10,000 - 4,000 = 6,000.
    QTest::newRow("T2125 terminal loss in 9270")
        << QByteArray(R"({"forms":[{"type":125,"fields":{"grossSales":10000,
                        "assets":[{"text":"8","number":1,"amounts":[4000]}],"noPropertyLeft":"1"}}]})")
        << 9270 << qint64(4000) << qint64(66000);
    // A class 10.1 car sold for more than its balance recaptures nothing: 10,000 on 13500.
    QTest::newRow("class 10.1 recaptures nothing")
        << QByteArray(R"({"forms":[{"type":125,"fields":{"grossSales":10000,
                        "assets":[{"text":"10.1","number":1,"amounts":[2000,0,5000]}]}}]})")
        << 13500 << qint64(10000) << qint64(70000);

    // ---- the slips' boxes read beside others ----
    // Regular EI benefits of 20,000 (T4E boxes 14 and 15) at a repayment rate of 30% (box 7):
    // net income 80,000 - 165.60 = 79,834.40; repaid 30% of the lesser of 20,000 and 79,834.40
    // - 67,750 = 12,084.40: 3,625.32 on line 42200 (and deducted on 23500).
    QTest::newRow("T4E box 7 at 30%")
        << QByteArray(R"({"slips":[{"type":5,"fields":{"box14":20000,"box15":20000,"box7Flag":1,"box7":30}}]})")
        << 42200 << qint64(3625) << qint64(80000);
    // The same benefits at 0% (no regular benefits in the ten years before): nothing repaid.
    QTest::newRow("T4E box 7 at 0%")
        << QByteArray(R"({"slips":[{"type":5,"fields":{"box14":20000,"box15":20000,"box7Flag":1,"box7":0}}]})")
        << 42200 << qint64(0) << qint64(80000);

    // ---- employment expenses ----
    // Commissions of 5,000 on the T4 (code 42), advertising 4,000, the commission answer left
    // blank: claimed as a commission employee (4,000 within 5,000) rather than salaried (0).
    QTest::newRow("T777 answer blank, commissions on the slip")
        << QByteArray(R"({"t4":{"otherInfo":[{"number":42,"amounts":[5000]}]},
                        "forms":[{"type":59,"fields":{"advertising":4000}}]})")
        << 22900 << qint64(4000) << qint64(60000);
    // A commission employee (ITA 8(1)(f)): advertising 4,000 + supplies 1,000 + the car's
    // operating costs 1,500 (2,000 less 500 of loan interest) = 6,500, held to the commissions
    // of 5,000; the car's interest 500 and CCA 1,500 outside the limit: 7,000.
    QTest::newRow("T777 car operating costs within the commissions")
        << QByteArray(R"({"t4":{"otherInfo":[{"number":42,"amounts":[5000]}]},
                        "forms":[{"type":59,"fields":{"commissionEmployee":1,"advertising":4000,"supplies":1000,
                        "motorVehicle":2000,"motorVehicleInterest":500,"cca":1500}}]})")
        << 22900 << qint64(7000) << qint64(60000);
    // Salaried (answered "no"): no advertising, the car's costs in full: supplies 1,000 + car
    // 2,000 + CCA 1,500 = 4,500.
    QTest::newRow("T777 salaried")
        << QByteArray(R"({"t4":{"otherInfo":[{"number":42,"amounts":[5000]}]},
                        "forms":[{"type":59,"fields":{"commissionEmployee":0,"advertising":4000,"supplies":1000,
                        "motorVehicle":2000,"motorVehicleInterest":500,"cca":1500}}]})")
        << 22900 << qint64(4500) << qint64(60000);
}

void TestTypedStatements::reachesItsLine()
{
    QFETCH(QByteArray, json);
    QFETCH(int, line);
    QFETCH(qint64, figure);
    QFETCH(qint64, line15000);

    auto f = familyWith(json.constData());
    QVERIFY(f);
    // A return line (five digits) is read on the return; a statement's line on its records.
    const QMap<int, qint64> lines = documentlines::of(*f);
    QCOMPARE(line >= 10000 ? lines.value(line) : documentTotal(*f, line), figure);
    QCOMPARE(lines.value(15000), line15000);
    QCOMPARE(documentlines::faults(lines), QStringList());
}

void TestTypedStatements::partnershipWithoutShareIsNamed()
{
    // A partnership whose share is blank counts in full (files written before the share was
    // applied keep their figures) and the preparer is told before filing.
    auto f = familyWith(R"({"forms":[{"type":125,"fields":{"grossSales":100000,"partnership":1}}]})");
    QVERIFY(f);
    QV_NEAR("line 13500", f->self->GetT1()->line13500, 100000.0, 0.005);
    QStringList texts;
    for (FormEntry *e : f->self->forms)
        if (e->formType == 125)
            e->form->collectFilingWarnings(texts);
    QVERIFY2(texts.join(QLatin1Char('\n')).contains(QLatin1String("percentage of the partnership is blank")),
             qPrintable(texts.join(QLatin1Char('\n'))));
}

void TestTypedStatements::workersBenefitExemptIncomeLeftBlank_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<double>("cwb");
    QTest::addColumn<int>("counted"); // the choice the schedule shows (0 yes, 1 no)

    // 20,000 taxable and 30,000 exempt (T4 code 71). Not counted: CWB = 1,381 - 12% x
    // (19,950.50 - 13,064) = 554.62. Counted: working and adjusted net income 50,000: none.
    QTest::newRow("blank: the better way, not counted") << 2 << 554.62 << 1;
    QTest::newRow("answered no") << 1 << 554.62 << 1;
    QTest::newRow("answered yes") << 0 << 0.0 << 0;
}

void TestTypedStatements::workersBenefitExemptIncomeLeftBlank()
{
    QFETCH(int, answer);
    QFETCH(double, cwb);
    QFETCH(int, counted);

    auto f = employeeFamily(ON, 20000);
    QList<SlipEntry *> t4s;
    f->self->CollectSlipEntries(1, t4s);
    QCOMPARE(t4s.size(), 1);
    QVERIFY(setFields(t4s.first()->slip,
                      QJsonDocument::fromJson(R"({"otherInfo":[{"number":71,"amounts":[30000]}]})").object()));
    CTaxData_Form *sch6 = f->self->GetFormData(119, true);
    QVERIFY(sch6);
    QVERIFY(sch6->setFieldValue(QStringLiteral("line38105"), answer));
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 45300", f->self->GetT1()->line45300, cwb, 0.005);
    QCOMPARE(documentlines::of(*f).value(45300), qint64(std::llround(cwb)));
    QCOMPARE(sch6->fieldValue(QStringLiteral("exemptIncomeCounted")).toInt(), counted);
    // A blank answer stays blank: the choice is shown, not stored as the answer.
    QCOMPARE(sch6->fieldValue(QStringLiteral("line38105")).toInt(), answer);
}

void TestTypedStatements::reserveWithoutItsFigures_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("named"); // empty: nothing named

    // Sold in 2019 for 100,000, gain 50,000, 60,000 not due: a claim of 30,000 is allowed.
    QTest::newRow("complete")
        << QByteArray(R"({"text":"Lot 4","number":2019,"amounts":[0,30000,50000,100000,60000]})") << QString();
    QTest::newRow("no year")
        << QByteArray(R"({"text":"Lot 4","number":0,"amounts":[0,30000,50000,100000,60000]})")
        << QStringLiteral("year of disposition");
    QTest::newRow("no gain")
        << QByteArray(R"({"text":"Lot 4","number":2019,"amounts":[0,30000,0,100000,60000]})")
        << QStringLiteral("capital gain");
    QTest::newRow("no proceeds")
        << QByteArray(R"({"text":"Lot 4","number":2019,"amounts":[0,30000,50000,0,60000]})")
        << QStringLiteral("proceeds of disposition");
    QTest::newRow("nothing not yet due")
        << QByteArray(R"({"text":"Lot 4","number":2019,"amounts":[0,30000,50000,100000,0]})")
        << QStringLiteral("proceeds not due");
}

void TestTypedStatements::reserveWithoutItsFigures()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, named);

    const QByteArray json = "{\"forms\":[{\"type\":37,\"fields\":{\"reserves\":[" + row + "]}}]}";
    auto f = familyWith(json.constData());
    QVERIFY(f);
    CTaxData_Form *t2017 = f->self->GetFormData(37);
    QVERIFY(t2017);
    QStringList messages;
    t2017->validateForm(1, messages);
    if (named.isEmpty()) {
        QCOMPARE(messages, QStringList());
        QV_NEAR("reserve allowed", t2017->fieldValue(QStringLiteral("amount")).toDouble(), 30000.0, 0.005);
    } else {
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(named) && messages.first().contains(QLatin1String("Lot 4")),
                 qPrintable(messages.first()));
    }
}

void TestTypedStatements::statementLineOfNoKindIsNamed()
{
    // A farm line under a code that is neither income nor expense (8160 is a fisher's) counts for
    // nothing: the validation names it; the farm's lines of its own kinds count.
    auto f = familyWith(R"({"forms":[{"type":21,"fields":{"lines":[{"number":9371,"amounts":[1000]},
                        {"number":8160,"amounts":[700]}]}}]})");
    QVERIFY(f);
    CTaxData_Form *t2042 = f->self->GetFormData(21);
    QVERIFY(t2042);
    QCOMPARE(t2042->fieldValue(QStringLiteral("grossIncome")).toDouble(), 1000.0);
    QStringList messages;
    QCOMPARE(t2042->validateForm(1, messages), 1);
    QVERIFY2(messages.first().contains(QLatin1String("8160")), qPrintable(messages.first()));
}

QV_TEST_GUILESS_MAIN(TestTypedStatements)
#include "tst_typedstatements.moc"
