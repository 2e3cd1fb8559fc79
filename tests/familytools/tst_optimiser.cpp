// The family optimiser: the bracket-equalising step, the grid search against a known objective,
// and a whole run on the real arithmetic of a pensioner couple.

#include "datashareamtdlg.h"
#include "familyfixture.h"
#include "optimiser.h"
#include "taxdata_sch9.h"
#include "taxdata_slip_t4a.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1new.h"
#include "testmain.h"

#include <cmath>

using namespace familytest;

namespace {

double familyTotal(const FamilyTaxData &f)
{
    double a = 0, b = 0, t = 0;
    f.GetFamilyBalance(a, b, t);
    return t;
}

// Paul (spouse, 71) draws an eligible pension; Anne (taxpayer, 71) has none. Paul is the
// pensioner of the T1032 election.
std::unique_ptr<FamilyTaxData> pensionerCouple(double pension)
{
    auto f = makeFamily(true, 1949, 1949);
    auto *t4a = dynamic_cast<TaxData_Slip_T4A *>(f->spouse->FindSlip(2, 0, true));
    t4a->box016 = pension;
    auto *paul = dynamic_cast<TaxData_T1032_New *>(f->spouse->GetFormData(118, true));
    paul->role = 0;
    auto *anne = dynamic_cast<TaxData_T1032_New *>(f->self->GetFormData(118, true));
    anne->role = 1;
    f->SetCurrentMember(FamilyTaxData::SpouseIndex);
    f->Recalculate(-1, nullptr);
    return f;
}

} // namespace

class TestOptimiser : public QObject
{
    Q_OBJECT

private slots:
    void thresholdList();
    void equalizeIncomes_data();
    void equalizeIncomes();
    void gridSearchFindsTheMinimum_data();
    void gridSearchFindsTheMinimum();
    void gridSearchKeepsTheFirstOfEqualTotals();
    void shareData();
    void notCoupledIsLeftAlone();
    void pensionerCouple();
    void pensionSplitMatchesExhaustiveSearch_data();
    void pensionSplitMatchesExhaustiveSearch();
    void movesFollowTheHigherSpouse_data();
    void movesFollowTheHigherSpouse();
};

void TestOptimiser::thresholdList()
{
    IncomeThresholdList l;
    for (double t : {30.0, 10.0, 20.0, 10.0})
        l.insert(t);
    QCOMPARE(l.count(), 4);
    QCOMPARE(l.at(0), 10.0);
    QCOMPARE(l.at(1), 10.0);
    QCOMPARE(l.at(3), 30.0);
    // An income equal to a threshold belongs to the bracket above it.
    QCOMPARE(l.bracketIndex(9.99), 0);
    QCOMPARE(l.bracketIndex(10.0), 2);
    QCOMPARE(l.bracketIndex(30.0), 4);
    l.clear();
    QCOMPARE(l.count(), 0);
}

void TestOptimiser::equalizeIncomes_data()
{
    QTest::addColumn<double>("is");
    QTest::addColumn<double>("rs");
    QTest::addColumn<double>("ip");
    QTest::addColumn<double>("rp");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    // Thousands of dollars; thresholds 10, 20 and 30.
    QTest::newRow("taxpayer higher, room enough") << 25.0 << 30.0 << 5.0 << 30.0 << 15.0 << 5.0;
    QTest::newRow("taxpayer higher, room short") << 25.0 << 3.0 << 5.0 << 3.0 << 3.0 << 3.0;
    QTest::newRow("spouse higher, room short") << 5.0 << 3.0 << 25.0 << 3.0 << -3.0 << -3.0;
    QTest::newRow("same bracket") << 15.0 << 0.1 << 12.0 << 0.1 << -0.1 << 0.1;
    QTest::newRow("both below the first threshold") << 5.0 << 3.0 << 5.0 << 3.0 << 0.0 << 0.0;
    QTest::newRow("on a threshold counts above it") << 20.0 << 30.0 << 19.0 << 30.0 << 1.0 << 0.0;
    QTest::newRow("top bracket, no ceiling") << 50.0 << 100.0 << 35.0 << 100.0 << -5.0 << 20.0;
}

void TestOptimiser::equalizeIncomes()
{
    QFETCH(double, is);
    QFETCH(double, rs);
    QFETCH(double, ip);
    QFETCH(double, rp);
    QFETCH(double, first);
    QFETCH(double, second);
    IncomeThresholdList l;
    for (double t : {10.0, 20.0, 30.0})
        l.insert(t);
    double a = 99, b = 99;
    l.EqualizeIncomes({is, rs}, {ip, rp}, a, b);
    QCOMPARE(a, first);
    QCOMPARE(b, second);
}

void TestOptimiser::gridSearchFindsTheMinimum_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("expected");
    QTest::newRow("inside the range") << 0.0 << 20000.0 << 1234.5 << 1234.5;
    QTest::newRow("negative lower bound") << -3000.0 << 2500.0 << -1717.3 << -1717.3;
    QTest::newRow("at the lower bound") << 0.0 << 5000.0 << -50.0 << 0.0;
    // The upper bound itself is never probed.
    QTest::newRow("beyond the upper bound") << 0.0 << 5000.0 << 9000.0 << 4999.9;
}

void TestOptimiser::gridSearchFindsTheMinimum()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, minimum);
    QFETCH(double, expected);
    int probes = 0;
    bool outside = false;
    auto balance = [&](double x) {
        ++probes;
        if (x < lower || !(x < upper))
            outside = true;
        return std::fabs(x - minimum) * 0.3 + 100.0;
    };
    const double best = optimiserGridSearch(lower, upper, lower, balance(lower), balance);
    QVERIFY2(std::fabs(best - expected) < 1e-6, qPrintable(QString::number(best, 'f', 6)));
    QVERIFY(!outside);
    // Coarse then fine: about (upper - lower) / 100 probes and some twenty per later sweep.
    QVERIFY(probes <= int((upper - lower) / 100.0) + 1 + 3 * 21);

    // An empty range probes nothing and keeps the value in force.
    probes = 0;
    QCOMPARE(optimiserGridSearch(0.0, 0.0, 42.0, 7.0, balance), 42.0);
    QCOMPARE(probes, 0);
}

void TestOptimiser::gridSearchKeepsTheFirstOfEqualTotals()
{
    // Flat below 300: the first probe reaching the smallest total stays the best.
    auto balance = [](double x) { return x < 300.0 ? 10.0 : 20.0; };
    QCOMPARE(optimiserGridSearch(0.0, 1000.0, 500.0, 20.0, balance), 0.0);
    // A start that is already best is kept.
    QCOMPARE(optimiserGridSearch(0.0, 1000.0, 500.0, 5.0, balance), 500.0);
}

void TestOptimiser::shareData()
{
    DataShareAmtDlg d;
    QCOMPARE(DataShareAmtDlg::keys().size(), 19);
    QCOMPARE(DataShareAmtDlg::keys().first(), QStringLiteral("fld_BankInterest_1_Claimed"));
    QCOMPARE(DataShareAmtDlg::keys().last(), QStringLiteral("fld_Pension_2"));
    for (const QString &k : DataShareAmtDlg::keys())
        QCOMPARE(d.value(k), 0.0);
    QVERIFY(!d.setValue(QStringLiteral("fld_Nothing"), 1.0));
    d.setValue(QStringLiteral("fld_Donation_1_Claimed"), 300.0);
    d.setValue(QStringLiteral("fld_Donation_1"), 450.0);
    d.setValue(QStringLiteral("fld_Donation_2_Claimed"), 300.0);
    d.setValue(QStringLiteral("fld_Donation_2"), 120.0);
    d.setValue(QStringLiteral("fld_BankInterest_1"), -80.0);
    QCOMPARE(d.AdjustData(), 0);
    QCOMPARE(d.value(QStringLiteral("fld_Donation_1")), 300.0);
    QCOMPARE(d.value(QStringLiteral("fld_Donation_2")), 120.0);
    // A negative share is used as 0 and shown so.
    QCOMPARE(d.value(QStringLiteral("fld_BankInterest_1")), 0.0);
    // The copy keeps its own fields.
    DataShareAmtDlg copy = d;
    copy.setValue(QStringLiteral("fld_Donation_1"), 5.0);
    QCOMPARE(d.value(QStringLiteral("fld_Donation_1")), 300.0);
    QCOMPARE(copy.value(QStringLiteral("fld_Donation_1")), 5.0);
    QCOMPARE(copy.registeredCount(), 19);
}

void TestOptimiser::notCoupledIsLeftAlone()
{
    auto f = makeFamily(false);
    f->Recalculate(-1, nullptr);
    auto copy = makeFamily(false);
    *copy = *f;
    DataShareAmtDlg d;
    d.setValue(QStringLiteral("fld_BankInterest_3"), 1000.0);
    f->OptimizeSharedAmounts(d);
    QVERIFY(*f == *copy);
}

void TestOptimiser::pensionerCouple()
{
    auto open = ::pensionerCouple(80000.0);
    const double before = familyTotal(*open);
    auto work = makeFamily(false);
    *work = *open;
    DataShareAmtDlg d;
    work->OptimizeSharedAmounts(d);

    // The open family is untouched.
    auto *openSplit = dynamic_cast<TaxData_T1032_New *>(open->self->GetFormData(118));
    QCOMPARE(double(openSplit->electedAmount), 0.0);

    auto *pS = dynamic_cast<TaxData_T1032_New *>(work->self->GetFormData(118));
    auto *pP = dynamic_cast<TaxData_T1032_New *>(work->spouse->GetFormData(118));
    const double split = pP->electedAmount;
    QCOMPARE(double(pS->electedAmount), split);
    QCOMPARE(int(pS->election), 1);
    const double after = familyTotal(*work);
    QVERIFY2(after <= before, qPrintable(QStringLiteral("%1 > %2").arg(after).arg(before)));
    // By hand: both are 71 with pension income only, all within the lowest brackets once split;
    // the age amounts (federal and provincial) shrink with net income above their thresholds.
    // While Paul is above them and Anne below, a larger split lowers the total; once both are
    // above, the total is flat. So the best split lies where Anne reaches the thresholds, below
    // half of 80,000. The search over every dollar is checked elsewhere.
    QVERIFY2(split >= 30000.0 && split < 40000.0, qPrintable(QString::number(split)));
    // Never worse than a coarse scan of the whole range.
    for (double x = 0.0; x < 40000.0; x += 2000.0) {
        pS->electedAmount = x;
        pP->electedAmount = x;
        work->Recalculate(0, pP);
        QVERIFY2(after <= familyTotal(*work) + 0.005, qPrintable(QString::number(x)));
    }
}

void TestOptimiser::pensionSplitMatchesExhaustiveSearch_data()
{
    QTest::addColumn<double>("pension");
    QTest::addColumn<double>("transfereePension");
    QTest::newRow("30000, transferee none") << 30000.0 << 0.0;
    QTest::newRow("80000, transferee none") << 80000.0 << 0.0;
    QTest::newRow("120000, transferee 20000") << 120000.0 << 20000.0;
}

// The optimised split comes within a dollar of the best split found by trying every whole
// dollar of the splittable range, and is never worse than the split in force before.
void TestOptimiser::pensionSplitMatchesExhaustiveSearch()
{
    QFETCH(double, pension);
    QFETCH(double, transfereePension);
    auto open = ::pensionerCouple(pension);
    if (transfereePension > 0) {
        auto *t4a = dynamic_cast<TaxData_Slip_T4A *>(open->self->FindSlip(2, 0, true));
        t4a->box016 = transfereePension;
        open->Recalculate(-1, nullptr);
    }
    const double before = familyTotal(*open);

    auto work = makeFamily(false);
    *work = *open;
    DataShareAmtDlg d;
    work->OptimizeSharedAmounts(d);
    const double optimised = familyTotal(*work);
    QVERIFY2(optimised <= before + 0.005, qPrintable(QStringLiteral("%1 > %2").arg(optimised).arg(before)));

    auto scan = makeFamily(false);
    *scan = *open;
    auto *sS = dynamic_cast<TaxData_T1032_New *>(scan->self->GetFormData(118));
    auto *sP = dynamic_cast<TaxData_T1032_New *>(scan->spouse->GetFormData(118));
    const double room = pension * 0.5;
    double best = before;
    double bestSplit = 0.0;
    for (double x = 0.0; x <= room; x += 1.0) {
        sS->electedAmount = x;
        sP->electedAmount = x;
        sS->election = 1;
        sP->election = 1;
        scan->Recalculate(0, sP);
        const double total = familyTotal(*scan);
        if (total < best) {
            best = total;
            bestSplit = x;
        }
    }
    QVERIFY2(optimised <= best + 1.0,
             qPrintable(QStringLiteral("optimised %1, exhaustive %2 at %3").arg(optimised).arg(best).arg(bestSplit)));
}

void TestOptimiser::movesFollowTheHigherSpouse_data()
{
    QTest::addColumn<bool>("spouseHigher");
    QTest::addColumn<double>("interest1");
    QTest::addColumn<double>("interest2");
    QTest::newRow("taxpayer higher") << false << 5000.0 << 0.0;
    QTest::newRow("spouse higher") << true << 0.0 << 5000.0;
    // A negative shareable amount moves nothing, in either direction.
    QTest::newRow("negative shareable") << false << -5000.0 << 0.0;
}

void TestOptimiser::movesFollowTheHigherSpouse()
{
    QFETCH(bool, spouseHigher);
    QFETCH(double, interest1);
    QFETCH(double, interest2);
    auto f = makeFamily(true, 1980, 1980);
    IndividualTaxData *high = spouseHigher ? f->spouse : f->self;
    auto *t4 = high->FindSlip(1, 0, true);
    t4->setFieldValue(QStringLiteral("province"), 9);
    t4->setFieldValue(QStringLiteral("box14"), 90000.0);
    f->Recalculate(-1, nullptr);
    DataShareAmtDlg d;
    d.setValue(QStringLiteral("fld_BankInterest_1"), interest1);
    d.setValue(QStringLiteral("fld_BankInterest_2"), interest2);
    d.setValue(QStringLiteral("fld_BankInterest_3"), 600.0);
    f->OptimizeSharedAmounts(d);
    const double s = f->self->GetT1()->sharedInterest;
    const double p = f->spouse->GetT1()->sharedInterest;
    // The joint 600 and what moved add up; the moves go from the higher to the lower spouse.
    QCOMPARE(s + p, 600.0);
    // The receiver's interest income carries what it received.
    const TaxData_T1New *receiver = (spouseHigher ? f->self : f->spouse)->GetT1();
    QCOMPARE(double(receiver->line12100), spouseHigher ? s : p);
    if (interest1 < 0.0) {
        // Only the taxpayer's half of the joint interest can move.
        QCOMPARE(s, 0.0);
        QCOMPARE(p, 600.0);
    } else if (spouseHigher) {
        QCOMPARE(p, -5000.0);
        QCOMPARE(s, 5600.0);
    } else {
        QCOMPARE(s, -5000.0);
        QCOMPARE(p, 5600.0);
    }
}

QV_TEST_MAIN_IMPL(TestOptimiser, QCoreApplication)
#include "tst_optimiser.moc"
