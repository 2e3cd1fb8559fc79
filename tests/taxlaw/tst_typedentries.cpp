// What a preparer types reaches the line the 2020 form carries it to, in one place: last year's
// amounts that an earlier version kept on the T1 (Schedules 3, 7, 9, 11 and line 25200 hold them
// now), RRSP transfers without deduction room (Schedule 7), the moving expenses' distance test
// (T1-M), exempt working income without a slip (T90 and Schedule 6), and the T1 entries beside the
// lines the slips and statements make. Each case is priced by hand from the 2020 forms and read
// from the filed document.
//
// The common person (as in tst_taxlawinputs): an Ontario employee of 40 with a T4 of 60,000, CPP
// 2,898.00 and EI 856.36 deducted, no tax deducted; 22215 = 165.60, 23600 = 59,834.40; federal
// credits 2,709.41; federal tax 7,280.25 + 20.5% over 48,535; Ontario credits 725.77, Ontario
// tax 2,259.37 + 9.15% over 44,740, health premium 600; balance 10,401.96. Each dollar deducted
// at this income saves 20.5% + 9.15% = 29.65%.

#include "ctaxdata_schedule_3.h"
#include "documentlines.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "tax2020params.h"
#include "taxdata_sch11.h"
#include "taxdata_sch4.h"
#include "taxdata_sch6.h"
#include "taxdata_sch7.h"
#include "taxdata_sch9.h"
#include "taxdata_t1mnew.h"
#include "taxdata_t1new.h"
#include "taxdata_t90.h"
#include "taxlawfixture.h"
#include "testmain.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace tax2020;
using namespace taxlawfixture;

namespace {

const Lines kBaseline{60000, 59834.40, 59834.40, 6887.22, 3514.74, 10401.96};
// 5,000 less taxable income: 26000 = 54,834.40; federal 7,280.25 + 6,299.40 x 20.5% = 8,571.63 -
// 2,709.41 = 5,862.22; Ontario 2,259.37 + 10,094.40 x 9.15% = 3,183.01 - 725.77 + 600 = 3,057.24;
// balance 8,919.46 (1,482.50 less).
const double kTaxable5000Less = 54834.40;
constexpr double kSkip = -1e9; // a figure the row does not check

// The filed document adds up and holds the line (in whole dollars).
void checkDocument(FamilyTaxData &f, int code, qint64 expected)
{
    const QMap<int, qint64> lines = documentlines::of(f);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(documentlines::faults(lines), QStringList());
    QCOMPARE(lines.value(code, 0), expected);
}

} // namespace

class TestTypedEntries : public QObject
{
    Q_OBJECT

private slots:
    void carryForwardsTypedOnTheT1_data();
    void carryForwardsTypedOnTheT1();
    void carryForwardHasOneStore();
    void rrspTransfers_data();
    void rrspTransfers();
    void movingDistanceTest_data();
    void movingDistanceTest();
    void exemptWorkingIncomeWithoutSlip();
    void entriesBesideCalculatedLines_data();
    void entriesBesideCalculatedLines();
    void t1InputsSurviveTheCalculation();
    void cppElectionHasOneStore();
    void deductionsBesideTheirTotals_data();
    void deductionsBesideTheirTotals();
    void transfersTypedAsTotals_data();
    void transfersTypedAsTotals();
    void creditAmountsOverTheirLimits_data();
    void creditAmountsOverTheirLimits();
};

// A file saved when last year's amounts typed on the T1 counted for nothing: read now, the form
// that holds each takes it (made for it where the figure counts on its own) and the return
// counts it.
void TestTypedEntries::carryForwardsTypedOnTheT1_data()
{
    QTest::addColumn<QString>("t1Key");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("holderType"); // the form that holds it (1 the T1)
    QTest::addColumn<QString>("holderKey");
    QTest::addColumn<int>("line");
    QTest::addColumn<double>("lineAmount");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<bool>("gainOnT1"); // net capital losses against a gain typed on the T1

    // The RRSP deduction limit of 10,000 typed on the T1, contributions of 5,000 on Schedule 7:
    // 20800 = 5,000; 23600 = 54,834.40 (before: no deduction, balance 10,401.96).
    QTest::newRow("RRSP deduction limit") << "cfRrspLimit" << 10000.0 << 7 << "cfLimit" << 20800 << 5000.0
                                          << Lines{60000, kTaxable5000Less, kTaxable5000Less, 5862.22, 3057.24, 8919.46} << false;
    // Unused contributions of 5,000 with a limit of 10,000, both typed on the T1, no Schedule 7:
    // the schedule is made and deducts them.
    QTest::newRow("unused RRSP contributions") << "cfRrspUnused" << 5000.0 << 7 << "cfUnused" << 20800 << 5000.0
                                               << Lines{60000, kTaxable5000Less, kTaxable5000Less, 5862.22, 3057.24, 8919.46} << false;
    // Net capital losses of 5,000 against a gain of 10,000 on Schedule 3 (taxable 5,000): 25300
    // = 5,000; 26000 = 64,834.40 - 5,000, taxed as the common person (before: 11,884.46).
    QTest::newRow("net capital losses") << "cfCapitalLosses" << 5000.0 << 4 << "priorCapitalLosses" << 25300 << 5000.0
                                        << Lines{65000, 64834.40, 59834.40, 6887.22, 3514.74, 10401.96} << false;
    // The same losses against a taxable gain of 5,000 typed on the T1 (no Schedule 3): the
    // schedule is made for them and line 25300 claims them (before: none, 11,884.46).
    QTest::newRow("net capital losses, gain on the T1") << "cfCapitalLosses" << 5000.0 << 4 << "priorCapitalLosses" << 25300
                                                        << 5000.0 << Lines{65000, 64834.40, 59834.40, 6887.22, 3514.74, 10401.96}
                                                        << true;
    // Non-capital losses of 5,000: line 25200 claims them; 26000 = 54,834.40.
    QTest::newRow("non-capital losses") << "cfNonCapitalLosses" << 5000.0 << 1 << "line25200" << 25200 << 5000.0
                                        << Lines{60000, 59834.40, kTaxable5000Less, 5862.22, 3057.24, 8919.46} << false;
    // Federal tuition of 5,000 carried forward: Schedule 11 is made; 32300 = 5,000, 15% = 750 off
    // the federal tax: 6,137.22; balance 9,651.96.
    QTest::newRow("federal tuition") << "cfFedTuition" << 5000.0 << 11 << "cfTuition" << 32300 << 5000.0
                                     << Lines{60000, 59834.40, 59834.40, 6137.22, 3514.74, 9651.96} << false;
    // Donations of 1,000 carried forward: Schedule 9 is made. Federal 200 x 15% + 800 x 29% =
    // 262: 6,625.22; Ontario 200 x 5.05% + 800 x 11.16% = 99.38: 3,415.36; balance 10,040.58.
    QTest::newRow("donations") << "cfDonations" << 1000.0 << 9 << "donations4" << 34900 << 262.0
                               << Lines{60000, 59834.40, 59834.40, 6625.22, 3415.36, 10040.58} << false;
}

void TestTypedEntries::carryForwardsTypedOnTheT1()
{
    QFETCH(QString, t1Key);
    QFETCH(double, amount);
    QFETCH(int, holderType);
    QFETCH(QString, holderKey);
    QFETCH(int, line);
    QFETCH(double, lineAmount);
    QFETCH(Lines, lines);
    QFETCH(bool, gainOnT1);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto f = employeeFamily(ON, 60000);
    TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(t1->setFieldValue(t1Key, amount));
    if (t1Key == QLatin1String("cfRrspLimit")) {
        form<TaxData_Sch7>(f->self, 7)->contribFirst60 = 5000;
    } else if (t1Key == QLatin1String("cfRrspUnused")) {
        t1->cfRrspLimit = 10000;
    } else if (t1Key == QLatin1String("cfCapitalLosses") && gainOnT1) {
        t1->otherCapitalGains = 5000;
    } else if (t1Key == QLatin1String("cfCapitalLosses")) {
        form<CTaxData_Schedule_3>(f->self, 4)->line17400 = 10000;
    }

    auto read = savedAndRead(*f, dir);
    QVERIFY(read);
    read->Recalculate(-1, nullptr);
    CTaxData_Form *holder = holderType == 1 ? read->self->GetT1() : read->self->GetFormData(holderType, false);
    QVERIFY2(holder, "the form that holds the figure");
    QCOMPARE(holder->fieldValue(holderKey).toDouble(), amount);
    // The T1 shows what the form holds.
    QCOMPARE(read->self->GetT1()->fieldValue(t1Key).toDouble(), amount);
    QV_NEAR("the line", read->self->GetT1()->lineAmount(line), lineAmount, 0.005);
    checkLines(read->self->GetT1(), lines);
    checkDocument(*read, line, qint64(lineAmount));

    // Read and calculated again, it counts once.
    auto again = savedAndRead(*read, dir);
    QVERIFY(again);
    again->Recalculate(-1, nullptr);
    checkLines(again->self->GetT1(), lines);
}

// The schedule is the figure's one store: what is typed there is what the T1 shows and the
// return counts; cleared there, it is gone (never brought back from the T1's copy); a schedule
// removed takes its figures with it.
void TestTypedEntries::carryForwardHasOneStore()
{
    auto f = employeeFamily(ON, 60000);
    auto *sch7 = form<TaxData_Sch7>(f->self, 7);
    QVERIFY(sch7);
    sch7->contribFirst60 = 5000;
    sch7->cfLimit = 10000;
    f->Recalculate(-1, nullptr);
    const TaxData_T1New *t1 = f->self->GetT1();
    QCOMPARE(double(t1->cfRrspLimit), 10000.0);
    QCOMPARE(double(t1->line20800), 5000.0);

    sch7->cfLimit = 0;
    f->Recalculate(-1, nullptr);
    QCOMPARE(double(sch7->cfLimit), 0.0);
    QCOMPARE(double(t1->cfRrspLimit), 0.0);
    QCOMPARE(double(t1->line20800), 0.0);

    // Typed again, then the schedule removed: the T1 keeps nothing that a later reading would
    // put back.
    sch7->cfLimit = 3000;
    f->Recalculate(-1, nullptr);
    QCOMPARE(double(t1->cfRrspLimit), 3000.0);
    f->RemoveForm(sch7);
    f->Recalculate(-1, nullptr);
    QCOMPARE(double(f->self->GetT1()->cfRrspLimit), 0.0);
    f->self->FixUpAfterLoad(1);
    QVERIFY(!f->self->HasForm(7));
}

// The election to stop or restart CPP contributions is Schedule 8's answer: an answer an earlier
// version kept on the T1 only is taken by the schedule, and the T1 shows the schedule's.
void TestTypedEntries::cppElectionHasOneStore()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto f = employeeFamily(ON, 60000);
    f->Recalculate(-1, nullptr);
    QVERIFY2(f->self->GetFormData(150, false), "an employee's Schedule 8");
    f->self->GetT1()->cppElection = 1;
    auto read = savedAndRead(*f, dir);
    QVERIFY(read);
    read->Recalculate(-1, nullptr);
    auto *sch8 = read->self->GetFormData(150, false);
    QVERIFY(sch8);
    QCOMPARE(sch8->fieldValue(QStringLiteral("election")).toInt(), 1);
    QCOMPARE(int(read->self->GetT1()->cppElection), 1);
    // Answered "no" on the schedule: the T1 follows, and no later reading brings the old answer back.
    sch8->setFieldValue(QStringLiteral("election"), 0);
    read->Recalculate(-1, nullptr);
    QCOMPARE(int(read->self->GetT1()->cppElection), 0);
    auto again = savedAndRead(*read, dir);
    QVERIFY(again);
    again->Recalculate(-1, nullptr);
    QCOMPARE(again->self->GetFormData(150, false)->fieldValue(QStringLiteral("election")).toInt(), 0);
}

// Transfers to an RRSP (a retiring allowance of 5,000 on line 13000 rolled over) need no
// deduction room: 20800 = 5,000 with a limit of 0, so the allowance is not taxed (balance as the
// common person; before: no deduction, 11,884.46).
void TestTypedEntries::rrspTransfers_data()
{
    QTest::addColumn<double>("contributions"); // on Schedule 7, the transfer included
    QTest::addColumn<double>("line24640");
    QTest::addColumn<double>("earlierTransfers"); // the field an earlier version kept them in

    QTest::newRow("transfer within the contributions") << 5000.0 << 5000.0 << 0.0;
    QTest::newRow("transfer alone") << 0.0 << 5000.0 << 0.0;
    QTest::newRow("transfer of an earlier version") << 5000.0 << 0.0 << 5000.0;
}

void TestTypedEntries::rrspTransfers()
{
    QFETCH(double, contributions);
    QFETCH(double, line24640);
    QFETCH(double, earlierTransfers);

    auto f = employeeFamily(ON, 60000);
    f->self->GetT1()->otherIncomeEntered = 5000;
    auto *sch7 = form<TaxData_Sch7>(f->self, 7);
    QVERIFY(sch7);
    sch7->contribFirst60 = contributions;
    sch7->line24640 = line24640;
    sch7->transfers = earlierTransfers;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 20800", t1->line20800, 5000, 0.005);
    checkLines(t1, Lines{65000, 59834.40, 59834.40, 6887.22, 3514.74, 10401.96});
    checkDocument(*f, 20800, 5000);
    QCOMPARE(documentlines::of(*f).value(24640), qint64(5000));
    QCOMPARE(double(sch7->transfers), 0.0);
}

// Moving expenses of 3,000 against 60,000 earned at the new work location (line 21900 saves
// 3,000 x 29.65% = 889.50: 26000 = 56,834.40; federal 7,280.25 + 8,299.40 x 20.5% = 8,981.63 -
// 2,709.41 = 6,272.22; Ontario 2,259.37 + 12,094.40 x 9.15% = 3,366.01 - 725.77 + 600 =
// 3,240.24; balance 9,512.46) only when the new home is at least 40 km closer to the new work
// location.
void TestTypedEntries::movingDistanceTest_data()
{
    QTest::addColumn<double>("distanceOld");
    QTest::addColumn<double>("distanceNew");
    QTest::addColumn<double>("line21900");

    QTest::newRow("45 km closer") << 55.0 << 10.0 << 3000.0;
    QTest::newRow("40 km closer") << 52.5 << 12.5 << 3000.0;
    QTest::newRow("no closer") << 30.0 << 30.0 << 0.0;
    QTest::newRow("20 km closer") << 40.0 << 20.0 << 0.0;
    // Without the distance from the old home the move is not shown to qualify: nothing is
    // deducted (the validation names the expenses); a blank distance from the new home is 0.
    QTest::newRow("distances not entered") << 0.0 << 0.0 << 0.0;
    QTest::newRow("old home's distance only") << 45.0 << 0.0 << 3000.0;
    QTest::newRow("new home's distance only") << 0.0 << 10.0 << 0.0;
}

void TestTypedEntries::movingDistanceTest()
{
    QFETCH(double, distanceOld);
    QFETCH(double, distanceNew);
    QFETCH(double, line21900);

    auto f = employeeFamily(ON, 60000);
    auto *t1m = form<TaxData_T1MNew>(f->self, 102);
    QVERIFY(t1m);
    t1m->distanceOld = distanceOld;
    t1m->distanceNew = distanceNew;
    t1m->expenses = 3000;
    t1m->income = 60000;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 21900", t1->line21900, line21900, 0.005);
    checkLines(t1, qvPresent(line21900) ? Lines{60000, 56834.40, 56834.40, 6272.22, 3240.24, 9512.46} : kBaseline);
    checkDocument(*f, 21900, qint64(line21900));
}

// Exempt working income of 15,000 with no slip, on the T90's field 10000, counted for the
// Canada workers benefit (line 38105 "yes"): working income 15,000 gives the maximum 1,381, less
// 12% of the adjusted net income (the same 15,000) over 13,064: 1,148.68 (before: none).
void TestTypedEntries::exemptWorkingIncomeWithoutSlip()
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    f->self->InitNewReturn(ON, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("046454286"),
                           QDate(1990, 3, 1), TaxData_T1New::Single, {}, {}, {}, {});
    auto *t90 = form<TaxData_T90>(f->self, 171);
    QVERIFY(t90);
    t90->line10000 = 15000;
    auto *sch6 = form<TaxData_Sch6>(f->self, 119);
    QVERIFY(sch6);
    sch6->line38105 = 0;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 45300", f->self->GetT1()->line45300, 1148.68, 0.005);
    checkDocument(*f, 45300, 1149);
}

// The T1 lines that the slips and statements make are read-only; what has no slip is entered
// beside them and counts.
void TestTypedEntries::entriesBesideCalculatedLines_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("line");
    QTest::addColumn<Lines>("lines");

    // 1,000 of income: 23600 = 60,834.40; federal 7,280.25 + 12,299.40 x 20.5% = 9,801.63 -
    // 2,709.41 = 7,092.22; Ontario 2,259.37 + 16,094.40 x 9.15% = 3,732.01 - 725.77 + 600 =
    // 3,606.24; balance 10,698.46.
    const Lines income1000{61000, 60834.40, 60834.40, 7092.22, 3606.24, 10698.46};
    QTest::newRow("employment income without a slip") << 1 << "otherEmploymentIncome" << 1000.0 << 10400 << income1000;
    QTest::newRow("other income without a slip") << 1 << "otherIncomeEntered" << 1000.0 << 13000 << income1000;
    // 500 of interest: 23600 = 60,334.40; federal 7,280.25 + 11,799.40 x 20.5% = 9,699.13 -
    // 2,709.41 = 6,989.72; Ontario 2,259.37 + 15,594.40 x 9.15% = 3,686.26 - 725.77 + 600 =
    // 3,560.49; balance 10,550.21.
    QTest::newRow("interest not on Schedule 4") << 1 << "interestExtra" << 500.0 << 12100
                                                << Lines{60500, 60334.40, 60334.40, 6989.72, 3560.49, 10550.21};
    // 400 deducted: 23600 = 59,434.40; federal 7,280.25 + 10,899.40 x 20.5% = 9,514.63 -
    // 2,709.41 = 6,805.22; Ontario 2,259.37 + 14,694.40 x 9.15% = 3,603.91 - 725.77 + 600 =
    // 3,478.14; balance 10,283.36.
    const Lines deduction400{60000, 59434.40, 59434.40, 6805.22, 3478.14, 10283.36};
    QTest::newRow("dues paid without a T4") << 1 << "duesNotOnSlips" << 400.0 << 21200 << deduction400;
    QTest::newRow("carrying charges on Schedule 4") << 5 << "line22100" << 400.0 << 22100 << deduction400;
}

void TestTypedEntries::entriesBesideCalculatedLines()
{
    QFETCH(int, formType);
    QFETCH(QString, key);
    QFETCH(double, amount);
    QFETCH(int, line);
    QFETCH(Lines, lines);

    auto f = employeeFamily(ON, 60000);
    CTaxData_Form *entered = formType == 1 ? f->self->GetT1() : f->self->GetFormData(formType, true);
    QVERIFY(entered);
    QVERIFY(entered->setFieldValue(key, amount));
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("the line", t1->lineAmount(line), amount, 0.005);
    checkLines(t1, lines);
    checkDocument(*f, line, qint64(amount));
    // The line itself is the calculation's.
    const FormSchema &s = t1->schema();
    QVERIFY(s.at(s.indexOfLine(line)).flags & FF_Calc);
}

// An amount a preparer can type on the T1 is never replaced by the calculation: a line the
// calculation makes is read-only.
void TestTypedEntries::t1InputsSurviveTheCalculation()
{
    const FormSchema &s = TaxData_T1New::staticSchema();
    QStringList replaced;
    for (const FieldDesc &d : s) {
        if (d.kind != FieldKind::Amount || (d.flags & (FF_Calc | FF_Internal | FF_Spouse)))
            continue;
        const QString key = QString::fromLatin1(d.key);
        auto f = employeeFamily(ON, 60000);
        TaxData_T1New *t1 = f->self->GetT1();
        QVERIFY(t1->setFieldValue(key, 1234.0));
        f->Recalculate(-1, nullptr);
        if (t1->fieldValue(key).toDouble() != 1234.0)
            replaced << key;
    }
    QCOMPARE(replaced, QStringList());
}

// The return deducts the allowable business investment loss (line 21700) and the deductible
// support payments (line 22000), and includes the taxable support received (line 12800); the
// totals beside them (21699, 21999, 12799) are what they are worked from. A gross loss typed
// without its deduction counts for nothing, and a line over what its total allows (half of the
// gross loss, at the inclusion rate of tax2020.md; all of the support) would be filed as typed:
// the validation names both, and the typed figures stay.
void TestTypedEntries::deductionsBesideTheirTotals_data()
{
    QTest::addColumn<QByteArray>("totalKey");
    QTest::addColumn<double>("total");
    QTest::addColumn<QByteArray>("lineKey");
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("named");
    QTest::addColumn<double>("line23600");

    // The common person's 23600 is 59,834.40 (60,000 less 165.60 of enhanced CPP).
    // 4,000 deducted: 55,834.40.
    QTest::newRow("gross loss alone") << QByteArray("line21699") << 8000.0 << QByteArray("line21700") << 0.0 << true << 59834.40;
    QTest::newRow("gross loss and half of it") << QByteArray("line21699") << 8000.0 << QByteArray("line21700") << 4000.0 << false << 55834.40;
    QTest::newRow("allowable loss alone") << QByteArray("line21699") << 0.0 << QByteArray("line21700") << 4000.0 << false << 55834.40;
    QTest::newRow("neither") << QByteArray("line21699") << 0.0 << QByteArray("line21700") << 0.0 << false << 59834.40;
    // 8,000 of gross loss allows at most 4,000: the whole 8,000 typed stays (51,834.40), named.
    QTest::newRow("allowable loss as the whole gross loss")
        << QByteArray("line21699") << 8000.0 << QByteArray("line21700") << 8000.0 << true << 51834.40;
    QTest::newRow("allowable loss a cent over half")
        << QByteArray("line21699") << 8000.0 << QByteArray("line21700") << 4000.01 << true << 55834.39;
    // Support paid 3,000 of which 3,000 deductible: 56,834.40; 5,000 typed: 54,834.40, named.
    QTest::newRow("support deducted in full") << QByteArray("line21999") << 3000.0 << QByteArray("line22000") << 3000.0 << false << 56834.40;
    QTest::newRow("support deducted over the payments")
        << QByteArray("line21999") << 3000.0 << QByteArray("line22000") << 5000.0 << true << 54834.40;
    QTest::newRow("support deducted without its total")
        << QByteArray("line21999") << 0.0 << QByteArray("line22000") << 5000.0 << false << 54834.40;
    // Support received 3,000, 2,000 taxable: 61,834.40; 4,000 typed as taxable: 63,834.40, named.
    QTest::newRow("taxable support within the payments")
        << QByteArray("line12799") << 3000.0 << QByteArray("line12800") << 2000.0 << false << 61834.40;
    QTest::newRow("taxable support over the payments")
        << QByteArray("line12799") << 3000.0 << QByteArray("line12800") << 4000.0 << true << 63834.40;
}

void TestTypedEntries::deductionsBesideTheirTotals()
{
    QFETCH(QByteArray, totalKey);
    QFETCH(double, total);
    QFETCH(QByteArray, lineKey);
    QFETCH(double, amount);
    QFETCH(bool, named);
    QFETCH(double, line23600);

    auto f = employeeFamily(ON, 60000);
    TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(t1->setFieldValue(QString::fromLatin1(totalKey), total));
    QVERIFY(t1->setFieldValue(QString::fromLatin1(lineKey), amount));
    f->Recalculate(-1, nullptr);
    QStringList messages;
    QCOMPARE(t1->validateForm(1, messages), named ? 1 : 0);
    QCOMPARE(messages.size(), named ? 1 : 0);
    if (named)
        QVERIFY2(messages.first().contains(QLatin1String(totalKey.mid(4))) && messages.first().contains(QLatin1String(lineKey.mid(4))),
                 qPrintable(messages.first()));
    QCOMPARE(t1->fieldValue(QString::fromLatin1(lineKey)).toDouble(), amount);
    QV_NEAR("line 23600", t1->line23600, line23600, 0.005);
}

// The volunteer amounts (lines 31220, 31240) and the digital news subscription expenses (line
// 31350) are typed on their lines and claimed as typed: validation names an amount over the
// year's figure (3,000 each, at most 500; tax2020.md A3) and both volunteer amounts claimed
// together, so that no return is filed with the over-claim.
void TestTypedEntries::creditAmountsOverTheirLimits_data()
{
    QTest::addColumn<double>("firefighter");
    QTest::addColumn<double>("searchRescue");
    QTest::addColumn<double>("digitalNews");
    QTest::addColumn<QString>("named");     // a word of the message, empty when there is none
    QTest::addColumn<double>("balance");

    // 3,000 at 15% less federal tax: 10,401.96 - 450 = 9,951.96 (no Ontario volunteer credit).
    QTest::newRow("firefighter 3,000") << 3000.0 << 0.0 << 0.0 << QString() << 9951.96;
    QTest::newRow("search and rescue 3,000") << 0.0 << 3000.0 << 0.0 << QString() << 9951.96;
    QTest::newRow("firefighter 4,000") << 4000.0 << 0.0 << 0.0 << QStringLiteral("31220") << kSkip;
    QTest::newRow("search and rescue 3,500") << 0.0 << 3500.0 << 0.0 << QStringLiteral("31240") << kSkip;
    QTest::newRow("both volunteer amounts") << 3000.0 << 3000.0 << 0.0 << QStringLiteral("both") << kSkip;
    // 500 at 15% less federal tax: 10,401.96 - 75 = 10,326.96; no Ontario credit.
    QTest::newRow("digital news 500") << 0.0 << 0.0 << 500.0 << QString() << 10326.96;
    QTest::newRow("digital news 600") << 0.0 << 0.0 << 600.0 << QStringLiteral("31350") << kSkip;
}

void TestTypedEntries::creditAmountsOverTheirLimits()
{
    QFETCH(double, firefighter);
    QFETCH(double, searchRescue);
    QFETCH(double, digitalNews);
    QFETCH(QString, named);
    QFETCH(double, balance);

    auto f = employeeFamily(ON, 60000);
    TaxData_T1New *t1 = f->self->GetT1();
    t1->line31220 = firefighter;
    t1->line31240 = searchRescue;
    t1->line31350 = digitalNews;
    f->Recalculate(-1, nullptr);
    QStringList messages;
    QCOMPARE(t1->validateForm(1, messages), named.isEmpty() ? 0 : 1);
    QCOMPARE(messages.size(), named.isEmpty() ? 0 : 1);
    if (!named.isEmpty())
        QVERIFY2(messages.first().contains(named), qPrintable(messages.first()));
    // The typed amounts stay as typed.
    QCOMPARE(double(t1->line31220), firefighter);
    QCOMPARE(double(t1->line31350), digitalNews);
    if (balance != kSkip) {
        QV_NEAR("balance", balanceOf(t1), balance, 0.02);
        const QMap<int, qint64> lines = documentlines::of(*f);
        QCOMPARE(documentlines::faults(lines), QStringList());
    }
}

// The disability amount transferred from a dependant (line 31800) and the tuition transferred
// from a child (line 32400) are typed as totals of every dependant's or child's transfer, and are
// claimed as typed. Over what one person can transfer (8,576 + 5,003 for a child under 18; 5,000 of
// tuition; tax2020.md A3), the pre-filing review asks whether they are several people's.
void TestTypedEntries::transfersTypedAsTotals_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("noted");
    QTest::addColumn<double>("line42000");

    // 6,887.22 less 15% of the amount.
    QTest::newRow("disability of one adult") << QStringLiteral("line31800") << 8576.0 << false << 5600.82;
    QTest::newRow("disability of a child with the supplement") << QStringLiteral("line31800") << 13579.0 << false << 4850.37;
    QTest::newRow("disability of two adults") << QStringLiteral("line31800") << 17152.0 << true << 4314.42;
    QTest::newRow("tuition of one child") << QStringLiteral("line32400") << 5000.0 << false << 6137.22;
    QTest::newRow("tuition of two children") << QStringLiteral("line32400") << 8000.0 << true << 5687.22;
}

void TestTypedEntries::transfersTypedAsTotals()
{
    QFETCH(QString, key);
    QFETCH(double, amount);
    QFETCH(bool, noted);
    QFETCH(double, line42000);

    auto f = employeeFamily(ON, 60000);
    TaxData_T1New *t1 = f->self->GetT1();
    QVERIFY(t1->setFieldValue(key, amount));
    f->Recalculate(-1, nullptr);
    QCOMPARE(t1->fieldValue(key).toDouble(), amount);
    QV_NEAR("line 42000", t1->line42000, line42000, 0.02);
    QStringList notes;
    t1->collectFilingWarnings(notes);
    QCOMPARE(notes.filter(key.mid(4)).size(), noted ? 1 : 0);
    QStringList messages;
    QCOMPARE(t1->validateForm(1, messages), 0);
}

QV_TEST_GUILESS_MAIN(TestTypedEntries)
#include "tst_typedentries.moc"
