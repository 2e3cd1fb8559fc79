// Returns of households priced by hand from the 2020 forms: northern residents (T2222), child
// care expenses (T778), infirm dependants and caregivers (Schedule 5, the 428 caregiver and
// disability transfer lines), the tax deducted that follows a pension split (T1032), the Canada
// workers benefit of a full-time student (Schedule 6) and tuition transferred to a spouse
// (Schedules 11 and 2). Each case is worked in its comment (tax2020.md sections in brackets) and
// checked on the return's lines and on the filed document.
//
// The common person: an employee of 40 with a T4 of 60,000, CPP 2,898.00 and EI 856.36 deducted,
// no tax deducted (so the balance owing is lines 42000 + 42800 less the refundable credits):
//   22215 = 2,898 x 0.30 / 5.25 = 165.60, so 23600 = 59,834.40; 30800 = 2,732.40 (A4);
//   31200 = 856.36 (A5); federal amounts 13,229 (A2) + 2,732.40 + 856.36 + 1,245 (A3) =
//   18,062.76, credit 2,709.41; federal tax: 48,535 x 15% = 7,280.25, + 20.5% over 48,535 (A1).
//   Ontario: 44,740 x 5.05% = 2,259.37, + 9.15% over 44,740 (B1); amounts 10,783 (B2) +
//   2,732.40 + 856.36; health premium 600 from 48,600 to 72,000 of taxable income (B4).

#include "cslipdata_t4aoas.h"
#include "documentlines.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "ctaxdata_t2222.h"
#include "globalformsinfo.h"
#include "tax2020params.h"
#include "provincialforms.h"
#include "taxdata_provsch2.h"
#include "taxdata_provtax.h"
#include "taxdata_sch11.h"
#include "taxdata_sch2.h"
#include "taxdata_sch5.h"
#include "taxdata_sch6.h"
#include "taxdata_slip_t2202.h"
#include "taxdata_slip_t4a.h"
#include "taxdata_slip_t5.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1ksnew.h"
#include "taxdata_t1new.h"
#include "taxdata_t778new.h"
#include "taxlawfixture.h"
#include "testmain.h"
#include "validationtexts.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace tax2020;
using namespace taxlawfixture;

namespace {

constexpr double kSkip = -1e9; // a figure the row does not check

void addChild(TaxData_T778New *t778, int birthYear, double expenses, bool disabled = false, bool infirm = false)
{
    CFormRow &row = t778->children.append();
    row.text = QStringLiteral("Child");
    row.amount[0] = birthYear;
    row.amount[1] = expenses;
    row.amount[2] = disabled ? 1.0 : 0.0;
    row.amount[3] = infirm ? 1.0 : 0.0;
}

struct HouseholdLines
{
    double l23600, l26000, l42000, l42800, balance;
};

void checkLines(const TaxData_T1New *t1, const HouseholdLines &e)
{
    QVERIFY(t1);
    if (e.l23600 != kSkip)
        QV_NEAR("line 23600", t1->line23600, e.l23600, 0.01);
    if (e.l26000 != kSkip)
        QV_NEAR("line 26000", t1->line26000, e.l26000, 0.01);
    if (e.l42000 != kSkip)
        QV_NEAR("line 42000", t1->line42000, e.l42000, 1.0);
    if (e.l42800 != kSkip)
        QV_NEAR("line 42800", t1->line42800, e.l42800, 1.0);
    if (e.balance != kSkip)
        QV_NEAR("balance", balanceOf(t1), e.balance, 1.0);
}

// A T2202 of 6,000 of tuition with the months of full-time study. False (the calling test
// failed) when the slip cannot be made.
bool addFullTimeStudy(IndividualTaxData *r, int months)
{
    auto *t2202 = slip<TaxData_Slip_T2202>(r, 25);
    if (!t2202)
        return false;
    t2202->box23 = 6000;
    t2202->box25 = months;
    return true;
}

} // namespace

Q_DECLARE_METATYPE(HouseholdLines)

class TestTaxLawHouseholds : public QObject
{
    Q_OBJECT

private slots:
    void northernResidents_data();
    void northernResidents();
    void childCare_data();
    void childCare();
    void childCareHigherIncomeSpouse_data();
    void childCareHigherIncomeSpouse();
    void infirmEligibleDependant();
    void caregiverWithSpouse();
    void provincialCaregiver_data();
    void provincialCaregiver();
    void provincialDisabilitySupplement_data();
    void provincialDisabilitySupplement();
    void splitPensionTax();
    void workersBenefitStudent_data();
    void workersBenefitStudent();
    void workersBenefitStudentSpouse_data();
    void workersBenefitStudentSpouse();
    void workersBenefitSpouseAnswer_data();
    void workersBenefitSpouseAnswer();
    void workersBenefitSpouseDisability_data();
    void workersBenefitSpouseDisability();
    void tuitionToSpouse_data();
    void tuitionToSpouse();
    void provincialScheduleTwoShowsTheTransfer();
    void manitobaTransferBeforeFamilyTaxBenefit();
    void infirmSpouse_data();
    void infirmSpouse();
    void spouseAmountAfterChildCare();
};

void TestTaxLawHouseholds::northernResidents_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("income");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("sharedDays");
    QTest::addColumn<double>("travel");
    QTest::addColumn<double>("line25500");
    QTest::addColumn<HouseholdLines>("lines");

    // 2020 T2222 Part 1, northern zone, all year alone in the dwelling: 366 x 11.00 basic + 366 x
    // 11.00 additional = 8,052, under 20% of 59,834.40 (11,966.88). 26000 = 51,782.40; federal
    // 7,280.25 + 3,247.40 x 20.5% = 7,945.97 - 2,709.41 = 5,236.56. NT: 43,957 x 5.9% = 2,593.46 +
    // 7,825.40 x 8.6% = 672.98 -> 3,266.45; amounts 15,093 (B2) + 2,732.40 + 856.36 = 18,681.76 x
    // 5.9% = 1,102.22 -> 2,164.23. NT cost of living credit (B6) on 59,834.40 (line 25500 is not
    // taken off): 762 + 1% x 11,834.40 = 880.34. Balance 5,236.56 + 2,164.23 - 880.34 = 6,520.45.
    QTest::newRow("NT all year, alone")
        << int(NT) << 60000.0 << 1 << 366 << 0 << 0.0 << 8052.0
        << HouseholdLines{59834.40, 51782.40, 5236.56, 2164.23, 6520.45};
    // Intermediate zone, another person in the dwelling claimed the basic amount for 100 days:
    // (366 x 11 + 266 x 11) x 50% = 3,476. 26000 = 56,358.40; federal 7,280.25 + 7,823.40 x
    // 20.5% = 8,884.05 - 2,709.41 = 6,174.64; Ontario 2,259.37 + 11,618.40 x 9.15% = 3,322.45 -
    // 725.77 = 2,596.68 + 600 = 3,196.68; balance 9,371.32.
    QTest::newRow("ON intermediate zone, shared for 100 days")
        << int(ON) << 60000.0 << 2 << 366 << 100 << 0.0 << 3476.0
        << HouseholdLines{59834.40, 56358.40, 6174.64, 3196.68, 9371.32};
    // 20,000 of income: CPP 866.25 (22215 = 49.50), 23600 = 19,950.50; 20% = 3,990.10 is less than
    // 8,052; with 1,000 of travel, 25500 = 4,990.10 and 26000 = 14,960.40; 14,960.40 x 15% =
    // 2,244.06 is under the credits (13,229 + 816.75 + 316 + 1,245) x 15% = 2,341.01: no federal
    // tax; NT 14,960.40 x 5.9% = 882.66 under (15,093 + 816.75 + 316) x 5.9% = 957.32: none.
    QTest::newRow("limited to 20% of net income, with travel")
        << int(NT) << 20000.0 << 1 << 366 << 0 << 1000.0 << 4990.10
        << HouseholdLines{19950.50, 14960.40, 0.0, 0.0, kSkip};
    // Days past the year's 366 and shared days past the days count as 366: 366 x 11 = 4,026.
    QTest::newRow("day counts kept within the year")
        << int(NT) << 60000.0 << 1 << 400 << 500 << 0.0 << 4026.0
        << HouseholdLines{59834.40, 55808.40, kSkip, kSkip, kSkip};
}

void TestTaxLawHouseholds::northernResidents()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, income);
    QFETCH(int, zone);
    QFETCH(int, days);
    QFETCH(int, sharedDays);
    QFETCH(double, travel);
    QFETCH(double, line25500);
    QFETCH(HouseholdLines, lines);

    auto f = employeeFamily(jurisdiction, income);
    auto *t2222 = form<CTaxData_T2222>(f->self, 49);
    QVERIFY(t2222);
    t2222->zone = zone;
    t2222->days1 = days;
    t2222->days2 = sharedDays;
    t2222->travelClaimed = travel;
    f->Recalculate(-1, nullptr);
    // A second calculation keeps the travel deduction the preparer entered.
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 25500", t1->line25500, line25500, 0.01);
    checkLines(t1, lines);
    checkDocument(*f, false, {{25500, line25500}, {26000, lines.l26000}});
}

void TestTaxLawHouseholds::childCare_data()
{
    QTest::addColumn<double>("income");
    QTest::addColumn<QVector<double>>("children"); // birth year, expenses, disabled, infirm; repeated
    QTest::addColumn<double>("line21400");
    QTest::addColumn<HouseholdLines>("lines");
    QTest::addColumn<bool>("onlyTotal"); // the children in the dependants table only, the T778's total typed

    // Alberta single parent, one child born 2016 (under 7 at the end of 2020), 9,500 paid: the
    // 2020 T778 limit 8,000 (two-thirds of 60,000 is 40,000) -> 21400 = 8,000; 23600 = 60,000 -
    // 165.60 - 8,000 = 51,834.40. Federal 7,280.25 + 3,299.40 x 20.5% = 7,956.63; amounts
    // 18,062.76 + 13,229 (eligible dependant, A3) = 31,291.76 x 15% = 4,693.76 -> 3,262.87.
    // Alberta 51,834.40 x 10% = 5,183.44 less (19,369 + 19,369 (B2) + 2,732.40 + 856.36) x 10% =
    // 4,232.68 -> 950.76.
    QTest::newRow("one child under 7")
        << 60000.0 << QVector<double>{2016, 9500, 0, 0} << 8000.0
        << HouseholdLines{51834.40, 51834.40, 3262.87, 950.76, kSkip} << false;
    // A child born 2012 (5,000) and one eligible for the disability amount (11,000): 16,000 of the
    // 20,000 paid.
    QTest::newRow("7 to 16 and the disability amount")
        << 60000.0 << QVector<double>{2012, 12000, 0, 0, 2008, 8000, 1, 0} << 16000.0
        << HouseholdLines{43834.40, 43834.40, kSkip, kSkip, kSkip} << false;
    // Income 9,000: two-thirds is 6,000, less than the 8,000 limit and the 9,500 paid. CPP 288.75
    // (22215 = 16.50), 23600 = 9,000 - 16.50 - 6,000 = 2,983.50.
    QTest::newRow("two-thirds of earned income")
        << 9000.0 << QVector<double>{2016, 9500, 0, 0} << 6000.0
        << HouseholdLines{2983.50, 2983.50, 0.0, 0.0, kSkip} << false;
    // Over 16 at the end of 2020 (born 2002): no limit; born 2003 and infirm: 5,000.
    QTest::newRow("over 16 only when infirm")
        << 60000.0 << QVector<double>{2002, 3000, 0, 0, 2003, 6000, 0, 1} << 5000.0
        << HouseholdLines{54834.40, 54834.40, kSkip, kSkip, kSkip} << false;
    // Alberta single parent with 32,000 of wages who typed 6,000 of child care on the T778 and
    // listed her children (born 2017 and 2013) in the dependants table only: the limits are
    // theirs, 8,000 + 5,000 (two-thirds of 32,000 is 21,333) -> 21400 = 6,000. CPP 1,496.25
    // (22215 = 85.50, 30800 = 1,410.75), EI 505.60; 23600 = 32,000 - 85.50 - 6,000 = 25,914.50.
    // Federal 25,914.50 x 15% = 3,887.18 less (13,229 + 13,229 (eligible dependant) + 1,410.75 +
    // 505.60 + 1,245) x 15% = 4,442.90 -> 0; Alberta 2,591.45 less (19,369 x 2 + 1,410.75 +
    // 505.60) x 10% -> 0.
    QTest::newRow("total typed, children in the dependants table")
        << 32000.0 << QVector<double>{2017, 0, 0, 0, 2013, 0, 0, 0} << 6000.0
        << HouseholdLines{25914.50, 25914.50, 0.0, 0.0, kSkip} << true;
    // No child anywhere: 6,000 typed counts as one child at the smallest limit, 5,000 (as a child
    // listed without a year of birth). 23600 = 60,000 - 165.60 - 5,000 = 54,834.40.
    QTest::newRow("total typed, no child listed")
        << 60000.0 << QVector<double>{} << 5000.0
        << HouseholdLines{54834.40, 54834.40, kSkip, kSkip, kSkip} << true;
}

void TestTaxLawHouseholds::childCare()
{
    QFETCH(double, income);
    QFETCH(QVector<double>, children);
    QFETCH(double, line21400);
    QFETCH(HouseholdLines, lines);
    QFETCH(bool, onlyTotal);

    auto f = employeeFamily(AB, income);
    auto *t778 = form<TaxData_T778New>(f->self, 13);
    QVERIFY(t778);
    for (int i = 0; i + 3 < children.size(); i += 4) {
        if (!onlyTotal)
            addChild(t778, int(children[i]), children[i + 1], children[i + 2] != 0, children[i + 3] != 0);
        addDependant(*f, "Kid", DependantRecord::Child, int(children[i]));
    }
    if (onlyTotal)
        t778->totalExpenses = 6000.0;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 21400", t1->line21400, line21400, 0.01);
    checkLines(t1, lines);
    checkDocument(*f, false, {{21400, line21400}});
    // A single parent: the answer which spouse has the higher net income does not apply.
    QVERIFY(!t778->workedFrom(t778->schema().indexOf(QStringLiteral("higherIncome"))).isEmpty());
}

void TestTaxLawHouseholds::childCareHigherIncomeSpouse_data()
{
    QTest::addColumn<double>("lowerIncome");
    QTest::addColumn<bool>("lowerFiles");  // the spouse with the lower income has a T778 too
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("weeks");
    QTest::addColumn<double>("higher21400");
    QTest::addColumn<double>("lower21400");

    // An Alberta couple of 60,000 and a lower income with a child born 2016 and 9,500 paid. The
    // higher income claims first, only under Part C: the lesser of 9,500, 8,000, two-thirds of
    // 60,000 and the weeks at 8,000 / 40 = 200 a week. The lower income claims the lesser of
    // 9,500, 8,000 and two-thirds of its earned income, less the higher income's claim (2020
    // T778 Parts B and C, ITA 63(2)).
    QTest::newRow("no reason: nothing") << 20000.0 << false << 0 << 0 << 0.0 << 0.0;
    // The spouse a full-time student for 20 weeks without claiming: 20 x 200 = 4,000.
    QTest::newRow("student 20 weeks, the other claims nothing") << 20000.0 << false << 1 << 20 << 4000.0 << 0.0;
    // Part-time student for 3 months: 3 x 200 = 600.
    QTest::newRow("part-time student 3 months") << 20000.0 << false << 2 << 3 << 600.0 << 0.0;
    // The lower income of 20,000 could claim 8,000 (two-thirds is 13,333): less the higher
    // income's 4,000, 4,000.
    QTest::newRow("both claim") << 20000.0 << true << 3 << 20 << 4000.0 << 4000.0;
    // The lower income of 6,000 could claim two-thirds, 4,000, and the higher income claims 25
    // weeks, 5,000, first: nothing is left for the lower (the family deducts 5,000, not the
    // 4,000 + 4,000 of the other order).
    QTest::newRow("the higher income's claim takes it all") << 6000.0 << true << 3 << 25 << 5000.0 << 0.0;
}

void TestTaxLawHouseholds::childCareHigherIncomeSpouse()
{
    QFETCH(double, lowerIncome);
    QFETCH(bool, lowerFiles);
    QFETCH(int, reason);
    QFETCH(int, weeks);
    QFETCH(double, higher21400);
    QFETCH(double, lower21400);

    auto f = coupleFamily(AB, 60000, lowerIncome);
    addDependant(*f, "Kid", DependantRecord::Child, 2016);
    auto *higher = form<TaxData_T778New>(f->self, 13);
    QVERIFY(higher);
    addChild(higher, 2016, 9500);
    higher->higherIncome = 1;
    higher->otherPersonReason = reason;
    higher->otherPersonWeeks = weeks;
    TaxData_T778New *lower = nullptr;
    if (lowerFiles) {
        lower = form<TaxData_T778New>(f->spouse, 13);
        QVERIFY(lower);
        addChild(lower, 2016, 9500);
    }
    f->Recalculate(-1, nullptr);

    QV_NEAR("higher income 21400", f->self->GetT1()->line21400, higher21400, 0.01);
    QV_NEAR("lower income 21400", f->spouse->GetT1()->line21400, lower21400, 0.01);
    if (lower)
        QV_NEAR("lower income's T778: the other's claim", lower->otherSupportingDeduction, higher21400, 0.01);
    checkDocument(*f, false, {{21400, higher21400}});
    checkDocument(*f, true, {{21400, lower21400}});
    QVERIFY(higher->workedFrom(higher->schema().indexOf(QStringLiteral("higherIncome"))).isEmpty());

    // The higher income is known without the box ticked.
    higher->higherIncome = 0;
    f->Recalculate(-1, nullptr);
    QV_NEAR("higher income 21400, box not ticked", f->self->GetT1()->line21400, higher21400, 0.01);
    QV_NEAR("lower income 21400, box not ticked", f->spouse->GetT1()->line21400, lower21400, 0.01);
}

// An Ontario employee of 60,000 without a spouse, whose mother of 70 (net income 10,000) lives
// with her, depends on her because of an impairment and transfers her disability amount (8,576).
//   Schedule 5: 30400 = 13,229 + 2,273 (A3) - 10,000 = 5,502; 30425 = 7,276 (under 17,085) -
//   5,502 = 1,774; 31800 = 8,576. Federal amounts 18,062.76 + 5,502 + 1,774 + 8,576 = 33,914.76
//   x 15% = 5,087.21; federal tax 7,280.25 + 11,299.40 x 20.5% = 9,596.63 - 5,087.21 = 4,509.42.
//   ON428: eligible dependant 9,156 - (10,000 - 915) = 71 (B2); caregiver 5,082 (under 17,388)
//   - 71 = 5,011 (line 58185); disability transferred 8,712 (58480; B2, the whole federal amount
//   is transferred). Amounts 10,783 + 71 + 5,011 + 2,732.40 + 856.36 + 8,712 = 28,165.76 x 5.05%
//   = 1,422.37; tax 2,259.37 + 15,094.40 x 9.15% = 3,640.51 - 1,422.37 = 2,218.14; the tax
//   reduction 2 x (249 + 460) = 1,418 (B11) is less than the tax; premium 600 -> 2,818.14.
//   Balance 7,327.56.
void TestTaxLawHouseholds::infirmEligibleDependant()
{
    auto f = employeeFamily(ON, 60000);
    DependantRecord *mother = addDependant(*f, "Mother", DependantRecord::Parent, 1950);
    QVERIFY(mother);
    mother->infirm = 1;
    mother->netIncome = 10000;
    f->self->GetT1()->line31800 = 8576;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 30400", t1->line30400, 5502.0, 0.01);
    QV_NEAR("line 30425", t1->line30425, 1774.0, 0.01);
    QV_NEAR("line 30450", t1->line30450, 0.0, 0.01);
    QV_NEAR("ON 58160", line428(f->self, 58160), 71.0, 0.01);
    QV_NEAR("ON 58185", line428(f->self, 58185), 5011.0, 0.01);
    QV_NEAR("ON 58480", line428(f->self, 58480), 8712.0, 0.01);
    checkLines(t1, HouseholdLines{59834.40, 59834.40, 4509.42, 2818.14, 7327.56});
    checkDocument(*f, false, {{30400, 5502}, {30425, 1774}, {31800, 8576}, {42800, 2818.14}});

    // A newcomer of 183 of the 366 days: the caregiver amounts are prorated once, as 30400 is.
    f->self->GetT1()->entryDate = QDate(2020, 7, 2);
    f->Recalculate(-1, nullptr);
    const double share = double(t1->daysInCanada) / double(t1->daysInYear);
    QVERIFY(share < 0.6 && share > 0.4);
    QV_NEAR("line 30400 prorated", t1->line30400, 5502.0 * share, 0.02);
    QV_NEAR("line 30425 prorated", t1->line30425, 1774.0 * share, 0.02);
}

// An Ontario employee of 60,000 whose spouse earns 20,000 (no spouse amount: 19,950.50 is over
// 13,229) and whose infirm mother of 70 (net income 10,000) lives with them: no eligible
// dependant with a spouse, so 30450 = 7,276 on the return of the higher income, and the ON428
// caregiver amount 5,082 (58185; B2).
//   Federal amounts 18,062.76 + 7,276 = 25,338.76 x 15% = 3,800.81; tax 9,596.63 - 3,800.81 =
//   5,795.82. ON amounts 10,783 + 5,082 + 2,732.40 + 856.36 = 19,453.76 x 5.05% = 982.41; tax
//   3,640.51 - 982.41 = 2,658.10; the reduction 1,418 is less; premium 600 -> 3,258.10.
//   Balance 9,053.92.
void TestTaxLawHouseholds::caregiverWithSpouse()
{
    auto f = coupleFamily(ON, 60000, 20000);
    DependantRecord *mother = addDependant(*f, "Mother", DependantRecord::Parent, 1950);
    QVERIFY(mother);
    mother->infirm = 1;
    mother->netIncome = 10000;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 30300", t1->line30300, 0.0, 0.01);
    QV_NEAR("line 30400", t1->line30400, 0.0, 0.01);
    QV_NEAR("line 30450", t1->line30450, 7276.0, 0.01);
    QV_NEAR("ON 58185", line428(f->self, 58185), 5082.0, 0.01);
    checkLines(t1, HouseholdLines{59834.40, 59834.40, 5795.82, 3258.10, 9053.92});
    checkDocument(*f, false, {{30450, 7276}});
    // The spouse does not claim the same dependant again.
    QV_NEAR("spouse's line 30450", f->spouse->GetT1()->line30450, 0.0, 0.01);
    QV_NEAR("spouse's ON 58185", line428(f->spouse, 58185), 0.0, 0.01);
}

bool provincialNote(FamilyTaxData &f, const char *what)
{
    return f.self->provinceManager.collectProvWarnings(f.self->GetT1(), nullptr)
        .join(QLatin1Char('\n'))
        .contains(QLatin1String(what));
}

void TestTaxLawHouseholds::provincialCaregiver_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<double>("motherIncome");
    QTest::addColumn<int>("line");
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("noted");

    // The couple of caregiverWithSpouse (60,000 and 20,000) with the infirm mother of 70 (federal
    // line 30450) in other jurisdictions: each 428's caregiver line (B2, B13), at the lowest rate.
    // Alberta 11,212 (its income threshold unknown: reduced by the whole net income, noted).
    QTest::newRow("AB, no income") << int(AB) << 0.0 << 58400 << 11212.0 << false;
    QTest::newRow("AB, income 5,000") << int(AB) << 5000.0 << 58400 << 6212.0 << true;
    // British Columbia 4,792, nil at 21,007 (TD1BC-WS 2020): 4,792 - (18,000 - 16,215) = 3,007.
    QTest::newRow("BC, income 10,000") << int(BC) << 10000.0 << 58175 << 4792.0 << false;
    QTest::newRow("BC, income 18,000") << int(BC) << 18000.0 << 58175 << 3007.0 << false;
    // Yukon follows the federal 7,276 (under 17,085).
    QTest::newRow("YT") << int(YT) << 10000.0 << 58400 << 7276.0 << false;
    QTest::newRow("ON") << int(ON) << 10000.0 << 58185 << 5082.0 << false;
    // No 2020 figure: nothing claimed, and the return says so.
    QTest::newRow("MB") << int(MB) << 10000.0 << 58400 << 0.0 << true;
}

void TestTaxLawHouseholds::provincialCaregiver()
{
    QFETCH(int, jurisdiction);
    QFETCH(double, motherIncome);
    QFETCH(int, line);
    QFETCH(double, amount);
    QFETCH(bool, noted);

    auto without = coupleFamily(jurisdiction, 60000, 20000);
    without->Recalculate(-1, nullptr);
    auto f = coupleFamily(jurisdiction, 60000, 20000);
    DependantRecord *mother = addDependant(*f, "Mother", DependantRecord::Parent, 1950);
    QVERIFY(mother);
    mother->infirm = 1;
    mother->netIncome = motherIncome;
    f->Recalculate(-1, nullptr);

    const ProvincialParams *p = provincial(jurisdiction);
    QVERIFY(p);
    QV_NEAR("caregiver line", line428(f->self, line), amount, 0.01);
    QV_NEAR("provincial tax", without->self->GetT1()->line42800 - f->self->GetT1()->line42800,
            cents(amount * p->brackets.rate[0]), 0.01);
    checkDocument(*f, false, {{30450, 7276 - std::max(0.0, motherIncome - 17085)}});
    QCOMPARE(provincialNote(*f, "caregiver amount"), noted);
    QVERIFY(!provincialNote(*without, "caregiver amount"));
}

void TestTaxLawHouseholds::provincialDisabilitySupplement_data()
{
    QTest::addColumn<int>("jurisdiction");
    QTest::addColumn<bool>("child");         // a child under 18 in the dependants table
    QTest::addColumn<double>("line31800");
    QTest::addColumn<double>("line58480");
    QTest::addColumn<bool>("noted");

    // An employee of 60,000 transfers a dependant's disability amount. For a child under 18 the
    // federal claim holds the supplement: 8,576 + 5,003 = 13,579 (A3). Each 428 takes its own
    // disability amount (B2) and supplement: Yukon the federal ones (B13), so 13,579 (320.19 of
    // Yukon tax more than 8,576 alone); Ontario 8,712 + 5,081; New Brunswick 8,468 + 4,940; Nova
    // Scotia 7,341 + 3,449; Prince Edward Island 6,890 + 4,019; Newfoundland and Labrador
    // 6,409 + 3,016 (TT-NRC 2020).
    QTest::newRow("YT") << int(YT) << true << 13579.0 << 13579.0 << false;
    QTest::newRow("ON") << int(ON) << true << 13579.0 << 13793.0 << false;
    QTest::newRow("NB") << int(NB) << true << 13579.0 << 13408.0 << false;
    QTest::newRow("NS") << int(NS) << true << 13579.0 << 10790.0 << false;
    QTest::newRow("PE") << int(PE) << true << 13579.0 << 10909.0 << false;
    QTest::newRow("NL") << int(NL) << true << 13579.0 << 9425.0 << false;
    // Care expenses of 4,000 reduce the federal supplement to 5,003 - (4,000 - 2,930) = 3,933
    // (a claim of 12,509), and Ontario's to 5,081 - (4,000 - 2,976) = 4,057: 8,712 + 4,057.
    QTest::newRow("ON, care expenses 4,000") << int(ON) << true << 12509.0 << 12769.0 << false;
    // No 2020 figure for Alberta's supplement: its disability amount alone, and a note.
    QTest::newRow("AB") << int(AB) << true << 13579.0 << 14940.0 << true;
    // Without a child under 18 a claim over 8,576 holds no supplement (two adults' amounts).
    QTest::newRow("ON, no child") << int(ON) << false << 17152.0 << 8712.0 << false;
}

void TestTaxLawHouseholds::provincialDisabilitySupplement()
{
    QFETCH(int, jurisdiction);
    QFETCH(bool, child);
    QFETCH(double, line31800);
    QFETCH(double, line58480);
    QFETCH(bool, noted);

    auto family = [&](double transfer) {
        auto f = employeeFamily(jurisdiction, 60000);
        if (child)
            addDependant(*f, "Kid", DependantRecord::Child, 2012);
        f->self->GetT1()->line31800 = transfer;
        f->Recalculate(-1, nullptr);
        return f;
    };
    auto f = family(line31800);
    // The same transfer without the supplement: the difference is the supplement's credit.
    auto base = family(std::min(line31800, federal().disabilityAmount));
    const ProvincialParams *p = provincial(jurisdiction);
    QVERIFY(p);

    QV_NEAR("line 58480", line428(f->self, 58480), line58480, 0.01);
    QV_NEAR("provincial tax", base->self->GetT1()->line42800 - f->self->GetT1()->line42800,
            cents((line58480 - line428(base->self, 58480)) * p->brackets.rate[0]), 0.01);
    checkDocument(*f, false, {{31800, line31800}});
    QCOMPARE(provincialNote(*f, "disability amount supplement"), noted);
}

// A pensioner of 70 with a pension of 40,000 (T4A box 16, 4,500 of tax deducted) and OAS of
// 7,000 (T4A(OAS), 2,250 of tax deducted) splits 20,000 with the spouse (T1032). Half of the
// pension moves, so half of the tax withheld from it moves: 4,500 x 20,000 / 40,000 = 2,250 (the
// 2020 T1032), not half of all the tax deducted (3,375). Line 43700 of each return holds the tax
// after the split (the pensioner 6,750 - 2,250 = 4,500, the transferee 2,250), in the filed
// documents too, and line 48200 adds it up.
void TestTaxLawHouseholds::splitPensionTax()
{
    auto f = coupleFamily(ON, 0, 0, 70, 68);
    auto *pension = slip<TaxData_Slip_T4A>(f->self, 2);
    QVERIFY(pension);
    pension->box016 = 40000;
    pension->box022 = 4500;
    auto *oas = slip<CSlipData_T4AOAS>(f->self, 6);
    QVERIFY(oas);
    oas->box18 = 7000;
    oas->box19 = 7000;
    oas->box22 = 2250;
    auto *mine = form<TaxData_T1032_New>(f->self, 118);
    auto *theirs = form<TaxData_T1032_New>(f->spouse, 118);
    QVERIFY(mine && theirs);
    mine->role = 0;
    mine->election = 1;
    mine->electedAmount = 20000;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *pensioner = f->self->GetT1();
    const TaxData_T1New *transferee = f->spouse->GetT1();
    QV_NEAR("line 21000", pensioner->line21000, 20000.0, 0.01);
    QV_NEAR("line 11600", transferee->line11600, 20000.0, 0.01);
    QV_NEAR("line 43700", pensioner->line43700, 4500.0, 0.01);
    QV_NEAR("transferee's line 43700", transferee->line43700, 2250.0, 0.01);
    QV_NEAR("pensioner's tax moved", pensioner->taxDeductedTransfer, -2250.0, 0.01);
    QV_NEAR("transferee's tax received", transferee->taxDeductedTransfer, 2250.0, 0.01);
    QV_NEAR("T1032 tax moved", theirs->transferredTax, 2250.0, 0.01);
    checkDocument(*f, false, {{21000, 20000}, {43700, 4500}});
    checkDocument(*f, true, {{11600, 20000}, {43700, 2250}});
}

void TestTaxLawHouseholds::workersBenefitStudent_data()
{
    QTest::addColumn<int>("fullTimeMonths");
    QTest::addColumn<bool>("child");
    QTest::addColumn<double>("line45300");

    // An Ontario person of 22 with 10,000 of employment income: working income 10,000, 26% x
    // (10,000 - 3,000) = 1,820, at most 1,381 single (A10); adjusted net income 9,980.50 is under
    // the phase-out. A full-time student for more than 13 weeks (more than three months of
    // full-time study on the T2202) without an eligible dependant gets none.
    QTest::newRow("no study") << 0 << false << 1381.0;
    QTest::newRow("three months of full-time study") << 3 << false << 1381.0;
    QTest::newRow("eight months of full-time study") << 8 << false << 0.0;
    // With a child the student keeps the family benefit: 1,820 (at most 2,379; A10).
    QTest::newRow("eight months, with a child") << 8 << true << 1820.0;
}

void TestTaxLawHouseholds::workersBenefitStudent()
{
    QFETCH(int, fullTimeMonths);
    QFETCH(bool, child);
    QFETCH(double, line45300);

    auto f = employeeFamily(ON, 10000, 22);
    if (child)
        addDependant(*f, "Kid", DependantRecord::Child, 2018);
    if (fullTimeMonths > 0)
        QVERIFY(addFullTimeStudy(f->self, fullTimeMonths));
    f->Recalculate(-1, nullptr);
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 45300", t1->line45300, line45300, 0.01);
    checkDocument(*f, false, {{45300, line45300}});
    auto *sch6 = dynamic_cast<TaxData_Sch6 *>(f->self->GetFormData(119, false));
    QVERIFY(sch6);
    QCOMPARE(sch6->isFullTimeStudent(), fullTimeMonths > 3);
    // Untouched, the schedule validates clean; one that holds the preparer's answer is kept, and
    // validation says why it gives nothing.
    auto schedule6Notes = [&f] {
        QStringList notes;
        for (const QString &text : validationTexts(*f))
            if (text.contains(QStringLiteral("Schedule 6")))
                notes << text;
        return notes.join(QLatin1Char('\n'));
    };
    QVERIFY2(schedule6Notes().isEmpty(), qPrintable(schedule6Notes()));
    sch6->line38105 = 1;
    f->Recalculate(-1, nullptr);
    QCOMPARE(schedule6Notes().contains(QStringLiteral("a full-time student for more than 13 weeks")), !qvPresent(line45300));
}

void TestTaxLawHouseholds::workersBenefitStudentSpouse_data()
{
    QTest::addColumn<int>("spouseMonths");   // the spouse's months of full-time study (T2202)
    QTest::addColumn<bool>("child");
    QTest::addColumn<double>("line45300");

    // An Ontario employee of 12,000 (net income 11,974.50 after the 25.50 of enhanced CPP)
    // whose spouse has no income: working income 12,000 gives 26% x 9,000 = 2,340, within the
    // family maximum 2,379; the family's adjusted net income is under 17,348 (A10).
    QTest::newRow("spouse not a student") << 0 << false << 2340.0;
    // A spouse who studied full time for more than 13 weeks is not an eligible spouse (2020
    // Schedule 6): the single maximum, 1,381 (net income under 13,064).
    QTest::newRow("spouse a student") << 8 << false << 1381.0;
    QTest::newRow("spouse studied three months") << 3 << false << 2340.0;
    // Unless there is an eligible dependant.
    QTest::newRow("spouse a student, with a child") << 8 << true << 2340.0;
}

void TestTaxLawHouseholds::workersBenefitStudentSpouse()
{
    QFETCH(int, spouseMonths);
    QFETCH(bool, child);
    QFETCH(double, line45300);

    auto f = coupleFamily(ON, 12000, 0, 30, 22);
    if (child)
        addDependant(*f, "Kid", DependantRecord::Child, 2018);
    if (spouseMonths > 0)
        QVERIFY(addFullTimeStudy(f->spouse, spouseMonths));
    auto *sch6 = form<TaxData_Sch6>(f->self, 119);
    QVERIFY(sch6);
    sch6->spouseField = 0;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 45300", f->self->GetT1()->line45300, line45300, 0.01);
    checkDocument(*f, false, {{45300, line45300}});
}

void TestTaxLawHouseholds::workersBenefitSpouseAnswer_data()
{
    // The person's status at the end of the year: 0 single, 1 married with the spouse's return in
    // the file, 2 married with the spouse's return not in it, 3 married to a spouse whose return
    // in the file shows a death in 2020.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("answer");       // the eligible-spouse answer: 0 yes, 1 no, 2 left blank
    QTest::addColumn<int>("spouseAnswer"); // the spouse's own Schedule 6 (-1: none)
    QTest::addColumn<int>("spouseMonths"); // the spouse's months of full-time study (T2202)
    QTest::addColumn<double>("own");       // line 45300 of the person
    QTest::addColumn<double>("spouses");   // line 45300 of the spouse in the file
    QTest::addColumn<bool>("taken");       // the eligible spouse as the schedule shows it worked

    // An Alberta employee of 15,000: CPP (15,000 - 3,500) x 5.25% = 603.75, of it 0.30/5.25 =
    // 34.50 on line 22215, so 23600 = 14,965.50. Alone (A10, Alberta): 21% x (15,000 - 2,760) =
    // 2,570.40, at most 1,481, less 12% x (14,965.50 - 13,451) = 181.74: 1,299.26.
    QTest::newRow("single, left blank") << 0 << 2 << -1 << 0 << 1299.26 << 0.0 << false;
    // The spouse earns 3,000 (no CPP under 3,500) and 6,000 from an RDSP (T4A code 131), which
    // stays out of the adjusted net income: the family's working income 18,000 gives 21% x
    // 15,240 = 3,200.40, at most 2,216; adjusted family net income 14,965.50 + 3,000 = 17,965.50,
    // under 18,291: 2,216. Left blank, the marital status on the T1 gives the eligible spouse.
    QTest::newRow("married, spouse in the file, left blank") << 1 << 2 << -1 << 0 << 2216.0 << 0.0 << true;
    // Answered No, the answer stands: the single 1,299.26.
    QTest::newRow("married, spouse in the file, answered no") << 1 << 1 << -1 << 0 << 1299.26 << 0.0 << false;
    // A spouse who studied full time for more than 13 weeks, with no eligible dependant, is no
    // eligible spouse: the single 1,299.26.
    QTest::newRow("married, left blank, the spouse a full-time student") << 1 << 2 << -1 << 8 << 1299.26 << 0.0 << false;
    // The spouse's return not in the file, the spouse's income not given: working income
    // 15,000 gives 2,570.40, at most the family's 2,216; 14,965.50 is under 18,291: 2,216.
    QTest::newRow("married, spouse outside the file, left blank") << 2 << 2 << -1 << 0 << 2216.0 << 0.0 << true;
    QTest::newRow("married, spouse outside the file, answered no") << 2 << 1 << -1 << 0 << 1299.26 << 0.0 << false;
    // Both schedules work the family's benefit: the spouse's 3,000 + 15,000 and 3,000 +
    // 14,965.50 give the same 2,216. It is claimed once: on the taxpayer's return when both
    // answers are blank or both Yes, on the one answered Yes when the other is blank.
    QTest::newRow("couple, both left blank") << 1 << 2 << 2 << 0 << 2216.0 << 0.0 << true;
    QTest::newRow("couple, both answered yes") << 1 << 0 << 0 << 0 << 2216.0 << 0.0 << true;
    QTest::newRow("couple, the spouse answered yes") << 1 << 2 << 0 << 0 << 0.0 << 2216.0 << true;
    // The spouse answered No: the spouse's own single benefit, 21% x (3,000 - 2,760) = 50.40
    // (adjusted net income 3,000), beside the taxpayer's family one.
    QTest::newRow("couple, the spouse answered no") << 1 << 2 << 1 << 0 << 2216.0 << 50.40 << true;
    // The spouse died in May 2020: an eligible spouse is one at the end of the year, so the
    // survivor's benefit is the single 1,299.26, not the family's 2,216 (answer left blank or Yes).
    QTest::newRow("the spouse died in the year, left blank") << 3 << 2 << -1 << 0 << 1299.26 << 0.0 << false;
    QTest::newRow("the spouse died in the year, answered yes") << 3 << 0 << -1 << 0 << 1299.26 << 0.0 << false;
}

// Schedule 6 of a file made elsewhere keeps the eligible-spouse answer blank: the return's
// marital status answers it, the answer typed stands, and a couple claims the family's benefit
// once.
void TestTaxLawHouseholds::workersBenefitSpouseAnswer()
{
    QFETCH(int, status);
    QFETCH(int, answer);
    QFETCH(int, spouseAnswer);
    QFETCH(int, spouseMonths);
    QFETCH(double, own);
    QFETCH(double, spouses);
    QFETCH(bool, taken);

    const bool inFile = status == 1 || status == 3;
    auto f = inFile ? coupleFamily(AB, 15000, 3000) : employeeFamily(AB, 15000);
    if (status == 2)
        f->self->GetT1()->maritalStatus = TaxData_T1New::Married;
    if (status == 3)
        f->spouse->GetT1()->deathDate = QDate(2020, 5, 31);
    if (inFile) {
        auto *t4a = slip<TaxData_Slip_T4A>(f->spouse, 2);
        QVERIFY(t4a);
        CFormRow &row = t4a->otherInfo.append();
        row.number = 131;
        row.amount[0] = 6000.0;
        if (spouseMonths > 0)
            QVERIFY(addFullTimeStudy(f->spouse, spouseMonths));
    }
    auto *sch6 = form<TaxData_Sch6>(f->self, 119);
    QVERIFY(sch6);
    sch6->spouseField = answer;
    TaxData_Sch6 *theirs = nullptr;
    if (spouseAnswer >= 0) {
        theirs = form<TaxData_Sch6>(f->spouse, 119);
        QVERIFY(theirs);
        theirs->spouseField = spouseAnswer;
    }
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 45300", f->self->GetT1()->line45300, own, 0.005);
    QCOMPARE(int(sch6->eligibleSpouseTaken), taken ? 1 : 0);
    // The answer is what was typed, or stays blank; a Yes the spouse's death overrules is named.
    QCOMPARE(int(sch6->spouseField), answer);
    QCOMPARE(validationTexts(*f).join(QLatin1Char('\n')).contains(QStringLiteral("shows a death in 2020")),
             status == 3 && answer == 0);
    // The estimates of a return whose spouse is not in the file take the same answer.
    if (!inFile)
        QCOMPARE(int(f->self->GetT1()->spouseSch6Answer), taken ? 0 : 1);
    checkDocument(*f, false, {{45300, own}});
    if (status == 2) {
        // With an eligible spouse of lower income (none given) the spouse receives the GST/HST
        // credit: the person's summary estimates none. Without one, the person's own.
        auto *summary = dynamic_cast<TaxData_T1KSNew *>(f->self->GetFormData(93, false));
        QVERIFY(summary);
        QCOMPARE(qvPresent(summary->gstCredit), !taken);
    }
    if (inFile) {
        QV_NEAR("spouse's line 45300", f->spouse->GetT1()->line45300, spouses, 0.005);
        checkDocument(*f, true, {{45300, spouses}});
        // The schedule that does not claim says that the spouse does.
        QCOMPARE(int(sch6->spouseClaims), qvPresent(own) ? 0 : 1);
        // And whether the spouse's return claims a benefit too.
        QCOMPARE(int(sch6->partnerAnswer), qvPresent(spouses) ? 1 : 0);
        if (theirs)
            QCOMPARE(int(theirs->spouseClaims), spouseAnswer != 1 && qvPresent(own) ? 1 : 0);
    }
    // Read back from the file as saved, the figures stay.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto again = savedAndRead(*f, dir);
    QVERIFY(again);
    again->Recalculate(-1, nullptr);
    QV_NEAR("line 45300 read back", again->self->GetT1()->line45300, own, 0.005);
}

void TestTaxLawHouseholds::workersBenefitSpouseDisability_data()
{
    QTest::addColumn<double>("spouseIncome"); // the spouse's wages
    QTest::addColumn<bool>("inFile");       // the spouse's return in the file
    QTest::addColumn<bool>("ownDisabled");  // the person claims the disability amount
    QTest::addColumn<bool>("spouseDisabled"); // the spouse's return claims it (in the file)
    QTest::addColumn<bool>("ticked");       // "Spouse eligible for the disability supplement"
    QTest::addColumn<double>("line45300");
    QTest::addColumn<double>("supplement");
    QTest::addColumn<bool>("warned");       // the tick is named as overruled by the spouse's return

    // An Alberta employee of 15,000 (23600 = 14,965.50) and a spouse earning 3,000 (no CPP).
    // Basic (A10, Alberta): family working income 18,000 gives 21% x 15,240 = 3,200.40, at most
    // 2,216; adjusted family net income 17,965.50 is under 18,291: 2,216. The supplement is
    // phased in on each eligible person's own working income: 26% x (15,000 - 910) = 3,663.40,
    // at most 713; 26% x (3,000 - 910) = 543.40. Its family phase-out starts at 42,700 - 713 /
    // 12% = 36,758.33 (d), far above 17,965.50: nothing is taken off either way.
    QTest::newRow("both disabled, not ticked") << 3000.0 << true << true << true << false << 3472.40 << 1256.40 << false;
    QTest::newRow("spouse disabled, not ticked") << 3000.0 << true << false << true << false << 2759.40 << 543.40 << false;
    QTest::newRow("only the person disabled") << 3000.0 << true << true << false << false << 2929.0 << 713.0 << false;
    // Ticked while the spouse's return claims no disability amount: the spouse's return decides.
    QTest::newRow("ticked, spouse's return without it") << 3000.0 << true << false << false << true << 2216.0 << 0.0 << true;
    // The spouse outside the file, with 3,000 of working income typed on the T1: the tick is the
    // only source.
    QTest::newRow("outside the file, ticked") << 3000.0 << false << false << false << true << 2759.40 << 543.40 << false;
    QTest::newRow("outside the file, not ticked") << 3000.0 << false << false << false << false << 2216.0 << 0.0 << false;
    // The spouse earns 25,000: CPP 21,500 x 5.25% = 1,128.75, of it 64.50 on line 22215, so
    // 23600 = 24,935.50 and the family's 39,901.00. Basic: 2,216 less 12% x (39,901 - 18,291) =
    // 2,593.20: nil. With both spouses eligible each supplement is phased out at 6% (d): 713 -
    // 6% x (39,901 - 36,758.33) = 713 - 188.56 = 524.44, twice 1,048.88. With the spouse alone
    // at 12%: 713 - 377.12 = 335.88.
    QTest::newRow("both disabled, phased out") << 25000.0 << true << true << true << false << 1048.88 << 1048.88 << false;
    QTest::newRow("spouse disabled, phased out") << 25000.0 << true << false << true << false << 335.88 << 335.88 << false;
}

// The disability supplement of the eligible spouse: the spouse's own return in the file decides
// it, as the person's line 31600 decides the person's; only a spouse outside the file needs the
// tick on Schedule 6.
void TestTaxLawHouseholds::workersBenefitSpouseDisability()
{
    QFETCH(double, spouseIncome);
    QFETCH(bool, inFile);
    QFETCH(bool, ownDisabled);
    QFETCH(bool, spouseDisabled);
    QFETCH(bool, ticked);
    QFETCH(double, line45300);
    QFETCH(double, supplement);
    QFETCH(bool, warned);

    auto f = inFile ? coupleFamily(AB, 15000, spouseIncome) : employeeFamily(AB, 15000);
    TaxData_T1New *t1 = f->self->GetT1();
    if (!inFile) {
        t1->maritalStatus = TaxData_T1New::Married;
        t1->spouseNetIncome = spouseIncome;
        t1->spouseWorkingIncome = spouseIncome;
    }
    t1->disabilityCredit = ownDisabled ? 1 : 0;
    if (inFile)
        f->spouse->GetT1()->disabilityCredit = spouseDisabled ? 1 : 0;
    auto *sch6 = form<TaxData_Sch6>(f->self, 119);
    QVERIFY(sch6);
    sch6->indicatorS1 = ticked ? 1 : 0;
    f->Recalculate(-1, nullptr);

    QV_NEAR("line 45300", t1->line45300, line45300, 0.005);
    QV_NEAR("supplement", sch6->disabilitySupplement, supplement, 0.005);
    // The tick stays as typed.
    QCOMPARE(int(sch6->indicatorS1), ticked ? 1 : 0);
    checkDocument(*f, false, {{45300, line45300}});
    if (inFile)
        checkDocument(*f, true, {{45300, 0.0}});
    const QStringList texts = validationTexts(*f);
    const bool named = std::any_of(texts.cbegin(), texts.cend(), [](const QString &t) {
        return t.contains(QLatin1String("disability supplement")) && t.contains(QLatin1String("31600"));
    });
    QCOMPARE(named, warned);

    // Read back from the file as saved, the figures stay.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto again = savedAndRead(*f, dir);
    QVERIFY(again);
    again->Recalculate(-1, nullptr);
    QV_NEAR("line 45300 read back", again->self->GetT1()->line45300, line45300, 0.005);
}

void TestTaxLawHouseholds::tuitionToSpouse_data()
{
    QTest::addColumn<double>("designated"); // line 32100 of the student's Schedule 11 (0: not entered)
    QTest::addColumn<bool>("noTransfer");
    QTest::addColumn<double>("line36000");
    QTest::addColumn<double>("carryForward");
    QTest::addColumn<double>("l42000");

    // An Ontario employee of 60,000 whose spouse, a full-time student with no income, paid 8,000
    // of tuition (T2202). The student needs none of it, so by default transfers the most the 2020
    // Schedule 11 allows: 5,000, and carries 3,000 forward. The employee's Schedule 2: 36000 =
    // 36100 = 5,000, the student's taxable income 0 less the student's credits -> 36300 = 0, 32600
    // = 5,000. Federal amounts 18,062.76 + 13,229 (spouse amount: net income 0) + 5,000 =
    // 36,291.76 x 15% = 5,443.76; tax 9,596.63 - 5,443.76 = 4,152.87.
    QTest::newRow("by default, what the student cannot use") << 0.0 << false << 5000.0 << 3000.0 << 4152.87;
    // The preparer lowers it to 2,000: 6,000 carried forward; 4,152.87 + 3,000 x 15% = 4,602.87.
    QTest::newRow("lowered by the preparer") << 2000.0 << false << 2000.0 << 6000.0 << 4602.87;
    // Nothing transferred: nothing on Schedule 2, and no line of it in the document; 4,152.87 +
    // 750 = 4,902.87.
    QTest::newRow("nothing transferred") << 0.0 << true << 0.0 << 8000.0 << 4902.87;
}

void TestTaxLawHouseholds::tuitionToSpouse()
{
    QFETCH(double, designated);
    QFETCH(bool, noTransfer);
    QFETCH(double, line36000);
    QFETCH(double, carryForward);
    QFETCH(double, l42000);

    auto f = coupleFamily(ON, 60000, 0, 40, 25);
    auto *t2202 = slip<TaxData_Slip_T2202>(f->spouse, 25);
    QVERIFY(t2202);
    t2202->box23 = 8000;
    t2202->box25 = 8;
    // The new-return wizard gives each spouse a Schedule 2.
    QVERIFY(form<TaxData_Sch2>(f->self, 3));
    QVERIFY(form<TaxData_Sch2>(f->spouse, 3));
    auto *sch11 = form<TaxData_Sch11>(f->spouse, 11);
    QVERIFY(sch11);
    sch11->line32100 = designated;
    sch11->noTransfer = noTransfer ? 1 : 0;
    f->Recalculate(-1, nullptr);

    QV_NEAR("student's amount transferred", sch11->transferredAmount, line36000, 0.01);
    QV_NEAR("student's carry-forward", sch11->unusedCarryForward, carryForward, 0.01);
    auto *sch2 = form<TaxData_Sch2>(f->self, 3);
    QVERIFY(sch2);
    QV_NEAR("line 36000", sch2->line36000, line36000, 0.01);
    QV_NEAR("line 32600", f->self->GetT1()->line32600, line36000, 0.01);
    QV_NEAR("line 42000", f->self->GetT1()->line42000, l42000, 1.0);
    checkDocument(*f, false, {{36000, line36000}, {36100, line36000}, {32600, line36000}});
    // The student's own Schedule 2 has nothing to transfer: none of its lines is filed.
    checkDocument(*f, true, {{36100, 0}, {36300, 0}, {32600, 0}});
}

// An Ontario employee of 60,000 whose spouse is 70 with no income: the spouse needs none of the
// Ontario age amount (5,265, income under 39,193), so all of it is transferred (ON428 line
// 58640), and the provincial Schedule 2 shows that figure and the spouse's taxable income, 0.
void TestTaxLawHouseholds::provincialScheduleTwoShowsTheTransfer()
{
    auto f = coupleFamily(ON, 60000, 0, 40, 70);
    auto *sch2 = form<TaxData_ProvSch2>(f->self, ProvSchedule2Type(ON));
    QVERIFY(sch2);
    f->Recalculate(-1, nullptr);
    QV_NEAR("provincial amounts transferred", sch2->amountTransferred, 5265.0, 0.01);
    QV_NEAR("spouse's taxable income", sch2->spouseTaxableIncome, 0.0, 0.01);
}

// A Manitoba employee of 60,000 whose spouse of 70 earns 12,000 (CPP 446.25: base 420.75,
// enhanced 25.50; EI 189.60), so taxable income 11,974.50. Schedule MB(S2) takes from the spouse's
// taxable income only the basic amount, the CPP and EI amounts (with the volunteer, fitness, arts
// and adoption amounts) and the tuition amounts: 11,974.50 - (9,838 + 420.75 + 189.60) = 1,526.15
// of the age amount 3,728 (B2) is the spouse's own; 2,201.85 is transferred (line 58640). The
// spouse's family tax benefit (2,065 + 2,065 - 9% x 11,974.50 = 3,052.30, B6) is not among those
// amounts, so it does not free more of the age amount.
void TestTaxLawHouseholds::manitobaTransferBeforeFamilyTaxBenefit()
{
    auto f = coupleFamily(MB, 60000, 12000, 40, 70);
    auto *sch2 = form<TaxData_ProvSch2>(f->self, ProvSchedule2Type(MB));
    QVERIFY(sch2);
    f->Recalculate(-1, nullptr);
    QV_NEAR("spouse's family tax benefit", line428(f->spouse, 61470), 3052.30, 0.01);
    QV_NEAR("provincial amounts transferred", sch2->amountTransferred, 2201.85, 0.01);
    QV_NEAR("MB 58640", line428(f->self, 58640), 2201.85, 0.01);
    checkDocument(*f, false, {});
}

void TestTaxLawHouseholds::infirmSpouse_data()
{
    QTest::addColumn<double>("spouseIncome"); // interest only: the spouse's net income
    QTest::addColumn<bool>("infirm");
    QTest::addColumn<double>("line30300");
    QTest::addColumn<double>("line30425");
    QTest::addColumn<double>("on58185");
    QTest::addColumn<HouseholdLines>("lines");

    // The common person, whose spouse has interest income only. Federal (A3, B13): the spouse
    // amount is 13,229 (+ 2,273 for an infirm spouse) less the spouse's net income; for an infirm
    // spouse, line 30425 is the lesser of 7,276 and 24,361 less that income, less the 30300
    // claim. Ontario (B2): the spouse amount 9,156 less the income over 915; for an infirm
    // spouse, the caregiver amount 5,082 (reduced over 17,388) less that claim on line 58185.
    //
    // At 9,000: 30300 = 4,229, federal credits 22,291.76 x 15% = 3,343.76 -> 42000 = 9,596.63 -
    // 3,343.76 = 6,252.87; Ontario spouse amount 1,071, credits 15,442.76 x 5.05% = 779.86 ->
    // 3,640.51 - 779.86 + 600 = 3,460.65.
    QTest::newRow("spouse at 9,000")
        << 9000.0 << false << 4229.0 << 0.0 << 0.0 << HouseholdLines{59834.40, 59834.40, 6252.87, 3460.65, kSkip};
    // Infirm: 30300 = 6,502 and 30425 = 7,276 - 6,502 = 774, 3,047 more (457.05 of tax): 42000 =
    // 9,596.63 - 25,338.76 x 15% = 5,795.82. Ontario 58185 = 5,082 - 1,071 = 4,011 (202.56 of
    // tax): 3,258.09.
    QTest::newRow("infirm spouse at 9,000")
        << 9000.0 << true << 6502.0 << 774.0 << 4011.0 << HouseholdLines{59834.40, 59834.40, 5795.82, 3258.09, kSkip};
    // At 16,000 nothing is left of the spouse amount, even with the addition (15,502); the
    // caregiver amount is whole: 30425 = 7,276. Ontario: 58185 = 5,082.
    QTest::newRow("infirm spouse at 16,000")
        << 16000.0 << true << 0.0 << 7276.0 << 5082.0 << HouseholdLines{59834.40, 59834.40, 5795.82, 3258.09, kSkip};
    QTest::newRow("spouse at 16,000") << 16000.0 << false << 0.0 << 0.0 << 0.0 << HouseholdLines{59834.40, 59834.40, 6887.22, kSkip, kSkip};
    // At 20,000: 30425 = 24,361 - 20,000 = 4,361; Ontario 5,082 - (20,000 - 17,388) = 2,470.
    QTest::newRow("infirm spouse at 20,000")
        << 20000.0 << true << 0.0 << 4361.0 << 2470.0 << HouseholdLines{59834.40, 59834.40, kSkip, kSkip, kSkip};
}

// The answer on the return that the spouse depends on the person because of an impairment.
void TestTaxLawHouseholds::infirmSpouse()
{
    QFETCH(double, spouseIncome);
    QFETCH(bool, infirm);
    QFETCH(double, line30300);
    QFETCH(double, line30425);
    QFETCH(double, on58185);
    QFETCH(HouseholdLines, lines);

    auto f = coupleFamily(ON, 60000, 0);
    auto *t5 = slip<TaxData_Slip_T5>(f->spouse, 8);
    QVERIFY(t5);
    t5->box13 = spouseIncome;
    f->self->GetT1()->spouseInfirm = infirm ? 1 : 0;
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("spouse's net income", f->spouse->GetT1()->line23600, spouseIncome, 0.01);
    QV_NEAR("line 30300", t1->line30300, line30300, 0.01);
    QV_NEAR("line 30425", t1->line30425, line30425, 0.01);
    QV_NEAR("ON 58185", line428(f->self, 58185), on58185, 0.01);
    checkLines(t1, lines);
    checkDocument(*f, false, {{30300, line30300}, {30425, line30425}});
    // The spouse claims nothing for the person.
    QV_NEAR("spouse's line 30425", f->spouse->GetT1()->line30425, 0.0, 0.01);
}

// An Ontario couple: the common person and a spouse with a T4 of 12,000 (CPP 446.25, of which
// 25.50 on 22215) who deducts 8,000 of child care (T778: a child born 2016, 8,000 paid, two-thirds
// of 12,000 is 8,000). The spouse's net income is 12,000 - 25.50 - 8,000 = 3,974.50, so the spouse
// amount is 13,229 - 3,974.50 = 9,254.50 (not 1,255 from the income before the child care
// deduction). Federal credits 27,317.26 x 15% = 4,097.59 -> 42000 = 9,596.63 - 4,097.59 = 5,499.04.
void TestTaxLawHouseholds::spouseAmountAfterChildCare()
{
    auto f = coupleFamily(ON, 60000, 12000);
    auto *t778 = form<TaxData_T778New>(f->spouse, 13);
    QVERIFY(t778);
    addChild(t778, 2016, 8000);
    QVERIFY(addDependant(*f, "Kid", DependantRecord::Child, 2016));
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *spouse = f->spouse->GetT1();
    QV_NEAR("spouse's line 21400", spouse->line21400, 8000.0, 0.01);
    QV_NEAR("spouse's line 23600", spouse->line23600, 3974.50, 0.01);
    const TaxData_T1New *t1 = f->self->GetT1();
    QV_NEAR("line 30300", t1->line30300, 9254.50, 0.01);
    checkLines(t1, HouseholdLines{59834.40, 59834.40, 5499.04, kSkip, kSkip});
    checkDocument(*f, false, {{30300, 9254.50}});
}

QV_TEST_GUILESS_MAIN(TestTaxLawHouseholds)
#include "tst_taxlawhouseholds.moc"
