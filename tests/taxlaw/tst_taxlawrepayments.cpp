// The social benefit repayments of line 23500 (repaid on line 42200): the Canada recovery
// benefit repayment and the EI benefit repayment of a claimant whose T4E says the repayment rate
// is 0%. Each case is priced by hand from the 2020 line 23500 worksheet (tax2020.md sections in
// brackets) and checked on the return and on the filed document.

#include "cslipdata_t4.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "tax2020params.h"
#include "taxdata_slip_t4a.h"
#include "taxdata_slip_t4e.h"
#include "taxdata_t1new.h"
#include "taxlawfixture.h"
#include "testmain.h"
#include "validationtexts.h"

#include <QtTest>
#include <cmath>
#include <memory>

using namespace tax2020;
using namespace taxlawfixture;

namespace {

constexpr double kSkip = -1e9; // a figure the row does not check

} // namespace

class TestTaxLawRepayments : public QObject
{
    Q_OBJECT

private slots:
    void recoveryBenefit_data();
    void recoveryBenefit();
    void firstTimeEiClaimant_data();
    void firstTimeEiClaimant();
    void covidRepaymentOnSlip_data();
    void covidRepaymentOnSlip();
};

void TestTaxLawRepayments::recoveryBenefit_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("crb");          // T4A code 202
    QTest::addColumn<double>("taxDeducted");  // T4 box 22 and T4A box 022 together
    QTest::addColumn<double>("line23500");
    QTest::addColumn<double>("line23600");
    QTest::addColumn<double>("balance");

    // B13: 50 cents for each dollar of net income over 38,000, the benefit left out, at most the
    // benefit; the repayment is deducted on 23500 and paid on 42200.
    //
    // Ontario, 44,000 of employment income (CPP 2,126.25, of which 121.50 on 22215; EI 695.20)
    // and 4,000 of the benefit: 23400 = 48,000 - 121.50 = 47,878.50; without the benefit
    // 43,878.50, 5,878.50 over 38,000: 2,939.25 repaid. 23600 = 44,939.25. Federal 44,939.25 x
    // 15% = 6,740.89 less (13,229 + 2,004.75 + 695.20 + 1,245) x 15% = 2,576.09: 4,164.80.
    // Ontario 44,740 x 5.05% + 199.25 x 9.15% = 2,277.60 less (10,783 + 2,004.75 + 695.20) x
    // 5.05% = 680.89, plus the health premium 450: 2,046.71. Payable 4,164.80 + 2,939.25 +
    // 2,046.71 = 9,150.76, less 6,900 deducted: 2,250.76 owing (21.34 without the repayment).
    QTest::newRow("ON 44,000 with 4,000")
        << int(ON) << 44000.0 << 4000.0 << 6900.0 << 2939.25 << 44939.25 << 2250.76;
    // British Columbia, 62,000 (CPP 2,898, 165.60 on 22215; EI 856.36) and 6,000: 23400 =
    // 67,834.40; 61,834.40 is 23,834.40 over 38,000, half of it 11,917.20: the whole 6,000 is
    // repaid. 23600 = 61,834.40. Federal 7,280.25 + 13,299.40 x 20.5% = 10,006.63 less 18,062.76
    // x 15% = 2,709.41: 7,297.21. BC 41,725 x 5.06% + 20,109.40 x 7.7% = 3,659.71 less
    // (10,949 + 2,732.40 + 856.36) x 5.06% = 735.61: 2,924.10. Payable 16,221.31 less 11,600
    // deducted: 4,621.31 owing (313.32 without the repayment).
    QTest::newRow("BC 62,000 with 6,000: at most the benefit")
        << int(BC) << 62000.0 << 6000.0 << 11600.0 << 6000.0 << 61834.40 << 4621.31;
    // Ontario, 40,000 (22215 109.50) and 2,000: 23400 = 41,890.50; 39,890.50 is 1,890.50 over
    // 38,000: 945.25 repaid; 23600 = 40,945.25.
    QTest::newRow("ON 40,000 with 2,000: partly repaid")
        << int(ON) << 40000.0 << 2000.0 << 0.0 << 945.25 << 40945.25 << kSkip;
    // Ontario, 30,000 (22215 79.50) and 4,000: 29,920.50 without the benefit, under 38,000.
    QTest::newRow("ON 30,000 with 4,000: under the threshold")
        << int(ON) << 30000.0 << 4000.0 << 0.0 << 0.0 << 33920.50 << kSkip;
}

void TestTaxLawRepayments::recoveryBenefit()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income);
    QFETCH(double, crb);
    QFETCH(double, taxDeducted);
    QFETCH(double, line23500);
    QFETCH(double, line23600);
    QFETCH(double, balance);

    auto f = employeeFamily(jurisdiction, income);
    CSlipData_T4 *t4 = employeeT4(*f);
    QVERIFY(t4);
    // A tenth of the benefit was withheld at source, the rest of the tax on the T4.
    const double withheld = taxDeducted > 0.0 ? crb / 10.0 : 0.0;
    t4->box22 = taxDeducted - withheld;
    auto *t4a = slip<TaxData_Slip_T4A>(f->self, 2);
    QVERIFY(t4a);
    t4a->box022 = withheld;
    CFormRow &row = t4a->otherInfo.append();
    row.number = 202;
    row.amount[0] = crb;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 13000", t1->line13000, crb, 0.01);
    QV_NEAR("line 23500", t1->line23500, line23500, 0.01);
    QV_NEAR("line 42200", t1->line42200, line23500, 0.01);
    QV_NEAR("line 23600", t1->line23600, line23600, 0.01);
    if (balance != kSkip)
        QV_NEAR("balance", balanceOf(t1), balance, 0.02);
    checkDocument(*f, false, {{23500, line23500}, {42200, line23500}, {13000, crb}});
}

void TestTaxLawRepayments::firstTimeEiClaimant_data()
{
    QTest::addColumn<double>("benefits");     // T4E boxes 14 and 15
    QTest::addColumn<bool>("rateGiven");
    QTest::addColumn<double>("box7");
    QTest::addColumn<double>("line23500");

    // Ontario, 80,000 of employment income (22215 165.60) and regular EI benefits: 23400 =
    // 79,834.40 + the benefits, well over 67,750 (A8): 30% of the benefits is repaid, unless the
    // T4E's box 7 gives the rate 0% (a claimant paid no regular benefits in the ten years before,
    // EI Act s. 145(2); B13).
    QTest::newRow("7,000 at 30%") << 7000.0 << true << 30.0 << 2100.0;
    QTest::newRow("7,000, first claimant") << 7000.0 << true << 0.0 << 0.0;
    QTest::newRow("10,000 at 30%") << 10000.0 << true << 30.0 << 3000.0;
    QTest::newRow("10,000, first claimant") << 10000.0 << true << 0.0 << 0.0;
    // A slip typed without box 7 is charged at the chart's rate.
    QTest::newRow("7,000, rate not given") << 7000.0 << false << 0.0 << 2100.0;
}

void TestTaxLawRepayments::firstTimeEiClaimant()
{
    QFETCH(double, benefits);
    QFETCH(bool, rateGiven);
    QFETCH(double, box7);
    QFETCH(double, line23500);

    auto f = employeeFamily(ON, 80000);
    auto *t4e = slip<TaxData_Slip_T4E>(f->self, 5);
    QVERIFY(t4e);
    t4e->box14 = benefits;
    t4e->box15 = benefits;
    t4e->box7 = box7;
    t4e->box7Flag = rateGiven ? 1 : 0;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 11900", t1->line11900, benefits, 0.01);
    QV_NEAR("line 23500", t1->line23500, line23500, 0.01);
    QV_NEAR("line 23600", t1->line23600, 79834.40 + benefits - line23500, 0.01);
    checkDocument(*f, false, {{23500, line23500}, {42200, line23500}});
}

void TestTaxLawRepayments::covidRepaymentOnSlip_data()
{
    QTest::addColumn<double>("repaid");    // T4A code 201
    QTest::addColumn<double>("claimed");   // line 23210 as typed
    QTest::addColumn<bool>("named");
    QTest::addColumn<double>("line23600");

    // Ontario, 40,000 of employment income (22215 109.50) and 14,000 of the emergency response
    // benefit (T4A code 197): 23400 = 54,000 - 109.50 - line 23210. The slip's repayment is the
    // preparer's to claim; the return takes line 23210 as typed and names a claim short of it.
    QTest::newRow("2,000 repaid, not claimed") << 2000.0 << 0.0 << true << 53890.50;
    QTest::newRow("2,000 repaid, 1,500 claimed") << 2000.0 << 1500.0 << true << 52390.50;
    QTest::newRow("2,000 repaid and claimed") << 2000.0 << 2000.0 << false << 51890.50;
    // A repayment the slip does not show (a receipt of the agency) is claimed without a word.
    QTest::newRow("no code 201, 2,000 claimed") << 0.0 << 2000.0 << false << 51890.50;
}

void TestTaxLawRepayments::covidRepaymentOnSlip()
{
    QFETCH(double, repaid);
    QFETCH(double, claimed);
    QFETCH(bool, named);
    QFETCH(double, line23600);

    auto f = employeeFamily(ON, 40000);
    auto *t4a = slip<TaxData_Slip_T4A>(f->self, 2);
    QVERIFY(t4a);
    CFormRow &benefit = t4a->otherInfo.append();
    benefit.number = 197;
    benefit.amount[0] = 14000.0;
    if (repaid > 0.0) {
        CFormRow &row = t4a->otherInfo.append();
        row.number = 201;
        row.amount[0] = repaid;
    }
    f->self->GetT1()->line23210 = claimed;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 13000", t1->line13000, 14000.0, 0.01);
    QV_NEAR("line 23210", t1->line23210, claimed, 0.001);
    QV_NEAR("line 23600", t1->line23600, line23600, 0.01);
    const QString text = validationTexts(*f).join(QLatin1Char('\n'));
    QCOMPARE(text.contains(QStringLiteral("T4A code 201 shows %1 of COVID-19 benefits repaid")
                               .arg(repaid, 0, 'f', 2)),
             named);
}

QV_TEST_GUILESS_MAIN(TestTaxLawRepayments)
#include "tst_taxlawrepayments.moc"
