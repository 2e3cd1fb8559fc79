// Family amounts priced by hand from the 2020 forms: Saskatchewan's amounts for dependent children
// and its senior supplementary amount (SK428 lines 58210 and 58220, Schedule SK(S2)), a child's
// tuition transferred to a parent on the 428 (line 58600), the caregiver amount for infirm
// children under 18 (lines 30499 and 30500) and the spouse's adjusted net income of Schedule 6. Each case is worked
// in its comment (tax2020.md sections in brackets).
//
// The common employee of 40 (taxlawfixture): a T4 with CPP and EI deducted at the 2020 rates and
// no tax deducted. At 80,000: CPP 2,898.00 (22215 = 165.60, base 2,732.40), EI 856.36, 23600 =
// 79,834.40. At 60,000: the same CPP and EI, 23600 = 59,834.40. At 30,000: CPP 1,391.25 (22215 =
// 79.50, base 1,311.75), EI 474.00, 23600 = 29,920.50.

#include "familytaxdata.h"
#include "formpayload.h"
#include "individualtaxdata.h"
#include "tax2020params.h"
#include "taxdata_sch5.h"
#include "taxdata_sch6.h"
#include "taxdata_slip_t4a.h"
#include "taxdata_t1new.h"
#include "taxlawfixture.h"
#include "testmain.h"
#include "validationtexts.h"

#include <QtTest>
#include <memory>

using namespace tax2020;
using namespace taxlawfixture;

namespace {

void addChildren(FamilyTaxData &f, int count, bool infirm = false)
{
    static const char *const names[] = {"Amy", "Ben", "Cal", "Dee", "Eve", "Fay"};
    for (int i = 0; i < count && i < 6; ++i)
        if (DependantRecord *d = addDependant(f, names[i], DependantRecord::Child, 2008 + 2 * i))
            d->infirm = infirm ? 1 : 0;
}

} // namespace

class TestTaxLawFamilyAmounts : public QObject
{
    Q_OBJECT

private slots:
    void saskatchewanChildren_data();
    void saskatchewanChildren();
    void saskatchewanSingleParent();
    void saskatchewanSeniorSupplement();
    void tuitionFromChild_data();
    void tuitionFromChild();
    void infirmChildren_data();
    void infirmChildren();
    void infirmChildFollowsTheClaimant();
    void infirmChildrenTypedEarlier();
    void workersBenefitSpouseRdsp();
};

void TestTaxLawFamilyAmounts::saskatchewanChildren_data()
{
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("spouseIncome");
    QTest::addColumn<int>("children");
    QTest::addColumn<double>("childAmount");        // 58210 of the lower-income spouse
    QTest::addColumn<double>("transferred");        // 58640 of the higher-income spouse
    QTest::addColumn<double>("higherTax");          // 42800 of the higher-income spouse
    QTest::addColumn<double>("lowerTax");
    QTest::addColumn<bool>("spouseInFile");         // false: only the spouse's net income is typed

    // Five children under 18: 5 x 6,094 = 30,470 (B14 (d)), claimed by the spouse with the lower
    // taxable income (29,920.50). SK tax of that spouse 29,920.50 x 10.5% = 3,141.65; the amounts
    // before it 16,065 + 1,311.75 + 474 = 17,850.75 leave 12,069.75 to bring the tax to nil, so
    // 30,470 - 12,069.75 = 18,400.25 passes on SK(S2). The other spouse: 45,225 x 10.5% +
    // 34,609.40 x 12.5% = 9,074.80 - (16,065 + 2,732.40 + 856.36 + 18,400.25) x 10.5% = 3,995.67
    // -> 5,079.13. Without the children the couple pays 7,011.16 + 1,267.32 = 8,278.48: 3,199.35
    // more (30,470 x 10.5%).
    QTest::newRow("five children") << 80000.0 << 30000.0 << 5 << 30470.0 << 18400.25 << 5079.13 << 0.0 << true;
    // The same couple with the incomes the other way round: the spouse of 30,000 is the taxpayer.
    QTest::newRow("the taxpayer has the lower income") << 30000.0 << 80000.0 << 5 << 30470.0 << 18400.25
                                                       << 5079.13 << 0.0 << true;
    // Two children: 12,188, of which 118.25 passes; the lower-income spouse pays nothing and the
    // other 9,074.80 - (19,653.76 + 118.25) x 10.5% = 2,076.06 -> 6,998.74.
    QTest::newRow("two children") << 80000.0 << 30000.0 << 2 << 12188.0 << 118.25 << 6998.74 << 0.0 << true;
    QTest::newRow("no children") << 80000.0 << 30000.0 << 0 << 0.0 << 0.0 << 7011.16 << 1267.32 << true;
    // The spouse's return not in the file, its net income typed. An employee of 60,000 (26000 =
    // 59,834.40; SK tax 4,748.63 + 14,609.40 x 12.5% = 6,574.80) with two children: a spouse of
    // 20,000 has the lower income and claims first, using at most what brings the tax on 20,000
    // to nil after the 16,065 basic amount: 20,000 - 16,065 = 3,935. The rest, 12,188 - 3,935 =
    // 8,253, is claimed here: 6,574.80 - (16,065 + 8,253 + 2,732.40 + 856.36) x 10.5% = 3,644.59
    // (3,231.42 with the whole 12,188, which the spouse's own return claims too).
    QTest::newRow("spouse not in the file, lower income") << 60000.0 << 20000.0 << 2 << 8253.0 << 0.0 << 3644.59
                                                          << 0.0 << false;
    // A spouse of 50,000 (still lower) needs 45,225 x 10.5% + 4,775 x 12.5% = 5,345.50 / 10.5% -
    // 16,065 = 34,844.52 of amounts, more than the 12,188: nothing is left for this return,
    // 6,574.80 - 19,653.76 x 10.5% = 4,511.16.
    QTest::newRow("spouse not in the file, nothing left") << 60000.0 << 50000.0 << 2 << 0.0 << 0.0 << 4511.16 << 0.0
                                                          << false;
    // A spouse of 70,000 has the higher income: this return claims the 12,188 (3,231.42).
    QTest::newRow("spouse not in the file, higher income") << 60000.0 << 70000.0 << 2 << 12188.0 << 0.0 << 3231.42
                                                           << 0.0 << false;
}

void TestTaxLawFamilyAmounts::saskatchewanChildren()
{
    QFETCH(double, income);
    QFETCH(double, spouseIncome);
    QFETCH(int, children);
    QFETCH(double, childAmount);
    QFETCH(double, transferred);
    QFETCH(double, higherTax);
    QFETCH(double, lowerTax);
    QFETCH(bool, spouseInFile);

    if (!spouseInFile) {
        auto f = employeeFamily(SK, income);
        TaxData_T1New *t1 = f->self->GetT1();
        t1->maritalStatus = TaxData_T1New::Married;
        t1->spouseNetIncome = spouseIncome;
        addChildren(*f, children);
        f->Recalculate(-1, nullptr);
        QV_NEAR("58210", line428(f->self, 58210), childAmount, 0.005);
        QV_NEAR("42800", t1->line42800, higherTax, 0.01);
        // The return says when the spouse's claim comes first.
        const bool noted = f->self->provinceManager.collectProvWarnings(t1, nullptr)
                               .join(QLatin1Char('\n'))
                               .contains(QStringLiteral("claims it first"));
        QCOMPARE(noted, spouseIncome < t1->line26000);
        checkDocument(*f, false, {{42800, higherTax}});
        return;
    }
    auto f = coupleFamily(SK, income, spouseIncome);
    addChildren(*f, children);
    f->Recalculate(-1, nullptr);
    f->Recalculate(-1, nullptr);
    const bool selfHigher = income > spouseIncome;
    IndividualTaxData *higher = selfHigher ? f->self : f->spouse;
    IndividualTaxData *lower = selfHigher ? f->spouse : f->self;
    QV_NEAR("58210 of the lower income", line428(lower, 58210), childAmount, 0.005);
    QV_NEAR("58210 of the higher income", line428(higher, 58210), 0.0, 0.005);
    QV_NEAR("58640 of the higher income", line428(higher, 58640), transferred, 0.01);
    QV_NEAR("42800 of the higher income", higher->GetT1()->line42800, higherTax, 0.01);
    QV_NEAR("42800 of the lower income", lower->GetT1()->line42800, lowerTax, 0.01);
    checkDocument(*f, !selfHigher, {{42800, higherTax}});
    checkDocument(*f, selfHigher, {{42800, lowerTax}});
}

// A single parent of two: one child is the eligible dependant (58160, 16,065), the other gives
// 58210 = 6,094. SK tax on 59,834.40: 4,748.63 + 14,609.40 x 12.5% = 6,574.80 - (16,065 + 16,065
// + 6,094 + 2,732.40 + 856.36) x 10.5% = 4,390.34 -> 2,184.46.
void TestTaxLawFamilyAmounts::saskatchewanSingleParent()
{
    auto f = employeeFamily(SK, 60000);
    addChildren(*f, 2);
    f->Recalculate(-1, nullptr);
    QV_NEAR("58160", line428(f->self, 58160), 16065.0, 0.005);
    QV_NEAR("58210", line428(f->self, 58210), 6094.0, 0.005);
    QV_NEAR("58210 on the SK428's page", form428(f->self)->childAmount, 6094.0, 0.005);
    QV_NEAR("42800", f->self->GetT1()->line42800, 2184.46, 0.01);
    checkDocument(*f, false, {{42800, 2184.46}});
}

// A Saskatchewan pensioner of 70 with 40,000 of pension (T4A box 16): SK tax 4,200; age amount
// 4,894 - 15% x (40,000 - 36,430) = 4,358.50; the senior supplementary amount 1,292 (B14 (d));
// pension 1,000: (16,065 + 4,358.50 + 1,292 + 1,000) x 10.5% = 2,385.13 -> 42800 = 1,814.87
// (135.66 less than without the supplement).
void TestTaxLawFamilyAmounts::saskatchewanSeniorSupplement()
{
    auto f = employeeFamily(SK, 0, 70);
    auto *t4a = slip<TaxData_Slip_T4A>(f->self, 2);
    QVERIFY(t4a);
    t4a->box016 = 40000.0;
    f->Recalculate(-1, nullptr);
    QV_NEAR("58220", line428(f->self, 58220), 1292.0, 0.005);
    QV_NEAR("58220 on the SK428's page", form428(f->self)->seniorSupplement, 1292.0, 0.005);
    QV_NEAR("42800", f->self->GetT1()->line42800, 1814.87, 0.01);
    checkDocument(*f, false, {{42800, 1814.87}});
}

void TestTaxLawFamilyAmounts::tuitionFromChild_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("transferred");  // line 32400
    QTest::addColumn<double>("line58600");
    QTest::addColumn<double>("credit");       // the provincial tax it takes off
    QTest::addColumn<bool>("noted");          // the return names a provincial amount not worked

    // A child's 5,000 of tuition transferred to the parent has its twin on each 428 that kept the
    // tuition credit in 2020 (B9, B11, B12), at the lowest rate. Yukon: 5,000 x 6.4% = 320; the
    // employee of 60,000 pays 4,123.19 - (18,062.76 + 5,000) x 6.4% = 2,647.17.
    QTest::newRow("YT") << int(YT) << 5000.0 << 5000.0 << 320.0 << false;
    QTest::newRow("BC") << int(BC) << 5000.0 << 5000.0 << 253.0 << false;
    QTest::newRow("NB") << int(NB) << 5000.0 << 5000.0 << 484.0 << false;
    QTest::newRow("NT") << int(NT) << 3000.0 << 3000.0 << 177.0 << false;
    // At most the 5,000 a child can transfer.
    QTest::newRow("MB over the limit") << int(MB) << 6000.0 << 5000.0 << 540.0 << false;
    // No 2020 tuition credit of the year in Alberta, Saskatchewan and Ontario (B9, B11).
    QTest::newRow("AB") << int(AB) << 5000.0 << 0.0 << 0.0 << false;
    QTest::newRow("ON") << int(ON) << 5000.0 << 0.0 << 0.0 << false;
    // Prince Edward Island's 2020 rules are not known: nothing claimed, and the return says so.
    QTest::newRow("PE") << int(PE) << 5000.0 << 0.0 << 0.0 << true;
}

void TestTaxLawFamilyAmounts::tuitionFromChild()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, transferred);
    QFETCH(double, line58600);
    QFETCH(double, credit);
    QFETCH(bool, noted);

    auto without = employeeFamily(jurisdiction, 60000);
    without->Recalculate(-1, nullptr);
    auto f = employeeFamily(jurisdiction, 60000);
    f->self->GetT1()->line32400 = transferred;
    f->Recalculate(-1, nullptr);
    QV_NEAR("58600", line428(f->self, 58600), line58600, 0.005);
    QV_NEAR("provincial credit", without->self->GetT1()->line42800 - f->self->GetT1()->line42800, credit, 0.01);
    if (jurisdiction == YT)
        QV_NEAR("42800", f->self->GetT1()->line42800, 2647.17, 0.01);
    const bool named = f->self->provinceManager.collectProvWarnings(f->self->GetT1(), nullptr)
                           .join(QLatin1Char('\n'))
                           .contains(QStringLiteral("tuition and education amounts"));
    QCOMPARE(named, noted);
    checkDocument(*f, false, {{32400, transferred}});
}

void TestTaxLawFamilyAmounts::infirmChildren_data()
{
    QTest::addColumn<bool>("couple");
    QTest::addColumn<int>("infirmChildren");
    QTest::addColumn<int>("otherChildren");    // children under 18 not marked infirm
    QTest::addColumn<int>("counted");          // line 30499
    QTest::addColumn<int>("spouseCounted");    // line 30499 of the spouse's return
    QTest::addColumn<double>("line30400");
    QTest::addColumn<double>("line30500");
    QTest::addColumn<double>("line42000");
    QTest::addColumn<bool>("named");           // the child of line 30400 counted again
    QTest::addColumn<bool>("overCounted");     // more children counted than the table's infirm ones

    // An Ontario couple (60,000 and 30,000) with an infirm child of 12 counted on line 30499:
    // 30500 = 2,273 (A3). Federal 7,280.25 + 11,299.40 x 20.5% = 9,596.63 - (18,062.76 + 2,273) x
    // 15% = 3,050.36 -> 6,546.27 (340.95 less than without it).
    QTest::newRow("couple's child") << true << 1 << 0 << 1 << 0 << 0.0 << 2273.0 << 6546.27 << false << false;
    // Line 30499 left blank: the count follows the table, on the return of the higher net
    // income (the one that claims the spouse amount), so the same 6,546.27.
    QTest::newRow("couple's child not counted") << true << 1 << 0 << 0 << 0 << 0.0 << 2273.0 << 6546.27 << false << false;
    // The lower earner's return counts the child: the higher earner's blank count leaves it to
    // that return. 9,596.63 - 18,062.76 x 15% = 2,709.41 -> 6,887.22.
    QTest::newRow("couple's child counted by the spouse") << true << 1 << 0 << 0 << 1 << 0.0 << 0.0 << 6887.22 << false << false;
    // A single parent whose infirm child is the eligible dependant: 30400 = 13,229 + 2,273 =
    // 15,502 already holds the child's 2,273 (A3), so the count gives no 30500 and validation
    // names it. 9,596.63 - (18,062.76 + 15,502) x 15% = 5,034.71 -> 4,561.92.
    QTest::newRow("the eligible dependant counted again") << false << 1 << 0 << 1 << 0 << 15502.0 << 0.0 << 4561.92
                                                              << true << false;
    // Two infirm children, both counted: the second gives 2,273. 9,596.63 - (33,564.76 + 2,273) x
    // 15% = 5,375.66 -> 4,220.97.
    QTest::newRow("single parent of two infirm children") << false << 2 << 0 << 2 << 0 << 15502.0 << 2273.0 << 4220.97
                                                              << true << false;
    QTest::newRow("the other child counted") << false << 2 << 0 << 1 << 0 << 15502.0 << 2273.0 << 4220.97 << false
                                                 << false;
    // Left blank, the count leaves out the child line 30400 carries: one infirm child gives
    // nothing more (4,561.92 as above), two give 2,273 for the second (4,220.97 as above).
    QTest::newRow("single parent's infirm child not counted") << false << 1 << 0 << 0 << 0 << 15502.0 << 0.0 << 4561.92
                                                              << false << false;
    QTest::newRow("single parent of two infirm children not counted") << false << 2 << 0 << 0 << 0 << 15502.0 << 2273.0
                                                                      << 4220.97 << false << false;
    // The couple's one infirm child counted on both returns: each return alone claims 2,273
    // (6,546.27 as above), 4,546 for the family where the law gives 2,273 a child: validation
    // names it on the return.
    QTest::newRow("couple's child counted on both returns") << true << 1 << 0 << 1 << 1 << 0.0 << 2273.0 << 6546.27
                                                            << false << true;
    // Two children under 18, one of them infirm, both counted: the count stays as typed (30500 =
    // 4,546; 9,596.63 - (18,062.76 + 4,546) x 15% = 3,391.31 -> 6,205.32) and validation names it.
    QTest::newRow("a child not infirm counted") << true << 1 << 1 << 2 << 0 << 0.0 << 4546.0 << 6205.32 << false
                                                << true;
}

void TestTaxLawFamilyAmounts::infirmChildren()
{
    QFETCH(bool, couple);
    QFETCH(int, infirmChildren);
    QFETCH(int, otherChildren);
    QFETCH(int, counted);
    QFETCH(int, spouseCounted);
    QFETCH(double, line30400);
    QFETCH(double, line30500);
    QFETCH(double, line42000);
    QFETCH(bool, named);
    QFETCH(bool, overCounted);

    auto f = couple ? coupleFamily(ON, 60000, 30000) : employeeFamily(ON, 60000);
    addChildren(*f, infirmChildren, true);
    for (int i = 0; i < otherChildren; ++i)
        addDependant(*f, "Kim", DependantRecord::Child, 2014 + i);
    TaxData_T1New *t1 = f->self->GetT1();
    t1->childrenForLine30500 = counted;
    if (couple)
        f->spouse->GetT1()->childrenForLine30500 = spouseCounted;
    f->Recalculate(-1, nullptr);
    QV_NEAR("line 30400", t1->line30400, line30400, 0.005);
    QV_NEAR("line 30500", t1->line30500, line30500, 0.005);
    QV_NEAR("line 42000", t1->line42000, line42000, 0.01);
    const QString texts = validationTexts(*f).join(QLatin1Char('\n'));
    QCOMPARE(texts.contains(QStringLiteral("cannot be claimed again")), named);
    QCOMPARE(texts.contains(QStringLiteral("infirm children under 18: line 30500 is claimed")), overCounted);
    checkDocument(*f, false, {{30500, line30500}, {42000, line42000}});
}

// Line 30499 left blank follows the couple: when the other spouse's net income becomes the
// higher, the child is counted on that return, at once and for good.
void TestTaxLawFamilyAmounts::infirmChildFollowsTheClaimant()
{
    auto f = coupleFamily(ON, 60000, 30000);
    addChildren(*f, 1, true);
    TaxData_T1New *self = f->self->GetT1();
    TaxData_T1New *spouse = f->spouse->GetT1();
    f->Recalculate(-1, nullptr);
    QCOMPARE(int(self->childrenForLine30500), 1);
    QV_NEAR("line 30500", self->line30500, 2273.0, 0.005);
    QV_NEAR("spouse's line 30500", spouse->line30500, 0.0, 0.005);

    employeeT4(*f)->box14 = 20000;
    f->Recalculate(-1, nullptr);
    QCOMPARE(int(self->childrenForLine30500), 0);
    QCOMPARE(int(spouse->childrenForLine30500), 1);
    QV_NEAR("line 30500", self->line30500, 0.0, 0.005);
    QV_NEAR("spouse's line 30500", spouse->line30500, 2273.0, 0.005);
    QCOMPARE(f->Recalculate(-1, nullptr), 0);
    checkDocument(*f, true, {{30500, 2273.0}});
}

// A T1 of the time when line 30500 was typed, without the count of line 30499 that makes it now
// (the payload ends before the field that marks the count as the source): it reads as the count
// of children its amount is for, so the amount stays.
void TestTaxLawFamilyAmounts::infirmChildrenTypedEarlier()
{
    TaxData_T1New written;
    written.line30500 = 4546.0;
    QByteArray bytes = formpayload::store(&written);
    QVERIFY(!bytes.isEmpty());
    const quint16 count = quint16((uchar(bytes.at(1)) << 8) | uchar(bytes.at(2)));
    // The fields from the marker to the end (integers of 4 bytes each) were not written then.
    int kept = count;
    while (kept > 0 && QLatin1String(written.schema().at(kept - 1).key) != QLatin1String("line30500FromCount"))
        --kept;
    QVERIFY(kept > 0);
    --kept;
    for (int i = kept; i < count; ++i)
        QCOMPARE(int(written.schema().at(i).kind), int(FieldKind::Int));
    bytes[1] = char(kept >> 8);
    bytes[2] = char(kept & 0xff);
    bytes.chop(4 * (count - kept));
    TaxData_T1New read;
    QCOMPARE(formpayload::load(&read, bytes), 0);
    QCOMPARE(int(read.childrenForLine30500), 2);

    // Written now, the count is the T1's own: a calculated 30500 beside no count stays so.
    TaxData_T1New current;
    QCOMPARE(formpayload::load(&current, formpayload::store(&written)), 0);
    QCOMPARE(int(current.childrenForLine30500), 0);
}

// An Ontario employee of 12,000 (23600 11,974.50) whose spouse's only income is 8,000 from an
// RDSP (T4A code 131, line 12500): the spouse's adjusted net income leaves it out as the
// person's own does (2020 Schedule 6), so the family's is 11,974.50, under 17,348 (A10): the
// benefit is 26% x (12,000 - 3,000) = 2,340 (with the RDSP income counted, 19,974.50 would take
// 12% x 2,626.50 = 315.18 off).
void TestTaxLawFamilyAmounts::workersBenefitSpouseRdsp()
{
    auto f = coupleFamily(ON, 12000, 0);
    auto *t4a = slip<TaxData_Slip_T4A>(f->spouse, 2);
    QVERIFY(t4a);
    CFormRow &row = t4a->otherInfo.append();
    row.number = 131;
    row.amount[0] = 8000.0;
    auto *sch6 = form<TaxData_Sch6>(f->self, 119);
    QVERIFY(sch6);
    sch6->spouseField = 0;
    f->Recalculate(-1, nullptr);
    f->Recalculate(-1, nullptr);
    QV_NEAR("spouse's 12500", f->spouse->GetT1()->line12500, 8000.0, 0.005);
    QV_NEAR("line 45300", f->self->GetT1()->line45300, 2340.0, 0.01);
    checkDocument(*f, false, {{45300, 2340.0}});
}

QV_TEST_GUILESS_MAIN(TestTaxLawFamilyAmounts)
#include "tst_taxlawfamilyamounts.moc"
