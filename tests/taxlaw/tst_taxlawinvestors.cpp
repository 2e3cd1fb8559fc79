// Returns of investors and partners priced by hand from the 2020 forms and the Act: the capital
// gains deduction (T657) on qualified property only, the cumulative net investment loss (T936)
// reduced by the year's investment income, the additional tax on accumulated income payments
// (T1172), the minimum tax's add-backs (T691) and a partner's own expenses on the T5013 records.
// Each row's figures are worked in its comment (tax2020.md sections in brackets) and checked on
// the lines 15000, 23600, 26000, 42000, 42800 and the balance, and in the filed document.
//
// The Ontario employee of 40 with a T4 of 60,000, CPP 2,898.00 and EI 856.36 deducted, no tax
// deducted (the balance owing is lines 42000 + 42800):
//   22215 = 165.60 (A4); federal amounts 13,229 (A2) + 2,732.40 + 856.36 + 1,245 = 18,062.76,
//   credit 2,709.41; federal tax 7,280.25 at 48,535, + 20.5% (A1); Ontario amounts 10,783 (B2) +
//   2,732.40 + 856.36 = 14,371.76, credit 725.77; Ontario tax 2,259.37 at 44,740, + 9.15% up to
//   89,482 (4,093.89 more), + 11.16% (B1); surtax 20% over 4,830 and 36% over 6,182 (B4); health
//   premium 600 from 48,600 to 72,000, 750 from 72,600 (B4).
// The Alberta employee of the minimum tax rows has the same T4: Alberta tax 10% (B1), its amounts
// 19,369 (B2) + 2,732.40 + 856.36 = 22,957.76, credit 2,295.78; net income over 214,368 leaves
// the federal basic amount at 12,298 (A2): federal credit (12,298 + 2,732.40 + 856.36 + 1,245) x
// 15% = 2,569.76. The minimum amount is 15% of the adjusted taxable income over 40,000 less that
// credit (A13); Alberta adds 35% of the federal additional tax (B5).

#include "cslipdata_t4.h"
#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t5013.h"
#include "ctaxdata_t776.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "mydatastream.h"
#include "tax2020params.h"
#include "taxdata_sch4.h"
#include "taxdata_sch7.h"
#include "taxdata_slip_t4a.h"
#include "taxdata_slip_t5.h"
#include "taxdata_slip_t5013.h"
#include "taxdata_t1172new.h"
#include "taxdata_t1ksnew.h"
#include "taxdata_t1new.h"
#include "taxdata_t657new.h"
#include "taxdata_t691new.h"
#include "taxdata_t936new.h"
#include "documentlines.h"
#include "formpayload.h"
#include "taxlawfixture.h"
#include "testmain.h"
#include "validationtexts.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace tax2020;
using namespace taxlawfixture;

namespace {

// A disposition on one of Schedule 3's parts with the gain (proceeds less the cost).
void dispose(CRowListField &part, double gain)
{
    CFormRow &row = part.append();
    row.text = QStringLiteral("Shares");
    row.amount[0] = gain + 10000.0;
    row.amount[1] = 10000.0;
}

// A limited partner's T5013 slip with a business loss (boxes 010 and 104, the whole share).
bool addLimitedPartnerLoss(IndividualTaxData *r, double loss)
{
    auto *s = slip<TaxData_Slip_T5013>(r, 13);
    if (!s)
        return false;
    s->issuer = QStringLiteral("Shelter LP");
    s->partnershipAccount = QStringLiteral("123456789RZ0001");
    s->share = 100.0;
    s->box010 = -loss;
    s->box104 = -loss;
    return true;
}

bool mentions(const QStringList &texts, const QString &part)
{
    return std::any_of(texts.cbegin(), texts.cend(), [&part](const QString &t) { return t.contains(part); });
}

// Line 42000 of the filed document adds up: lines 41700, 41500 and 41800.
void checkNetFederalTax(FamilyTaxData &f)
{
    const QMap<int, qint64> doc = documentlines::of(f);
    QVERIFY2(std::llabs(doc.value(41700) + doc.value(41500) + doc.value(41800) - doc.value(42000)) <= 1,
             qPrintable(QStringLiteral("41700 %1 + 41500 %2 + 41800 %3, line 42000 %4")
                            .arg(doc.value(41700)).arg(doc.value(41500)).arg(doc.value(41800)).arg(doc.value(42000))));
}

} // namespace

class TestTaxLawInvestors : public QObject
{
    Q_OBJECT

private slots:
    void capitalGainsDeduction_data();
    void capitalGainsDeduction();
    void farmGainOfAnEarlierFile();
    void investmentIncomeReducesCnil_data();
    void investmentIncomeReducesCnil();
    void cnilBalancesFile_data();
    void cnilBalancesFile();
    void accumulatedIncomePayments_data();
    void accumulatedIncomePayments();
    void accumulatedIncomePaymentsInQuebec();
    void accumulatedIncomePaymentsOfAnEarlierFile();
    void minimumTaxAddBacks_data();
    void minimumTaxAddBacks();
    void dividendInvestorWithRentalLoss();
    void partnerOwnExpenses_data();
    void partnerOwnExpenses();
};

void TestTaxLawInvestors::capitalGainsDeduction_data()
{
    QTest::addColumn<double>("publicGain");
    QTest::addColumn<double>("sharesGain");   // qualified small business corporation shares
    QTest::addColumn<double>("farmGain");     // qualified farm or fishing property
    QTest::addColumn<double>("prior");        // deductions of earlier years
    QTest::addColumn<double>("priorLosses");  // net capital losses of other years (taxable)
    QTest::addColumn<double>("line25400");
    QTest::addColumn<Lines>("lines");

    // A gain of 100,000 on public shares: taxable 50,000 (A7), no deduction (B14).
    // 15000 = 110,000; 23600 = 26000 = 109,834.40. Federal 17,229.72 at 97,069 + 12,765.40 x 26%
    // = 20,548.72 - 2,709.41 = 17,839.31 (minimum amount: 139,834.40 - 40,000 = 99,834.40 x 15%
    // - 2,709.41 = 12,265.75, under it). Ontario 2,259.37 + 4,093.89 + 20,352.40 x 11.16% =
    // 8,624.59 - 725.77 = 7,898.82 + surtax 613.76 + 618.06 + health premium 750 = 9,880.64;
    // balance 27,719.95.
    QTest::newRow("public shares")
        << 100000.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
        << Lines{110000, 109834.40, 109834.40, 17839.31, 9880.64, 27719.95};
    // The same gain on qualified small business corporation shares: 25400 = 50,000.
    // 26000 = 59,834.40. Federal 7,280.25 + 11,299.40 x 20.5% = 9,596.63 - 2,709.41 = 6,887.22
    // (minimum amount 89,834.40 - 40,000 = 49,834.40 x 15% - 2,709.41 = 4,765.75, under it).
    // Ontario 2,259.37 + 15,094.40 x 9.15% = 3,640.51 - 725.77 + 600 = 3,514.74; balance 10,401.96.
    QTest::newRow("small business shares")
        << 0.0 << 100000.0 << 0.0 << 0.0 << 0.0 << 50000.0
        << Lines{110000, 109834.40, 59834.40, 6887.22, 3514.74, 10401.96};
    // Farm property with 480,000 deducted before: 500,000 - 480,000 = 20,000 left (A7).
    // 26000 = 89,834.40. Federal 7,280.25 + 41,299.40 x 20.5% = 15,746.63 - 2,709.41 = 13,037.22
    // (minimum amount 119,834.40 - 40,000 = 79,834.40 x 15% - 2,709.41 = 9,265.75, under it).
    // Ontario 2,259.37 + 4,093.89 + 352.40 x 11.16% = 6,392.59 - 725.77 = 5,666.82 + surtax
    // 167.36 + health premium 750 = 6,584.18; balance 19,621.40.
    QTest::newRow("farm property, lifetime limit nearly used")
        << 0.0 << 0.0 << 100000.0 << 480000.0 << 0.0 << 20000.0
        << Lines{110000, 109834.40, 89834.40, 13037.22, 6584.18, 19621.40};
    // Shares with 421,692 deducted before: 441,692 - 421,692 = 20,000 left: the same figures.
    QTest::newRow("small business shares, lifetime limit nearly used")
        << 0.0 << 100000.0 << 0.0 << 421692.0 << 0.0 << 20000.0
        << Lines{110000, 109834.40, 89834.40, 13037.22, 6584.18, 19621.40};
    // Public shares 40,000 and qualified shares 100,000: 12700 = 70,000; net capital losses of
    // other years 30,000 (25300) go first against the 20,000 of other taxable gains, 10,000
    // against the qualified ones: annual gains limit 50,000 - 10,000 = 40,000 = 25400.
    // 15000 = 130,000; 23600 = 129,834.40; 26000 = 129,834.40 - 30,000 - 40,000 = 59,834.40:
    // the figures of the second row (minimum amount 101,834.40 - 40,000 = 61,834.40 x 15% -
    // 2,709.41 = 6,565.75, under the tax).
    QTest::newRow("losses of other years against the other gains first")
        << 40000.0 << 100000.0 << 0.0 << 0.0 << 30000.0 << 40000.0
        << Lines{130000, 129834.40, 59834.40, 6887.22, 3514.74, 10401.96};
}

void TestTaxLawInvestors::capitalGainsDeduction()
{
    QFETCH(double, publicGain);
    QFETCH(double, sharesGain);
    QFETCH(double, farmGain);
    QFETCH(double, prior);
    QFETCH(double, priorLosses);
    QFETCH(double, line25400);
    QFETCH(Lines, lines);

    auto f = employeeFamily(ON, 60000);
    auto *sch3 = form<CTaxData_Schedule_3>(f->self, 4);
    auto *t657 = form<TaxData_T657New>(f->self, 40);
    QVERIFY(sch3 && t657);
    if (publicGain > 0.0)
        dispose(sch3->equity, publicGain);
    if (sharesGain > 0.0)
        dispose(sch3->sharesUnits, sharesGain);
    if (farmGain > 0.0)
        dispose(sch3->farmFishing, farmGain);
    sch3->priorCapitalLosses = priorLosses;
    t657->priorDeduction = prior;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 25400", f->self->GetT1()->line25400, line25400, 0.005);
    checkLines(f->self->GetT1(), lines);
    checkDocument(*f, false, {{25400, line25400}, {26000, lines.l26000}});
    // A T657 with nothing to deduct says why.
    QCOMPARE(mentions(validationTexts(*f), QStringLiteral("Form T657 gives no capital gains deduction")),
             !(sharesGain + farmGain > 0.0));
}

void TestTaxLawInvestors::farmGainOfAnEarlierFile()
{
    // An earlier version took the farm or fishing property gain as typed on the T657. A file of
    // that time with 40,000 typed there and the farm land's gain of 80,000 entered among Schedule
    // 3's real estate: the deduction now takes Schedule 3's farm property, none, and the review
    // before filing names the 40,000 until the land is entered as farm property.
    auto f = employeeFamily(ON, 60000);
    auto *sch3 = form<CTaxData_Schedule_3>(f->self, 4);
    auto *t657 = form<TaxData_T657New>(f->self, 40);
    QVERIFY(sch3 && t657);
    dispose(sch3->realEstate, 80000.0);
    TaxData_T657New older;
    older.gainsFarm = 40000.0;
    QCOMPARE(formpayload::load(t657, formpayload::storeBefore(&older, QStringLiteral("gainsFarmOfEarlierFile"))), 0);
    QCOMPARE(double(t657->gainsFarmOfEarlierFile), 40000.0);
    f->Recalculate(-1, nullptr);
    QV_NEAR("line 25400", f->self->GetT1()->line25400, 0.0, 0.005);
    const QString named = QStringLiteral("T657: 40000.00 was typed in an earlier version");
    QStringList warnings;
    t657->collectFilingWarnings(warnings);
    QVERIFY2(mentions(warnings, named) && mentions(warnings, QStringLiteral("which gives 0.00")), qPrintable(warnings.join('\n')));

    // Saved by this version and opened again, the file still names it.
    QTemporaryDir dir;
    auto read = savedAndRead(*f, dir);
    QVERIFY(read);
    read->Recalculate(-1, nullptr);
    auto *readT657 = dynamic_cast<TaxData_T657New *>(read->self->GetFormData(40, false));
    QVERIFY(readT657);
    warnings.clear();
    readT657->collectFilingWarnings(warnings);
    QVERIFY(mentions(warnings, named));

    // Entered as farm property: taxable 40,000, all deducted (A7), and nothing left to name.
    sch3->realEstate.clear();
    dispose(sch3->farmFishing, 80000.0);
    f->Recalculate(-1, nullptr);
    QV_NEAR("line 25400", f->self->GetT1()->line25400, 40000.0, 0.005);
    warnings.clear();
    t657->collectFilingWarnings(warnings);
    QCOMPARE(warnings, QStringList());

    // A T657 this version wrote holds the gain Schedule 3 gave, never one typed.
    TaxData_T657New current;
    current.gainsFarm = 40000.0;
    TaxData_T657New back;
    QCOMPARE(formpayload::load(&back, formpayload::store(&current)), 0);
    QCOMPARE(double(back.gainsFarmOfEarlierFile), 0.0);
}

void TestTaxLawInvestors::investmentIncomeReducesCnil_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("cnil2019");     // T936 line 68150 (0: no T936 added by hand)
    QTest::addColumn<double>("line68100");
    QTest::addColumn<double>("line68110");
    QTest::addColumn<double>("carrying");     // Schedule 4 line 22100
    QTest::addColumn<double>("limitedLoss");  // a limited partner's business loss (T5013 slip box 104)
    QTest::addColumn<double>("cnil");
    QTest::addColumn<Lines>("lines");

    // Qualified small business shares sold at a gain of 100,000 (taxable 50,000); a CNIL of
    // 5,000 at the end of 2019 and no investment income: 25400 = 50,000 - 5,000 = 45,000.
    // 26000 = 109,834.40 - 45,000 = 64,834.40. Federal 7,280.25 + 16,299.40 x 20.5% = 10,621.63 -
    // 2,709.41 = 7,912.22; Ontario 2,259.37 + 20,094.40 x 9.15% = 4,098.01 - 725.77 + 600 =
    // 3,972.24; balance 11,884.46.
    QTest::newRow("no investment income")
        << int(ON) << 5000.0 << 0.0 << 0.0 << 0.0 << 0.0 << 5000.0 << Lines{110000, 109834.40, 64834.40, 7912.22, 3972.24, 11884.46};
    // 2,000 of property income (line 13000) entered on line 68100: CNIL 3,000, 25400 = 47,000.
    // 23600 = 111,834.40; 26000 = 64,834.40: the tax of the first row.
    QTest::newRow("property income on line 68100")
        << int(ON) << 5000.0 << 2000.0 << 0.0 << 0.0 << 0.0 << 3000.0 << Lines{112000, 111834.40, 64834.40, 7912.22, 3972.24, 11884.46};
    // The same 2,000 on line 68110.
    QTest::newRow("other investment income on line 68110")
        << int(ON) << 5000.0 << 0.0 << 2000.0 << 0.0 << 0.0 << 3000.0 << Lines{112000, 111834.40, 64834.40, 7912.22, 3972.24, 11884.46};
    // 6,000 of investment income wipes out the 5,000: CNIL 0, 25400 = 50,000. 23600 =
    // 115,834.40; 26000 = 65,834.40. Federal 7,280.25 + 17,299.40 x 20.5% = 10,826.63 - 2,709.41
    // = 8,117.22; Ontario 2,259.37 + 21,094.40 x 9.15% = 4,189.51 - 725.77 + 600 = 4,063.74;
    // balance 12,180.96.
    QTest::newRow("more income than the loss")
        << int(ON) << 5000.0 << 4000.0 << 2000.0 << 0.0 << 0.0 << 0.0 << Lines{116000, 115834.40, 65834.40, 8117.22, 4063.74, 12180.96};
    // No T936 in the return, but carrying charges of 4,000 (line 22100) and no investment
    // income: the CNIL is 4,000 all the same, 25400 = 50,000 - 4,000 = 46,000. 23600 =
    // 110,000 - 165.60 - 4,000 = 105,834.40; 26000 = 59,834.40. Federal 7,280.25 + 11,299.40 x
    // 20.5% = 9,596.63 - 2,709.41 = 6,887.22; Ontario 2,259.37 + 15,094.40 x 9.15% = 3,640.51 -
    // 725.77 + 600 = 3,514.74; balance 10,401.96.
    QTest::newRow("carrying charges, no T936")
        << int(ON) << 0.0 << 0.0 << 0.0 << 4000.0 << 0.0 << 4000.0
        << Lines{110000, 105834.40, 59834.40, 6887.22, 3514.74, 10401.96};
    // The same in Quebec (QPP 3,146.40, of which 165.60 on line 22215; EI 650.40; PPIP 296.40):
    // federal credits (13,229 + 2,980.80 + 650.40 + 296.40 + 1,245) x 15% = 2,760.24; federal
    // 9,596.63 - 2,760.24 = 6,836.39; abatement 16.5% = 1,128.00 (44000); no 428; balance
    // 5,708.39.
    QTest::newRow("carrying charges, no T936, Quebec")
        << int(QC) << 0.0 << 0.0 << 0.0 << 4000.0 << 0.0 << 4000.0
        << Lines{110000, 105834.40, 59834.40, 6836.39, 0.0, 5708.39};
    // A limited partner's business loss of 5,000 (12200) is an investment expense of the year:
    // CNIL 5,000, 25400 = 45,000. 15000 = 105,000; 23600 = 104,834.40; 26000 = 59,834.40: the
    // Ontario figures of the row before the last.
    QTest::newRow("limited partner's loss, no T936")
        << int(ON) << 0.0 << 0.0 << 0.0 << 0.0 << 5000.0 << 5000.0
        << Lines{105000, 104834.40, 59834.40, 6887.22, 3514.74, 10401.96};
}

void TestTaxLawInvestors::investmentIncomeReducesCnil()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, cnil2019);
    QFETCH(double, line68100);
    QFETCH(double, line68110);
    QFETCH(double, carrying);
    QFETCH(double, limitedLoss);
    QFETCH(double, cnil);
    QFETCH(Lines, lines);

    auto f = employeeFamily(jurisdiction, 60000);
    auto *sch3 = form<CTaxData_Schedule_3>(f->self, 4);
    QVERIFY(sch3 && form<TaxData_T657New>(f->self, 40));
    dispose(sch3->sharesUnits, 100000.0);
    if (cnil2019 > 0.0) {
        auto *typed = form<TaxData_T936New>(f->self, 32);
        QVERIFY(typed);
        // The income of lines 68100 and 68110 is on line 13000.
        f->self->GetT1()->otherIncomeEntered = line68100 + line68110;
        typed->line68150 = cnil2019;
        typed->line68100 = line68100;
        typed->line68110 = line68110;
    }
    if (carrying > 0.0) {
        auto *sch4 = form<TaxData_Sch4>(f->self, 5);
        QVERIFY(sch4);
        sch4->line22100 = carrying;
    }
    if (limitedLoss > 0.0)
        QVERIFY(addLimitedPartnerLoss(f->self, limitedLoss));
    f->Recalculate(-1, nullptr);

    // The T936 is in the return once a T657 is, added by the calculation where the preparer did
    // not add it.
    auto *t936 = dynamic_cast<TaxData_T936New *>(f->self->GetFormData(32, false));
    QVERIFY(t936);
    QV_NEAR("CNIL", t936->line68140, cnil, 0.005);
    QV_NEAR("line 25400", f->self->GetT1()->line25400, 50000.0 - cnil, 0.005);
    // The CNIL goes on to next year's T936.
    auto *summary = dynamic_cast<TaxData_T1KSNew *>(f->self->GetFormData(93, false));
    QVERIFY(summary);
    QV_NEAR("CNIL carried", summary->t936Cnil, cnil, 0.005);
    checkLines(f->self->GetT1(), lines);
    checkDocument(*f, false, {{25400, 50000.0 - cnil}});
}

void TestTaxLawInvestors::cnilBalancesFile_data()
{
    QTest::addColumn<double>("cnil2019");  // T936 line 68150 (0: no T936)
    QTest::addColumn<double>("t3Gains");   // Schedule 3 line 17600
    QTest::addColumn<double>("carrying");  // Schedule 4 line 22100
    QTest::addColumn<double>("cnil2020");  // line 68140

    // Lines 68150 and 68140 are the CNIL at the end of 2019 and 2020: a balance of earlier years
    // needs no gain this year, and a T3's gain needs no CNIL. With no investment income, the
    // 5,000 of 2019 is the CNIL of 2020.
    QTest::newRow("CNIL of 2019, no gain this year") << 5000.0 << 0.0 << 0.0 << 5000.0;
    QTest::newRow("T3 gain on line 17600, no T936") << 0.0 << 8000.0 << 0.0 << 0.0;
    QTest::newRow("T3 gain on line 17600 over the CNIL") << 5000.0 << 8000.0 << 0.0 << 5000.0;
    // Carrying charges of 3,000 are the year's investment expenses (line 68080): 8,000.
    QTest::newRow("carrying charges") << 5000.0 << 0.0 << 3000.0 << 8000.0;
}

void TestTaxLawInvestors::cnilBalancesFile()
{
    QFETCH(double, cnil2019);
    QFETCH(double, t3Gains);
    QFETCH(double, carrying);
    QFETCH(double, cnil2020);

    auto f = employeeFamily(ON, 60000);
    TaxData_T936New *t936 = nullptr;
    if (cnil2019 > 0.0) {
        t936 = form<TaxData_T936New>(f->self, 32);
        QVERIFY(t936);
        t936->line68150 = cnil2019;
    }
    if (t3Gains > 0.0) {
        auto *sch3 = form<CTaxData_Schedule_3>(f->self, 4);
        QVERIFY(sch3);
        sch3->line17600 = t3Gains;
    }
    if (carrying > 0.0) {
        auto *sch4 = form<TaxData_Sch4>(f->self, 5);
        QVERIFY(sch4);
        sch4->line22100 = carrying;
    }
    f->Recalculate(-1, nullptr);
    if (t936)
        QV_NEAR("CNIL", t936->line68140, cnil2020, 0.005);
    const QStringList texts = validationTexts(*f);
    for (const char *line : {"68080", "68140", "68150", "17600", "176 "})
        QVERIFY2(!mentions(texts, QString::fromLatin1(line)), qPrintable(texts.join('\n')));
}

void TestTaxLawInvestors::accumulatedIncomePayments_data()
{
    QTest::addColumn<double>("payments");
    QTest::addColumn<bool>("onSlip");              // on a T4A slip (box 040) and not typed on the form
    QTest::addColumn<double>("rrspDeduction");   // typed on the T1172
    QTest::addColumn<double>("rrspContributed");  // Schedule 7 (limit 10,000)
    QTest::addColumn<double>("line41800");
    QTest::addColumn<bool>("named");               // the validation names the deduction left out
    QTest::addColumn<Lines>("lines");

    // 10,000 of payments on line 13000, none transferred: 20% x 10,000 = 2,000 (B14).
    // 23600 = 26000 = 69,834.40. Federal 7,280.25 + 21,299.40 x 20.5% = 11,646.63 - 2,709.41 =
    // 8,937.22 + 2,000 = 10,937.22; Ontario 2,259.37 + 25,094.40 x 9.15% = 4,555.51 - 725.77 +
    // 600 = 4,429.74; balance 15,366.96.
    QTest::newRow("payments kept")
        << 10000.0 << false << 0.0 << 0.0 << 2000.0 << false << Lines{70000, 69834.40, 69834.40, 10937.22, 4429.74, 15366.96};
    // 6,000 of them contributed to an RRSP and deducted (20800 = 6,000): 20% x 4,000 = 800.
    // 23600 = 63,834.40. Federal 7,280.25 + 15,299.40 x 20.5% = 10,416.63 - 2,709.41 = 7,707.22 +
    // 800 = 8,507.22; Ontario 2,259.37 + 19,094.40 x 9.15% = 4,006.51 - 725.77 + 600 = 3,880.74;
    // balance 12,387.96.
    QTest::newRow("part transferred to an RRSP")
        << 10000.0 << false << 6000.0 << 6000.0 << 800.0 << false << Lines{70000, 63834.40, 63834.40, 8507.22, 3880.74, 12387.96};
    // The 6,000 typed without an RRSP deduction on line 20800: the whole 10,000 is taxed, the
    // validation names the 6,000 (the first row's figures).
    QTest::newRow("transfer typed, nothing deducted")
        << 10000.0 << false << 6000.0 << 0.0 << 2000.0 << true << Lines{70000, 69834.40, 69834.40, 10937.22, 4429.74, 15366.96};
    // The 10,000 on a T4A slip (box 040, line 13000) and the form's payments left blank: the
    // slip's payments are taxed (the first row's figures).
    QTest::newRow("payments of the T4A slip")
        << 10000.0 << true << 0.0 << 0.0 << 2000.0 << false << Lines{70000, 69834.40, 69834.40, 10937.22, 4429.74, 15366.96};
}

void TestTaxLawInvestors::accumulatedIncomePayments()
{
    QFETCH(double, payments);
    QFETCH(bool, onSlip);
    QFETCH(double, rrspDeduction);
    QFETCH(double, rrspContributed);
    QFETCH(double, line41800);
    QFETCH(bool, named);
    QFETCH(Lines, lines);

    auto f = employeeFamily(ON, 60000);
    auto *t1172 = form<TaxData_T1172New>(f->self, 17);
    QVERIFY(t1172);
    if (onSlip) {
        auto *t4a = slip<TaxData_Slip_T4A>(f->self, 2);
        QVERIFY(t4a);
        CFormRow &row = t4a->otherInfo.append();
        row.number = 40;
        row.amount[0] = payments;
    } else {
        f->self->GetT1()->otherIncomeEntered = payments;
        t1172->aipAmount = payments;
    }
    t1172->rrspDeduction = rrspDeduction;
    if (rrspContributed > 0.0) {
        auto *sch7 = form<TaxData_Sch7>(f->self, 7);
        QVERIFY(sch7);
        sch7->cfLimit = 10000.0;
        sch7->contribFirst60 = rrspContributed;
    }
    f->Recalculate(-1, nullptr);

    QV_NEAR("T1172 tax", t1172->line41800, line41800, 0.005);
    checkLines(f->self->GetT1(), lines);
    checkDocument(*f, false, {{41800, line41800}, {20800, rrspContributed}});
    checkNetFederalTax(*f);
    QCOMPARE(mentions(validationTexts(*f), QStringLiteral("6000.00 of the RRSP deduction for the accumulated income")),
             named);
}

void TestTaxLawInvestors::accumulatedIncomePaymentsInQuebec()
{
    // A resident of Quebec: 12% of the 10,000 kept (B14), the federal part; on line 41800 and in
    // line 42000.
    auto f = employeeFamily(QC, 60000);
    f->self->GetT1()->otherIncomeEntered = 10000.0;
    auto *t1172 = form<TaxData_T1172New>(f->self, 17);
    QVERIFY(t1172);
    t1172->aipAmount = 10000.0;
    f->Recalculate(-1, nullptr);
    QV_NEAR("T1172 tax", t1172->line41800, 1200.0, 0.005);
    checkDocument(*f, false, {{41800, 1200.0}});
    checkNetFederalTax(*f);
}

void TestTaxLawInvestors::accumulatedIncomePaymentsOfAnEarlierFile()
{
    // An earlier version took the payments and the transfer on lines 68270 and 68280: a form it
    // saved reads back with them as the payments and the RRSP deduction, and is taxed on the
    // 6,000 kept (1,200) once recalculated with 4,000 deducted on line 20800.
    TaxData_T1172New older;
    older.line68270 = 10000.0;
    older.line68280 = 4000.0;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        MyDataStream ar(&buffer, true);
        QCOMPARE(older.Serialize(0, CString(), ar), 0);
    }
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    MyDataStream in(&buffer);
    TaxData_T1172New read;
    QCOMPARE(read.Serialize(0, CString(), in), 0);
    QCOMPARE(double(read.aipAmount), 10000.0);
    QCOMPARE(double(read.rrspDeduction), 4000.0);
    read.Calculate01(4000.0, 0.0);
    QCOMPARE(double(read.line41800), 1200.0);
    QCOMPARE(double(read.line68280), 4000.0);
}

void TestTaxLawInvestors::minimumTaxAddBacks_data()
{
    QTest::addColumn<double>("rentalLoss");       // T776: rents 10,000, interest 10,000 more (less: an income)
    QTest::addColumn<bool>("t691");
    QTest::addColumn<double>("typed67830");       // on the T691
    QTest::addColumn<double>("optionsBenefit");   // T4 box 14 includes it; code 39 deducts half
    QTest::addColumn<double>("businessLoss");     // line 21700 (allowable)
    QTest::addColumn<double>("partnerShare");     // a rental partnership record's share (0: none)
    QTest::addColumn<double>("partnerCca");       // the partner's own CCA on that record
    QTest::addColumn<double>("limitedLoss");      // a limited partner's business loss (T5013 slip box 104)
    QTest::addColumn<double>("minimumAmount");
    QTest::addColumn<Lines>("lines");

    // An Alberta employee who sold qualified small business shares at a gain of 400,000:
    // taxable 200,000, all deducted (25400). 15000 = 260,000; 23600 = 259,834.40; 26000 =
    // 59,834.40. Federal 9,596.63 - 2,569.76 = 7,026.87; minimum amount: 59,834.40 + 3/5 x 200,000
    // = 179,834.40 - 40,000 = 139,834.40 x 15% = 20,975.16 - 2,569.76 = 18,405.40; additional
    // tax 11,378.53; 42000 = 18,405.40. Alberta 5,983.44 - 2,295.78 = 3,687.66 + 35% x 11,378.53 =
    // 3,982.49: 7,670.15; balance 26,075.55.
    QTest::newRow("gains only")
        << 0.0 << false << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 18405.40
        << Lines{260000, 259834.40, 59834.40, 18405.40, 7670.15, 26075.55};
    // With a rental loss of 20,000 made by the interest (rents 10,000, interest 30,000), added
    // back whole. The loss is an investment expense (T936): CNIL 20,000, 25400 = 180,000.
    // 15000 = 240,000; 23600 = 239,834.40; 26000 = 59,834.40 (regular federal 7,026.87);
    // adjusted income 59,834.40 + 20,000 + 120,000 = 199,834.40 - 40,000 = 159,834.40 x 15% =
    // 23,975.16 - 2,569.76 = 21,405.40; additional tax 14,378.53; Alberta 3,687.66 + 35% x
    // 14,378.53 = 5,032.49: 8,720.15; balance 30,125.55.
    QTest::newRow("rental loss by interest, no T691")
        << 20000.0 << false << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 21405.40
        << Lines{240000, 239834.40, 59834.40, 21405.40, 8720.15, 30125.55};
    QTest::newRow("rental loss by interest, T691 blank")
        << 20000.0 << true << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 21405.40
        << Lines{240000, 239834.40, 59834.40, 21405.40, 8720.15, 30125.55};
    QTest::newRow("rental loss by interest, T691 line 67830 entered")
        << 20000.0 << true << 20000.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 21405.40
        << Lines{240000, 239834.40, 59834.40, 21405.40, 8720.15, 30125.55};
    // The T691 line holds 25,000 (more than the statement gives): adjusted income 204,834.40 -
    // 40,000 = 164,834.40 x 15% = 24,725.16 - 2,569.76 = 22,155.40; additional 15,128.53;
    // Alberta 3,687.66 + 5,294.99 = 8,982.65; balance 31,138.05.
    QTest::newRow("T691 line 67830 over the statements")
        << 20000.0 << true << 25000.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 22155.40
        << Lines{240000, 239834.40, 59834.40, 22155.40, 8982.65, 31138.05};
    // A security options benefit of 40,000 in box 14 (T4 of 100,000), 20,000 deducted (24900):
    // 15000 = 300,000; 23600 = 299,834.40; 26000 = 79,834.40; federal 7,280.25 + 31,299.40 x
    // 20.5% = 13,696.63 - 2,569.76 = 11,126.87; minimum amount 79,834.40 + 120,000 + 3/5 x 20,000
    // = 211,834.40 - 40,000 = 171,834.40 x 15% = 25,775.16 - 2,569.76 = 23,205.40; additional
    // 12,078.53; Alberta 7,983.44 - 2,295.78 = 5,687.66 + 4,227.49 = 9,915.15; balance 33,120.55.
    QTest::newRow("security options deduction")
        << 0.0 << false << 0.0 << 40000.0 << 0.0 << 0.0 << 0.0 << 0.0 << 23205.40
        << Lines{300000, 299834.40, 79834.40, 23205.40, 9915.15, 33120.55};
    // An allowable business investment loss of 10,000 (21700) also lowers the annual gains
    // limit: 25400 = 190,000; 23600 = 249,834.40; 26000 = 59,834.40 (regular 7,026.87); minimum
    // amount 59,834.40 + 120,000 - 3/5 x 10,000 = 173,834.40 - 40,000 = 133,834.40 x 15% =
    // 20,075.16 - 2,569.76 = 17,505.40; additional 10,478.53; Alberta 3,687.66 + 3,667.49 =
    // 7,355.15; balance 24,860.55.
    QTest::newRow("business investment loss")
        << 0.0 << false << 0.0 << 0.0 << 10000.0 << 0.0 << 0.0 << 0.0 << 17505.40
        << Lines{260000, 249834.40, 59834.40, 17505.40, 7355.15, 24860.55};
    // A partner of a rental partnership: the record's share is a loss of 4,000 and the partner's
    // own CCA 1,000 increases it (12600 = -5,000); that CCA is added back (B14, A13). The
    // rental loss makes a CNIL of 5,000: 25400 = 195,000. 15000 = 255,000; 23600 = 254,834.40;
    // 26000 = 59,834.40 (regular 7,026.87); minimum amount 59,834.40 + 120,000 + 1,000 =
    // 180,834.40 - 40,000 = 140,834.40 x 15% = 21,125.16 - 2,569.76 = 18,555.40; additional
    // 11,528.53; Alberta 3,687.66 + 4,034.99 = 7,722.65; balance 26,278.05.
    QTest::newRow("rental partnership, partner's CCA")
        << 0.0 << false << 0.0 << 0.0 << 0.0 << -4000.0 << 1000.0 << 0.0 << 18555.40
        << Lines{255000, 254834.40, 59834.40, 18555.40, 7722.65, 26278.05};
    // The same record beside a rental statement with 2,000 of income (rents 10,000, interest
    // 8,000): the rentals together lose 3,000, all of it made by the charges (CCA 1,000 and
    // interest 8,000): added back 3,000; CNIL 3,000, 25400 = 197,000. 15000 = 257,000; 23600
    // = 256,834.40; 26000 = 59,834.40 (regular 7,026.87); minimum amount 59,834.40 + 120,000 +
    // 3,000 = 182,834.40 - 40,000 = 142,834.40 x 15% = 21,425.16 - 2,569.76 = 18,855.40;
    // additional 11,828.53; Alberta 3,687.66 + 4,139.99 = 7,827.65; balance 26,683.05.
    QTest::newRow("rental partnership and a rental statement")
        << -2000.0 << false << 0.0 << 0.0 << 0.0 << -4000.0 << 1000.0 << 0.0 << 18855.40
        << Lines{257000, 256834.40, 59834.40, 18855.40, 7827.65, 26683.05};
    // A limited partner's business loss of 10,000 on the T5013 slip (12200), added back whole;
    // an investment expense too: CNIL 10,000, 25400 = 190,000. 15000 = 250,000; 23600 =
    // 249,834.40; 26000 = 59,834.40 (regular 7,026.87); minimum amount 59,834.40 + 120,000 +
    // 10,000 = 189,834.40 - 40,000 = 149,834.40 x 15% = 22,475.16 - 2,569.76 = 19,905.40;
    // additional 12,878.53; Alberta 3,687.66 + 4,507.49 = 8,195.15; balance 28,100.55.
    QTest::newRow("limited partner's loss")
        << 0.0 << false << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 10000.0 << 19905.40
        << Lines{250000, 249834.40, 59834.40, 19905.40, 8195.15, 28100.55};
}

void TestTaxLawInvestors::minimumTaxAddBacks()
{
    QFETCH(double, rentalLoss);
    QFETCH(bool, t691);
    QFETCH(double, typed67830);
    QFETCH(double, optionsBenefit);
    QFETCH(double, businessLoss);
    QFETCH(double, partnerShare);
    QFETCH(double, partnerCca);
    QFETCH(double, limitedLoss);
    QFETCH(double, minimumAmount);
    QFETCH(Lines, lines);

    auto f = employeeFamily(AB, 60000);
    auto *sch3 = form<CTaxData_Schedule_3>(f->self, 4);
    QVERIFY(sch3 && form<TaxData_T657New>(f->self, 40));
    dispose(sch3->sharesUnits, 400000.0);
    if (partnerShare != 0.0) {
        auto *t5013 = form<CTaxData_T5013>(f->self, 38);
        QVERIFY(t5013);
        t5013->partnershipName = QStringLiteral("Harbour Rentals");
        t5013->record1Kind = CTaxData_T5013::RecordKindRental;
        t5013->record1GrossIncome = 30000.0;
        t5013->record1NetIncome = 4.0 * partnerShare;
        t5013->record1ShareOfNetIncome = partnerShare;
        t5013->record1Cca = partnerCca;
    }
    if (limitedLoss > 0.0)
        QVERIFY(addLimitedPartnerLoss(f->self, limitedLoss));
    if (rentalLoss != 0.0) {
        auto *t776 = form<CTaxData_T776>(f->self, 12);
        QVERIFY(t776);
        t776->grossRents = 10000.0;
        t776->interest = 10000.0 + rentalLoss;
    }
    if (t691)
        form<TaxData_T691New>(f->self, 31)->line67830 = typed67830;
    if (optionsBenefit > 0.0) {
        CSlipData_T4 *t4 = employeeT4(*f);
        QVERIFY(t4);
        t4->box14 = 60000.0 + optionsBenefit;
        CFormRow &row = t4->otherInfo.append();
        row.number = 39;
        row.amount[0] = optionsBenefit / 2.0;
    }
    TaxData_T1New *t1 = f->self->GetT1();
    t1->line21699 = 2.0 * businessLoss;
    t1->line21700 = businessLoss;
    f->Recalculate(-1, nullptr);

    QV_NEAR("minimum amount", t1->minimumTaxAmount, minimumAmount, 0.005);
    checkLines(t1, lines);
    checkDocument(*f, false, {{26000, lines.l26000}});
}

void TestTaxLawInvestors::dividendInvestorWithRentalLoss()
{
    // An Alberta investor of 60 with 100,000 of eligible dividends (taxable 138,000, A6) and a
    // rental loss of 20,000 made by the interest (rents 10,000, interest 30,000). 15000 = 23600
    // = 26000 = 118,000. Federal 17,229.72 + 20,931 x 26% = 22,671.78 - 13,229 x 15% (A2) -
    // 138,000 x 15.0198% = 20,727.32: nil. Minimum amount (A13): 118,000 + 20,000 added back -
    // the gross-up 38,000 = 100,000 - 40,000 = 60,000 x 15% = 9,000 - 1,984.35 = 7,015.65, all of
    // it additional tax (without the add-back: 4,015.65). Alberta 11,800 - 1,936.90 - 13,800:
    // nil, + 35% x 7,015.65 = 2,455.48 (B5). 43500 = balance = 9,471.13.
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    f->self->InitNewReturn(AB, QStringLiteral("Pat"), QStringLiteral("Rich"), QStringLiteral("046454286"),
                           QDate(1960, 6, 6), TaxData_T1New::Single, {}, {}, {}, {});
    declineIncentive(f->self, AB);
    auto *t5 = slip<TaxData_Slip_T5>(f->self, 8);
    auto *t776 = form<CTaxData_T776>(f->self, 12);
    QVERIFY(t5 && t776);
    t5->box24 = 100000.0;
    t5->box25 = 138000.0;
    t5->box26 = 20731.15;
    t776->grossRents = 10000.0;
    t776->interest = 30000.0;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("minimum amount", t1->minimumTaxAmount, 7015.65, 0.005);
    checkLines(t1, Lines{118000, 118000, 118000, 7015.65, 2455.48, 9471.13});
    checkDocument(*f, false, {{43500, 9471.13}});
}

void TestTaxLawInvestors::partnerOwnExpenses_data()
{
    QTest::addColumn<double>("share");
    QTest::addColumn<double>("cca");
    QTest::addColumn<double>("home");
    QTest::addColumn<double>("other");
    QTest::addColumn<double>("income");    // 13700 and the record's 9946
    QTest::addColumn<double>("carried");   // business-use-of-home expenses carried forward
    QTest::addColumn<Lines>("lines");

    // A professional partnership's share of 10,000, less the partner's own CCA 1,000,
    // business-use-of-home 500 and other expenses 500 (B14): 13700 = 8,000 (CPP already at its
    // maximum on the T4). 15000 = 68,000; 23600 = 67,834.40; federal 7,280.25 + 19,299.40 x 20.5%
    // = 11,236.63 - 2,709.41 = 8,527.22; Ontario 2,259.37 + 23,094.40 x 9.15% = 4,372.51 - 725.77
    // + 600 = 4,246.74; balance 12,773.96.
    QTest::newRow("expenses off the share")
        << 10000.0 << 1000.0 << 500.0 << 500.0 << 8000.0 << 0.0
        << Lines{68000, 67834.40, 67834.40, 8527.22, 4246.74, 12773.96};
    // A share of 1,000 and CCA 800: the home expenses 500 take the 200 left, 300 carried forward
    // (ITA 18(12)); 13700 = 0. 23600 = 59,834.40; federal 6,887.22; Ontario 3,514.74; balance
    // 10,401.96.
    QTest::newRow("home expenses over the income")
        << 1000.0 << 800.0 << 500.0 << 0.0 << 0.0 << 300.0
        << Lines{60000, 59834.40, 59834.40, 6887.22, 3514.74, 10401.96};
    // CCA 1,500 and other expenses 500 on a share of 1,000 make a loss of 1,000; no home
    // expenses. 15000 = 59,000; 23600 = 58,834.40; federal 7,280.25 + 10,299.40 x 20.5% =
    // 9,391.63 - 2,709.41 = 6,682.22; Ontario 2,259.37 + 14,094.40 x 9.15% = 3,549.01 - 725.77 +
    // 600 = 3,423.24; balance 10,105.46.
    QTest::newRow("expenses make a loss")
        << 1000.0 << 1500.0 << 0.0 << 500.0 << -1000.0 << 0.0
        << Lines{59000, 58834.40, 58834.40, 6682.22, 3423.24, 10105.46};
}

void TestTaxLawInvestors::partnerOwnExpenses()
{
    QFETCH(double, share);
    QFETCH(double, cca);
    QFETCH(double, home);
    QFETCH(double, other);
    QFETCH(double, income);
    QFETCH(double, carried);
    QFETCH(Lines, lines);

    auto f = employeeFamily(ON, 60000);
    auto *t5013 = form<CTaxData_T5013>(f->self, 38);
    QVERIFY(t5013);
    t5013->partnershipName = QStringLiteral("Lee and Park");
    t5013->record1Kind = 1; // professional income
    t5013->record1GrossIncome = 50000.0;
    t5013->record1NetIncome = 2.0 * share;
    t5013->record1ShareOfNetIncome = share;
    t5013->record1Cca = cca;
    t5013->record1HomeExpenses = home;
    t5013->record1OtherExpenses = other;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 13700", f->self->GetT1()->line13700, income, 0.005);
    checkLines(f->self->GetT1(), lines);
    checkDocument(*f, false, {{13700, income}});
    // The record as filed: the partner's net income and the home expenses claimed.
    QCOMPARE(documentValues(*f, 9946).value(0), qint64(income));
    QCOMPARE(documentValues(*f, 9945).value(0), qint64(home - carried));
    // The expenses carried forward are named before filing; the law carries them, so the
    // validation (which stops a filing) does not.
    QStringList warnings;
    t5013->collectFilingWarnings(warnings);
    const QString named = QStringLiteral("partnership 1: %1 of the business-use-of-home").arg(carried, 0, 'f', 2);
    QCOMPARE(mentions(warnings, named), carried > 0.0);
    QVERIFY(!mentions(validationTexts(*f), QStringLiteral("business-use-of-home")));
}

QV_TEST_GUILESS_MAIN(TestTaxLawInvestors)
#include "tst_taxlawinvestors.moc"
