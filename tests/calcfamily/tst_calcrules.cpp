// The rules and amount helpers of a return, the benefit estimators and the summary transfer,
// the interview data kept in step with the forms, and the new return from the wizard's answers.

#include "cslipdata_t4.h"
#include "ctaxdata_schedule_3.h"
#include "cwizdata_dependant.h"
#include "cwizdata_medexp.h"
#include "familytaxdata.h"
#include "ppgdatanewreturnbasic.h"
#include "rulestables.h"
#include "taxdata_lastyearamounts.h"
#include "taxdata_rrspcontrib.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t2203.h"
#include "taxdata_t2209_2036.h"
#include "taxdata_t691new.h"
#include "taxdata_sch7.h"
#include "taxdata_sch9.h"
#include "taxdata_t1ksnew.h"
#include "taxdata_t1new.h"
#include "taxdata_wizard_general.h"
#include "testmain.h"

#include <cstring>
#include <memory>

using namespace rules2020;

namespace {

// Gives each test its own family with only the taxpayer's return filled in; the spouse's return is
// left for the tests that need it. The tests pass province 9 for Ontario, and marital status 0 for
// married, 1 for common-law, 2 for widowed and 5 for single. The caller holds the sole owning
// pointer and must keep it alive while using the raw pointers taken from it, such as the T1 or a
// schedule.
std::unique_ptr<FamilyTaxData> family(int province, int marital, const QDate &birth = QDate(1980, 1, 1))
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    f->self->InitNewReturn(province, QStringLiteral("Anne"), QStringLiteral("Roy"),
                           QStringLiteral("046454286"), birth, marital, {}, {}, {}, {});
    return f;
}

// Fills one record of the family's dependants with a child. The slot must be below FamilySlots,
// because GetAt's result is used without a null check. The record's other members, such as the
// last name and the months lived with, are not touched, so a test that depends on them has to set
// them itself.
void addChild(DependantInfoStruct &d, int slot, int birthYear)
{
    // The table has to hold the family's full number of slots before GetAt is called. A table that
    // is already large enough is left alone, so entries added earlier are not allocated over.
    if (d.GetCount() < DependantInfoStruct::FamilySlots)
        d.AllocData(DependantInfoStruct::FamilySlots);
    DependantRecord *r = d.GetAt(slot);
    DependantRecord::setText(r->firstName, DependantRecord::NameSize, "Kid");
    r->relationship = DependantRecord::Child;
    r->birthYear = birthYear;
}

// Fetches the provincial summary, form 93, and creates it when the return has none. Tests that
// call TransferToProvincialSummary directly need this call first, since the transfer does not add
// the form, as summaryWithoutFormLeftAlone checks. The result is null if form 93 is held by
// another class.
TaxData_T1KSNew *summaryOf(IndividualTaxData *r)
{
    return dynamic_cast<TaxData_T1KSNew *>(r->GetFormData(93, true));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in _data
// first to supply the rows of the test with the same name. The class has no members and each test
// builds its own objects, so the tests can be run singly or in another order. The first group
// calls the rule functions with plain numbers; the later ones go through a family's returns, forms
// and interviews.
class TestCalcRules : public QObject
{
    Q_OBJECT

private slots:
    void cppMonths_data();
    void cppMonths();
    void qppMonths_data();
    void qppMonths();
    void childBenefit_data();
    void childBenefit();
    void gstCredit_data();
    void gstCredit();
    void cwbTables_data();
    void cwbTables();
    void restrictedFarmLoss_data();
    void restrictedFarmLoss();

    void cwbTestOnAReturn_data();
    void cwbTestOnAReturn();
    void cwbWorkingIncomeIsOwn();
    void suggestSchedule6OutsideTheTable_data();
    void suggestSchedule6OutsideTheTable();
    void gstEligibilityAt17_data();
    void gstEligibilityAt17();
    void cppPensionableEarnings();

    void summaryWithoutFormLeftAlone();
    void singleParentFullSupplement();
    void equalIncomesBenefitsGoToOne();
    void equalIncomesSameNumberGoToSpouse();
    void higherIncomeElection();
    void nextRrspLimitCap();

    void dependantNamesCutAtCharacter();
    void dependantChangesPulled_data();
    void dependantChangesPulled();
    void medicalWithoutDependantsTable();
    void donationsInterview();
    void rrspZeroCarryForwardKept();
    void repaymentRequiredCleared_data();
    void repaymentRequiredCleared();
    void generalInterviewAmountsCount_data();
    void generalInterviewAmountsCount();
    void spouseMedicalKept();

    void newReturn_data();
    void newReturn();

    void pensionCredit_data();
    void pensionCredit();
    void pensionSplitBothSides();
    void foreignTaxCreditsRounded();
    void businessIncomeByJurisdiction();
    void minimumTaxMarks_data();
    void minimumTaxMarks();
};

// The rows cover both ends of the age range, a death in the year and excluded months. Turning 18
// in March leaves April to December, 12 - 3 = 9 months. Turning 70 in May leaves 5, and the two
// excluded months do not bring that down to 3. A death in June counts June itself, giving 6.
void TestCalcRules::cppMonths_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("birthMonth");
    QTest::addColumn<int>("deathMonth");
    QTest::addColumn<int>("exclude");
    QTest::addColumn<int>("months");
    QTest::newRow("turns 18 in March") << 18 << 3 << 0 << 0 << 9;
    QTest::newRow("70, born in May, 2 excluded") << 70 << 5 << 0 << 2 << 5;
    QTest::newRow("17") << 17 << 1 << 0 << 0 << 0;
    QTest::newRow("71") << 71 << 1 << 0 << 0 << 0;
    QTest::newRow("40, died in June") << 40 << 1 << 6 << 0 << 6;
    // 12 - 14 would be -2, so this row fixes the floor at zero.
    QTest::newRow("more excluded than the year") << 40 << 1 << 0 << 14 << 0;
}

void TestCalcRules::cppMonths()
{
    QFETCH(int, age);
    QFETCH(int, birthMonth);
    QFETCH(int, deathMonth);
    QFETCH(int, exclude);
    QFETCH(int, months);
    QCOMPARE(cppContributionMonths(age, birthMonth, deathMonth, exclude), months);
}

// Differs from the CPP table at the upper end: at 80 the months still count, so one excluded month
// leaves 12 - 1 = 11, where the CPP count is already zero at 71. The lower end is the same, with
// nothing at 17 and 9 months for a birthday in March.
void TestCalcRules::qppMonths_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("birthMonth");
    QTest::addColumn<int>("deathMonth");
    QTest::addColumn<int>("exclude");
    QTest::addColumn<int>("months");
    QTest::newRow("17") << 17 << 1 << 0 << 0 << 0;
    QTest::newRow("turns 18 in March") << 18 << 3 << 0 << 0 << 9;
    QTest::newRow("80: no upper age") << 80 << 5 << 0 << 1 << 11;
    QTest::newRow("died in April") << 50 << 5 << 4 << 0 << 4;
    QTest::newRow("more excluded than the year") << 50 << 5 << 0 << 15 << 0;
    // A negative exclusion must not add months: 12 + 3 would be 15, and the result has to stay at
    // the year's 12.
    QTest::newRow("negative exclusion") << 50 << 5 << 0 << -3 << 12;
}

void TestCalcRules::qppMonths()
{
    QFETCH(int, age);
    QFETCH(int, birthMonth);
    QFETCH(int, deathMonth);
    QFETCH(int, exclude);
    QFETCH(int, months);
    QCOMPARE(qppContributionMonths(age, birthMonth, deathMonth, exclude), months);
}

// The expected values are written as formulas so that each rate can be traced. The full amounts
// are 6765 for a child in the u6 count and 5708 for one in the a6 count. The reduction starts
// above 31711 and its rate changes above 68708; 36997 is the width of that first band.
void TestCalcRules::childBenefit_data()
{
    QTest::addColumn<int>("u6");
    QTest::addColumn<int>("a6");
    QTest::addColumn<int>("disabled");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("expected");
    // The disabled count is 1 here although there are no children, so the supplement must not be
    // paid by itself.
    QTest::newRow("no children") << 0 << 0 << 1 << 10000.0 << 0.0;
    QTest::newRow("at the threshold") << 1 << 0 << 0 << 31711.0 << 6765.0;
    // One cent over the threshold at 7% takes off 0.01 * 0.07 = 0.0007. That is far above the
    // tolerance of 0.000001 used in the check, so a threshold that is off by a cent would be
    // noticed.
    QTest::newRow("one cent above") << 1 << 0 << 0 << 31711.01 << 6765.0 - 0.0007;
    // At 80000 both bands apply: 36997 * 0.135 = 4994.595 for the first and 11292 * 0.057 =
    // 643.644 for the part over 68708. From 12473 this leaves 6834.761.
    QTest::newRow("two children, both bands")
        << 1 << 1 << 0 << 80000.0 << 6765.0 + 5708.0 - 36997 * 0.135 - (80000.0 - 68708) * 0.057;
    // Five children use the same rate as four. With 50000 only the first band is reached: 18289 *
    // 0.23 = 4206.47 comes off 30654, which leaves 26447.53.
    QTest::newRow("four or more")
        << 2 << 3 << 0 << 50000.0 << 2 * 6765.0 + 3 * 5708.0 - (50000.0 - 31711) * 0.23;
    QTest::newRow("high income, floored") << 1 << 0 << 0 << 300000.0 << 0.0;
    // The supplement of 2886 has its own reduction, which begins at 68708 and not at 31711. The
    // 1292 above that point costs 41.344 twice, once from the basic benefit and once from the
    // supplement, so 5921.522 remains.
    QTest::newRow("disability supplement")
        << 0 << 1 << 1 << 70000.0 << 5708.0 - 36997 * 0.07 - (70000.0 - 68708) * 0.032 + 2886 - (70000.0 - 68708) * 0.032;
}

// The comparison uses an absolute difference because several expected values are sums of products
// that need not match to the last bit, and because two of them are zero, where a relative
// comparison is of no use.
void TestCalcRules::childBenefit()
{
    QFETCH(int, u6);
    QFETCH(int, a6);
    QFETCH(int, disabled);
    QFETCH(double, income);
    QFETCH(double, expected);
    QVERIFY(qAbs(estimateChildBenefit(9, u6, a6, disabled, income) - expected) < 1e-6);
}

// The children column does not include the child who stands in for a spouse. A single parent with
// one child therefore passes 0 and one with two children passes 1; passing the full number would
// pay 155 too much.
void TestCalcRules::gstCredit_data()
{
    QTest::addColumn<double>("income");
    QTest::addColumn<bool>("spouse");
    QTest::addColumn<double>("spouseIncome");
    QTest::addColumn<bool>("singleParent");
    QTest::addColumn<int>("children");
    QTest::addColumn<double>("expected");
    QTest::newRow("single, low income") << 9000.0 << false << 0.0 << false << 0 << 296.0;
    // The supplement is still growing at this income: 8.2 of it is added to the basic 296, while a
    // single parent gets the full 155.
    QTest::newRow("single, supplement phasing in") << 10000.0 << false << 0.0 << false << 0 << 296.0 + 8.2;
    // One child: the child counts as the spouse-equivalent, and the supplement is paid in full.
    QTest::newRow("single parent, one child") << 30000.0 << false << 0.0 << true << 0 << 592.0 + 155.0;
    QTest::newRow("single parent, two children") << 30000.0 << false << 0.0 << true << 1 << 592.0 + 155 + 155;
    // The incomes of both spouses are added before the reduction. 50000 is 11493 over 38507, and
    // 5% of that is 574.65, so 902 falls to 327.35. Either income alone would be under the limit
    // and give no reduction.
    QTest::newRow("couple, two children, reduced")
        << 30000.0 << true << 20000.0 << false << 2 << 592.0 + 310 - 0.05 * (50000.0 - 38507);
    QTest::newRow("high income, floored") << 200000.0 << false << 0.0 << false << 0 << 0.0;
}

void TestCalcRules::gstCredit()
{
    QFETCH(double, income);
    QFETCH(bool, spouse);
    QFETCH(double, spouseIncome);
    QFETCH(bool, singleParent);
    QFETCH(int, children);
    QFETCH(double, expected);
    QVERIFY(qAbs(estimateGstCredit(income, spouse, spouseIncome, singleParent, children) - expected) < 1e-6);
}

// Fixes which province codes have a row. Code 0 has one with zero amounts, so callers get a usable
// pointer for an unset province. Codes 14 to 16 and negative ones get null, which callers must
// test before reading the row.
void TestCalcRules::cwbTables_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<bool>("hasRow");
    QTest::addColumn<double>("familyMaxNet");
    QTest::newRow("unset") << 0 << true << 0.0;
    QTest::newRow("Alberta") << 1 << true << 25100.0;
    QTest::newRow("Nunavut") << 8 << true << 40000.0;
    QTest::newRow("Yukon") << 13 << true << 25700.0;
    QTest::newRow("non-resident") << 14 << false << 0.0;
    QTest::newRow("section 216") << 15 << false << 0.0;
    QTest::newRow("Schedule C") << 16 << false << 0.0;
    QTest::newRow("negative") << -1 << false << 0.0;
}

// The row is read only after the null check, as any caller has to do. The three checks of
// cwbTestLimits at the end do not depend on the data row, so they are repeated with each one.
void TestCalcRules::cwbTables()
{
    QFETCH(int, province);
    QFETCH(bool, hasRow);
    QFETCH(double, familyMaxNet);
    const CwbSuggestRow *row = cwbSuggestRow(province);
    QCOMPARE(row != nullptr, hasRow);
    if (row)
        QCOMPARE(row->familyMaxNet, familyMaxNet);
    QCOMPARE(cwbTestLimits(11, true, false, false).end, 31434.05);
    QCOMPARE(cwbTestLimits(1, false, true, true).end, 41908.0);
    QCOMPARE(cwbTestLimits(16, false, false, true).threshold, 1150.0);
}

// Of a restricted loss, the first 2500 is deductible in full and the rest by half, with that half
// limited to 15000. A loss of 12500 gives 2500 + 5000 = 7500, and 32500 gives 2500 + 15000 =
// 17500, just at the limit. At 40000 the half would be 18750, so the result stays at 17500.
void TestCalcRules::restrictedFarmLoss_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("restricted");
    QTest::addColumn<double>("net");
    QTest::addColumn<bool>("applied");
    QTest::newRow("loss of 40000") << -40000.0 << true << -17500.0 << true;
    QTest::newRow("loss of 32500") << -32500.0 << true << -17500.0 << true;
    QTest::newRow("loss of 12500") << -12500.0 << true << -7500.0 << true;
    // With a loss of exactly 2500 there is no part to halve, so the restriction is reported as not
    // applied even though the activity is marked as restricted.
    QTest::newRow("loss of 2500") << -2500.0 << true << -2500.0 << false;
    QTest::newRow("not restricted") << -12500.0 << false << -12500.0 << false;
    QTest::newRow("income") << 5000.0 << true << 5000.0 << false;
}

void TestCalcRules::restrictedFarmLoss()
{
    QFETCH(double, total);
    QFETCH(bool, restricted);
    QFETCH(double, net);
    QFETCH(bool, applied);
    // The flag starts as the opposite of what is expected, so the test fails if the function
    // returns without setting it.
    bool used = !applied;
    QCOMPARE(restrictedFarmNetIncome(total, restricted, &used), net);
    QCOMPARE(used, applied);
}

// The rows sit on the edges of the test for a single person in Nunavut. Working income must be
// more than 6000 by a whole cent: 6000.01 passes and 6000.005 does not. The upper end is excluded,
// so a net income of 47874.99 passes and 47875 fails.
void TestCalcRules::cwbTestOnAReturn_data()
{
    QTest::addColumn<double>("working");
    QTest::addColumn<double>("net");
    QTest::addColumn<bool>("eligible");
    QTest::newRow("just inside") << 6000.01 << 47874.99 << true;
    QTest::newRow("working income a half cent over") << 6000.005 << 47874.99 << false;
    QTest::newRow("at the end of the phase-out") << 7000.0 << 47875.0 << false;
}

void TestCalcRules::cwbTestOnAReturn()
{
    QFETCH(double, working);
    QFETCH(double, net);
    QFETCH(bool, eligible);
    // The two lines are written straight to the T1 and no recalculation follows, since that could
    // replace them with totals from the slips.
    auto f = family(8, 5);
    TaxData_T1New *t1 = f->self->GetT1();
    t1->line10100 = working;
    t1->line23600 = net;
    QCOMPARE(f->self->IsEligibleForCWB(), eligible);
}

// Changes one amount at a time on the same return, so each answer differs from the one before for
// a single reason. The spouse exists only as the net income entered on the T1; no spouse's return
// is filled in.
void TestCalcRules::cwbWorkingIncomeIsOwn()
{
    // A couple in Ontario: her working income of 2000 is under the 3000 threshold; the spouse's
    // net income does not count as her working income.
    auto f = family(9, 0);
    TaxData_T1New *t1 = f->self->GetT1();
    // Adding the spouse's 20000 would put the working income well over 3000 and turn this answer
    // into a yes.
    t1->line10100 = 2000.0;
    t1->line23600 = 2000.0;
    t1->spouseNetIncome = 20000.0;
    QVERIFY(!f->self->IsEligibleForCWB());
    // Now 3500 passes the threshold, and the family's 3500 + 20000 = 23500 is still under the
    // upper end of 36483.
    t1->line10100 = 3500.0;
    t1->line23600 = 3500.0;
    QVERIFY(f->self->IsEligibleForCWB());
    t1->spouseNetIncome = 40000.0; // family adjusted net income past 36483
    QVERIFY(!f->self->IsEligibleForCWB());
    // A foreclosure gain on Schedule 3 does not count in the adjusted net income.
    t1->line23600 = 20000.0;
    // The family total is 40000, over 36483, so the answer is no. The gain of 5000 entered next is
    // subtracted and brings it to 35000, which is under the end again. The working income is still
    // the 3500 from above.
    t1->spouseNetIncome = 20000.0;
    QVERIFY(!f->self->IsEligibleForCWB());
    dynamic_cast<CTaxData_Schedule_3 *>(f->self->GetFormData(4, true))->line13100 = 5000.0;
    QVERIFY(f->self->IsEligibleForCWB());
}

// The suggestion looks at provinces by code, and codes 14 and 16 have no row in the table that
// cwbTables checks. For these the answer has to be no, with no attempt to read a row.
void TestCalcRules::suggestSchedule6OutsideTheTable_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<int>("marital");
    QTest::addColumn<bool>("suggested");
    QTest::newRow("Ontario, single") << 9 << 5 << true;
    QTest::newRow("Ontario, married") << 9 << 0 << true;
    QTest::newRow("non-resident") << 14 << 5 << false;
    QTest::newRow("Schedule C, married") << 16 << 0 << false;
}

void TestCalcRules::suggestSchedule6OutsideTheTable()
{
    QFETCH(int, province);
    QFETCH(int, marital);
    QFETCH(bool, suggested);
    auto f = family(9, marital);
    // The return is started as an Ontario one and only its province member is changed afterwards.
    // The incomes are the same in each row, so the province and the marital status alone decide
    // the answer.
    f->self->province = province;
    TaxData_T1New *t1 = f->self->GetT1();
    t1->line10100 = 8000.0;
    t1->line23600 = 8000.0;
    QCOMPARE(f->self->ShouldSuggestSchedule6(), suggested);
}

// For 2020, the limit for someone who is 17 at the end of the year falls between a birth on 30
// June and one on 1 July 2003. The other two rows are the neighbouring days of the years on either
// side: born on 31 December 2002 is 18, born on 1 January 2004 is 16.
void TestCalcRules::gstEligibilityAt17_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<bool>("eligible");
    QTest::newRow("17, born in June") << QDate(2003, 6, 30) << true;
    QTest::newRow("17, born in July") << QDate(2003, 7, 1) << false;
    QTest::newRow("16") << QDate(2004, 1, 1) << false;
    QTest::newRow("18") << QDate(2002, 12, 31) << true;
}

void TestCalcRules::gstEligibilityAt17()
{
    QFETCH(QDate, birth);
    QFETCH(bool, eligible);
    auto f = family(9, 5, birth);
    QCOMPARE(f->self->IsEligibleForGstCredit(nullptr), eligible);
}

// Two slips from Ontario and one from Quebec show how the earnings are divided between the two
// plans. The slip's own province decides, not the province of the return, which is Ontario here.
void TestCalcRules::cppPensionableEarnings()
{
    auto f = family(9, 5);
    auto *a = dynamic_cast<CSlipData_T4 *>(f->self->AddSlipEntry(1)->slip);
    auto *b = dynamic_cast<CSlipData_T4 *>(f->self->AddSlipEntry(1)->slip);
    auto *q = dynamic_cast<CSlipData_T4 *>(f->self->AddSlipEntry(1)->slip);
    a->province = 9;
    a->box14 = 60000.0;
    b->province = 9;
    b->box14 = 30000.0;
    q->province = 11;
    q->box14 = 10000.0;
    q->box17 = 500.0;
    // The yearly maximum of 58700 limits each slip and not the total: 60000 counts as 58700, and
    // the other employer's 30000 is added whole, giving 88700. The Quebec slip is left out.
    QCOMPARE(f->self->GetCppPensionableEarnings(), 58700.0 + 30000.0);
    // The amount passed in takes effect here: the Quebec slip has 10000 in box 14, and the result
    // is the 8000 given as the argument.
    QCOMPARE(f->self->GetQppPensionableEarnings(8000.0), 8000.0);
}

// A transfer must not add the summary to a return that does not have it. The form is removed first
// if the new return already came with one, because otherwise the last check would say nothing.
void TestCalcRules::summaryWithoutFormLeftAlone()
{
    auto f = family(9, 5);
    if (CTaxData_Form *s = f->self->GetFormData(93, false))
        f->self->RemoveForm(s, true);
    QVERIFY(!f->self->HasForm(93));
    f->self->TransferToProvincialSummary(nullptr);
    QVERIFY(!f->self->HasForm(93));
}

void TestCalcRules::singleParentFullSupplement()
{
    auto f = family(9, 5);
    // A child born in 2015 is under six in the 2020 return, so at an income of 20000, below the
    // 31711 threshold, the full 6765 is due. For the GST credit the same child takes the place of
    // a spouse.
    addChild(f->dependants, 0, 2015);
    TaxData_T1New *t1 = f->self->GetT1();
    t1->line23600 = 20000.0;
    TaxData_T1KSNew *s = summaryOf(f->self);
    f->self->TransferToProvincialSummary(nullptr);
    QCOMPARE(double(s->gstCredit), 592.0 + 155.0);
    QCOMPARE(double(s->childBenefit), 6765.0);

    // With a parent as a further dependant the first child also earns the per-child amount.
    DependantRecord *r = f->dependants.GetAt(1);
    DependantRecord::setText(r->firstName, DependantRecord::NameSize, "Gran");
    r->relationship = DependantRecord::Parent;
    r->birthYear = 1940;
    f->self->TransferToProvincialSummary(nullptr);
    QCOMPARE(double(s->gstCredit), 592.0 + 155.0 + 155.0);
}

// When both net incomes are equal, exactly one spouse may receive the benefits, and both the GST
// credit and the child benefit must go to that one. The social insurance numbers settle it: the
// return whose number sorts first receives them. Each return is transferred with the other as its
// argument, so both sides have to reach the same decision independently.
void TestCalcRules::equalIncomesBenefitsGoToOne()
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    f->self->InitNewReturn(9, QStringLiteral("Anne"), QStringLiteral("Roy"), QStringLiteral("046454294"),
                           QDate(1980, 1, 1), 0, {}, {}, {}, {});
    f->spouse->InitNewReturn(9, QStringLiteral("Paul"), QStringLiteral("Roy"), QStringLiteral("046454286"),
                             QDate(1980, 1, 1), 0, {}, {}, {}, {});
    addChild(f->dependants, 0, 2018);
    // Each T1 holds the other spouse's net income as well as its own. The two must be set
    // together, or the returns would disagree about who earns more.
    for (IndividualTaxData *r : {f->self, f->spouse}) {
        r->GetT1()->line23600 = 25000.0;
        r->GetT1()->spouseNetIncome = 25000.0;
    }
    TaxData_T1KSNew *a = summaryOf(f->self);
    TaxData_T1KSNew *p = summaryOf(f->spouse);
    f->self->TransferToProvincialSummary(f->spouse);
    f->spouse->TransferToProvincialSummary(f->self);
    const bool selfGets = qvPresent(a->gstCredit);
    const bool spouseGets = qvPresent(p->gstCredit);
    QVERIFY(selfGets != spouseGets);
    QCOMPARE(qvPresent(a->childBenefit), selfGets);
    QCOMPARE(qvPresent(p->childBenefit), spouseGets);
    // Paul's number sorts first.
    QVERIFY(spouseGets);

    // Unequal incomes: the lower income receives them without the election.
    f->self->GetT1()->line23600 = 10000.0;
    // The copy of this income on Paul's T1 is changed too, so that both returns see 10000 against
    // 25000.
    f->spouse->GetT1()->spouseNetIncome = 10000.0;
    f->self->TransferToProvincialSummary(f->spouse);
    f->spouse->TransferToProvincialSummary(f->self);
    QVERIFY(qvPresent(a->gstCredit));
    QVERIFY(!qvPresent(p->gstCredit));
}

void TestCalcRules::equalIncomesSameNumberGoToSpouse()
{
    // Both returns carry one number (a file typed in error): the taxpayer's return counts as the
    // higher income, wherever the two returns lie in memory. The second family holds its
    // returns the other way round in memory.
    for (bool swapped : {false, true}) {
        // The swap is done before any data is entered, so the names and roles are the same in both
        // rounds and only the addresses differ. A choice made by comparing pointers would give a
        // different answer in one of them.
        std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
        if (swapped)
            std::swap(f->self, f->spouse);
        f->self->InitNewReturn(9, QStringLiteral("Anne"), QStringLiteral("Roy"), QStringLiteral("046454286"),
                               QDate(1980, 1, 1), 0, {}, {}, {}, {});
        f->spouse->InitNewReturn(9, QStringLiteral("Paul"), QStringLiteral("Roy"), QStringLiteral("046454286"),
                                 QDate(1980, 1, 1), 0, {}, {}, {}, {});
        // Both returns are marked as coupled before Recalculate, which here does the transfer that
        // the other tests call directly. No income is entered, so the two are equal at zero and
        // the numbers are equal too.
        f->self->SetCoupled(true);
        f->spouse->SetCoupled(true);
        addChild(f->dependants, 0, 2018);
        f->Recalculate(-1, nullptr);
        QVERIFY2(!qvPresent(summaryOf(f->self)->gstCredit), swapped ? "swapped" : "in order");
        QVERIFY2(qvPresent(summaryOf(f->spouse)->gstCredit), swapped ? "swapped" : "in order");
        QVERIFY(qvPresent(summaryOf(f->spouse)->childBenefit));
    }
}

// With 40000 against 10000 the credit belongs to the spouse, and nothing is stored on this return
// until the election is made. The amounts are chosen so that something is left to pay: 592 less 5%
// of the 11493 over 38507 is 17.35.
void TestCalcRules::higherIncomeElection()
{
    auto f = family(9, 0);
    TaxData_T1New *t1 = f->self->GetT1();
    t1->line23600 = 40000.0;
    t1->spouseNetIncome = 10000.0;
    TaxData_T1KSNew *s = summaryOf(f->self);
    f->self->TransferToProvincialSummary(nullptr);
    QVERIFY(!qvPresent(s->gstCredit));
    s->higherIncomeElection = 1;
    f->self->TransferToProvincialSummary(nullptr);
    QVERIFY(qvPresent(s->gstCredit));
}

void TestCalcRules::nextRrspLimitCap()
{
    auto f = family(9, 5);
    TaxData_T1New *t1 = f->self->GetT1();
    TaxData_T1KSNew *s = summaryOf(f->self);
    // 1000 more than the income that reaches the cap: 18% would be 28010, which is cut to 27830,
    // and 27830 - 1830 = 26000. Without the cap the result would be 26180.
    t1->line10100 = 27830.0 / 0.18 + 1000.0;
    t1->line20600 = 1830.0;
    f->self->TransferToProvincialSummary(nullptr);
    QCOMPARE(double(s->nextRrspLimit), 26000.0);
    // 18% of 10000 is 1800, less than the adjustment of 5000, so the negative difference of 3200
    // becomes zero.
    t1->line10100 = 10000.0;
    t1->line20600 = 5000.0;
    f->self->TransferToProvincialSummary(nullptr);
    QCOMPARE(double(s->nextRrspLimit), 0.0);
}

// Names are stored in the table as UTF-8 in fields of fixed size, and a cut in the middle of a
// character would leave bytes that can't be read back. The test sends long names from the
// interview to the table, checks that they end at a whole character, then pulls them back.
void TestCalcRules::dependantNamesCutAtCharacter()
{
    auto f = family(9, 5);
    f->dependants.AllocData(12);
    auto *w = dynamic_cast<CWizData_Dependant *>(f->self->GetWizardData(3, true));
    QVERIFY(w);
    // 39 two-byte characters and one more: 78 bytes fit, the 40th character (bytes 79-80) not.
    const QString longName = QString(40, QChar(0x00E9));
    // One single-byte letter followed by three-byte characters makes the cut fall exactly on the
    // edge: 1 + 26 * 3 = 79 bytes fit, and a 27th character would need 82.
    const QString threeByte = QStringLiteral("a") + QString(30, QChar(0x20AC)); // 1 + 90 bytes
    CWizData_Dependant::Answers a;
    a.firstName = longName;
    a.lastName = threeByte;
    a.monthsLivedWith = 7;
    QVERIFY(w->setEntry(0, a));
    f->self->PutWizardDataToForms(3);
    const DependantRecord *r = f->dependants.GetAt(0);
    QCOMPARE(int(strlen(r->firstName)), 78);
    QCOMPARE(QString::fromUtf8(r->firstName), QString(39, QChar(0x00E9)));
    QCOMPARE(QString::fromUtf8(r->lastName), QStringLiteral("a") + QString(26, QChar(0x20AC)));
    QCOMPARE(r->monthsLivedWith, 7.0);

    // After the pull the interview holds the shortened name too, so both sides agree on what is
    // stored.
    f->self->GetWizardDataFromForms(0);
    QCOMPARE(w->entry(0).firstName, QString(39, QChar(0x00E9)));
    QCOMPARE(w->entry(0).monthsLivedWith, 7);
}

// The pairs cover differences that a shortcut in the comparison could miss. Some keep the length,
// some shorten or empty the text. The two accented letters of one row share their first UTF-8 byte
// and differ only in the second, and another row has its change just before an accented letter.
void TestCalcRules::dependantChangesPulled_data()
{
    QTest::addColumn<int>("part");   // 0 first name, 1 last name, 2 SIN, 3 address
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const QString eAcute = QString(QChar(0x00E9));
    const QString eGrave = QString(QChar(0x00E8));
    QTest::newRow("one letter") << 0 << "Anna" << "Anne";
    QTest::newRow("longer") << 0 << "Ann" << "Anna";
    QTest::newRow("shorter") << 1 << "Roys" << "Roy";
    QTest::newRow("emptied") << 0 << "Anna" << "";
    QTest::newRow("filled") << 1 << "" << "Roy";
    QTest::newRow("accent changed") << 0 << QString("Zo" + eAcute) << QString("Zo" + eGrave);
    QTest::newRow("accent added") << 1 << "Zoe" << QString("Zo" + eAcute);
    QTest::newRow("accent after a change") << 0 << QString("Ab" + eAcute) << QString("Ac" + eAcute);
    QTest::newRow("SIN") << 2 << "046454286" << "046454294";
    QTest::newRow("address") << 3 << "1 Main St" << "2 Main St";
}

void TestCalcRules::dependantChangesPulled()
{
    QFETCH(int, part);
    QFETCH(QString, before);
    QFETCH(QString, after);
    auto f = family(9, 5);
    f->dependants.AllocData(12);
    auto *w = dynamic_cast<CWizData_Dependant *>(f->self->GetWizardData(3, true));
    auto *m = dynamic_cast<CWizData_MedExp *>(f->self->GetWizardData(4, true));
    QVERIFY(w && m);
    // The second record is used, not the first, so that the checks at the end can look at a
    // neighbour on each side.
    DependantRecord *r = f->dependants.GetAt(1);
    char *const texts[] = {r->firstName, r->lastName, r->sin, r->address};
    // The record needs a first name even when another part is being tested. When the part is the
    // first name itself, the next line replaces this one.
    DependantRecord::setText(r->firstName, DependantRecord::NameSize, "Lea");
    DependantRecord::setText(texts[part], DependantRecord::NameSize, before.toUtf8());
    r->birthYear = 2015;
    f->self->GetWizardDataFromForms(0);
    // The return type is deduced as a plain QString, so the lambda hands back a copy. The caller
    // can therefore pass the result of entry() directly, without keeping it.
    auto textOf = [&](const CWizData_Dependant::Answers &a) {
        const QString *fields[] = {&a.firstName, &a.lastName, &a.sin, &a.address};
        return *fields[part];
    };
    QCOMPARE(textOf(w->entry(1)), before);

    // The table changes; the next pull brings the change to the interviews.
    DependantRecord::setText(texts[part], DependantRecord::NameSize, after.toUtf8());
    f->self->GetWizardDataFromForms(0);
    QCOMPARE(textOf(w->entry(1)), after);
    QCOMPARE(w->entry(1).birthYear, 2015);
    // The medical expenses interview lists the dependants by first and last name, so only these
    // two parts can be checked there. They must follow the table in the same pull.
    if (part < 2) {
        const CFormRow &row = m->dependants.row(1);
        QCOMPARE(part == 0 ? row.text : row.text2, after);
    }
    // The entries around it stay as they were.
    QCOMPARE(w->entry(0).firstName, QString());
    QCOMPARE(w->entry(2).sin, QString());
}

void TestCalcRules::medicalWithoutDependantsTable()
{
    auto f = family(9, 5);
    auto *m = dynamic_cast<CWizData_MedExp *>(f->self->GetWizardData(4, true));
    m->self1 = 900.0;
    m->spouse2 = 100.0;
    f->self->PutWizardDataToForms(4);
    // The person's and the spouse's expenses need no dependants table to reach the claim.
    QCOMPARE(double(f->self->GetT1()->medSelf1), 900.0);
    // 900 from the person's column and 100 from the spouse's make up the claim.
    QCOMPARE(double(f->self->GetT1()->line33099), 1000.0);
    f->self->GetWizardDataFromForms(0);
    QCOMPARE(double(m->self1), 900.0);
}

// An interview without donations must not add Schedule 9, but once the schedule is there, a zero
// has to be passed on. If zeros were skipped in both cases, an amount the user removed would stay
// on the schedule and still be claimed.
void TestCalcRules::donationsInterview()
{
    auto f = family(9, 5);
    auto *g = dynamic_cast<TaxData_Wizard_General *>(f->self->GetWizardData(1, true));
    f->self->PutWizardDataToForms(1);
    QVERIFY(!f->self->HasForm(9));
    g->donations1 = 300.0;
    f->self->PutWizardDataToForms(1);
    // Asked for without creating it, so a null here means that the interview failed to add the
    // schedule. The pointer is used again after the next push, which must update this same form.
    auto *sch9 = dynamic_cast<TaxData_Sch9 *>(f->self->GetFormData(9, false));
    QVERIFY(sch9);
    QCOMPARE(double(sch9->donations1), 300.0);
    g->donations1 = 0.0;
    f->self->PutWizardDataToForms(1);
    QCOMPARE(double(sch9->donations1), 0.0);
}

// A zero typed by the user has to be treated as an answer and not as a missing amount. Otherwise
// the pull would bring the old 2500 back from the schedule.
void TestCalcRules::rrspZeroCarryForwardKept()
{
    auto f = family(9, 5);
    auto *rc = dynamic_cast<TaxData_RRSPContrib *>(f->self->GetWizardData(5, true));
    rc->contribFirst60 = 1000.0;
    rc->unusedCarryForward = 2500.0;
    f->self->PutWizardDataToForms(5);
    auto *sch7 = dynamic_cast<TaxData_Sch7 *>(f->self->GetFormData(7, false));
    QVERIFY(sch7);
    QCOMPARE(double(sch7->cfUnused), 2500.0);
    // This first pull puts the interview and the schedule in agreement before the amount is
    // cleared, as when the user returns to the page later.
    f->self->GetWizardDataFromForms(0);

    // The user clears the carry-forward: the zero reaches the schedule and stays after the pull.
    rc->unusedCarryForward = 0.0;
    f->self->PutWizardDataToForms(5);
    QCOMPARE(double(sch7->cfUnused), 0.0);
    f->self->GetWizardDataFromForms(0);
    QCOMPARE(double(rc->unusedCarryForward), 0.0);
    // The contribution beside it must survive the same round of push and pull.
    QCOMPARE(double(rc->contribFirst60), 1000.0);
}

void TestCalcRules::repaymentRequiredCleared_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("home buyers' plan") << "hbpRepayment";
    QTest::newRow("lifelong learning plan") << "llpRepayment";
}

// The repayment required for 2020 that the interview shows is the one the return works with: a
// typed amount is included in income when nothing is designated, clearing it takes it out again,
// and one typed on the T1 comes back to the interview.
void TestCalcRules::repaymentRequiredCleared()
{
    QFETCH(QString, key);
    auto f = family(9, 5);
    auto *ly = dynamic_cast<TaxData_LastYearAmounts *>(f->self->GetWizardData(2, true));
    QVERIFY(ly);
    TaxData_T1New *t1 = f->self->GetT1();
    // Reads the T1 at each call, so it shows the value after the latest recalculation. The
    // interview and the T1 use the same key for the repayment, but the included amount is a
    // separate field for each plan.
    auto included = [&]() { return double(key == QLatin1String("hbpRepayment") ? t1->hbpIncluded : t1->llpIncluded); };

    QVERIFY(ly->setFieldValue(key, 1000.0));
    f->self->PutWizardDataToForms(2);
    f->Recalculate(-1, nullptr);
    QCOMPARE(included(), 1000.0);

    QVERIFY(ly->setFieldValue(key, 0.0));
    f->self->PutWizardDataToForms(2);
    f->Recalculate(-1, nullptr);
    QCOMPARE(included(), 0.0);
    QCOMPARE(t1->fieldValue(key).toDouble(), 0.0);

    // Here the change starts on the T1 and goes the other way. No recalculation is needed, as the
    // pull copies the typed amount itself.
    QVERIFY(t1->setFieldValue(key, 400.0));
    f->self->GetWizardDataFromForms(0);
    QCOMPARE(ly->fieldValue(key).toDouble(), 400.0);
}

void TestCalcRules::generalInterviewAmountsCount_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("result");
    QTest::addColumn<double>("resultValue");
    // Instalments reduce what is owed; 400 of federal political contributions give 75% = 300.
    QTest::newRow("instalments paid") << "amount1" << "line47600" << "line48200" << 3000.0;
    QTest::newRow("political contributions") << "amount2" << "line40900" << "line41000" << 300.0;
}

// The amounts of the general interview are the T1's lines: typed there they count, and what is
// typed on the T1 shows in the interview.
void TestCalcRules::generalInterviewAmountsCount()
{
    QFETCH(QString, key);
    QFETCH(QString, line);
    QFETCH(QString, result);
    QFETCH(double, resultValue);
    auto f = family(9, 5);
    auto *t4 = dynamic_cast<CSlipData_T4 *>(f->self->FindSlip(1, 0, true));
    QVERIFY(t4);
    // The salary gives the return tax to pay, so that the credit for the political contributions
    // has something to be applied against.
    t4->box14 = 60000.0;
    auto *g = dynamic_cast<TaxData_Wizard_General *>(f->self->GetWizardData(1, true));
    QVERIFY(g);
    TaxData_T1New *t1 = f->self->GetT1();
    f->Recalculate(-1, nullptr);
    // The result is compared as a difference from this value, because the salary alone may already
    // put an amount on the line.
    const double before = t1->fieldValue(result).toDouble();

    QVERIFY(g->setFieldValue(key, key == QLatin1String("amount1") ? 3000.0 : 400.0));
    f->self->PutWizardDataToForms(1);
    f->Recalculate(-1, nullptr);
    QCOMPARE(t1->fieldValue(line).toDouble(), g->fieldValue(key).toDouble());
    QCOMPARE(t1->fieldValue(result).toDouble() - before, resultValue);

    QVERIFY(t1->setFieldValue(line, 250.0));
    f->self->GetWizardDataFromForms(0);
    QCOMPARE(g->fieldValue(key).toDouble(), 250.0);
}

// The spouse's column is not used on a single person's return, so a pull must not wipe what was
// typed there. The user may change the marital status later and expects the amount to be still
// present.
void TestCalcRules::spouseMedicalKept()
{
    auto f = family(9, 5); // single: no spouse claim
    f->dependants.AllocData(12);
    auto *m = dynamic_cast<CWizData_MedExp *>(f->self->GetWizardData(4, true));
    m->self1 = 100.0;
    m->spouse1 = 250.0;
    f->self->PutWizardDataToForms(4);
    f->self->GetWizardDataFromForms(0);
    QCOMPARE(double(m->self1), 100.0);
    QCOMPARE(double(m->spouse1), 250.0);

    // Married again: the column is used, and comes back from the T1.
    f->self->GetT1()->maritalStatus = 0;
    f->self->GetT1()->medSpouse1 = 260.0;
    f->self->GetWizardDataFromForms(0);
    QCOMPARE(double(m->spouse1), 260.0);
}

// Schedule 2 and the spouse's name depend on the marital status alone, married or common-law, and
// not on the options. The unanswered status of -1 is handled like having no spouse, even with the
// options chosen.
void TestCalcRules::newReturn_data()
{
    QTest::addColumn<int>("marital");
    QTest::addColumn<bool>("options");
    QTest::addColumn<bool>("schedule2");
    QTest::newRow("married, all options") << 0 << true << true;
    QTest::newRow("common-law, no options") << 1 << false << true;
    QTest::newRow("widowed") << 2 << false << false;
    QTest::newRow("not answered") << -1 << true << false;
}

void TestCalcRules::newReturn()
{
    QFETCH(int, marital);
    QFETCH(bool, options);
    QFETCH(bool, schedule2);
    // The spouse's details are filled in for each row, including the widowed one, so the test also
    // shows that they are ignored when the status doesn't call for them.
    PPgDataNewReturnBasic data;
    data.fld_TaxPronv = 9;
    data.fld_FirstName = "Anne";
    data.fld_LastName = "Roy";
    data.fld_sin = "046454286";
    data.fld_dob = QDate(1980, 1, 1);
    data.fld_MaritalStatus = marital;
    data.fld_FirstNameSpouse = "Paul";
    data.fld_LastNameSpouse = "Roy";
    data.fld_sinSpouse = "046454294";
    data.fld_dobSpouse = QDate(1979, 2, 2);
    data.fld_bSch6 = options;
    data.fld_bSch7 = options;
    data.fld_bSch11 = options;
    data.fld_bT776 = options;
    data.fld_bSch3 = options;
    data.fld_bSch4 = options;

    FamilyTaxData f(1);
    // The one form the calculation adds: an Ontario resident, with a spouse or without, gets
    // Schedule 14 (the couple's one claim is settled between the spouses' schedules).
    QCOMPARE(f.ApplyNewReturnWizard(data), 1);
    QVERIFY(f.self->HasForm(166));
    QCOMPARE(int(f.self->GetT1()->provinceOfResidence), 9);
    IndividualTaxData *r = f.self;
    QVERIFY(r->GetT1());
    QCOMPARE(r->GetFirstName(), QStringLiteral("Anne"));
    QCOMPARE(r->province, 9);
    QCOMPARE(r->HasForm(7), options);
    QCOMPARE(r->HasForm(12), options);
    QCOMPARE(r->HasForm(11), options);
    QCOMPARE(r->HasForm(119), options);
    QCOMPARE(r->HasForm(3), schedule2);
    QCOMPARE(r->HasForm(4), options);
    QCOMPARE(r->HasForm(5), options);
    // Naming a spouse in the wizard fills in this return's spouse details only; the family is not
    // turned into a coupled one with two returns.
    QVERIFY(!f.IsCoupled());
    QCOMPARE(f.dependants.GetCount(), 12);
    QCOMPARE(r->GetSpouseFirstName(), schedule2 ? QStringLiteral("Paul") : QString());
}

// The pension income amount is the eligible pension up to 2000, so 2600 is cut and 1500 passes
// unchanged.
void TestCalcRules::pensionCredit_data()
{
    QTest::addColumn<double>("eligible");
    QTest::addColumn<double>("line31400");
    QTest::newRow("2600: capped") << 2600.0 << 2000.0;
    QTest::newRow("1500") << 1500.0 << 1500.0;
}

void TestCalcRules::pensionCredit()
{
    QFETCH(double, eligible);
    QFETCH(double, line31400);
    auto f = family(9, 0, QDate(1950, 1, 1));
    auto *c = dynamic_cast<TaxData_T1032_New *>(f->self->GetFormData(118, true));
    // The form is present but no election is made on it, so the full eligible pension stays with
    // this person.
    c->role = 0;
    f->self->GetT1()->eligiblePension = eligible;
    f->self->PrepareT1032();
    f->self->ApplyPensionSplit();
    QCOMPARE(double(f->self->GetT1()->line31400), line31400);
}

void TestCalcRules::pensionSplitBothSides()
{
    auto f = family(9, 0, QDate(1950, 1, 1));
    TaxData_T1New *t1 = f->self->GetT1();
    t1->spouseFirstName = QStringLiteral("Paul");
    t1->eligiblePension = 30000.0;
    t1->slipTaxDeducted = 9000.0;
    auto *c = dynamic_cast<TaxData_T1032_New *>(f->self->GetFormData(118, true));
    c->role = 0;
    // Of the 9,000 deducted, 6,000 was withheld from the pension: only that follows the split.
    c->pensionTaxDeducted = 6000.0;
    c->election = 1;
    c->electedAmount = 20000.0; // more than half: limited to 15000, the deduction too
    f->self->PrepareT1032();
    QCOMPARE(double(c->maxSplit), 15000.0);
    QCOMPARE(c->transfereeFirstName.value(), QStringLiteral("Paul"));
    QCOMPARE(double(t1->line21000), 15000.0);
    f->self->ApplyPensionSplit();
    QCOMPARE(double(c->pensionerEligible), 15000.0);
    QCOMPARE(double(t1->taxDeductedTransfer), -3000.0);
    // Line 43700 is what the pensioner keeps of the tax deducted.
    QCOMPARE(double(t1->line43700), 6000.0);

    // Without a T1032 the split lines are cleared.
    f->self->RemoveForm(c, true);
    f->self->PrepareT1032();
    f->self->ApplyPensionSplit();
    QCOMPARE(double(t1->line21000), 0.0);
    QCOMPARE(double(t1->taxDeductedTransfer), 0.0);
}

// Two forms for foreign tax are added up, and the tax paid is the smaller figure on both. For the
// first, 15000 * 1000 / 100000 = 150 is more than 100.50; for the second, with the override of
// 50000, the limit is 300 against 100.25.
void TestCalcRules::foreignTaxCreditsRounded()
{
    auto f = family(9, 5);
    TaxData_T1New *t1 = f->self->GetT1();
    t1->line23600 = 100000.0;
    t1->line40400 = 15000.0;
    auto *a = dynamic_cast<TaxData_T2209_2036 *>(f->self->AddFormEntry(35, 0, true, 0, false)->form);
    auto *b = dynamic_cast<TaxData_T2209_2036 *>(f->self->AddFormEntry(35, 0, true, 0, false)->form);
    a->nonBusinessIncome = 1000.0;
    a->nonBusinessTax = 100.5;
    b->nonBusinessIncome = 1000.0;
    b->nonBusinessTax = 100.25;
    b->overrideFlag = 1;
    b->overrideAmount = 50000.0;
    auto *t691 = dynamic_cast<TaxData_T691New *>(f->self->GetFormData(31, true));
    f->self->CalculateForeignTaxCredits();
    QCOMPARE(double(a->netIncome), 100000.0);
    QCOMPARE(double(b->netIncome), 0.0); // the override is used, nothing stored
    QCOMPARE(double(t1->foreignCredit1), 100.5 + 100.25);
    // This total adds each form's credit rounded to whole dollars, 101 and 100, while
    // foreignCredit1 keeps the cents and comes to 200.75.
    QCOMPARE(double(t1->foreignCredit3), 101.0 + 100.0);
    QCOMPARE(double(t691->foreignCredit), 100.5 + 100.25);
    QCOMPARE(double(t691->amount1), 100.25);
}

// An Ontario resident earns 30000 of a net income of 40000 through a business in Alberta. Both
// provinces must be active: Alberta for the business and Ontario for the remaining 10000. A
// province without income is not active, and neither is a code outside the range.
void TestCalcRules::businessIncomeByJurisdiction()
{
    auto f = family(9, 5);
    TaxData_T1New *t1 = f->self->GetT1();
    t1->line23600 = 40000.0;
    t1->line13500 = 30000.0;
    f->self->GetFormData(156, true);
    auto *b = dynamic_cast<TaxData_T2125_New *>(f->self->AddFormEntry(125, 0, true, 0, false)->form);
    // The jurisdiction is taken from the postal code of the business, whose first letter T stands
    // for Alberta.
    b->businessPostcode = QStringLiteral("T2P 1J9"); // Alberta
    b->netIncome = 30000.0;
    f->self->UpdateMultipleJurisdictions();
    QVERIFY(f->self->IsProvinceActive(9));
    QVERIFY(f->self->IsProvinceActive(1));
    QVERIFY(!f->self->IsProvinceActive(2));
    QVERIFY(!f->self->IsProvinceActive(99));
}

// Shows where the marks go: to the T1's supporting fields while there is no T691, and to the T691
// once it exists, with the T1's fields then at zero.
void TestCalcRules::minimumTaxMarks_data()
{
    QTest::addColumn<bool>("t691");
    QTest::addColumn<double>("line22400");
    QTest::addColumn<double>("rental");
    QTest::addColumn<double>("line22100");
    QTest::addColumn<double>("given67860"); // already in the field before
    // Expected marks: T1 67830, T1 67860, T691 67820, 67830, 67860.
    QTest::addColumn<QList<double>>("marks");
    QTest::newRow("exploration, no T691") << false << 100.0 << 0.0 << 0.0 << 0.0
                                          << QList<double>{0, 1, 0, 0, 0};
    QTest::newRow("rental loss, no T691") << false << 0.0 << -50.0 << 0.0 << 0.0
                                          << QList<double>{1, 0, 0, 0, 0};
    QTest::newRow("T691, carrying charges") << true << 0.0 << 0.0 << 1.0 << 0.0
                                            << QList<double>{0, 0, 1, 0, 1};
    // The exploration expenses would set a mark of 1 on 67860, but the field already holds 42 and
    // an existing value is not overwritten. The rental loss still sets its own mark on 67830.
    QTest::newRow("T691, rental loss, value kept") << true << 100.0 << -50.0 << 0.0 << 42.0
                                                   << QList<double>{0, 0, 0, 1, 42};
    // Half a dollar of carrying charges is too little to set a mark, while the 1.0 of the row
    // above is enough.
    QTest::newRow("T691, nothing") << true << 0.0 << 0.0 << 0.5 << 0.0
                                   << QList<double>{0, 0, 0, 0, 0};
}

void TestCalcRules::minimumTaxMarks()
{
    QFETCH(bool, t691);
    QFETCH(double, line22400);
    QFETCH(double, rental);
    QFETCH(double, line22100);
    QFETCH(double, given67860);
    QFETCH(QList<double>, marks);
    auto f = family(9, 5);
    TaxData_T1New *t1 = f->self->GetT1();
    t1->line22400 = line22400;
    t1->line12600 = rental;
    t1->line22100 = line22100;
    // Stays null in the rows without a T691, where the last three expected marks are not compared
    // with anything.
    auto *m = t691 ? dynamic_cast<TaxData_T691New *>(f->self->GetFormData(31, true)) : nullptr;
    if (m)
        m->line67860 = given67860;
    f->self->AdjustAfterPasses();
    QCOMPARE(double(t1->supporting67830), marks[0]);
    QCOMPARE(double(t1->supporting67860), marks[1]);
    if (m) {
        QCOMPARE(double(m->line67820), marks[2]);
        QCOMPARE(double(m->line67830), marks[3]);
        QCOMPARE(double(m->line67860), marks[4]);
    }
}

QV_TEST_GUILESS_MAIN(TestCalcRules)
#include "tst_calcrules.moc"
