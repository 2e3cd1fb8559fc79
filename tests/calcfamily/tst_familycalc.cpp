// The family recalculation over the real calculation passes: what crosses between the spouses'
// returns must settle, and an amount moved from one spouse to the other must be counted once.

#include "ctaxdata_t2205.h"
#include "cslipdata_t4.h"
#include "cslipdata_t4rif.h"
#include "cwizdata_medexp.h"
#include "dependantinfostruct.h"
#include "documentlines.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "taxdata_provtax.h"
#include "taxdata_sch12_2016.h"
#include "taxdata_sch14.h"
#include "taxdata_sch5.h"
#include "taxamount.h"
#include "taxdata_sch2.h"
#include "taxdata_slip_t4a.h"
#include "taxdata_slip_t4rsp.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1new.h"
#include "testmain.h"
#include "validation.h"

#include <cmath>
#include <memory>

namespace {

void init(IndividualTaxData *r, const QString &given, const QString &sin, const QDate &birth)
{
    r->InitNewReturn(9, given, QStringLiteral("Roy"), sin, birth, 0, {}, {}, {}, {});
}

void addT4(IndividualTaxData *r, double income, double taxDeducted)
{
    auto *t4 = dynamic_cast<CSlipData_T4 *>(r->FindSlip(1, 0, true));
    QVERIFY(t4);
    t4->province = 9;
    t4->box14 = income;
    t4->box22 = taxDeducted;
}

void addPension(IndividualTaxData *r, double pension, double taxDeducted)
{
    auto *t4a = dynamic_cast<TaxData_Slip_T4A *>(r->FindSlip(2, 0, true));
    QVERIFY(t4a);
    t4a->box016 = pension;
    t4a->box022 = taxDeducted;
}

// Anne (60, working) and Paul (70, retired, splitting his pension with Anne); Anne withdrew from
// a spousal plan that Paul paid into.
std::unique_ptr<FamilyTaxData> pensionerFamily(bool withT2205)
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    init(f->self, QStringLiteral("Anne"), QStringLiteral("046454286"), QDate(1960, 3, 1));
    init(f->spouse, QStringLiteral("Paul"), QStringLiteral("046454294"), QDate(1950, 7, 1));
    f->self->SetCoupled(true);
    f->spouse->SetCoupled(true);
    addT4(f->self, 30000.0, 4000.0);
    addPension(f->spouse, 24000.0, 3000.0);

    // The election as entered in the current return (Anne's): she receives the split.
    auto *split = dynamic_cast<TaxData_T1032_New *>(f->self->GetFormData(118, true));
    split->role = 1;
    split->election = 1;
    split->electedAmount = 6000.0;
    f->spouse->GetFormData(118, true);

    // Anne's withdrawal from the spousal RRSP (T4RSP box 22).
    auto *t4rsp = dynamic_cast<TaxData_Slip_T4RSP *>(f->self->FindSlip(4, 0, true));
    if (t4rsp)
        t4rsp->box22 = 5000.0;
    if (withT2205) {
        auto *t2205 = dynamic_cast<CTaxData_T2205 *>(f->self->GetFormData(124, true));
        t2205->withdrawn = 5000.0;
        t2205->contributions = 2000.0;
    }
    return f;
}

// Anne earns 30,000 and Paul 24,000, both employed in Ontario: a couple without anything to share.
std::unique_ptr<FamilyTaxData> workingCouple()
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    init(f->self, QStringLiteral("Anne"), QStringLiteral("046454286"), QDate(1970, 3, 1));
    init(f->spouse, QStringLiteral("Paul"), QStringLiteral("046454294"), QDate(1971, 7, 1));
    f->self->SetCoupled(true);
    f->spouse->SetCoupled(true);
    addT4(f->self, 30000.0, 4000.0);
    addT4(f->spouse, 24000.0, 3000.0);
    // As a family read or made by the program: the dependants table at its twelve slots.
    f->dependants.AllocData(DependantInfoStruct::FamilySlots);
    return f;
}

} // namespace

class TestFamilyCalc : public QObject
{
    Q_OBJECT

private slots:
    void recalculationIsRepeatable_data();
    void recalculationIsRepeatable();
    void spousalPlanCountedOnce();
    void twoSinglesCoupledClaimOnce_data();
    void twoSinglesCoupledClaimOnce();
    void pensionSplitWithinTheLaw_data();
    void pensionSplitWithinTheLaw();
    void clearedMedicalExpenseClearsItsClaim_data();
    void clearedMedicalExpenseClearsItsClaim();
};

void TestFamilyCalc::recalculationIsRepeatable_data()
{
    QTest::addColumn<bool>("withT2205");
    QTest::newRow("pension split") << false;
    QTest::newRow("pension split and spousal plan") << true;
}

void TestFamilyCalc::recalculationIsRepeatable()
{
    QFETCH(bool, withT2205);
    auto f = pensionerFamily(withT2205);
    f->Recalculate(-1, nullptr);
    std::unique_ptr<FamilyTaxData> first(new FamilyTaxData(1));
    *first = *f;
    QVERIFY(*first == *f);

    for (int run = 0; run < 2; ++run) {
        f->Recalculate(-1, nullptr);
        for (auto member : {&FamilyTaxData::self, &FamilyTaxData::spouse}) {
            const TaxData_T1New *a = (first.get()->*member)->GetT1();
            const TaxData_T1New *b = (f.get()->*member)->GetT1();
            QCOMPARE(double(b->line15000), double(a->line15000));
            QCOMPARE(double(b->line23600), double(a->line23600));
            QCOMPARE(double(b->line26000), double(a->line26000));
            QCOMPARE(double(b->line31400), double(a->line31400));
            QCOMPARE(double(b->line43700), double(a->line43700));
            QCOMPARE(double(b->line48400), double(a->line48400));
            QCOMPARE(double(b->line48500), double(a->line48500));
            QCOMPARE(double(b->spouseNetIncome), double(a->spouseNetIncome));
        }
        // Every figure of both returns, not only those above.
        QVERIFY(*first == *f);
    }

    // The split itself reached both returns: the pensioner deducts what the transferee adds.
    const TaxData_T1New *anne = f->self->GetT1();
    const TaxData_T1New *paul = f->spouse->GetT1();
    QCOMPARE(double(paul->line21000), 6000.0);
    QCOMPARE(double(anne->line11600), 6000.0);
    QCOMPARE(double(anne->spouseNetIncome), double(paul->line23600));
    QCOMPARE(double(paul->spouseNetIncome), double(anne->line23600));
    // The tax deducted follows the split amount (6000 of 24000), once: Paul's credits lose what
    // Anne's gain.
    QCOMPARE(double(paul->taxDeductedTransfer), -750.0);
    QCOMPARE(double(anne->taxDeductedTransfer), 750.0);
    QCOMPARE(double(paul->line48200), 3000.0 - 750.0);
    // Anne's also hold the couple's one climate action incentive, both answers left blank:
    // Ontario 300 + 150 for the second adult = 450 (Paul's return claims none).
    QCOMPARE(double(anne->line48200), 4000.0 + 750.0 + 450.0);
}

void TestFamilyCalc::spousalPlanCountedOnce()
{
    auto plain = pensionerFamily(false);
    auto f = pensionerFamily(true);
    plain->Recalculate(-1, nullptr);
    f->Recalculate(-1, nullptr);

    const TaxData_T1New *anne = f->self->GetT1();
    const TaxData_T1New *paul = f->spouse->GetT1();
    // The part of the withdrawal covered by Paul's contributions moves to Paul, once; what Anne's
    // own pass put on her return does not survive the exchange.
    QCOMPARE(double(anne->spousalPlanAdjustment), -2000.0);
    QCOMPARE(double(paul->spousalPlanAdjustment), 2000.0);
    QCOMPARE(double(anne->spousalPlanPension) + double(anne->spousalPlanOther), 0.0);
    QCOMPARE(double(paul->spousalPlanPension) + double(paul->spousalPlanOther),
             double(dynamic_cast<CTaxData_T2205 *>(f->self->GetFormData(124))->pensionEligible));
    // Paul paid 2,000 into the plan in the last three years (T2205; Income Tax Act 146(8.3)):
    // 2,000 of Anne's 5,000 withdrawal is Paul's income on his line 12900, and 5,000 - 2,000 =
    // 3,000 stays on Anne's.
    QCOMPARE(double(plain->self->GetT1()->line12900), 5000.0);
    QCOMPARE(double(anne->line12900), 3000.0);
    QCOMPARE(double(paul->line12900), 2000.0);
    // The documents filed carry the same lines, and each adds up to its line 15000.
    for (const bool spouse : {false, true}) {
        const QMap<int, qint64> doc = documentlines::of(*f, spouse);
        QCOMPARE(doc.value(12900), spouse ? qint64(2000) : qint64(3000));
        QCOMPARE(doc.value(15000), qint64(std::llround(spouse ? double(paul->line15000) : double(anne->line15000))));
        const QStringList faults = documentlines::faults(doc);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
    QCOMPARE(double(anne->line15000), double(plain->self->GetT1()->line15000) - 2000.0);
    QCOMPARE(double(paul->line15000), double(plain->spouse->GetT1()->line15000) + 2000.0);
    // The family's total income is unchanged: nothing was counted twice or lost.
    QCOMPARE(double(anne->line15000) + double(paul->line15000),
             double(plain->self->GetT1()->line15000) + double(plain->spouse->GetT1()->line15000));
}

void TestFamilyCalc::twoSinglesCoupledClaimOnce_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<double>("incentive");     // the 2020 climate action incentive of a couple without children
    QTest::addColumn<double>("spouseMax");     // the jurisdiction's spouse amount
    QTest::addColumn<double>("reductionFrom"); // the spouse's net income it is reduced from
    QTest::newRow("AB") << 1 << 490.0 + 245.0 << 19369.0 << 0.0;
    QTest::newRow("BC") << 2 << 0.0 << 9376.0 << 938.0;
    QTest::newRow("MB") << 3 << 360.0 + 180.0 << 9134.0 << 0.0;
    QTest::newRow("NS") << 6 << 0.0 << 8481.0 << 848.0;
    QTest::newRow("ON") << 9 << 300.0 + 150.0 << 9156.0 << 915.0;
    QTest::newRow("SK") << 12 << 500.0 + 250.0 << 16065.0 << 1607.0;
}

void TestFamilyCalc::twoSinglesCoupledClaimOnce()
{
    QFETCH(int, province);
    QFETCH(double, incentive);
    QFETCH(double, spouseMax);
    QFETCH(double, reductionFrom);
    // Two returns made apart, each claiming what the law gives once to a family: the climate
    // action incentive, the home buyers' amount (5,000 for the couple), home accessibility
    // expenses (10,000 for the couple) and the spouse amount. Coupled, the family gets each once:
    // the taxpayer's return keeps its claims, the spouse's takes what they leave, and only the
    // spouse with the higher net income claims the spouse amount.
    auto single = [province](const QString &given, const QString &sin, double income) {
        std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
        f->self->InitNewReturn(province, given, QStringLiteral("Roy"), sin, QDate(1975, 4, 4), 0, {}, {}, {}, {});
        addT4(f->self, income, income * 0.2);
        dynamic_cast<CSlipData_T4 *>(f->self->slips.first()->slip)->province = province;
        if (auto *sch14 = dynamic_cast<TaxData_Sch14 *>(f->self->GetFormData(166, true)))
            sch14->claim = 1;
        f->self->GetT1()->homeBuyersAmount = 5000.0;
        auto *sch12 = dynamic_cast<TaxData_Sch12_2016 *>(f->self->GetFormData(157, true));
        CFormRow &ramp = sch12->expenses.append();
        ramp.text = QStringLiteral("Ramp");
        ramp.amount[0] = 8000.0;
        // Each return filed as married says it claims the spouse amount.
        dynamic_cast<TaxData_Sch5 *>(f->self->GetFormData(6, true))->spouseFlag = 1;
        f->Recalculate(-1, nullptr);
        return f;
    };
    auto anne = single(QStringLiteral("Anne"), QStringLiteral("046454286"), 50000.0);
    auto paul = single(QStringLiteral("Paul"), QStringLiteral("046454294"), 8000.0);
    QCOMPARE(double(anne->self->GetT1()->schedule14Credit), incentive);
    QCOMPARE(double(paul->self->GetT1()->schedule14Credit), incentive);
    QCOMPARE(double(paul->self->GetT1()->line31270), 5000.0);
    QCOMPARE(double(paul->self->GetT1()->line31285), 8000.0);

    QVERIFY(anne->CoupleWith(*paul));
    for (int member : {FamilyTaxData::SelfIndex, FamilyTaxData::SpouseIndex}) {
        // The same whichever return is being edited.
        anne->SetCurrentMember(member);
        anne->Recalculate(-1, nullptr);
        const TaxData_T1New *a = anne->self->GetT1();
        const TaxData_T1New *b = anne->spouse->GetT1();
        const double paulNet = b->line23600;
        QCOMPARE(double(a->schedule14Credit), incentive);
        QCOMPARE(double(b->schedule14Credit), 0.0);
        QCOMPARE(double(a->line31270), 5000.0);
        QCOMPARE(double(b->line31270), 0.0);
        QCOMPARE(double(a->line31285), 8000.0);
        QCOMPARE(double(b->line31285), 2000.0);
        QCOMPARE(double(a->line30300), 13229.0 - paulNet);
        QCOMPARE(double(b->line30300), 0.0);
        auto provincialSpouse = [](IndividualTaxData *r) {
            for (const FormEntry *e : r->forms)
                if (auto *f = dynamic_cast<TaxData_ProvTax *>(e->form))
                    if (f->formType() != 0 && qvPresent(f->spouseAmount))
                        return double(f->spouseAmount);
            return 0.0;
        };
        QCOMPARE(provincialSpouse(anne->self), qBound(0.0, spouseMax + reductionFrom - paulNet, spouseMax));
        QCOMPARE(provincialSpouse(anne->spouse), 0.0);
        if (incentive > 0.0)
            QCOMPARE(int(dynamic_cast<TaxData_Sch14 *>(anne->spouse->GetFormData(166))->spouseClaims), 1);
    }
}

namespace {

// The lines the checks compare, in this order: 15000, 23600, 26000, 42000, 42800, and the balance
// (owing positive, refund negative).
using SixLines = QVector<double>;

SixLines sixLines(const TaxData_T1New *t1)
{
    return {t1->line15000, t1->line23600, t1->line26000, t1->line42000, t1->line42800,
            t1->line48500 - t1->line48400};
}

} // namespace

Q_DECLARE_METATYPE(SixLines)

namespace {

bool containsStart(const QList<ValidationMsgGroup *> &groups, const QString &start)
{
    for (const ValidationMsgGroup *g : groups)
        for (const QString &m : g->messages)
            if (m.startsWith(start))
                return true;
    return false;
}

} // namespace

void TestFamilyCalc::pensionSplitWithinTheLaw_data()
{
    QTest::addColumn<int>("pensionerAge");
    QTest::addColumn<double>("rpp");        // T4A box 16: life annuity from a registered pension plan
    QTest::addColumn<double>("rrif");       // T4RIF box 16
    QTest::addColumn<double>("elected");
    QTest::addColumn<bool>("bothReturns");  // the transferee's return holds the T1032 too
    QTest::addColumn<int>("transfereeAge");
    QTest::addColumn<SixLines>("pensioner");
    QTest::addColumn<SixLines>("transferee");
    QTest::addColumn<QString>("note");      // the start of the validation text, empty for none

    const QString over = QStringLiteral("The split-pension amount elected on form T1032");
    const QString alone = QStringLiteral("Form T1032 (pension splitting) is on this return but not on the spouse's");

    // Alberta couples without other income or tax withheld (the balance is the tax). Sources:
    // tax2020.md A1 (15% to 48,535, 20.5% above), A2 (BPA 13,229), A3 (age 7,637 less 15% over
    // 38,508; spouse amount 13,229 less the spouse's net income; pension amount at most 2,000),
    // B1 (AB 10%), B2 (AB: BPA 19,369, age 5,397 less 15% over 40,179, spouse 19,369 less the
    // spouse's net income, pension 1,491). The 2020 T1032: at most half of the pensioner's
    // eligible pension income; under 65 only life annuity payments from a pension plan are
    // eligible, RRIF payments from 65.
    //
    // Pensioner 60: RPP 30,000 + RRIF 20,000 (other income under 65). Eligible 30,000, maximum
    // 15,000: the 20,000 elected is limited to 15,000.
    //   15000 = 50,000; 21000 = 15,000; 23600 = 26000 = 35,000.
    //   Federal: 15% x 35,000 = 5,250 - 15% x (13,229 + pension 2,000; spouse 13,229 - 15,000 < 0)
    //            = 5,250 - 2,284.35 = 2,965.65 (line 42000).
    //   Schedule 2: the transferee's pension amount less what her own tax needs,
    //            2,000 - (15,000 - 13,229) = 229 (line 32600); AB: 1,491 (her AB tax is nil).
    //   Federal: 15% x 35,000 = 5,250 - 15% x (13,229 + pension 2,000 + 229; spouse 13,229 -
    //            15,000 < 0) = 5,250 - 2,318.70 = 2,931.30 (line 42000).
    //   AB: 10% x 35,000 = 3,500 - 10% x (19,369 + 1,491 + spouse 19,369 - 15,000 = 4,369
    //       + 1,491) = 3,500 - 2,672.00 = 828.00 (line 42800). Balance 3,759.30.
    // Transferee 60: 11600 = 15,000 (RPP annuity: eligible for the pension amount at any age).
    //   Federal: 2,250 - 15% x (13,229 + 2,000) < 0: nil. AB: 1,500 - 10% x (19,369 + 1,491) < 0: nil.
    QTest::newRow("under 65: RPP eligible, RRIF not; 20,000 limited to 15,000")
        << 60 << 30000.0 << 20000.0 << 20000.0 << true << 60
        << SixLines{50000.0, 35000.0, 35000.0, 2931.30, 828.00, 3759.30}
        << SixLines{15000.0, 15000.0, 15000.0, 0.0, 0.0, 0.0} << over;
    // Pensioner 60 with a RRIF of 60,000 only: nothing is eligible, nothing is split.
    //   15000 = 23600 = 26000 = 60,000.
    //   Federal: 7,280.25 + 20.5% x 11,465 = 9,630.58 - 15% x (13,229 + spouse 13,229) = 3,968.70
    //            = 5,661.88 (no pension amount under 65 on a RRIF).
    //   AB: 6,000 - 10% x (19,369 + 19,369) = 2,126.20. Balance 7,788.08.
    QTest::newRow("under 65: RRIF only, nothing split")
        << 60 << 0.0 << 60000.0 << 10000.0 << true << 60
        << SixLines{60000.0, 60000.0, 60000.0, 5661.88, 2126.20, 7788.08}
        << SixLines{0.0, 0.0, 0.0, 0.0, 0.0, 0.0} << over;
    // Pensioner 66, RRIF 60,000 (eligible from 65): maximum 30,000, the 35,000 elected limited.
    // Each spouse (both 66) has 30,000 of eligible pension income:
    //   Federal: 4,500 - 15% x (13,229 + 7,637 + 2,000) = 4,500 - 3,429.90 = 1,070.10.
    //   AB: 3,000 - 10% x (19,369 + 5,397 + 1,491) = 3,000 - 2,625.70 = 374.30. Balance 1,444.40.
    const SixLines half{30000.0, 30000.0, 30000.0, 1070.10, 374.30, 1444.40};
    QTest::newRow("65: RRIF eligible; 35,000 limited to 30,000")
        << 66 << 0.0 << 60000.0 << 35000.0 << true << 66
        << SixLines{60000.0, 30000.0, 30000.0, 1070.10, 374.30, 1444.40} << half << over;
    // The T1032 on the pensioner's return only: no split. The transferee (66, no income) gives
    // her whole age amount on Schedule 2: 7,637 (AB 5,397).
    //   Federal: 9,630.58 - 15% x (13,229 + age 7,637 - 15% x 21,492 = 4,413.20 + 2,000
    //            + spouse 13,229 + 7,637) = 9,630.58 - 6,076.23 = 3,554.35.
    //   AB: 6,000 - 10% x (19,369 + age 5,397 - 15% x 19,821 = 2,423.85 + 1,491 + 19,369 + 5,397)
    //       = 6,000 - 4,804.99 = 1,195.01 (1,195.015). Balance 4,749.36.
    QTest::newRow("T1032 on one return only: nothing split")
        << 66 << 0.0 << 60000.0 << 30000.0 << false << 66
        << SixLines{60000.0, 60000.0, 60000.0, 3554.35, 1195.015, 4749.365}
        << SixLines{0.0, 0.0, 0.0, 0.0, 0.0, 0.0} << alone;
}

// The split within the law: at most half of the pensioner's eligible pension income, with the
// kinds of pension eligible at the pensioner's age; an election on one return of a coupled file
// splits nothing. Each figure is worked by hand in the table above.
void TestFamilyCalc::pensionSplitWithinTheLaw()
{
    QFETCH(int, pensionerAge);
    QFETCH(double, rpp);
    QFETCH(double, rrif);
    QFETCH(double, elected);
    QFETCH(bool, bothReturns);
    QFETCH(int, transfereeAge);
    QFETCH(SixLines, pensioner);
    QFETCH(SixLines, transferee);
    QFETCH(QString, note);

    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(0));
    f->self->InitNewReturn(1, QStringLiteral("Paul"), QStringLiteral("Roy"), QStringLiteral("046454294"),
                           QDate(2020 - pensionerAge, 7, 1), 0, {}, {}, {}, {});
    f->spouse->InitNewReturn(1, QStringLiteral("Anne"), QStringLiteral("Roy"), QStringLiteral("046454286"),
                             QDate(2020 - transfereeAge, 3, 1), 0, {}, {}, {}, {});
    f->self->SetCoupled(true);
    f->spouse->SetCoupled(true);
    // The lines are worked without the climate action incentive: Schedule 14 answered No.
    for (IndividualTaxData *r : {f->self, f->spouse})
        dynamic_cast<TaxData_Sch14 *>(r->GetFormData(166, true))->claim = 0;
    if (rpp > 0.0)
        addPension(f->self, rpp, 0.0);
    if (rrif > 0.0) {
        auto *rif = dynamic_cast<CSlipData_T4RIF *>(f->self->FindSlip(7, 0, true));
        QVERIFY(rif);
        rif->box16 = rrif;
    }
    auto *split = dynamic_cast<TaxData_T1032_New *>(f->self->GetFormData(118, true));
    split->role = 0;
    split->election = 1;
    split->electedAmount = elected;
    if (bothReturns)
        f->spouse->GetFormData(118, true);
    f->Recalculate(-1, nullptr);

    const SixLines gotP = sixLines(f->self->GetT1());
    const SixLines gotT = sixLines(f->spouse->GetT1());
    for (int i = 0; i < 6; ++i) {
        QVERIFY2(std::abs(gotP[i] - pensioner[i]) < 0.015,
                 qPrintable(QStringLiteral("pensioner line %1: %2, expected %3").arg(i).arg(gotP[i], 0, 'f', 2).arg(pensioner[i], 0, 'f', 2)));
        QVERIFY2(std::abs(gotT[i] - transferee[i]) < 0.015,
                 qPrintable(QStringLiteral("transferee line %1: %2, expected %3").arg(i).arg(gotT[i], 0, 'f', 2).arg(transferee[i], 0, 'f', 2)));
    }

    // Validation names the fault on the pensioner's return; with both returns agreeing within
    // the limit there is nothing to name.
    QList<ValidationMsgGroup *> groups;
    QString name;
    f->ValidateReturn(2, groups, name, false);
    QVERIFY2(containsStart(groups, note), qPrintable(note));
    FreeValidationGroups(groups);
    split->electedAmount = 100.0;
    if (bothReturns) {
        f->Recalculate(-1, nullptr);
        f->ValidateReturn(2, groups, name, false);
        QCOMPARE(containsStart(groups, note), rrif > 0.0 && rpp <= 0.0 && pensionerAge < 65);
        FreeValidationGroups(groups);
    }
}

// A medical expense entered and then cleared leaves no claim on either return, whichever return
// it was entered on and whether through the medical interview or on the T1.
void TestFamilyCalc::clearedMedicalExpenseClearsItsClaim_data()
{
    QTest::addColumn<bool>("onSpouse");
    QTest::addColumn<bool>("byInterview");
    QTest::addColumn<double>("allowable");
    // 2,500 of expenses less the lesser of 3% of net income and 2,397 (tax2020.md, line 33200):
    // Anne 2,500 - 900 (3% of 30,000) = 1,600; Paul 2,500 - 720 (3% of 24,000) = 1,780.
    QTest::newRow("taxpayer, interview") << false << true << 1600.0;
    QTest::newRow("taxpayer, T1") << false << false << 1600.0;
    QTest::newRow("spouse, interview") << true << true << 1780.0;
    QTest::newRow("spouse, T1") << true << false << 1780.0;
}

void TestFamilyCalc::clearedMedicalExpenseClearsItsClaim()
{
    QFETCH(bool, onSpouse);
    QFETCH(bool, byInterview);
    QFETCH(double, allowable);
    auto f = workingCouple();
    f->currentMember = onSpouse ? FamilyTaxData::SpouseIndex : FamilyTaxData::SelfIndex;
    IndividualTaxData *who = onSpouse ? f->spouse : f->self;
    IndividualTaxData *other = onSpouse ? f->self : f->spouse;
    f->Recalculate(-1, nullptr);
    auto *m = dynamic_cast<CWizData_MedExp *>(who->GetWizardData(4, true));
    QVERIFY(m);
    auto enter = [&](double amount) {
        if (byInterview) {
            m->self1 = amount;
            f->Recalculate(2, m);
        } else {
            who->GetT1()->medSelf1 = amount;
            f->Recalculate(0, who->GetT1());
        }
    };

    enter(2500.0);
    QCOMPARE(double(who->GetT1()->line23600), onSpouse ? 24000.0 : 30000.0);
    QCOMPARE(double(who->GetT1()->line33099), 2500.0);
    QCOMPARE(double(who->GetT1()->line33200), allowable);
    QCOMPARE(double(other->GetT1()->line33099), 0.0);
    QCOMPARE(double(m->self1), 2500.0);

    enter(0.0);
    for (const bool spouse : {false, true}) {
        const TaxData_T1New *t1 = (spouse ? f->spouse : f->self)->GetT1();
        QCOMPARE(double(t1->line33099), 0.0);
        QCOMPARE(double(t1->line33200), 0.0);
        const QMap<int, qint64> doc = documentlines::of(*f, spouse);
        QVERIFY(!doc.isEmpty());
        QCOMPARE(doc.value(33099), qint64(0));
        QCOMPARE(doc.value(33200), qint64(0));
    }
    QCOMPARE(double(m->self1), 0.0);

    // Lines typed without any expense entered stay as typed.
    who->GetT1()->line33099 = 700.0;
    f->Recalculate(0, who->GetT1());
    QCOMPARE(double(who->GetT1()->line33099), 700.0);
}

QV_TEST_GUILESS_MAIN(TestFamilyCalc)
#include "tst_familycalc.moc"
