// The spouse exchange: after each calculation pass, every figure that one spouse's return needs
// of the other's crosses into the spouse counterparts of the receiving return.

#include "familytaxdata.h"

#include "calcpass_p.h"

#include "ctaxdata_form.h"
#include "formcast.h"
#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t2205.h"
#include "individualtaxdata.h"
#include "taxamount.h"
#include "taxdata_sch11.h"
#include "taxdata_sch12_2016.h"
#include "taxdata_sch14.h"
#include "taxdata_sch2.h"
#include "taxdata_sch6.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1new.h"
#include "taxdata_t778new.h"
#include "taxhelpers.h"

namespace {

template <class T>
T *formOf(IndividualTaxData *r, int type)
{
    return formCast<T>(r->GetFormData(type, false));
}

// The giver's own non-refundable credits that reduce what Schedule 2 can transfer, besides the
// basic personal amount (line 30000): the pension-plan, EI, employment and further personal
// credits that precede line 31400.
CFloatField TaxData_T1New::*const kOwnCreditLines[] = {
    &TaxData_T1New::line30800, &TaxData_T1New::line31000, &TaxData_T1New::line31200,
    &TaxData_T1New::line31205, &TaxData_T1New::line31210,
    &TaxData_T1New::line31217, &TaxData_T1New::line31220, &TaxData_T1New::line31240,
    &TaxData_T1New::line31260, &TaxData_T1New::line31270, &TaxData_T1New::line31285,
    &TaxData_T1New::line31300, &TaxData_T1New::line31350, &TaxData_T1New::line30425,
};

double ownCredits(const TaxData_T1New &t1)
{
    double sum = t1.line30000;
    for (auto line : kOwnCreditLines)
        sum += t1.*line;
    return sum;
}

// The tax deducted that the pension split moves: the income tax deducted on the slips (before
// the split), the Quebec transfer and the refundable Quebec abatement of the T1.
double taxDeductedTotal(const TaxData_T1New &t1)
{
    return t1.slipTaxDeducted + t1.line43800 + t1.line44000;
}

double foreclosureOf(IndividualTaxData *r)
{
    const auto *sch3 = formOf<CTaxData_Schedule_3>(r, 4);
    return sch3 ? sch3->getMortgageForClosureAndConditionSale() : 0.0;
}

void exchangeIdentity(TaxData_T1New &a, const TaxData_T1New &b)
{
    a.spouseFirstName = b.firstName.value();
    a.spouseLastName = b.lastName.value();
    a.spouseSin = b.sin.value();
    a.spouseBirthDate = b.birthDate;
    a.spouseEntryDate = b.entryDate;
}

// The child care deduction of the spouse with the higher net income (the first claim, within
// the weeks of Part C): the member's T778 on this round's earned income; 0 without a T778 or
// when the member does not claim as the higher income.
double childCareClaimOfHigher(IndividualTaxData *member)
{
    auto *cc = formOf<TaxData_T778New>(member, 13);
    if (!cc || cc->claimsAsHigherIncome == 0)
        return 0.0;
    cc->earnedIncome = member->GetT778EarnedIncome();
    cc->Calculate01();
    return cc->line21400;
}

// The pensioner's entries of the T1032: what the transferee's copy shows of them.
void copyPensionerEntries(TaxData_T1032_New &to, const TaxData_T1032_New &from)
{
    to.pensionerText = from.pensionerText.value();
    to.pensionInput = from.pensionInput;
    to.pensionInput2 = from.pensionInput2;
    to.line68026 = from.line68026;
    to.line68040 = from.line68040;
    to.line68050 = from.line68050;
}

// Both T1032s of a couple hold one election: the roles, the pensioner's entries and the
// elected amount, as the current member's copy holds them.
void syncT1032(IndividualTaxData *x, IndividualTaxData *y)
{
    auto *cx = formOf<TaxData_T1032_New>(x, 118);
    auto *cy = formOf<TaxData_T1032_New>(y, 118);
    // An election on one return only splits nothing: the other return would not report it.
    if (cx)
        cx->partnerMissing = cy ? 0 : 1;
    if (cy)
        cy->partnerMissing = cx ? 0 : 1;
    if (!cx || !cy)
        return;
    if (cx->role == 0) {
        cy->role = 1;
        copyPensionerEntries(*cy, *cx);
    } else if (cx->role == 1) {
        cy->role = 0;
        copyPensionerEntries(*cx, *cy);
    }
    cy->election = int(cx->election);
    cy->electedAmount = double(cx->electedAmount);
    // The split lines follow the entries just copied, so that both returns use one split in the
    // round (the transferee's maximum comes from the pensioner's eligible pension income).
    for (auto [r, c] : {std::make_pair(x, cx), std::make_pair(y, cy)}) {
        TaxData_T1New *t1 = r->GetT1();
        if (!t1)
            continue;
        c->CalculateMaxSplitInc();
        if (c->role == 0)
            t1->line21000 = c->SplitAmount();
        else if (c->role == 1)
            t1->line11600 = c->SplitAmount();
    }
}

// A T2205 on the annuitant's return: the contributor includes the amount and, in a coupled file,
// also the pension-eligible part; the annuitant keeps the negative adjustment.
void attributeSpousalPlan(CTaxData_T2205 &t2205, TaxData_T1New &annuitant, TaxData_T1New &contributor)
{
    t2205.contributorName = contributor.firstName.value() + QLatin1Char(' ') + contributor.lastName.value();
    contributor.spousalPlanAdjustment += t2205.incomeAmount;
    annuitant.spousalPlanAdjustment -= t2205.incomeAmount;
    if (contributor.GetAge() > 64)
        contributor.spousalPlanPension += t2205.pensionEligible;
    else
        contributor.spousalPlanOther += t2205.pensionEligible;
}

// The provincial 428 takes the partner's unused amounts without a form: the federal transfer
// needs Schedule 2, which the receiving spouse R gets once the incomes are known and the giving
// spouse G may have amounts to transfer (age, pension, a split pension received, disability or
// tuition). Added before the credits of the round are worked out, so that the round that adds it
// also uses it.
void bringSchedule2(IndividualTaxData *receiver, IndividualTaxData *giver)
{
    TaxData_T1New *r = receiver->GetT1();
    const TaxData_T1New *g = giver->GetT1();
    if (!r || !g || receiver->HasForm(3) || !r->canClaimSch2())
        return;
    if (g->GetAge() >= 65 || qvPresent(g->eligiblePension) || qvPresent(g->line11600) || g->disabilityCredit != 0
        || giver->HasForm(11))
        receiver->GetFormData(3, true);
}

// Schedule 2 of the receiving spouse R, from the giving spouse G.
void fillSchedule2(IndividualTaxData *receiver, IndividualTaxData *giver)
{
    auto *sch2 = formOf<TaxData_Sch2>(receiver, 3);
    TaxData_T1New *r = receiver->GetT1();
    TaxData_T1New *g = giver->GetT1();
    if (!sch2 || !r || !g)
        return;
    double share = 1.0;
    if (!g->shouldProrateAsImmigrant() && r->shouldProrateAsImmigrant())
        share = div(double(int(r->daysInCanada)), double(int(r->daysInYear)), 0.0);
    sch2->line35200 = g->line30100 * share;
    sch2->line35500 = g->line30500 * share;
    sch2->line35300 = g->line31400;
    sch2->line35700 = g->line31600;
    // The tuition amount the student designated on Schedule 11 (nothing without one), and what
    // the student keeps for the student's own tax: the own credits with the tuition claimed.
    const auto *sch11 = formOf<TaxData_Sch11>(giver, 11);
    sch2->line36000 = sch11 ? double(sch11->transferredAmount) : 0.0;
    sch2->spouseCredits = ownCredits(*g) + (sch11 ? double(sch11->getF59140()) : 0.0);
}

// The climate action incentive is paid once per family. A Yes claims before an answer not given,
// the taxpayer's return before the spouse's; a No leaves the claim to the other return, so a
// couple who leave both answers blank get it once, on the taxpayer's return, and a couple who
// answer No on both returns do not get it. The return that does not claim tells that the partner
// claims.
void oneIncentiveClaim(IndividualTaxData *taxpayer, IndividualTaxData *spouse)
{
    auto *a = formOf<TaxData_Sch14>(taxpayer, 166);
    auto *b = formOf<TaxData_Sch14>(spouse, 166);
    const TaxData_T1New *ta = taxpayer->GetT1();
    const TaxData_T1New *tb = spouse->GetT1();
    const bool aClaims = a && ta && a->claimsFor(*ta);
    const bool bClaims = b && tb && b->claimsFor(*tb);
    const bool toSpouse = bClaims && (!aClaims || (b->answeredYes() && !a->answeredYes()));
    if (a)
        a->spouseClaims = toSpouse ? 1 : 0;
    if (b)
        b->spouseClaims = aClaims && !toSpouse ? 1 : 0;
    // A spouse who died in the year is no spouse at the end of it: the survivor claims for the
    // children alone (the first child of a single parent).
    if (a)
        a->spouseDied = tb && tb->IsDeceasedForEfileReporting() ? 1 : 0;
    if (b)
        b->spouseDied = ta && ta->IsDeceasedForEfileReporting() ? 1 : 0;
}

// The workers benefit of a couple is claimed once for the family. Of two schedules that each
// work it with the other spouse as the eligible spouse (as answered, or left blank, as the
// returns' marital status gives it), the one that gives the larger benefit claims; on equal
// figures a Yes claims before an answer not given, the taxpayer's return before the spouse's.
// The other return's schedule says that the spouse claims, and its line 45300 is nil.
void oneWorkersBenefitClaim(IndividualTaxData *taxpayer, IndividualTaxData *spouse)
{
    auto *a = formOf<TaxData_Sch6>(taxpayer, 119);
    auto *b = formOf<TaxData_Sch6>(spouse, 119);
    const bool both = a && b && a->claimsForFamily() && b->claimsForFamily();
    bool toSpouse = false;
    if (both) {
        const double ta = a->benefit().total, tb = b->benefit().total;
        toSpouse = qvExceeds(tb, ta)
                   || (!qvExceeds(ta, tb) && b->spouseField == 0 && a->spouseField != 0);
    }
    if (a)
        a->spouseClaims = both && toSpouse ? 1 : 0;
    if (b)
        b->spouseClaims = both && !toSpouse ? 1 : 0;
    // Each schedule tells whether the other spouse's return claims a benefit of its own too.
    const auto claims = [](const TaxData_Sch6 *s) { return s && s->spouseClaims == 0 && qvPresent(s->benefit().total); };
    if (a)
        a->partnerAnswer = claims(b) ? 1 : 0;
    if (b)
        b->partnerAnswer = claims(a) ? 1 : 0;
}

} // namespace

void FamilyTaxData::ExchangeSpouseData(int pass)
{
    if (!IsCoupled() || !self)
        return;
    IndividualTaxData *x = currentMember == SpouseIndex ? spouse : self;
    IndividualTaxData *y = x == self ? spouse : self;
    TaxData_T1New *t1x = x->GetT1();
    TaxData_T1New *t1y = y->GetT1();
    if (!t1x || !t1y)
        return;

    switch (pass) {
    case 0: {
        exchangeIdentity(*t1x, *t1y);
        exchangeIdentity(*t1y, *t1x);
        syncT1032(x, y);
        break;
    }
    case 1: {
        // The pensioner's T1032 took this round's pension amounts in pass 1: the transferee's
        // copy takes them before its income is worked out, so that a round uses one split.
        syncT1032(x, y);
        const double uccb = t1x->line11700, uccbRep = t1x->line21300;
        const double rdsp = t1x->line12500, rdspRep = t1x->rdspRepayment;
        t1x->spouseUccb = double(t1y->line11700);
        t1x->spouseUccbRepayment = double(t1y->line21300);
        t1x->spouseRdspIncome = double(t1y->line12500);
        t1x->spouseRdspRepayment = double(t1y->rdspRepayment);
        t1y->spouseUccb = uccb;
        t1y->spouseUccbRepayment = uccbRep;
        t1y->spouseRdspIncome = rdsp;
        t1y->spouseRdspRepayment = rdspRep;
        t1y->spouseSelfEmployed = x->HasSelfEmploymentForms() ? 1 : 0;
        t1x->spouseSelfEmployed = y->HasSelfEmploymentForms() ? 1 : 0;
        // The attribution is worked out afresh each time, so repeating it never adds twice,
        // and the pension-eligible amount lands on one return only: the contributor's.
        for (TaxData_T1New *t : {t1x, t1y}) {
            t->spousalPlanAdjustment = 0.0;
            t->spousalPlanPension = 0.0;
            t->spousalPlanOther = 0.0;
        }
        if (auto *t2205 = formOf<CTaxData_T2205>(x, 124))
            attributeSpousalPlan(*t2205, *t1x, *t1y);
        if (auto *t2205 = formOf<CTaxData_T2205>(y, 124))
            attributeSpousalPlan(*t2205, *t1y, *t1x);
        // The spouse with the higher net income claims child care first (0 without a T778), and
        // the other spouse's claim is reduced by it; that claim does not depend on the other's,
        // so it is worked out here, before either return's pass 2 of the round. Each T778 takes
        // the partner's claim as the higher income (the one that claims it so in pass 2 does not
        // read it).
        for (auto [other, higher] : {std::make_pair(x, y), std::make_pair(y, x)})
            if (auto *cc = formOf<TaxData_T778New>(other, 13))
                cc->otherSupportingDeduction = childCareClaimOfHigher(higher);
        break;
    }
    case 2: {
        struct Figures { double net, credits, split, split2, taxable, foreclosure; };
        auto own = [](IndividualTaxData *r, const TaxData_T1New &t) {
            return Figures{t.line23600, t.netIncomeForCredits, t.splitIncome, t.splitIncome2,
                           t.line26000, foreclosureOf(r)};
        };
        const Figures fx = own(x, *t1x), fy = own(y, *t1y);
        auto give = [](TaxData_T1New &to, const Figures &f) {
            to.spouseNetIncome = f.net;
            to.spouseNetIncomeForCredits = f.credits;
            to.spouseSplitIncome = f.split;
            to.spouseSplitIncome2 = f.split2;
            to.spouseTaxableIncome = f.taxable;
        };
        give(*t1y, fx);
        give(*t1x, fy);
        // The claims the couple shares within one limit: what each return claims of its own.
        auto homeAccessibility = [](IndividualTaxData *r) {
            auto *sch12 = formOf<TaxData_Sch12_2016>(r, 157);
            if (!sch12)
                return 0.0;
            sch12->Calculate01();
            return double(sch12->line31285);
        };
        t1y->spouseHomeBuyers = double(t1x->homeBuyersAmount);
        t1x->spouseHomeBuyers = double(t1y->homeBuyersAmount);
        t1y->spouseChildrenForLine30500 = int(t1x->childrenForLine30500);
        t1x->spouseChildrenForLine30500 = int(t1y->childrenForLine30500);
        t1y->spouseHomeAccessibility = homeAccessibility(x);
        t1x->spouseHomeAccessibility = homeAccessibility(y);
        bringSchedule2(x, y);
        bringSchedule2(y, x);
        t1y->spouseForeclosure = fx.foreclosure;
        t1x->spouseForeclosure = fy.foreclosure;
        y->provinceManager.exchangeWithSpouse2(&x->provinceManager);
        break;
    }
    case 3:
        fillSchedule2(y, x);
        fillSchedule2(x, y);
        break;
    case 4: {
        y->provinceManager.exchangeWithSpouse4(&x->provinceManager);
        x->provinceManager.exchangeWithSpouse4(&y->provinceManager);
        auto *sx = formOf<TaxData_Sch6>(x, 119);
        auto *sy = formOf<TaxData_Sch6>(y, 119);
        if (sx && sy) {
            struct Own { double working, exempt, supplement; };
            const Own ox{sx->workingIncome, sx->line38107, sx->disabilitySupplement};
            const Own oy{sy->workingIncome, sy->line38107, sy->disabilitySupplement};
            auto take = [](TaxData_Sch6 &to, const Own &o) {
                to.spouseAmount1 = o.working;
                to.spouseAmount2 = o.supplement;
                to.spouseAmount3 = o.exempt;
            };
            take(*sx, oy);
            take(*sy, ox);
        }
        // A full-time student for more than 13 weeks, and the disability amount (line 31600), as
        // each spouse's own return shows them.
        auto student = [](IndividualTaxData *r, const TaxData_Sch6 *own) {
            return (own && own->isFullTimeStudent()) || calcpass::fullTimeStudyMonths(*r) > 3 ? 1 : 0;
        };
        // A couple that a death ended in the year has no eligible spouse at its end.
        const int ended = t1x->IsDeceasedForEfileReporting() || t1y->IsDeceasedForEfileReporting() ? 1 : 0;
        if (sx) {
            sx->coupleEndedByDeath = ended;
            sx->spouseWorkingIncome = t1y->line10100 + t1y->line10400;
            sx->spouseBusinessNetIncome = y->GetBusinessNetIncome();
            sx->spouseStudent = student(y, sy);
            sx->spouseDisabilityOnReturn = qvPresent(t1y->line31600) ? 1 : 0;
        }
        if (sy) {
            sy->coupleEndedByDeath = ended;
            sy->spouseWorkingIncome = t1x->line10100 + t1x->line10400;
            sy->spouseBusinessNetIncome = x->GetBusinessNetIncome();
            sy->spouseStudent = student(x, sx);
            sy->spouseDisabilityOnReturn = qvPresent(t1x->line31600) ? 1 : 0;
        }
        auto giveTax = [](TaxData_T1032_New *c, const TaxData_T1New &other) {
            if (!c)
                return;
            if (c->role == 0)
                c->transfereeTaxDeducted = taxDeductedTotal(other);
            else if (c->role == 1)
                c->pensionerTaxDeducted = taxDeductedTotal(other);
        };
        giveTax(formOf<TaxData_T1032_New>(x, 118), *t1y);
        giveTax(formOf<TaxData_T1032_New>(y, 118), *t1x);
        oneIncentiveClaim(self, spouse);
        oneWorkersBenefitClaim(self, spouse);
        break;
    }
    case 5:
        y->provinceManager.exchangeWithSpouse5(&x->provinceManager);
        x->provinceManager.exchangeWithSpouse5(&y->provinceManager);
        break;
    default:
        break;
    }
}
