// Returns of clients priced by hand from the 2020 forms and the Act: employment expenses (T777),
// capital gains reserves (T2017), HBP and LLP repayments not designated, newcomers and emigrants,
// the clergy residence deduction, provincial adoption amounts, foreign income entered on the
// T2209, and Schedule 13 without an election. Each row's figures are worked by hand in its
// comment (tax2020.md sections in brackets) and checked on the lines 15000, 23600, 26000, 42000,
// 42800 and the balance.
//
// The common person: an Ontario employee of 40 with a T4 of 60,000, CPP 2,898.00 and EI 856.36
// deducted, no tax deducted (so the balance owing is lines 42000 + 42800):
//   22215 = 2,898 x 0.30 / 5.25 = 165.60; 30800 = 2,732.40 (A4); 31200 = 856.36 (A5);
//   federal amounts 13,229 (A2) + 2,732.40 + 856.36 + 1,245 (A3) = 18,062.76, credit 2,709.41;
//   federal tax: 48,535 x 15% = 7,280.25, + 20.5% over 48,535 (A1);
//   Ontario amounts 10,783 (B2) + 2,732.40 + 856.36 = 14,371.76, credit x 5.05% = 725.77;
//   Ontario tax: 44,740 x 5.05% = 2,259.37, + 9.15% over 44,740 (B1); no surtax below 4,830
//   (B4); health premium 600 from 48,600 to 72,000 of taxable income (B4); no tax reduction
//   (2 x 249 is under the tax, B11) nor LIFT (over 38,500, B4).

#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t1223.h"
#include "cslipdata_t4.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "tax2020params.h"
#include "tax2020return.h"
#include "taxdata_sch13.h"
#include "taxdata_sch7.h"
#include "taxdata_slip_t5.h"
#include "taxdata_t1new.h"
#include "taxdata_t2017new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t2209_2036.h"
#include "taxdata_t777new.h"
#include "documentlines.h"
#include "taxlawfixture.h"
#include "testmain.h"
#include "validationtexts.h"

#include <QtTest>
#include <memory>

using namespace tax2020;
using namespace taxlawfixture;

namespace {

} // namespace

class TestTaxLawClients : public QObject
{
    Q_OBJECT

private slots:
    void employmentExpenses_data();
    void employmentExpenses();
    void capitalGainsReserves_data();
    void capitalGainsReserves();
    void reserveLimits_data();
    void reserveLimits();
    void plansRepaymentShortfall_data();
    void plansRepaymentShortfall();
    void partYearResidents_data();
    void partYearResidents();
    void clergyResidence_data();
    void clergyResidence();
    void provincialAdoption_data();
    void provincialAdoption();
    void foreignIncomeWithoutSlip_data();
    void foreignIncomeWithoutSlip();
    void foreignIncomeAddsToSlips();
    void selfEmployedEiWithoutElection();
};

void TestTaxLawClients::employmentExpenses_data()
{
    QTest::addColumn<bool>("commissioned");
    QTest::addColumn<double>("slipCommissions");   // T4 code 42
    QTest::addColumn<double>("typedCommissions");
    QTest::addColumn<double>("advertising");
    QTest::addColumn<double>("food");
    QTest::addColumn<double>("supplies");
    QTest::addColumn<double>("motorVehicle");
    QTest::addColumn<double>("cca");
    QTest::addColumn<double>("tools");
    QTest::addColumn<double>("line1770");
    QTest::addColumn<double>("line22900");
    QTest::addColumn<Lines>("lines");

    // Salaried: food 2,000 at 50% (ITA 67.1) = 1,000 + supplies 500; advertising 300 is not a
    // salaried employee's expense (ITA 8(1)(f) only) -> 22900 = 1,500.
    // 23600 = 60,000 - 165.60 - 1,500 = 58,334.40; federal 7,280.25 + 9,799.40 x 20.5% = 9,289.13
    // - 2,709.41 = 6,579.72; Ontario 2,259.37 + 13,594.40 x 9.15% = 3,503.26 - 725.77 + 600 =
    // 3,377.49; balance 9,957.21.
    QTest::newRow("salaried: meals at half, no advertising")
        << false << 0.0 << 0.0 << 300.0 << 2000.0 << 500.0 << 0.0 << 0.0 << 0.0 << 0.0 << 1500.0
        << Lines{60000, 58334.40, 58334.40, 6579.72, 3377.49, 9957.21};
    // Commission employee with 5,000 of commissions (T4 code 42): advertising 4,000 + food 6,000
    // x 50% = 3,000 + supplies 1,000 + the motor vehicle's operating costs 2,000 = 10,000,
    // limited to the commissions 5,000 (ITA 8(1)(f), 8(1)(h.1)(iv)); the vehicle's CCA 1,500 is
    // not limited (8(1)(j)) -> 22900 = 6,500.
    // 23600 = 60,000 - 165.60 - 6,500 = 53,334.40; federal 7,280.25 + 4,799.40 x 20.5% = 8,264.13
    // - 2,709.41 = 5,554.72; Ontario 2,259.37 + 8,594.40 x 9.15% = 3,045.76 - 725.77 + 600 =
    // 2,919.99; balance 8,474.71.
    QTest::newRow("commissions limit all but the vehicle's CCA")
        << true << 5000.0 << 0.0 << 4000.0 << 6000.0 << 1000.0 << 2000.0 << 1500.0 << 0.0 << 0.0 << 6500.0
        << Lines{60000, 53334.40, 53334.40, 5554.72, 2919.99, 8474.71};
    // The commissions entered on the form (3,000) take the place of the slips': advertising 4,000
    // -> 3,000. 23600 = 56,834.40; federal 7,280.25 + 8,299.40 x 20.5% = 8,981.63 - 2,709.41 =
    // 6,272.22; Ontario 2,259.37 + 12,094.40 x 9.15% = 3,366.01 - 725.77 + 600 = 3,240.24;
    // balance 9,512.46.
    QTest::newRow("commissions entered")
        << true << 5000.0 << 3000.0 << 4000.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 3000.0
        << Lines{60000, 56834.40, 56834.40, 6272.22, 3240.24, 9512.46};
    // Without commissions, the commission answer left blank claims as salaried: the motor vehicle
    // costs 1,500 (the commission rules would hold them to no commissions at all).
    // 23600 = 60,000 - 165.60 - 1,500 = 58,334.40: the figures of the first row.
    QTest::newRow("no commissions received, answer blank")
        << false << 0.0 << 0.0 << 4000.0 << 0.0 << 0.0 << 1500.0 << 0.0 << 0.0 << 0.0 << 1500.0
        << Lines{60000, 58334.40, 58334.40, 6579.72, 3377.49, 9957.21};
    // Tradesperson's tools 2,000: 2,000 - 1,245 (the Canada employment amount, A3) = 755, at most
    // 500 (ITA 8(1)(s)) on line 1770; with supplies 200 -> 22900 = 700. 23600 = 59,134.40;
    // federal 7,280.25 + 10,599.40 x 20.5% = 9,453.13 - 2,709.41 = 6,743.72; Ontario 2,259.37 +
    // 14,394.40 x 9.15% = 3,576.46 - 725.77 + 600 = 3,450.69; balance 10,194.41.
    QTest::newRow("tools over the limit")
        << false << 0.0 << 0.0 << 0.0 << 0.0 << 200.0 << 0.0 << 0.0 << 2000.0 << 500.0 << 700.0
        << Lines{60000, 59134.40, 59134.40, 6743.72, 3450.69, 10194.41};
    // Tools 1,500: 1,500 - 1,245 = 255. 23600 = 59,579.40; federal 7,280.25 + 11,044.40 x 20.5%
    // = 9,544.35 - 2,709.41 = 6,834.94; Ontario 2,259.37 + 14,839.40 x 9.15% = 3,617.18 - 725.77
    // + 600 = 3,491.41; balance 10,326.35.
    QTest::newRow("tools under the limit")
        << false << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 1500.0 << 255.0 << 255.0
        << Lines{60000, 59579.40, 59579.40, 6834.94, 3491.41, 10326.35};
}

void TestTaxLawClients::employmentExpenses()
{
    QFETCH(bool, commissioned);
    QFETCH(double, slipCommissions);
    QFETCH(double, typedCommissions);
    QFETCH(double, advertising);
    QFETCH(double, food);
    QFETCH(double, supplies);
    QFETCH(double, motorVehicle);
    QFETCH(double, cca);
    QFETCH(double, tools);
    QFETCH(double, line1770);
    QFETCH(double, line22900);
    QFETCH(Lines, lines);

    auto f = employeeFamily(ON, 60000);
    if (slipCommissions > 0.0) {
        QList<SlipEntry *> t4s;
        f->self->CollectSlipEntries(1, t4s);
        QCOMPARE(t4s.size(), 1);
        auto *t4 = dynamic_cast<CSlipData_T4 *>(t4s.first()->slip);
        QVERIFY(t4);
        CFormRow &row = t4->otherInfo.append();
        row.number = 42;
        row.amount[0] = slipCommissions;
    }
    auto *t777 = form<TaxData_T777New>(f->self, 59);
    QVERIFY(t777);
    // Not a commission employee: the answer left blank, which claims the better way.
    t777->commissionEmployee = commissioned ? 1 : TaxData_T777New::Unanswered;
    t777->commissions = typedCommissions;
    t777->advertising = advertising;
    t777->food = food;
    t777->supplies = supplies;
    t777->motorVehicle = motorVehicle;
    t777->cca = cca;
    t777->toolsCost = tools;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 1770", t777->line1770, line1770, 0.005);
    QV_NEAR("line 22900", f->self->GetT1()->line22900, line22900, 0.005);
    checkLines(f->self->GetT1(), lines);
}

void TestTaxLawClients::capitalGainsReserves_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("farm");
    QTest::addColumn<double>("prior");
    QTest::addColumn<double>("claimed");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("proceeds");
    QTest::addColumn<double>("notDue");
    QTest::addColumn<double>("scheduleGain"); // the disposition of 2020 on Schedule 3
    QTest::addColumn<double>("allowed");
    QTest::addColumn<Lines>("lines");

    // Sold in 2019 for 100,000 (gain 50,000), 60,000 not due until after 2020: last year's
    // reserve 40,000 comes in; this year's claim of 35,000 is limited to the lesser of 50,000 x
    // 60,000 / 100,000 = 30,000 and 50,000 x 3/5 = 30,000 (the second year of five, ITA
    // 40(1)(a)(iii), T2017). Gain 40,000 - 30,000 = 10,000, taxable 5,000 (A7).
    // 15000 = 65,000; 23600 = 64,834.40; federal 7,280.25 + 16,299.40 x 20.5% = 10,621.63 -
    // 2,709.41 = 7,912.22; Ontario 2,259.37 + 20,094.40 x 9.15% = 4,098.01 - 725.77 + 600 =
    // 3,972.24; balance 11,884.46.
    QTest::newRow("second year of five")
        << 2019 << false << 40000.0 << 35000.0 << 50000.0 << 100000.0 << 60000.0 << 0.0 << 30000.0
        << Lines{65000, 64834.40, 64834.40, 7912.22, 3972.24, 11884.46};
    // Sold in 2020 (Schedule 3: proceeds 50,000, cost 30,000, gain 20,000), 40,000 not due: the
    // reserve is at most 20,000 x 40,000 / 50,000 = 16,000 and 20,000 x 4/5 = 16,000. Gain
    // 20,000 - 16,000 = 4,000, taxable 2,000. 15000 = 62,000; 23600 = 61,834.40; federal 7,280.25
    // + 13,299.40 x 20.5% = 10,006.63 - 2,709.41 = 7,297.22; Ontario 2,259.37 + 17,094.40 x 9.15%
    // = 3,823.51 - 725.77 + 600 = 3,697.74; balance 10,994.96.
    QTest::newRow("year of the sale")
        << 2020 << false << 0.0 << 20000.0 << 20000.0 << 50000.0 << 40000.0 << 20000.0 << 16000.0
        << Lines{62000, 61834.40, 61834.40, 7297.22, 3697.74, 10994.96};
    // A family farm sold to a child in 2017 (gain 100,000, proceeds 200,000, 150,000 not due):
    // ten years (ITA 40(1.1), T2017): at most 100,000 x 150,000 / 200,000 = 75,000 and 100,000 x
    // 6/10 = 60,000. Gain 80,000 - 60,000 = 20,000, taxable 10,000. 15000 = 70,000; 23600 =
    // 69,834.40; federal 7,280.25 + 21,299.40 x 20.5% = 11,646.63 - 2,709.41 = 8,937.22; Ontario
    // 2,259.37 + 25,094.40 x 9.15% = 4,555.51 - 725.77 + 600 = 4,429.74; balance 13,366.96.
    QTest::newRow("family farm over ten years")
        << 2017 << true << 80000.0 << 75000.0 << 100000.0 << 200000.0 << 150000.0 << 0.0 << 60000.0
        << Lines{70000, 69834.40, 69834.40, 8937.22, 4429.74, 13366.96};
    // Sold in 2016: 2020 is the fifth year, no reserve remains; last year's 10,000 comes in,
    // taxable 5,000: the figures of the first row.
    QTest::newRow("fifth year: no reserve")
        << 2016 << false << 10000.0 << 10000.0 << 50000.0 << 100000.0 << 60000.0 << 0.0 << 0.0
        << Lines{65000, 64834.40, 64834.40, 7912.22, 3972.24, 11884.46};
}

void TestTaxLawClients::capitalGainsReserves()
{
    QFETCH(int, year);
    QFETCH(bool, farm);
    QFETCH(double, prior);
    QFETCH(double, claimed);
    QFETCH(double, gain);
    QFETCH(double, proceeds);
    QFETCH(double, notDue);
    QFETCH(double, scheduleGain);
    QFETCH(double, allowed);
    QFETCH(Lines, lines);

    auto f = employeeFamily(ON, 60000);
    if (scheduleGain > 0.0) {
        auto *sch3 = form<CTaxData_Schedule_3>(f->self, 4);
        QVERIFY(sch3);
        CFormRow &row = sch3->realEstate.append();
        row.amount[0] = proceeds;
        row.amount[1] = proceeds - scheduleGain;
    }
    // Without Schedule 3 the reserves make one.
    auto *t2017 = form<TaxData_T2017New>(f->self, 37);
    QVERIFY(t2017);
    CFormRow &row = t2017->reserves.append();
    row.text = QStringLiteral("Lot 7");
    row.number = year;
    row.amount[TaxData_T2017New::PriorReserve] = prior;
    row.amount[TaxData_T2017New::ClaimedReserve] = claimed;
    row.amount[TaxData_T2017New::Gain] = gain;
    row.amount[TaxData_T2017New::Proceeds] = proceeds;
    row.amount[TaxData_T2017New::NotDue] = notDue;
    row.amount[TaxData_T2017New::FamilyFarmFishing] = farm ? 1.0 : 0.0;
    f->Recalculate(-1, nullptr);

    QV_NEAR("reserve allowed", t2017->reserves.row(0).at(TaxData_T2017New::AllowedReserve), allowed, 0.005);
    QV_NEAR("total allowed", t2017->amount, allowed, 0.005);
    QVERIFY(f->self->FindFormEntry(4, false));
    checkLines(f->self->GetT1(), lines);
}

void TestTaxLawClients::reserveLimits_data()
{
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("proceeds");
    QTest::addColumn<double>("notDue");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("farm");
    QTest::addColumn<double>("limit");

    // Lesser of gain x not due / proceeds and gain x (years left) / years (T2017).
    QTest::newRow("2020, all not due: 4/5") << 10000.0 << 40000.0 << 40000.0 << 2020 << false << 8000.0;
    QTest::newRow("2018, 3rd year: 2/5") << 10000.0 << 40000.0 << 40000.0 << 2018 << false << 4000.0;
    QTest::newRow("2020, a quarter not due") << 10000.0 << 40000.0 << 10000.0 << 2020 << false << 2500.0;
    QTest::newRow("not due over the proceeds") << 10000.0 << 40000.0 << 90000.0 << 2020 << false << 8000.0;
    QTest::newRow("farm 2020: 9/10") << 10000.0 << 40000.0 << 40000.0 << 2020 << true << 9000.0;
    QTest::newRow("farm 2011: none left") << 10000.0 << 40000.0 << 40000.0 << 2011 << true << 0.0;
    QTest::newRow("no year given") << 10000.0 << 40000.0 << 40000.0 << 0 << false << 0.0;
    QTest::newRow("a year after 2020") << 10000.0 << 40000.0 << 40000.0 << 2021 << false << 0.0;
    QTest::newRow("no proceeds given") << 10000.0 << 0.0 << 40000.0 << 2020 << false << 0.0;
    QTest::newRow("a loss") << -10000.0 << 40000.0 << 40000.0 << 2020 << false << 0.0;
}

void TestTaxLawClients::reserveLimits()
{
    QFETCH(double, gain);
    QFETCH(double, proceeds);
    QFETCH(double, notDue);
    QFETCH(int, year);
    QFETCH(bool, farm);
    QFETCH(double, limit);
    QV_NEAR("limit", TaxData_T2017New::reserveLimit(gain, proceeds, notDue, year, farm), limit, 0.005);
}

void TestTaxLawClients::plansRepaymentShortfall_data()
{
    QTest::addColumn<double>("hbpRequired");
    QTest::addColumn<double>("hbpDesignated");
    QTest::addColumn<double>("llpRequired");
    QTest::addColumn<double>("line12900");
    QTest::addColumn<Lines>("lines");

    // HBP 1,000 required, 400 designated on Schedule 7: 600 is RRSP income; LLP 500 required,
    // none designated: 500 (ITA 146.01(4), 146.02(4); Schedule 7). 12900 = 1,100; 15000 =
    // 61,100; 23600 = 60,934.40; federal 7,280.25 + 12,399.40 x 20.5% = 9,822.13 - 2,709.41 =
    // 7,112.72; Ontario 2,259.37 + 16,194.40 x 9.15% = 3,741.16 - 725.77 + 600 = 3,615.39;
    // balance 10,728.11.
    QTest::newRow("part of each not designated")
        << 1000.0 << 400.0 << 500.0 << 1100.0 << Lines{61100, 60934.40, 60934.40, 7112.72, 3615.39, 10728.11};
    // All designated (more than required): nothing is income; the figures of the common person
    // (23600 = 59,834.40; federal 7,280.25 + 11,299.40 x 20.5% = 9,596.63 - 2,709.41 = 6,887.22;
    // Ontario 2,259.37 + 15,094.40 x 9.15% = 3,640.51 - 725.77 + 600 = 3,514.74).
    QTest::newRow("designated in full")
        << 1000.0 << 1500.0 << 0.0 << 0.0 << Lines{60000, 59834.40, 59834.40, 6887.22, 3514.74, 10401.96};
}

void TestTaxLawClients::plansRepaymentShortfall()
{
    QFETCH(double, hbpRequired);
    QFETCH(double, hbpDesignated);
    QFETCH(double, llpRequired);
    QFETCH(double, line12900);
    QFETCH(Lines, lines);

    auto f = employeeFamily(ON, 60000);
    TaxData_T1New *t1 = f->self->GetT1();
    t1->hbpRepayment = hbpRequired;
    t1->llpRepayment = llpRequired;
    auto *sch7 = form<TaxData_Sch7>(f->self, 7);
    QVERIFY(sch7);
    sch7->hbpRepayment = hbpDesignated;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 12900", t1->line12900, line12900, 0.005);
    checkLines(t1, lines);
    // The pension-amount limit leaves these amounts out of line 12900, and no rule asks for the
    // repayment any more.
    QVERIFY(!validationTexts(*f).join(QLatin1Char('\n')).contains(QStringLiteral("minimum requirement")));
}

void TestTaxLawClients::partYearResidents_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income");
    QTest::addColumn<QDate>("entry");
    QTest::addColumn<QDate>("departure");
    QTest::addColumn<double>("line30000");
    QTest::addColumn<Lines>("lines");

    // An Alberta newcomer of July 1 (184 of 366 days) with 40,000 of employment income: CPP
    // (40,000 - 3,500) x 5.25% = 1,916.25 (base 1,806.75, enhanced 109.50), EI 632.00 and the
    // Canada employment amount 1,245 are whole; the basic amounts are prorated (5013-G, T4055):
    // federal 13,229 x 184 / 366 = 6,650.64, Alberta 19,369 x 184 / 366 = 9,737.42.
    // 23600 = 40,000 - 109.50 = 39,890.50; federal tax 5,983.58 - (6,650.64 + 1,806.75 + 632 +
    // 1,245) x 15% = 1,550.16 -> 4,433.42; Alberta 3,989.05 - (9,737.42 + 1,806.75 + 632) x 10% =
    // 1,217.62 -> 2,771.43; balance 7,204.85 (1,950 more than with the whole amounts: 5,254.94).
    QTest::newRow("AB newcomer of 184 days")
        << int(AB) << 40000.0 << QDate(2020, 7, 1) << QDate() << 6650.64
        << Lines{40000, 39890.50, 39890.50, 4433.42, 2771.43, 7204.85};
    // An Ontario emigrant of March 31 (91 days) with 60,000: federal 13,229 x 91 / 366 =
    // 3,289.18, Ontario 10,783 x 91 / 366 = 2,681.02. Federal 9,596.63 - (3,289.18 + 2,732.40 +
    // 856.36 + 1,245) x 15% = 1,218.44 -> 8,378.19; Ontario 3,640.51 - (2,681.02 + 2,732.40 +
    // 856.36) x 5.05% = 316.62 -> 3,323.89 + 600 = 3,923.89; balance 12,302.08.
    QTest::newRow("ON emigrant of 91 days")
        << int(ON) << 60000.0 << QDate() << QDate(2020, 3, 31) << 3289.18
        << Lines{60000, 59834.40, 59834.40, 8378.19, 3923.89, 12302.08};
    // Resident all year: whole amounts (the common person).
    QTest::newRow("ON resident all year")
        << int(ON) << 60000.0 << QDate() << QDate() << 13229.0
        << Lines{60000, 59834.40, 59834.40, 6887.22, 3514.74, 10401.96};
}

void TestTaxLawClients::partYearResidents()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income);
    QFETCH(QDate, entry);
    QFETCH(QDate, departure);
    QFETCH(double, line30000);
    QFETCH(Lines, lines);

    auto f = employeeFamily(jurisdiction, income);
    TaxData_T1New *t1 = f->self->GetT1();
    if (entry.isValid())
        t1->entryDate = entry;
    if (departure.isValid())
        t1->departureDate = departure;
    f->Recalculate(-1, nullptr);

    const Employee e = employee(jurisdiction, income);
    QV_NEAR("line 30000", t1->line30000, line30000, 0.01);
    // CPP, EI and the Canada employment amount are not prorated.
    QV_NEAR("line 30800", t1->line30800, e.pension * 4.95 / 5.25, 0.01);
    QV_NEAR("line 31200", t1->line31200, e.ei, 0.01);
    QV_NEAR("line 31260", t1->line31260, 1245.0, 0.01);
    checkLines(t1, lines);

    // The whole-return arithmetic prorates the same amounts.
    PersonTaxInput in = engineInput(e, 40);
    in.daysResident = t1->daysInCanada;
    in.daysInYear = t1->daysInYear;
    PersonTaxResult r;
    computeSingleReturn(in, r);
    QV_NEAR("line 30000 (whole return)", r.credits.line30000Basic, line30000, 0.01);
    QV_NEAR("balance (whole return)", balanceOf(r), lines.balance, 1.0);
}

void TestTaxLawClients::clergyResidence_data()
{
    QTest::addColumn<double>("remuneration");
    QTest::addColumn<double>("rent");
    QTest::addColumn<double>("utilities");
    QTest::addColumn<double>("line23100");
    QTest::addColumn<Lines>("lines");

    // ITA 8(1)(c)(iv): the lesser of rent and utilities (27,000) and the greater of 10,000 (half
    // of 60,000 is more) and a third of 60,000 = 20,000 -> 20,000. 23600 = 60,000 - 165.60 -
    // 20,000 = 39,834.40; federal 39,834.40 x 15% = 5,975.16 - 2,709.41 = 3,265.75; Ontario
    // 39,834.40 x 5.05% = 2,011.64 - 725.77 = 1,285.87 + health premium 450 (38,500 to 48,000,
    // B4) = 1,735.87 (LIFT ends at 38,500); balance 5,001.62.
    QTest::newRow("a third of the remuneration")
        << 0.0 << 24000.0 << 3000.0 << 20000.0 << Lines{60000, 39834.40, 39834.40, 3265.75, 1735.87, 5001.62};
    // Remuneration 18,000 from the office: the greater of 9,000 (half, under 10,000) and 6,000 ->
    // 9,000 of the 12,000 rent. 23600 = 50,834.40; federal 7,280.25 + 2,299.40 x 20.5% =
    // 7,751.63 - 2,709.41 = 5,042.22; Ontario 2,259.37 + 6,094.40 x 9.15% = 2,817.01 - 725.77 +
    // 600 = 2,691.24; balance 7,733.46.
    QTest::newRow("half a small remuneration")
        << 18000.0 << 12000.0 << 0.0 << 9000.0 << Lines{60000, 50834.40, 50834.40, 5042.22, 2691.24, 7733.46};
    // Rent and utilities 9,000 under the limit of 20,000: the same 23100 and figures.
    QTest::newRow("rent under the limit")
        << 0.0 << 8000.0 << 1000.0 << 9000.0 << Lines{60000, 50834.40, 50834.40, 5042.22, 2691.24, 7733.46};
}

void TestTaxLawClients::clergyResidence()
{
    QFETCH(double, remuneration);
    QFETCH(double, rent);
    QFETCH(double, utilities);
    QFETCH(double, line23100);
    QFETCH(Lines, lines);

    auto f = employeeFamily(ON, 60000);
    auto *t1223 = form<CTaxData_T1223>(f->self, 103);
    QVERIFY(t1223);
    t1223->remuneration = remuneration;
    t1223->rent = rent;
    t1223->utilities = utilities;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 23100", f->self->GetT1()->line23100, line23100, 0.005);
    checkLines(f->self->GetT1(), lines);
}

void TestTaxLawClients::provincialAdoption_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("expenses");
    QTest::addColumn<double>("provincialAmount");
    QTest::addColumn<bool>("noted");

    // 12,000 of adoption expenses: federally 12,000 x 15% = 1,800 (A3: at most 16,563), and on
    // the 428 of each jurisdiction that has the amount (line 58330), at most its limit for a
    // child: Ontario 12,000 (the 2018 ON428 limit 12,632 is already above it) x 5.05% = 606;
    // Yukon (the federal amount, B2) x 6.4% = 768; Manitoba 10,000 (not indexed) x 10.8% =
    // 1,080; Alberta 12,000 (limit 13,247) x 10% = 1,200; Nova Scotia none.
    QTest::newRow("ON") << int(ON) << 12000.0 << 12000.0 << false;
    QTest::newRow("YT") << int(YT) << 12000.0 << 12000.0 << false;
    QTest::newRow("MB limited to 10,000") << int(MB) << 12000.0 << 10000.0 << false;
    QTest::newRow("AB") << int(AB) << 12000.0 << 12000.0 << false;
    QTest::newRow("NS has none") << int(NS) << 12000.0 << 0.0 << false;
    // Over Ontario's latest known limit: limited to it, and the return says so (B12).
    QTest::newRow("ON over the known limit") << int(ON) << 14000.0 << 12632.0 << true;
    // Over the federal amount for a child: expenses of two children; Manitoba's limit for one
    // child is all that is claimed, with the note.
    QTest::newRow("MB two children") << int(MB) << 20000.0 << 10000.0 << true;
    // 18,000 for one child: line 31300 takes 16,563 (x 15% = 2,484.45); Yukon's follows it.
    QTest::newRow("YT over the federal amount") << int(YT) << 18000.0 << 16563.0 << true;
}

void TestTaxLawClients::provincialAdoption()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, expenses);
    QFETCH(double, provincialAmount);
    QFETCH(bool, noted);

    auto without = employeeFamily(jurisdiction, 60000);
    without->Recalculate(-1, nullptr);
    auto f = employeeFamily(jurisdiction, 60000);
    TaxData_T1New *t1 = f->self->GetT1();
    t1->adoptionExpenses = expenses;
    f->Recalculate(-1, nullptr);

    const ProvincialParams *p = provincial(jurisdiction);
    QVERIFY(p);
    const double rate = p->brackets.rate[0];
    // Federally at most 16,563 for a child (A3, B13); a total over it is named before filing.
    const double federalAmount = std::min(expenses, 16563.0);
    QV_NEAR("line 31300", t1->line31300, federalAmount, 0.005);
    QV_NEAR("federal tax", without->self->GetT1()->line42000 - t1->line42000, federalAmount * 0.15, 0.02);
    QStringList federalNotes;
    t1->collectFilingWarnings(federalNotes);
    QCOMPARE(federalNotes.join(QLatin1Char('\n')).contains(QStringLiteral("Adoption expenses")), expenses > 16563.0);
    const QMap<int, qint64> doc = documentlines::of(*f);
    QVERIFY2(documentlines::faults(doc).isEmpty(), qPrintable(documentlines::faults(doc).join(QStringLiteral("; "))));
    QCOMPARE(doc.value(31300), qint64(std::llround(federalAmount)));
    QV_NEAR("provincial tax", without->self->GetT1()->line42800 - t1->line42800, provincialAmount * rate, 0.02);
    // A note of the pre-filing review, never a validation message (it does not stop the filing).
    QVERIFY(!validationTexts(*f).join(QLatin1Char('\n')).contains(QStringLiteral("adoption expenses amount")));
    const bool hasNote = f->self->provinceManager.collectProvWarnings(t1, nullptr).join(QLatin1Char('\n'))
                             .contains(QStringLiteral("adoption expenses amount"));
    QCOMPARE(hasNote, noted);
}

void TestTaxLawClients::foreignIncomeWithoutSlip_data()
{
    QTest::addColumn<double>("pension");
    QTest::addColumn<double>("interest");
    QTest::addColumn<double>("taxPaid");
    QTest::addColumn<double>("line23200");
    QTest::addColumn<Lines>("lines");

    // An Ontario employee of 50,000 (CPP 2,441.25: enhanced 139.50, base 2,301.75; EI 790) with a
    // UK pension of 20,000 and 3,000 of UK tax, no slip: line 11500 20,000; 15000 = 70,000; 23600
    // = 69,860.50. Federal tax 7,280.25 + 21,325.50 x 20.5% = 11,651.98; credits (13,229 +
    // 2,301.75 + 790 + 1,245) x 15% = 2,634.86; basic 9,017.12; T2209: the lesser of 3,000 (at
    // most 15% of 20,000) and 9,017.12 x 20,000 / 69,860.50 = 2,581.46 -> 42000 = 6,435.66.
    // Ontario 2,259.37 + 25,120.50 x 9.15% = 4,557.90 - (10,783 + 2,301.75 + 790) x 5.05% = 700.67
    // -> 3,857.23; T2036: the lesser of the tax not credited federally (3,000 - 2,581.46 = 418.54)
    // and 3,857.23 x 20,000 / 69,860.50 = 1,104.28 -> 418.54; 3,438.69 + 600 = 4,038.69; balance
    // 10,474.35.
    QTest::newRow("UK pension")
        << 20000.0 << 0.0 << 3000.0 << 0.0 << Lines{70000, 69860.50, 69860.50, 6435.66, 4038.69, 10474.35};
    // The same pension taxed at 25%, 5,000: a pension's tax is credited in full within the
    // T2209's limit (ITA 126(7); B13), so the federal credit stays 2,581.46 and the T2036 takes
    // the lesser of 5,000 - 2,581.46 = 2,418.54 and 3,857.23 x 20,000 / 69,860.50 = 1,104.27:
    // 3,857.23 - 1,104.27 + 600 = 3,352.96 (4,038.69 with the tax cut to 15%); balance 9,788.62.
    QTest::newRow("UK pension taxed at 25%")
        << 20000.0 << 0.0 << 5000.0 << 0.0 << Lines{70000, 69860.50, 69860.50, 6435.66, 3352.96, 9788.62};
    // Foreign bank interest of 5,000 with 750 of tax (15%): line 12100. 23600 = 54,860.50;
    // federal 7,280.25 + 6,325.50 x 20.5% = 8,576.98 - 2,634.86 = 5,942.12; credit the lesser of
    // 750 and 5,942.12 x 5,000 / 54,860.50 = 541.57 -> 5,400.55. Ontario 2,259.37 + 10,120.50 x
    // 9.15% = 3,185.40 - 700.67 = 2,484.73; T2036 the lesser of 208.43 and 2,484.73 x 5,000 /
    // 54,860.50 = 226.46 -> 208.43; 2,276.30 + 600 = 2,876.30; balance 8,276.85.
    QTest::newRow("foreign interest")
        << 0.0 << 5000.0 << 750.0 << 0.0 << Lines{55000, 54860.50, 54860.50, 5400.55, 2876.30, 8276.85};
    // Interest taxed at 25%, 1,250: the tax over 15% of the interest, 500, is deducted on line
    // 23200 (ITA 20(11)): 23600 = 54,360.50. Federal 7,280.25 + 5,825.50 x 20.5% = 8,474.48 -
    // 2,634.86 = 5,839.62; the credit is the lesser of 750 and 5,839.62 x (5,000 - 500) /
    // 54,360.50 = 483.41 -> 5,356.21. Ontario 2,259.37 + 9,620.50 x 9.15% = 3,139.65 - 700.67 =
    // 2,438.98; T2036 the lesser of 266.59 and 2,438.98 x 4,500 / 54,360.50 = 201.90 -> 2,237.08
    // + 600 = 2,837.08; balance 8,193.29.
    QTest::newRow("foreign interest taxed at 25%")
        << 0.0 << 5000.0 << 1250.0 << 500.0 << Lines{55000, 54360.50, 54360.50, 5356.21, 2837.08, 8193.29};
}

void TestTaxLawClients::foreignIncomeWithoutSlip()
{
    QFETCH(double, pension);
    QFETCH(double, interest);
    QFETCH(double, taxPaid);
    QFETCH(double, line23200);
    QFETCH(Lines, lines);

    auto f = employeeFamily(ON, 50000);
    auto *t2209 = form<TaxData_T2209_2036>(f->self, 35);
    QVERIFY(t2209);
    t2209->country = QStringLiteral("United Kingdom");
    t2209->enteredPension = pension;
    t2209->enteredInterest = interest;
    t2209->enteredNonBusinessTax = taxPaid;
    f->Recalculate(-1, nullptr);
    // The entered amounts stay as entered.
    QCOMPARE(double(t2209->enteredPension), pension);
    QCOMPARE(double(t2209->enteredNonBusinessTax), taxPaid);

    TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 11500", t1->line11500, pension, 0.005);
    QV_NEAR("line 12100", t1->line12100, interest, 0.005);
    QV_NEAR("line 23200", t1->filedLine23200(), line23200, 0.005);
    checkLines(t1, lines);
    // The filed document adds up and carries the deduction.
    const QMap<int, qint64> doc = documentlines::of(*f);
    QVERIFY(!doc.isEmpty());
    const QStringList faults = documentlines::faults(doc);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QCOMPARE(doc.value(23200), qint64(std::llround(line23200)));
}

// The slips' foreign income joins what was entered on the T2209; nothing entered is lost.
void TestTaxLawClients::foreignIncomeAddsToSlips()
{
    auto f = employeeFamily(ON, 50000);
    auto *t5 = dynamic_cast<TaxData_Slip_T5 *>(f->self->FindSlip(8, 0, true));
    QVERIFY(t5);
    t5->box15 = 1000.0;
    t5->box16 = 150.0;
    auto *t2209 = form<TaxData_T2209_2036>(f->self, 35);
    QVERIFY(t2209);
    t2209->enteredPension = 20000.0;
    t2209->enteredNonBusinessTax = 3000.0;
    f->Recalculate(-1, nullptr);
    f->Recalculate(-1, nullptr);
    QV_NEAR("income", t2209->nonBusinessIncome, 21000.0, 0.005);
    QV_NEAR("tax", t2209->nonBusinessTax, 3150.0, 0.005);
    QV_NEAR("entered", t2209->enteredPension, 20000.0, 0.005);
    QV_NEAR("line 11500", f->self->GetT1()->line11500, 20000.0, 0.005);
    QVERIFY(f->self->GetT1()->line40500 > 2000.0);
    QV_NEAR("nothing deducted at 15%", f->self->GetT1()->filedLine23200(), 0.0, 0.005);
    // The slip's interest taxed at 30%: the 150 over 15% is deducted on line 23200 (ITA
    // 20(11)); the pension's tax entered alone is the pension's, not the interest's.
    t5->box16 = 300.0;
    f->Recalculate(-1, nullptr);
    QV_NEAR("deducted over 15%", f->self->GetT1()->filedLine23200(), 150.0, 0.005);
    QV_NEAR("excess on the T2209", t2209->excessPropertyTax, 150.0, 0.005);
    QV_NEAR("creditable", t2209->creditableNonBusinessTax(), 3150.0, 0.005);
    // The pension entered with other income under one tax figure: limited at 15% with it, and
    // the return says so; the pension's tax on its own line is credited in full.
    t2209->enteredInterest = 1000.0;
    f->Recalculate(-1, nullptr);
    QStringList notes;
    t2209->collectFilingWarnings(notes);
    QVERIFY(notes.join(QLatin1Char('\n')).contains(QStringLiteral("on its own line")));
    QV_NEAR("limited together", t2209->creditableNonBusinessTax(), 0.15 * 22000.0, 0.005);
    t2209->enteredNonBusinessTax = 150.0;
    t2209->enteredPensionTax = 3000.0;
    f->Recalculate(-1, nullptr);
    notes.clear();
    t2209->collectFilingWarnings(notes);
    QVERIFY(notes.isEmpty());
    QV_NEAR("pension's tax apart", t2209->creditableNonBusinessTax(), 3000.0 + 0.15 * 2000.0, 0.005);
    QV_NEAR("deducted over 15% of the interest", t2209->excessPropertyTax, 150.0 + 300.0 - 0.15 * 2000.0, 0.005);

    // A form of an earlier file held the slips' amounts in its totals: they are not taken for
    // entered amounts.
    TaxData_T2209_2036 old;
    old.enteredSeparately = 0;
    old.nonBusinessIncome = 1000.0;
    old.nonBusinessTax = 150.0;
    old.startTotalsFromEntered(true);
    QCOMPARE(double(old.nonBusinessIncome), 0.0);
    // One of several held what the preparer entered: it is kept.
    TaxData_T2209_2036 several;
    several.enteredSeparately = 0;
    several.nonBusinessIncome = 4000.0;
    several.nonBusinessTax = 600.0;
    several.startTotalsFromEntered(false);
    QCOMPARE(double(several.nonBusinessIncome), 4000.0);
    QCOMPARE(double(several.enteredNonBusinessTax), 600.0);
}

void TestTaxLawClients::selfEmployedEiWithoutElection()
{
    auto f = employeeFamily(ON, 30000);
    auto *t2125 = form<TaxData_T2125_New>(f->self, 125);
    QVERIFY(t2125);
    t2125->grossSales = 40000.0;
    QVERIFY(form<TaxData_Sch13>(f->self, 139));
    f->Recalculate(-1, nullptr);
    const QString text = QStringLiteral("no business statement (form T2125) has the election to pay EI");
    QVERIFY(validationTexts(*f).join(QLatin1Char('\n')).contains(text));
    QCOMPARE(double(f->self->GetT1()->line31217), 0.0);

    t2125->eiElection = 1;
    f->Recalculate(-1, nullptr);
    QVERIFY(!validationTexts(*f).join(QLatin1Char('\n')).contains(text));
    QVERIFY(f->self->GetT1()->line31217 > 0.0);
}

QV_TEST_GUILESS_MAIN(TestTaxLawClients)
#include "tst_taxlawclients.moc"
