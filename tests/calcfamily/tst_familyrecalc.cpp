// The family recalculation: the order of the passes, exchanges and summary transfers, the shared
// copies kept in step, and every value the spouse exchange carries, pass by pass.

#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t2205.h"
#include "familyrecalc.h"
#include "familytaxdata.h"
#include "taxdata_sch11.h"
#include "taxdata_sch2.h"
#include "taxdata_sch6.h"
#include "taxdata_sch9.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t778new.h"
#include "testmain.h"

#include <memory>

namespace {

// Sets up one member with the fixed last name Roy and first argument 9, the Ontario setup most
// tests here share. The marital argument defaults to 0 because coupledFamily marks the couple
// afterwards through SetCoupled; singleFamily passes 5.
void init(IndividualTaxData *r, const QString &given, const QString &sin, const QDate &birth,
          int marital = 0)
{
    r->InitNewReturn(9, given, QStringLiteral("Roy"), sin, birth, marital, {}, {}, {}, {});
}

// Builds a file with both returns initialised and both marked as coupled, and hands ownership to
// the caller. The birth dates matter: spousalPlanAttribution needs Paul past 64 and Anne still
// under 65, so changing them changes which line that test's pension amounts land on.
std::unique_ptr<FamilyTaxData> coupledFamily()
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    init(f->self, QStringLiteral("Anne"), QStringLiteral("046454286"), QDate(1960, 3, 1));
    init(f->spouse, QStringLiteral("Paul"), QStringLiteral("046454294"), QDate(1950, 7, 1));
    f->self->SetCoupled(true);
    f->spouse->SetCoupled(true);
    return f;
}

// Only the taxpayer's return is initialised. The spouse object still exists but has no T1, which
// is the state singleOrder and singleFileExchangesNothing depend on.
std::unique_ptr<FamilyTaxData> singleFamily()
{
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    init(f->self, QStringLiteral("Anne"), QStringLiteral("046454286"), QDate(1960, 3, 1), 5);
    return f;
}

// Returns null when the type number and the class T don't match, which is why some callers check
// the result with QVERIFY. Since create defaults to true, a test that wants to prove a form is
// absent must ask HasForm instead of calling this.
template <class T>
T *form(IndividualTaxData *r, int type, bool create = true)
{
    return dynamic_cast<T *>(r->GetFormData(type, create));
}

// Records the recalculation's steps as short texts: "P0 self i1 t4 s0", "X0", "S spouse".
struct Recorder
{
    // Not owned. A Recorder is declared after the family it watches, so it is destroyed first and
    // this pointer stays valid for its whole life.
    FamilyTaxData *family = nullptr;
    QStringList steps;
    FamilyRecalcObserver previous = nullptr;

    explicit Recorder(FamilyTaxData *f) : family(f)
    {
        // Registers this object's address as the context, so a Recorder must stay where it was
        // built and not be copied while it is installed.
        previous = setFamilyRecalcObserver(&Recorder::record, this);
    }
    // Takes the recorder out again at the end of the test, so that a later recalculation does not
    // write into a destroyed object.
    ~Recorder() { setFamilyRecalcObserver(previous, nullptr); }

    QString who(const IndividualTaxData *m) const
    {
        return m == family->self ? QStringLiteral("self") : QStringLiteral("spouse");
    }
    // Static because the observer is a plain function pointer; the recorder itself comes back
    // through ctx.
    static void record(void *ctx, const FamilyRecalcStep &s)
    {
        auto *r = static_cast<Recorder *>(ctx);
        switch (s.kind) {
        case FamilyRecalcStep::Pass:
            // The flags are cast to int so that they print as 0 or 1. A spouse pass 3 with nothing
            // edited reads "P3 spouse i0 t0 s1".
            r->steps << QStringLiteral("P%1 %2 i%3 t%4 s%5")
                            .arg(s.pass)
                            .arg(r->who(s.member))
                            .arg(int(s.interviewFlag))
                            .arg(s.changedType)
                            .arg(int(s.spouseFlag));
            break;
        case FamilyRecalcStep::Exchange:
            // An exchange works on both returns at once, so its text carries the pass number and
            // no member.
            r->steps << QStringLiteral("X%1").arg(s.pass);
            break;
        case FamilyRecalcStep::Summary:
            r->steps << QStringLiteral("S %1").arg(r->who(s.member));
            break;
        }
    }
};

} // namespace

// The order tests run a whole Recalculate under a Recorder and compare the list of steps. The
// exchange tests set fields by hand and call ExchangeSpouseData for a single pass, so no
// calculation pass can overwrite the inputs and a wrong value points at that one exchange.
class TestFamilyRecalc : public QObject
{
    Q_OBJECT

private slots:
    void coupledOrder_data();
    void coupledOrder();
    void singleOrder_data();
    void singleOrder();
    void section216RunsOnce();
    void noT1DoesNothing();
    void sharedFormCopyRefreshed();
    void sharedSlipWithoutCopyIsUnlinked();

    void exchangeIdentity();
    void t1032Mirror_data();
    void t1032Mirror();
    void t1032OnOneSideOnly();
    void exchangeIncomeFigures();
    void spousalPlanAttribution();
    void exchangeNetIncomeAndChildCare();
    void schedule2Proration_data();
    void schedule2Proration();
    void schedule6AndPensionTax();
    void singleFileExchangesNothing();
};

void TestFamilyRecalc::coupledOrder_data()
{
    // The kind column is passed on to Recalculate: 2 stands for an edited interview page, 0 for an
    // edited form. The two rows vary the member and the kind together.
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("kind");
    QTest::newRow("taxpayer current, interview edited") << int(FamilyTaxData::SelfIndex) << 2;
    QTest::newRow("spouse current, form edited") << int(FamilyTaxData::SpouseIndex) << 0;
}

void TestFamilyRecalc::coupledOrder()
{
    QFETCH(int, member);
    QFETCH(int, kind);
    auto f = coupledFamily();
    f->SetCurrentMember(member);
    IndividualTaxData *current = member == FamilyTaxData::SpouseIndex ? f->spouse : f->self;
    // The edited object must come from the current member's return, since its form type is
    // expected in that member's passes only.
    CTaxData_Form *changed = kind == 2 ? current->GetWizardData(1, true) : current->GetFormData(9, true);
    QVERIFY(changed);
    const int type = changed->formType();

    // Installed after the setup, so the list holds nothing but the steps of the one call below.
    Recorder rec(f.get());
    f->Recalculate(kind, changed);

    const QString cur = member == FamilyTaxData::SpouseIndex ? QStringLiteral("spouse") : QStringLiteral("self");
    const QString other = member == FamilyTaxData::SpouseIndex ? QStringLiteral("self") : QStringLiteral("spouse");
    const int curSpouse = member == FamilyTaxData::SpouseIndex ? 1 : 0;
    QStringList expected;
    // The whole sequence runs twice. Each round has seven passes of current member, partner and
    // exchange, then two summaries: 7 x 3 + 2 = 23 steps, 46 in all. The exchange has to follow
    // both members' passes, because it copies figures that each of them has just worked out.
    for (int round = 0; round < 2; ++round) {
        for (int pass = 0; pass <= 6; ++pass) {
            expected << QStringLiteral("P%1 %2 i%3 t%4 s%5").arg(pass).arg(cur).arg(int(kind == 2)).arg(type).arg(curSpouse);
            // The partner gets no interview flag and type 0, as the edit does not belong to that
            // return. Its spouse flag is the opposite of the current member's.
            expected << QStringLiteral("P%1 %2 i0 t0 s%3").arg(pass).arg(other).arg(1 - curSpouse);
            expected << QStringLiteral("X%1").arg(pass);
        }
        // Summaries keep a fixed order, taxpayer first, whichever member is current.
        expected << QStringLiteral("S self") << QStringLiteral("S spouse");
    }
    QCOMPARE(rec.steps, expected);
}

void TestFamilyRecalc::singleOrder_data()
{
    QTest::addColumn<int>("member");
    QTest::newRow("taxpayer current") << int(FamilyTaxData::SelfIndex);
    // The spouse's return exists but has no T1: the file is single, the taxpayer is calculated.
    QTest::newRow("spouse index on a single file") << int(FamilyTaxData::SpouseIndex);
}

void TestFamilyRecalc::singleOrder()
{
    QFETCH(int, member);
    auto f = singleFamily();
    // The field is written directly, so the second row really starts with the index on a spouse
    // who has no T1.
    f->currentMember = member;
    Recorder rec(f.get());
    // The single Ontario resident's first calculation adds Schedule 14.
    QCOMPARE(f->Recalculate(-1, nullptr), 1);
    QStringList expected;
    // Two rounds of seven passes and one summary give 16 steps. No exchange appears, as there is
    // no partner to exchange with.
    for (int round = 0; round < 2; ++round) {
        for (int pass = 0; pass <= 6; ++pass)
            expected << QStringLiteral("P%1 self i0 t0 s0").arg(pass);
        expected << QStringLiteral("S self");
    }
    QCOMPARE(rec.steps, expected);
}

void TestFamilyRecalc::section216RunsOnce()
{
    // The spouse is given a T1 on purpose: the expected list still holds one taxpayer pass, with
    // no spouse pass, exchange, summary or second round.
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    f->self->InitNewReturn(15, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("046454286"),
                           QDate(1970, 1, 1), 5, {}, {}, {}, {});
    init(f->spouse, QStringLiteral("Paul"), QStringLiteral("046454294"), QDate(1950, 7, 1));
    Recorder rec(f.get());
    QCOMPARE(f->Recalculate(-1, nullptr), 0);
    QCOMPARE(rec.steps, QStringList{QStringLiteral("P0 self i0 t0 s0")});
}

void TestFamilyRecalc::noT1DoesNothing()
{
    // Neither return is initialised, so there is no T1 to calculate and the call must report 0
    // without taking a step.
    std::unique_ptr<FamilyTaxData> f(new FamilyTaxData(1));
    Recorder rec(f.get());
    QCOMPARE(f->Recalculate(-1, nullptr), 0);
    QVERIFY(rec.steps.isEmpty());
}

void TestFamilyRecalc::sharedFormCopyRefreshed()
{
    auto f = coupledFamily();
    auto *mine = form<TaxData_Sch9>(f->self, 9);
    auto *theirs = form<TaxData_Sch9>(f->spouse, 9);
    QVERIFY(mine && theirs);
    // Each form stores the id of its counterpart in the other return, so the link has to be set
    // from both sides.
    f->self->SetFormLink(mine, f->spouse->GetFormId(theirs));
    f->spouse->SetFormLink(theirs, f->self->GetFormId(mine));
    // Only the taxpayer's copy is edited; the 500 can reach the spouse's form only through the
    // link during the recalculation.
    mine->donations1 = 500.0;
    f->Recalculate(0, mine);
    QCOMPARE(double(theirs->donations1), 500.0);
    QVERIFY(f->self->GetFormLink(mine) > 0);

    // The partner's copy is gone: the link is cleared, the form stays.
    f->spouse->RemoveForm(theirs, true);
    // The link now names a form that no longer exists. From here on theirs must not be used, as
    // its form has been removed.
    f->Recalculate(0, mine);
    QCOMPARE(f->self->GetFormLink(mine), 0);
    QVERIFY(f->self->HasForm(9));
}

void TestFamilyRecalc::sharedSlipWithoutCopyIsUnlinked()
{
    auto f = coupledFamily();
    // 4242 is a link to a slip the spouse's return does not hold. The recalculation must clear the
    // link yet keep the slip, which the count at the end confirms.
    SlipEntry *e = f->self->AddSlipEntry(8, 0, 4242);
    QVERIFY(e && e->slip);
    f->Recalculate(1, e->slip);
    QCOMPARE(f->self->GetSlipLink(e->slip), 0);
    QCOMPARE(f->self->CountSlipsOfType(8), 1);
}

void TestFamilyRecalc::exchangeIdentity()
{
    auto f = coupledFamily();
    // Set on one side only, so finding it in Paul's spouse field shows that the exchange carried
    // it across.
    f->self->GetT1()->entryDate = QDate(2020, 5, 1);
    f->ExchangeSpouseData(0);
    const TaxData_T1New *a = f->self->GetT1();
    const TaxData_T1New *p = f->spouse->GetT1();
    QCOMPARE(a->spouseFirstName.value(), QStringLiteral("Paul"));
    QCOMPARE(a->spouseSin.value(), QStringLiteral("046454294"));
    QCOMPARE(QDate(a->spouseBirthDate), QDate(1950, 7, 1));
    QCOMPARE(p->spouseFirstName.value(), QStringLiteral("Anne"));
    QCOMPARE(p->spouseLastName.value(), QStringLiteral("Roy"));
    QCOMPARE(QDate(p->spouseBirthDate), QDate(1960, 3, 1));
    QCOMPARE(QDate(p->spouseEntryDate), QDate(2020, 5, 1));
}

void TestFamilyRecalc::t1032Mirror_data()
{
    QTest::addColumn<int>("currentRole");
    QTest::addColumn<int>("partnerRole");
    QTest::addColumn<bool>("currentIsSource");
    QTest::newRow("current is the pensioner") << 0 << 1 << true;
    QTest::newRow("current is the transferee") << 1 << 0 << false;
}

// The pension figures flow from the pensioner's form, whichever return holds it, while the
// election flows from the current return. In the second row the two directions are opposite:
// 12,000 goes from partner to current, and 4,000 from current to partner.
void TestFamilyRecalc::t1032Mirror()
{
    QFETCH(int, currentRole);
    QFETCH(int, partnerRole);
    QFETCH(bool, currentIsSource);
    auto f = coupledFamily();
    // Makes Paul the current member, so an exchange that simply copied from taxpayer to spouse
    // would fail.
    f->SetCurrentMember(FamilyTaxData::SpouseIndex);
    auto *cur = form<TaxData_T1032_New>(f->spouse, 118);
    auto *par = form<TaxData_T1032_New>(f->self, 118);
    QVERIFY(cur && par);
    cur->role = currentRole;
    // 7 is neither of the two roles, so the check below passes only if the exchange writes the
    // opposite role itself.
    par->role = 7;
    TaxData_T1032_New *source = currentIsSource ? cur : par;
    source->pensionInput = 12000.0;
    source->line68040 = 33.0;
    source->pensionerText = QStringLiteral("pension");
    cur->election = 1;
    cur->electedAmount = 4000.0;
    // A differing amount is planted in the partner's form to show that it is overwritten.
    par->electedAmount = 1.0;

    f->ExchangeSpouseData(0);
    QCOMPARE(int(par->role), partnerRole);
    QCOMPARE(double(cur->pensionInput), 12000.0);
    QCOMPARE(double(par->pensionInput), 12000.0);
    QCOMPARE(double(par->line68040), 33.0);
    QCOMPARE(par->pensionerText.value(), QStringLiteral("pension"));
    // The election always follows the current return.
    QCOMPARE(int(par->election), 1);
    QCOMPARE(double(par->electedAmount), 4000.0);
}

void TestFamilyRecalc::t1032OnOneSideOnly()
{
    auto f = coupledFamily();
    auto *c = form<TaxData_T1032_New>(f->self, 118);
    c->role = 0;
    c->election = 1;
    f->spouse->GetT1()->slipTaxDeducted = 800.0;
    f->spouse->GetT1()->line43800 = 0.0;
    f->ExchangeSpouseData(0);
    // The exchange must not add a T1032 to the partner. In pass 4 the transferee's tax then comes
    // from the partner's T1, here 800, and not from a second form.
    QVERIFY(!f->spouse->HasForm(118));
    f->ExchangeSpouseData(4);
    QCOMPARE(double(c->transfereeTaxDeducted), 800.0);
    QCOMPARE(double(c->pensionerTaxDeducted), 0.0);
}

void TestFamilyRecalc::exchangeIncomeFigures()
{
    auto f = coupledFamily();
    TaxData_T1New *a = f->self->GetT1();
    TaxData_T1New *p = f->spouse->GetT1();
    a->line11700 = 100.0;
    a->line21300 = 10.0;
    a->line12500 = 200.0;
    a->rdspRepayment = 20.0;
    p->line11700 = 300.0;
    p->line12500 = 400.0;
    // The form is left blank: its mere presence in Paul's return is what marks him as
    // self-employed on Anne's side.
    form<TaxData_T2125_New>(f->spouse, 125);
    f->ExchangeSpouseData(1);
    QCOMPARE(double(p->spouseUccb), 100.0);
    QCOMPARE(double(p->spouseUccbRepayment), 10.0);
    QCOMPARE(double(p->spouseRdspIncome), 200.0);
    QCOMPARE(double(p->spouseRdspRepayment), 20.0);
    QCOMPARE(double(a->spouseUccb), 300.0);
    QCOMPARE(double(a->spouseRdspIncome), 400.0);
    QCOMPARE(int(a->spouseSelfEmployed), 1);
    QCOMPARE(int(p->spouseSelfEmployed), 0);
}

void TestFamilyRecalc::spousalPlanAttribution()
{
    // Anne (55) holds a T2205 for a withdrawal from Paul's contributions; Paul (70) holds one for
    // a withdrawal from Anne's.
    auto f = coupledFamily();
    TaxData_T1New *a = f->self->GetT1();
    TaxData_T1New *p = f->spouse->GetT1();
    auto *ta = form<CTaxData_T2205>(f->self, 124);
    auto *tp = form<CTaxData_T2205>(f->spouse, 124);
    ta->incomeAmount = 1000.0;
    ta->pensionEligible = 600.0;
    tp->incomeAmount = 250.0;
    tp->pensionEligible = 90.0;

    // What the calculation pass put on the annuitant's own return before the exchange.
    a->spousalPlanOther = 600.0;
    a->spousalPlanAdjustment = -1000.0;

    // Runs twice because a recalculation repeats its passes in a second round. Anne's adjustment
    // is 250 - 1,000 = -750 and Paul's is 750, so the two cancel out over the family. An exchange
    // that added to the stored value would drift further on each run.
    for (int run = 0; run < 2; ++run) {
        f->ExchangeSpouseData(1);
        // Each adjustment is the partner's amount less its own, however often it runs.
        QCOMPARE(double(a->spousalPlanAdjustment), 250.0 - 1000.0);
        QCOMPARE(double(p->spousalPlanAdjustment), 1000.0 - 250.0);
        // The pension-eligible amount is counted once, by the contributor: Paul (over 64) on
        // his pension line, Anne (under 65) as other income.
        QCOMPARE(double(p->spousalPlanPension), 600.0);
        QCOMPARE(double(p->spousalPlanOther), 0.0);
        // The 600 planted above is replaced by 90, not increased by it; otherwise the same 600
        // would count on both returns.
        QCOMPARE(double(a->spousalPlanOther), 90.0);
        QCOMPARE(double(a->spousalPlanPension), 0.0);
        QCOMPARE(ta->contributorName.value(), QStringLiteral("Paul Roy"));
        QCOMPARE(tp->contributorName.value(), QStringLiteral("Anne Roy"));
    }
}

void TestFamilyRecalc::exchangeNetIncomeAndChildCare()
{
    auto f = coupledFamily();
    TaxData_T1New *a = f->self->GetT1();
    TaxData_T1New *p = f->spouse->GetT1();
    a->line23600 = 50000.0;
    a->netIncomeForCredits = 49000.0;
    a->splitIncome = 1000.0;
    a->splitIncome2 = 5.0;
    a->line26000 = 48000.0;
    // Gives the child care checks at the end something to catch: with a claim of zero they would
    // pass even if it were copied in this exchange.
    a->line21400 = 3000.0;
    p->line23600 = 20000.0;
    p->line26000 = 19000.0;
    // Only Paul has a Schedule 3. Anne's T1 therefore receives 777, while Paul's stays at 0
    // because her return has no such form to read.
    form<CTaxData_Schedule_3>(f->spouse, 4)->line13100 = 777.0;
    auto *ca = form<TaxData_T778New>(f->self, 13);
    auto *cp = form<TaxData_T778New>(f->spouse, 13);
    ca->higherIncome = 1;

    f->ExchangeSpouseData(2);
    QCOMPARE(double(p->spouseNetIncome), 50000.0);
    QCOMPARE(double(p->spouseNetIncomeForCredits), 49000.0);
    QCOMPARE(double(p->spouseSplitIncome), 1000.0);
    QCOMPARE(double(p->spouseSplitIncome2), 5.0);
    QCOMPARE(double(p->spouseTaxableIncome), 48000.0);
    QCOMPARE(double(a->spouseNetIncome), 20000.0);
    QCOMPARE(double(a->spouseTaxableIncome), 19000.0);
    QCOMPARE(double(a->spouseForeclosure), 777.0);
    QCOMPARE(double(p->spouseForeclosure), 0.0);
    // The child care claims do not pass here: the higher income takes the lower's claim before
    // pass 2 (exchange 1), so that the round that works it out also uses it.
    QCOMPARE(double(cp->otherSupportingDeduction), 0.0);
    QCOMPARE(double(ca->otherSupportingDeduction), 0.0);
}

void TestFamilyRecalc::schedule2Proration_data()
{
    QTest::addColumn<bool>("selfImmigrant");
    QTest::addColumn<double>("selfReceivesAge");
    QTest::addColumn<double>("spouseReceivesAge");
    // 146 of 366 days in Canada.
    QTest::newRow("neither prorated") << false << 7000.0 << 4000.0;
    // The share follows the person who receives the amounts. Anne gets 7,000 x 146 / 366, about
    // 2,792.35, while Paul, here all year, still gets her full 4,000.
    QTest::newRow("receiver prorated") << true << 7000.0 * 146 / 366 << 4000.0;
}

void TestFamilyRecalc::schedule2Proration()
{
    QFETCH(bool, selfImmigrant);
    QFETCH(double, selfReceivesAge);
    QFETCH(double, spouseReceivesAge);
    auto f = coupledFamily();
    TaxData_T1New *a = f->self->GetT1();
    TaxData_T1New *p = f->spouse->GetT1();
    if (selfImmigrant) {
        // From August 8 to December 31, counting the first day, is 24 + 30 + 31 + 30 + 31 = 146
        // days. The day counts are filled in by hand because no calculation pass runs here to
        // derive them.
        a->entryDate = QDate(2020, 8, 8);
        a->daysInCanada = 146;
        a->daysInYear = 366;
    }
    a->line30100 = 4000.0;
    p->line30100 = 7000.0;
    p->line30500 = 2000.0;
    p->line31400 = 2000.0;
    p->line31600 = 8000.0;
    p->line30000 = 13229.0;
    p->line30800 = 100.0;
    p->line31260 = 1245.0;
    form<TaxData_Sch11>(f->spouse, 11)->line32300 = 500.0;
    auto *sa = form<TaxData_Sch2>(f->self, 3);
    auto *sp = form<TaxData_Sch2>(f->spouse, 3);

    f->ExchangeSpouseData(3);
    const double share = selfReceivesAge / 7000.0;
    QCOMPARE(double(sa->line35200), selfReceivesAge);
    QCOMPARE(double(sa->line35500), 2000.0 * share);
    QCOMPARE(double(sa->line35300), 2000.0);
    QCOMPARE(double(sa->line35700), 8000.0);
    QCOMPARE(double(sa->spouseCredits), 13229.0 + 100.0 + 1245.0 + 500.0);
    QCOMPARE(double(sp->line35200), spouseReceivesAge);
}

void TestFamilyRecalc::schedule6AndPensionTax()
{
    auto f = coupledFamily();
    TaxData_T1New *a = f->self->GetT1();
    TaxData_T1New *p = f->spouse->GetT1();
    a->line10100 = 9000.0;
    p->line10100 = 4000.0;
    p->line10400 = 500.0;
    auto *sa = form<TaxData_Sch6>(f->self, 119);
    // In this field 1 means No and 0 means Yes.
    sa->spouseField = 1;
    f->ExchangeSpouseData(4);
    // The spouse files no Schedule 6: no benefit claimed there.
    QCOMPARE(int(sa->partnerAnswer), 0);
    // Without a Schedule 6 to read, the spouse's working income is taken from the T1: 4,000 + 500.
    QCOMPARE(double(sa->spouseWorkingIncome), 4500.0);

    // Created only now, because the exchange above had to find the spouse without this form.
    auto *sp = form<TaxData_Sch6>(f->spouse, 119);
    sa->workingIncome = 9000.0;
    sp->workingIncome = 4500.0;
    sp->spouseField = 0;
    // Province and age are set by hand on both schedules, as only the exchange runs and no
    // calculation pass has filled them in.
    sa->province = sp->province = 9;
    sa->age = sp->age = 60;
    f->ExchangeSpouseData(4);
    QCOMPARE(double(sa->spouseAmount1), 4500.0);
    QCOMPARE(double(sp->spouseAmount1), 9000.0);
    // Answered No, the taxpayer claims the single benefit (26% x 6,000, at most 1,381); the
    // spouse, with an eligible spouse, the family's on 13,500: each is told the other claims.
    QCOMPARE(int(sa->partnerAnswer), 1);
    QCOMPARE(int(sp->partnerAnswer), 1);
    QCOMPARE(int(sa->spouseClaims), 0);
    QCOMPARE(int(sp->spouseClaims), 0);
    QCOMPARE(double(sp->spouseWorkingIncome), 9000.0);
}

void TestFamilyRecalc::singleFileExchangesNothing()
{
    auto f = singleFamily();
    TaxData_T1New *a = f->self->GetT1();
    // With no spouse's return in the file, this typed figure is the only source of the spouse's
    // income, so none of the seven exchanges may clear or replace it.
    a->spouseNetIncome = 12345.0; // typed by the user
    for (int pass = 0; pass <= 6; ++pass)
        f->ExchangeSpouseData(pass);
    QCOMPARE(double(a->spouseNetIncome), 12345.0);
}

QV_TEST_GUILESS_MAIN(TestFamilyRecalc)
#include "tst_familyrecalc.moc"
