// Amounts a preparer types on a form reach the return: working from home (T777S), the lines of
// Schedule 3, the GST/HST rebate (GST370), the Canada training credit (Schedule 11), gifts without
// the income limit and the limit's additions (Schedule 9), the Canada workers benefit with income
// exempt under the Indian Act (Schedule 6 and T90) and Ontario's residence facts of the
// interview (ON-BEN). Each case is priced by hand from the 2020 forms (tax2020.md sections in
// brackets) and checked on the return and on the filed document.
//
// The common person: an Ontario employee of 40 with a T4 of 60,000, CPP 2,898.00 and EI 856.36
// deducted, no tax deducted (so the balance owing is lines 42000 + 42800):
//   22215 = 2,898 x 0.30 / 5.25 = 165.60; 23600 = 59,834.40; federal credits 18,062.76 x 15% =
//   2,709.41 (A2 to A5); federal tax 48,535 x 15% = 7,280.25 + 20.5% over 48,535 (A1);
//   Ontario credits 14,371.76 x 5.05% = 725.77; Ontario tax 44,740 x 5.05% = 2,259.37 + 9.15%
//   over 44,740 (B1); health premium 600 from 48,600 to 72,000 of taxable income (B4).
//   Without anything more: federal 7,280.25 + 11,299.40 x 20.5% = 9,596.63 - 2,709.41 =
//   6,887.22; Ontario 2,259.37 + 15,094.40 x 9.15% = 3,640.51 - 725.77 + 600 = 3,514.74;
//   balance 10,401.96.

#include "cslipdata_t4.h"
#include "ctaxdata_gst370.h"
#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t1170.h"
#include "ctaxdata_t2042.h"
#include "ctaxdata_t5013.h"
#include "documentlines.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "tax2020params.h"
#include "taxdata_provtax.h"
#include "taxdata_provwizard.h"
#include "taxdata_sch11.h"
#include "taxdata_sch8_14.h"
#include "taxdata_sch6.h"
#include "taxdata_sch9.h"
#include "taxdata_t1new.h"
#include "taxdata_t777covid19.h"
#include "taxdata_t90.h"
#include "taxlawfixture.h"
#include "testmain.h"
#include "validationtexts.h"

#include <QtTest>
#include <memory>

using namespace tax2020;
using namespace taxlawfixture;

namespace {

const Lines kBaseline{60000, 59834.40, 59834.40, 6887.22, 3514.74, 10401.96};

// The filed document holds the line (in whole dollars) and adds up.
void checkDocument(FamilyTaxData &f, int code, qint64 expected)
{
    const QMap<int, qint64> lines = documentlines::of(f);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(documentlines::faults(lines), QStringList());
    QCOMPARE(lines.value(code, 0), expected);
}

} // namespace

class TestTaxLawInputs : public QObject
{
    Q_OBJECT

private slots:
    void workingFromHome_data();
    void workingFromHome();
    void schedule3Lines_data();
    void schedule3Lines();
    void giftOfSecurities_data();
    void giftOfSecurities();
    void gstRebate_data();
    void gstRebate();
    void trainingCredit_data();
    void trainingCredit();
    void giftsBeyondTheLimit_data();
    void giftsBeyondTheLimit();
    void workersBenefitExemptIncome_data();
    void workersBenefitExemptIncome();
    void ontarioResidenceFacts();
    void partnershipCapitalGains();
    void electionToStopContributing();
    void pensionableEarningsOfTheSlip_data();
    void pensionableEarningsOfTheSlip();
    void insurableEarningsOfEachSlip_data();
    void insurableEarningsOfEachSlip();
    void smallInsurableEarnings_data();
    void smallInsurableEarnings();
    void farmPersonalPortion_data();
    void farmPersonalPortion();
};

void TestTaxLawInputs::workingFromHome_data()
{
    QTest::addColumn<int>("flatRate");
    QTest::addColumn<int>("days");
    QTest::addColumn<double>("electricity");
    QTest::addColumn<double>("maintenance");
    QTest::addColumn<double>("rent");
    QTest::addColumn<double>("supplies");
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("line22900");
    QTest::addColumn<Lines>("lines");

    // T777S (2020), temporary flat rate: 150 days x 2 = 300. 23600 = 59,534.40; federal
    // 7,280.25 + 10,999.40 x 20.5% = 9,535.13 - 2,709.41 = 6,825.72; Ontario 2,259.37 +
    // 14,794.40 x 9.15% = 3,613.06 - 725.77 + 600 = 3,487.29; balance 10,313.01.
    QTest::newRow("flat rate, 150 days")
        << 1 << 150 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 300.0
        << Lines{60000, 59534.40, 59534.40, 6825.72, 3487.29, 10313.01};
    // At most 200 days: 400. 23600 = 59,434.40; federal 7,280.25 + 10,899.40 x 20.5% = 9,514.63
    // - 2,709.41 = 6,805.22; Ontario 2,259.37 + 14,694.40 x 9.15% = 3,603.91 - 725.77 + 600 =
    // 3,478.14; balance 10,283.36.
    QTest::newRow("flat rate, 250 days count 200")
        << 1 << 250 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 400.0
        << Lines{60000, 59434.40, 59434.40, 6805.22, 3478.14, 10283.36};
    // The flat rate leaves the detailed figures aside.
    QTest::newRow("flat rate ignores the detailed figures")
        << 1 << 150 << 2400.0 << 600.0 << 12000.0 << 250.0 << 10.0 << 300.0
        << Lines{60000, 59534.40, 59534.40, 6825.72, 3487.29, 10313.01};
    // Detailed method: (2,400 + 600 + 12,000) x 10% = 1,500 + supplies 250 = 1,750. 23600 =
    // 58,084.40; federal 7,280.25 + 9,549.40 x 20.5% = 9,237.88 - 2,709.41 = 6,528.47; Ontario
    // 2,259.37 + 13,344.40 x 9.15% = 3,480.38 - 725.77 + 600 = 3,354.61; balance 9,883.08.
    QTest::newRow("detailed method")
        << 0 << 150 << 2400.0 << 600.0 << 12000.0 << 250.0 << 10.0 << 1750.0
        << Lines{60000, 58084.40, 58084.40, 6528.47, 3354.61, 9883.08};
    // A work-space share over 100% counts as the whole: rent 1,000. 23600 = 58,834.40; federal
    // 7,280.25 + 10,299.40 x 20.5% = 9,391.63 - 2,709.41 = 6,682.22; Ontario 2,259.37 +
    // 14,094.40 x 9.15% = 3,549.01 - 725.77 + 600 = 3,423.24; balance 10,105.46.
    QTest::newRow("work-space share over 100%")
        << 0 << 0 << 0.0 << 0.0 << 1000.0 << 0.0 << 150.0 << 1000.0
        << Lines{60000, 58834.40, 58834.40, 6682.22, 3423.24, 10105.46};
    // The flat rate without days claims nothing.
    QTest::newRow("flat rate without days") << 1 << 0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << kBaseline;
}

void TestTaxLawInputs::workingFromHome()
{
    QFETCH(int, flatRate);
    QFETCH(int, days);
    QFETCH(double, electricity);
    QFETCH(double, maintenance);
    QFETCH(double, rent);
    QFETCH(double, supplies);
    QFETCH(double, percent);
    QFETCH(double, line22900);
    QFETCH(Lines, lines);

    auto f = employeeFamily(ON, 60000);
    auto *t777s = form<TaxData_T777Covid19>(f->self, 179);
    QVERIFY(t777s);
    t777s->flatRate = flatRate;
    t777s->daysWorked = days;
    t777s->electricity = electricity;
    t777s->maintenance = maintenance;
    t777s->rent = rent;
    t777s->supplies = supplies;
    t777s->workspacePercent = percent;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 22900", f->self->GetT1()->line22900, line22900, 0.005);
    checkLines(f->self->GetT1(), lines);
    checkDocument(*f, 22900, qint64(line22900));
    // A T777S that claims is not one to remove.
    const QString remove = QStringLiteral("Please remove form T777/T777S or TL2 from the tax return, because there is no work expense claimed on line 22900 of T1.");
    QCOMPARE(validationTexts(*f).contains(remove), line22900 < 0.009);
}

void TestTaxLawInputs::schedule3Lines_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("priorLosses");
    QTest::addColumn<double>("line12700");
    QTest::addColumn<double>("line25300");
    QTest::addColumn<Lines>("lines");

    // A gain of 10,000 entered on any of the schedule's own lines: taxable 5,000 (A7).
    // 15000 = 65,000; 23600 = 64,834.40; federal 7,280.25 + 16,299.40 x 20.5% = 10,621.63 -
    // 2,709.41 = 7,912.22; Ontario 2,259.37 + 20,094.40 x 9.15% = 4,098.01 - 725.77 + 600 =
    // 3,972.24; balance 11,884.46.
    const Lines gain10000{65000, 64834.40, 64834.40, 7912.22, 3972.24, 11884.46};
    for (const char *key : {"line17400", "line17600", "line13200", "line13200b", "line10700", "line11000",
                            "line13100", "gifted2"})
        QTest::newRow(key) << QString::fromLatin1(key) << 10000.0 << 0.0 << 5000.0 << 0.0 << gain10000;
    // Net capital losses of other years 8,000 are applied up to the taxable gain (5,000): 26000
    // = 64,834.40 - 5,000 = 59,834.40, taxed as the common person.
    QTest::newRow("prior losses over the taxable gain")
        << QStringLiteral("line17400") << 10000.0 << 8000.0 << 5000.0 << 5000.0
        << Lines{65000, 64834.40, 59834.40, 6887.22, 3514.74, 10401.96};
    // 3,000 of them: 26000 = 61,834.40; federal 7,280.25 + 13,299.40 x 20.5% = 10,006.63 -
    // 2,709.41 = 7,297.22; Ontario 2,259.37 + 17,094.40 x 9.15% = 3,823.51 - 725.77 + 600 =
    // 3,697.74; balance 10,994.96.
    QTest::newRow("prior losses under the taxable gain")
        << QStringLiteral("line17400") << 10000.0 << 3000.0 << 5000.0 << 3000.0
        << Lines{65000, 64834.40, 61834.40, 7297.22, 3697.74, 10994.96};
    // The deferral from eligible small business shares (line 19200) comes off: a gain of 14,000
    // less a deferral of 4,000 is the gain of 10,000 (tested with line 13200 below).
    QTest::newRow("deferral alone gives no gain")
        << QStringLiteral("line19200") << 4000.0 << 0.0 << 0.0 << 0.0 << kBaseline;
}

void TestTaxLawInputs::schedule3Lines()
{
    QFETCH(QString, key);
    QFETCH(double, amount);
    QFETCH(double, priorLosses);
    QFETCH(double, line12700);
    QFETCH(double, line25300);
    QFETCH(Lines, lines);

    auto f = employeeFamily(ON, 60000);
    auto *sch3 = form<CTaxData_Schedule_3>(f->self, 4);
    QVERIFY(sch3);
    QVERIFY(sch3->setFieldValue(key, amount));
    sch3->priorCapitalLosses = priorLosses;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 12700", t1->line12700, line12700, 0.005);
    QV_NEAR("line 25300", t1->line25300, line25300, 0.005);
    checkLines(t1, lines);
    checkDocument(*f, 12700, qint64(line12700));
    if (key == QLatin1String("line17400"))
        QCOMPARE(documentlines::of(*f).value(17400), qint64(amount));
}

void TestTaxLawInputs::giftOfSecurities_data()
{
    QTest::addColumn<bool>("withT1170");
    QTest::addColumn<double>("eligible");
    QTest::addColumn<double>("line12700");

    // Listed shares worth 20,000 (cost 10,000) given to a charity: a gain of 10,000 on Schedule 3.
    // Without the T1170 it is taxed as any gain: 5,000 (the return of a gain of 10,000 above).
    QTest::newRow("no T1170") << false << 0.0 << 5000.0;
    // The whole value is the eligible amount of the gift: the gain is exempt.
    QTest::newRow("no advantage") << true << 20000.0 << 0.0;
    // An advantage of 5,000 leaves an eligible amount of 15,000: the gain is exempt in the share
    // 15,000 / 20,000, and half of the 2,500 left is taxed: 1,250.
    QTest::newRow("advantage of 5,000") << true << 15000.0 << 1250.0;
}

// The T1170's gain and eligible amount exempt the gain of a gift of listed securities.
void TestTaxLawInputs::giftOfSecurities()
{
    QFETCH(bool, withT1170);
    QFETCH(double, eligible);
    QFETCH(double, line12700);

    auto f = employeeFamily(ON, 60000);
    auto *sch3 = form<CTaxData_Schedule_3>(f->self, 4);
    QVERIFY(sch3);
    sch3->gifted1 = 20000;
    sch3->gifted2 = 10000;
    if (withT1170) {
        auto *t1170 = form<CTaxData_T1170>(f->self, 113);
        QVERIFY(t1170);
        t1170->proceeds1 = 20000;
        t1170->gain1 = 10000;
        t1170->eligible1 = eligible;
    }
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 12700", f->self->GetT1()->line12700, line12700, 0.005);
    checkDocument(*f, 12700, qint64(line12700));
}

void TestTaxLawInputs::gstRebate_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("expenses5");
    QTest::addColumn<double>("expenses13");
    QTest::addColumn<double>("expenses15");
    QTest::addColumn<double>("cca");
    QTest::addColumn<double>("rebate");

    // GST370 (2020): the tax in tax-included expenses, 5/105, 13/113 and 15/115; the capital
    // cost allowance at the rate of the province of residence.
    // 1,050 x 5/105 = 50; 1,130 x 13/113 = 130; 1,150 x 15/115 = 150; CCA 2,260 x 13/113 = 260.
    QTest::newRow("Ontario, every kind") << int(ON) << 1050.0 << 1130.0 << 1150.0 << 2260.0 << 590.0;
    // Nova Scotia CCA at 15%: 2,300 x 15/115 = 300.
    QTest::newRow("Nova Scotia CCA") << int(NS) << 0.0 << 0.0 << 0.0 << 2300.0 << 300.0;
    // Alberta CCA at 5%: 2,100 x 5/105 = 100.
    QTest::newRow("Alberta CCA") << int(AB) << 0.0 << 0.0 << 0.0 << 2100.0 << 100.0;
    QTest::newRow("nothing entered") << int(ON) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestTaxLawInputs::gstRebate()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, expenses5);
    QFETCH(double, expenses13);
    QFETCH(double, expenses15);
    QFETCH(double, cca);
    QFETCH(double, rebate);

    auto f = employeeFamily(jurisdiction, 60000);
    f->Recalculate(-1, nullptr);
    const double before = balanceOf(f->self->GetT1());
    auto *gst = form<CTaxData_GST370>(f->self, 28);
    QVERIFY(gst);
    gst->expenses5 = expenses5;
    gst->expenses13 = expenses13;
    gst->expenses15 = expenses15;
    gst->cca = cca;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 45700", t1->line45700, rebate, 0.005);
    // The rebate is refundable: the balance falls by it.
    QV_NEAR("balance", balanceOf(t1), before - rebate, 0.01);
    checkDocument(*f, 45700, qint64(rebate));
}

void TestTaxLawInputs::trainingCredit_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<double>("fees");
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("credit");
    QTest::addColumn<double>("tuitionAmount");

    // Schedule 11 (2020): the credit is the lesser of the limit (notice of assessment) and half
    // the fees; the fees it pays for give no tuition amount. Fees 2,000, limit 250: credit 250,
    // tuition amount 1,750 (credit 262.50 federally; Ontario has no tuition amount in 2020, B).
    QTest::newRow("limit is the lesser") << 40 << 2000.0 << 250.0 << 250.0 << 1750.0;
    // Fees 300: half is 150; tuition amount 150.
    QTest::newRow("half the fees is the lesser") << 40 << 300.0 << 250.0 << 150.0 << 150.0;
    // At 25 there is no credit: the whole fees give the tuition amount.
    QTest::newRow("under 26") << 25 << 2000.0 << 250.0 << 0.0 << 2000.0;
    QTest::newRow("no limit") << 40 << 2000.0 << 0.0 << 0.0 << 2000.0;
}

void TestTaxLawInputs::trainingCredit()
{
    QFETCH(int, age);
    QFETCH(double, fees);
    QFETCH(double, limit);
    QFETCH(double, credit);
    QFETCH(double, tuitionAmount);

    auto f = employeeFamily(ON, 60000, age);
    f->Recalculate(-1, nullptr);
    const double before = balanceOf(f->self->GetT1());
    auto *sch11 = form<TaxData_Sch11>(f->self, 11);
    QVERIFY(sch11);
    sch11->line32000 = fees;
    sch11->trainingLimit = limit;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 45350", t1->line45350, credit, 0.005);
    QV_NEAR("line 32300", t1->line32300, tuitionAmount, 0.005);
    // The refundable credit and 15% of the tuition amount come off the balance.
    QV_NEAR("balance", balanceOf(t1), before - credit - cents(tuitionAmount * 0.15), 0.02);
    checkDocument(*f, 45350, qint64(credit));
}

void TestTaxLawInputs::giftsBeyondTheLimit_data()
{
    QTest::addColumn<double>("charitable");
    QTest::addColumn<double>("ecological");
    QTest::addColumn<double>("cultural");
    QTest::addColumn<double>("line33700");
    QTest::addColumn<double>("line33900");
    QTest::addColumn<double>("line34000");
    QTest::addColumn<double>("line34200");
    QTest::addColumn<double>("line34900");

    // Schedule 9 (2020), net income 59,834.40: charitable gifts up to 75% = 44,875.80.
    // Credit: 200 x 15% + the rest x 29% (taxable income under 214,368, A6).
    // 50,000 of charitable gifts: 34000 = 44,875.80; 34900 = 30 + 44,675.80 x 29% = 12,986.98.
    QTest::newRow("charitable gifts over the limit")
        << 50000.0 << 0.0 << 0.0 << 0.0 << 0.0 << 44875.80 << 0.0 << 12985.98;
    // Certified cultural property 10,000 and ecologically sensitive land 5,000 have no limit:
    // 34000 = 40,000; 34200 = 15,000; 34900 = 30 + 54,800 x 29% = 15,922.
    QTest::newRow("cultural and ecological gifts")
        << 40000.0 << 5000.0 << 10000.0 << 0.0 << 0.0 << 40000.0 << 15000.0 << 15922.0;
    // A taxable capital gain of 8,000 on gifts adds 2,000 to the limit, a recapture of 4,000
    // adds 1,000: 34000 = 47,875.80; 34900 = 30 + 47,675.80 x 29% = 13,855.98.
    QTest::newRow("gains and recapture on gifts")
        << 50000.0 << 0.0 << 0.0 << 8000.0 << 4000.0 << 47875.80 << 0.0 << 13855.98;
}

void TestTaxLawInputs::giftsBeyondTheLimit()
{
    QFETCH(double, charitable);
    QFETCH(double, ecological);
    QFETCH(double, cultural);
    QFETCH(double, line33700);
    QFETCH(double, line33900);
    QFETCH(double, line34000);
    QFETCH(double, line34200);
    QFETCH(double, line34900);

    auto f = employeeFamily(ON, 60000);
    auto *sch9 = form<TaxData_Sch9>(f->self, 9);
    QVERIFY(sch9);
    sch9->donations1 = charitable;
    sch9->donations2 = ecological;
    sch9->donations3 = cultural;
    sch9->line33700 = line33700;
    sch9->line33900 = line33900;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 34000", sch9->line34000, line34000, 0.005);
    QV_NEAR("line 34200", sch9->line34200, line34200, 0.005);
    QV_NEAR("line 34900", f->self->GetT1()->line34900, line34900, 0.005);
    // The credit is more than the federal tax: none is left (the health premium remains).
    QV_NEAR("line 42000", f->self->GetT1()->line42000, 0.0, 0.005);
    checkDocument(*f, 34200, qint64(line34200));
}

void TestTaxLawInputs::workersBenefitExemptIncome_data()
{
    QTest::addColumn<int>("answer");       // line 38105: 0 yes, 1 no, 2 not answered
    QTest::addColumn<double>("typedExempt"); // line 38107
    QTest::addColumn<double>("cwb");

    // Schedule 6 (2020, A10): single, working income over 3,000 at 26%, at most 1,381, less 12%
    // of the adjusted net income over 13,064. Exempt employment income of 15,000 (T90), no
    // taxable income (T4 code 71). Counted: working income 15,000 -> 1,381; adjusted net income 15,000 ->
    // 1,381 - 12% x 1,936 = 1,148.68.
    QTest::newRow("exempt income counted") << 0 << 0.0 << 1148.68;
    // Not answered: the T90's working income counts, and so does its income.
    QTest::newRow("not answered") << 2 << 0.0 << 1148.68;
    // The exempt income entered on line 38107 (17,000) takes the place of the T90's in the
    // adjusted net income: 1,381 - 12% x 3,936 = 908.68.
    QTest::newRow("exempt income entered") << 0 << 17000.0 << 908.68;
    // "No": no exempt income counts, so no working income.
    QTest::newRow("exempt income not counted") << 1 << 0.0 << 0.0;
}

void TestTaxLawInputs::workersBenefitExemptIncome()
{
    QFETCH(int, answer);
    QFETCH(double, typedExempt);
    QFETCH(double, cwb);

    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    f->self->InitNewReturn(ON, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("046454286"),
                           QDate(1990, 3, 1), TaxData_T1New::Single, {}, {}, {}, {});
    // Employment income exempt under the Indian Act: code 71 of a T4 (its T90 is made for it).
    auto *t4 = dynamic_cast<CSlipData_T4 *>(f->self->FindSlip(1, 0, true));
    QVERIFY(t4);
    t4->province = ON;
    CFormRow &row = t4->otherInfo.append();
    row.number = 71;
    row.amount[0] = 15000;
    auto *sch6 = form<TaxData_Sch6>(f->self, 119);
    QVERIFY(sch6);
    sch6->line38105 = answer;
    sch6->line38107 = typedExempt;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 45300", f->self->GetT1()->line45300, cwb, 0.005);
    checkDocument(*f, 45300, qint64(std::llround(cwb)));
}

// The interview's facts of the principal residence reach Ontario's benefit application and its
// lines in the filed document (61100 rent, 61120 property tax, 61140 designated student
// residence); what is entered on the form comes back to the interview.
void TestTaxLawInputs::ontarioResidenceFacts()
{
    auto f = employeeFamily(ON, 60000);
    auto *w = dynamic_cast<TaxData_ProvWizard *>(f->self->GetWizardData(6, true));
    QVERIFY(w);
    w->rentPaid = 12000;
    w->propertyTaxPaid = 0;
    w->studentResidence = 1;
    w->longTermCare = 1;
    f->self->PutWizardDataToForms(6);
    f->Recalculate(-1, nullptr);

    auto *onben = dynamic_cast<TaxData_ProvTax *>(f->self->GetFormData(62, false));
    QVERIFY(onben);
    QCOMPARE(double(onben->rentPaid), 12000.0);
    QCOMPARE(int(onben->studentResidence), 1);
    QCOMPARE(int(onben->longTermCare), 1);
    // The Ontario energy and property tax credit is paid apart from the return: the balance is
    // the common person's.
    checkLines(f->self->GetT1(), kBaseline);
    QMap<int, qint64> lines = documentlines::of(*f);
    QCOMPARE(lines.value(61100), qint64(12000));
    QCOMPARE(lines.value(61140), qint64(1));
    QVERIFY(!lines.contains(61120));

    onben->rentPaid = 0;
    onben->propertyTaxPaid = 3150.40;
    onben->studentResidence = 0;
    f->Recalculate(-1, nullptr);
    QCOMPARE(double(w->propertyTaxPaid), 3150.40);
    QCOMPARE(double(w->rentPaid), 0.0);
    lines = documentlines::of(*f);
    QCOMPARE(lines.value(61120), qint64(3150));
    QVERIFY(!lines.contains(61100));
    QVERIFY(!lines.contains(61140));
}

// A partnership's capital gain entered on the T5013 form goes to Schedule 3 (made for it) as the
// slips' do: 10,000, taxable 5,000 (A7); the return of a gain of 10,000 above (balance 11,884.46).
void TestTaxLawInputs::partnershipCapitalGains()
{
    auto f = employeeFamily(ON, 60000);
    auto *t5013 = form<CTaxData_T5013>(f->self, 38);
    QVERIFY(t5013);
    t5013->capitalGains = 10000;
    f->Recalculate(-1, nullptr);

    QVERIFY(f->self->FindFormEntry(4, false));
    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 12700", t1->line12700, 5000.0, 0.005);
    checkLines(t1, {65000, 64834.40, 64834.40, 7912.22, 3972.24, 11884.46});
    checkDocument(*f, 17400, 10000);
}

// A worker of 67 who elected to stop contributing in April (Schedule 8, CPT30) while the
// employer kept deducting 2,898: contributions are required for 4 months only, on the earnings
// up to 58,700 x 4/12 = 19,566.67 less 3,500 x 4/12 = 1,166.67, so 18,400 x 5.25% = 966.00 (A4);
// the 1,932.00 over it is refunded on line 44800, in the filed document too.
void TestTaxLawInputs::electionToStopContributing()
{
    auto f = employeeFamily(ON, 60000, 67);
    auto *sch8 = form<TaxData_Sch8_14>(f->self, 150);
    QVERIFY(sch8);
    sch8->line50372 = 4;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 44800", f->self->GetT1()->line44800, 1932.0, 0.005);
    checkDocument(*f, 44800, 1932);
}

void TestTaxLawInputs::pensionableEarningsOfTheSlip_data()
{
    QTest::addColumn<double>("box26");
    QTest::addColumn<double>("line22215");
    QTest::addColumn<double>("line30800");
    QTest::addColumn<double>("line44800");

    // Box 26 holds the CPP pensionable earnings; box 14 stands in only when it is blank (A4).
    // Blank: 58,700 - 3,500 = 55,200 x 5.25% = 2,898.00 required, all of the 2,898 deducted.
    QTest::newRow("box 26 blank") << 0.0 << 165.60 << 2732.40 << 0.0;
    // 30,000: (30,000 - 3,500) x 5.25% = 1,391.25 required, 22215 = 1,391.25 x 0.30 / 5.25 =
    // 79.50, 30800 = 1,311.75, and the 1,506.75 deducted beyond it is refunded.
    QTest::newRow("box 26 below box 14") << 30000.0 << 79.50 << 1311.75 << 1506.75;
    QTest::newRow("box 26 at the maximum") << 58700.0 << 165.60 << 2732.40 << 0.0;
}

// A T4 whose pensionable earnings (box 26) are below its employment income, as when part of the
// pay is not pensionable: the contributions required, their split and the overpayment are worked
// on box 26, on the return and in the filed document.
void TestTaxLawInputs::pensionableEarningsOfTheSlip()
{
    QFETCH(double, box26);
    QFETCH(double, line22215);
    QFETCH(double, line30800);
    QFETCH(double, line44800);
    auto f = employeeFamily(ON, 60000);
    CSlipData_T4 *t4 = employeeT4(*f);
    QVERIFY(t4);
    t4->box26 = box26;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 22215", t1->line22215, line22215, 0.005);
    QV_NEAR("line 30800", t1->line30800, line30800, 0.005);
    QV_NEAR("line 44800", t1->line44800, line44800, 0.005);
    taxlawfixture::checkDocument(*f, false, {{22215, line22215}, {30800, line30800}, {44800, line44800}});
}

void TestTaxLawInputs::insurableEarningsOfEachSlip_data()
{
    QTest::addColumn<double>("firstBox24");
    QTest::addColumn<double>("line31200");
    QTest::addColumn<double>("line45000");

    // Two T4 slips: 30,000 with 474.00 of EI premiums deducted and 20,000 with 316.00, box 24 of
    // the second 20,000. A blank box 24 stands for the slip's own box 14 (A5): 50,000 x 1.58% =
    // 790.00 required, all of it deducted, nothing overpaid.
    QTest::newRow("box 24 blank on one slip") << 0.0 << 790.0 << 0.0;
    // 10,000 + 20,000 insurable: 474.00 required, the 316.00 deducted beyond it is refunded.
    QTest::newRow("box 24 below box 14") << 10000.0 << 474.0 << 316.0;
}

// The EI premiums required are worked on each slip's insurable earnings, box 14 standing in for
// a blank box 24 slip by slip, not only when every slip leaves it blank.
void TestTaxLawInputs::insurableEarningsOfEachSlip()
{
    QFETCH(double, firstBox24);
    QFETCH(double, line31200);
    QFETCH(double, line45000);
    auto f = employeeFamily(ON, 30000);
    CSlipData_T4 *first = employeeT4(*f);
    QVERIFY(first);
    QCOMPARE(double(first->box18), 474.0);
    first->box24 = firstBox24;
    auto *second = slip<CSlipData_T4>(f->self, 1);
    QVERIFY(second);
    second->province = ON;
    second->box14 = 20000;
    second->box18 = 316;
    second->box24 = 20000;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 31200", t1->line31200, line31200, 0.005);
    QV_NEAR("line 45000", t1->line45000, line45000, 0.005);
    taxlawfixture::checkDocument(*f, false, {{31200, line31200}, {45000, line45000}});
}

void TestTaxLawInputs::smallInsurableEarnings_data()
{
    QTest::addColumn<double>("income");     // T4 box 14, box 24 blank; EI deducted at 1.58%
    QTest::addColumn<double>("line31200");
    QTest::addColumn<double>("line45000");

    // T2204: with insurable earnings of 2,000 or less every premium deducted comes back on line
    // 45000 and none is claimed on line 31200; above 2,000 the refund is the premiums less the
    // earnings over 2,000 (lines 7 and 8), or the premiums over those required, the more.
    QTest::newRow("1,800: 28.44 all refunded") << 1800.0 << 0.0 << 28.44;
    QTest::newRow("2,000: 31.60 all refunded") << 2000.0 << 0.0 << 31.60;
    // 2,010: 31.76 deducted, 31.76 required; 31.76 - 10 = 21.76 refunded, 10.00 claimed.
    QTest::newRow("2,010: all but 10 refunded") << 2010.0 << 10.0 << 21.76;
    // 2,500: 39.50 - 500 is nothing; all 39.50 claimed.
    QTest::newRow("2,500: nothing refunded") << 2500.0 << 39.50 << 0.0;
}

// An employee of an ON T4 only (no tax deducted, no other income): nothing to pay, so the
// refund is line 45000 (the CWB needs 3,000 of working income).
void TestTaxLawInputs::smallInsurableEarnings()
{
    QFETCH(double, income);
    QFETCH(double, line31200);
    QFETCH(double, line45000);
    auto f = employeeFamily(ON, income);
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 31200", t1->line31200, line31200, 0.005);
    QV_NEAR("line 45000", t1->line45000, line45000, 0.005);
    QV_NEAR("balance", taxlawfixture::balanceOf(t1), -line45000, 0.005);
    taxlawfixture::checkDocument(*f, false, {{31200, line31200}, {45000, line45000}});
}

void TestTaxLawInputs::farmPersonalPortion_data()
{
    QTest::addColumn<double>("personal");
    QTest::addColumn<double>("line14100");

    // T2042 (2020): gross income 30,000, expenses 20,000 of which 2,000 were personal, capital
    // cost allowance 1,000: net farming income 30,000 - 18,000 - 1,000 = 11,000.
    QTest::newRow("personal portion") << 2000.0 << 11000.0;
    QTest::newRow("none personal") << 0.0 << 9000.0;
    // A personal portion over the expenses takes them all away: 30,000 - 1,000 = 29,000.
    QTest::newRow("all personal") << 25000.0 << 29000.0;
}

void TestTaxLawInputs::farmPersonalPortion()
{
    QFETCH(double, personal);
    QFETCH(double, line14100);

    auto f = employeeFamily(ON, 60000);
    auto *farm = form<CTaxData_T2042>(f->self, 21);
    QVERIFY(farm);
    farm->grossIncome = 30000;
    farm->expenses = 20000;
    farm->personalPortion = personal;
    farm->cca = 1000;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 14100", f->self->GetT1()->line14100, line14100, 0.005);
    checkDocument(*f, 14100, qint64(line14100));
}

QV_TEST_GUILESS_MAIN(TestTaxLawInputs)
#include "tst_taxlawinputs.moc"
