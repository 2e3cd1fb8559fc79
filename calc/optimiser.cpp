// The family optimiser: brings the spouses' taxable incomes into one bracket with the shareable
// interest, capital gains and pension, then refines the pension split and the donation split by
// a grid search that recalculates the family for every probe.

#include "optimiser.h"

#include "appcore.h"
#include "datashareamtdlg.h"
#include "familytaxdata.h"
#include "taxamount.h"
#include "taxdata_sch9.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1new.h"


#include <algorithm>
#include <cmath>

void IncomeThresholdList::insert(double threshold)
{
    int i = 0;
    while (i < m_list.size() && !(m_list.at(i) > threshold))
        ++i;
    m_list.insert(i, threshold);
}

int IncomeThresholdList::bracketIndex(double amount) const
{
    int n = 0;
    for (double t : m_list)
        if (t <= amount)
            ++n;
    return n;
}

void IncomeThresholdList::EqualizeIncomes(IncomeAndRoom taxpayer, IncomeAndRoom spouse,
                                          double &first, double &second) const
{
    const int k = m_list.size();
    const int nS = bracketIndex(taxpayer.income);
    const int nP = bracketIndex(spouse.income);
    const bool taxpayerGives = nS > nP;
    const double sign = taxpayerGives ? 1.0 : -1.0;
    double ig = taxpayerGives ? taxpayer.income : spouse.income;
    double rg = taxpayerGives ? taxpayer.room : spouse.room;
    double ir = taxpayerGives ? spouse.income : taxpayer.income;
    double rr = taxpayerGives ? spouse.room : taxpayer.room;
    int ng = taxpayerGives ? nS : nP;
    int nr = taxpayerGives ? nP : nS;
    const double startRoom = rg;
    double moved = 0.0;

    while (nr < ng) {
        const double up = m_list.at(nr) - ir;
        const double down = ig - m_list.at(ng - 1);
        const bool receiverRises = down > up;
        const double d = receiverRises ? up : down;
        if (d > rg) {
            first = second = sign * (moved + startRoom);
            return;
        }
        ir += d;
        rr += d;
        ig -= d;
        rg -= d;
        moved += d;
        if (receiverRises)
            ++nr;
        else
            --ng;
    }
    const int n = nr;
    if (n == 0) {
        first = second = sign * moved;
        return;
    }
    const double floor = m_list.at(n - 1);
    double a = std::min(ig - floor, rg);
    double b = std::min(ir - floor, rr);
    if (n < k) {
        const double ceiling = m_list.at(n);
        a = std::min(a, ceiling - ir);
        b = std::min(b, ceiling - ig);
    }
    first = sign * (moved + a);
    second = sign * (moved - b);
}

double optimiserGridSearch(double lower, double upper, double start, double startObjective,
                           const std::function<double(double)> &probe)
{
    double best = start;
    double bestTotal = startObjective;
    double lo = lower;
    double hi = upper;
    double step = 100.0;
    for (int sweep = 0; sweep < 4; ++sweep) {
        // Counted probes: a long range never accumulates rounding into an extra probe.
        const double span = hi - lo;
        const long count = span > 0 ? long(std::ceil(span / step - 1e-9)) : 0;
        for (long i = 0; i < count; ++i) {
            const double x = lo + double(i) * step;
            if (!(x < hi))
                break;
            const double total = probe(x);
            if (total < bestTotal) {
                bestTotal = total;
                best = x;
            }
        }
        lo = std::max(lower, best - step);
        hi = std::min(best + step, upper);
        step /= 10.0;
    }
    return best;
}

namespace {

double half(double amount) { return amount * 0.5; }
// A shareable amount is what may move; a negative entry moves nothing.
double shareable(double amount) { return amount > 0.0 ? amount : 0.0; }

struct WaitCursor
{
    WaitCursor() { beginWaitCursor(); }
    ~WaitCursor() { endWaitCursor(); }
};

TaxData_T1032_New *t1032Of(IndividualTaxData *r, bool create)
{
    return dynamic_cast<TaxData_T1032_New *>(r ? r->GetFormData(118, create) : nullptr);
}

TaxData_Sch9 *sch9Of(IndividualTaxData *r, bool create)
{
    return dynamic_cast<TaxData_Sch9 *>(r ? r->GetFormData(9, create) : nullptr);
}

double familyTotal(const FamilyTaxData &f)
{
    double a = 0, b = 0, t = 0;
    f.GetFamilyBalance(a, b, t);
    return t;
}

} // namespace

void FamilyTaxData::OptimizeSharedAmounts(const DataShareAmtDlg &data)
{
    if (!IsCoupled() || !self->GetT1())
        return;
    WaitCursor wait;
    TaxData_T1New *t1 = self->GetT1();
    TaxData_T1New *st1 = spouse->GetT1();
    if (!st1)
        return;
    auto v = [&data](const char *key) { return data.value(QString::fromLatin1(key)); };

    IncomeThresholdList thresholds;
    QList<double> list;
    self->GetIncomeThresholds(list);
    for (double t : qAsConst(list))
        thresholds.insert(t);

    // Joint amounts are divided equally first.
    const double interest3 = v("fld_BankInterest_3");
    const double gain3 = v("fld_CapGain_3");
    t1->sharedInterest = half(interest3);
    st1->sharedInterest = interest3 - half(interest3);
    t1->sharedCapitalGain = half(gain3);
    st1->sharedCapitalGain = gain3 - half(gain3);
    // A negative own amount is no amount to give: it never turns a move around.
    const double interestRoomS = shareable(half(interest3) + shareable(v("fld_BankInterest_1")));
    const double interestRoomP =
        shareable(interest3 - half(interest3) + shareable(v("fld_BankInterest_2")));
    const double gainRoomS = shareable(half(gain3) + shareable(v("fld_CapGain_1")));
    const double gainRoomP = shareable(gain3 - half(gain3) + shareable(v("fld_CapGain_2")));
    double totalRoomS = interestRoomS + gainRoomS;
    double totalRoomP = interestRoomP + gainRoomP;

    TaxData_T1032_New *pS = t1032Of(self, false);
    TaxData_T1032_New *pP = t1032Of(spouse, false);
    const bool bothT1032 = pS && pP;
    bool selfPensioner = false;
    bool spousePensioner = false;
    if (bothT1032) {
        // The pensioner's answer (role 0) is the one the calculation splits from.
        if (pS->role == 0)
            selfPensioner = true;
        else if (pP->role == 0)
            spousePensioner = true;
        pS->election = 1;
        pP->election = 1;
    }

    const double don1 = shareable(v("fld_Donation_1"));
    const double don2 = shareable(v("fld_Donation_2"));
    const double don3 = shareable(v("fld_Donation_3"));
    TaxData_Sch9 *s9S = sch9Of(self, true);
    TaxData_Sch9 *s9P = sch9Of(spouse, true);
    if (s9S && s9P) {
        s9S->sharedDonation = half(don3);
        s9P->sharedDonation = don3 - half(don3);
    }

    Recalculate(-1, nullptr);
    // The splittable pension is the calculation's figure, read once it is current.
    if (selfPensioner)
        totalRoomS += shareable(pS->maxSplit);
    else if (spousePensioner)
        totalRoomP += shareable(pP->maxSplit);

    double first = 0.0, h = 0.0;
    IncomeAndRoom is{t1->line26000, totalRoomS};
    IncomeAndRoom ip{st1->line26000, totalRoomP};
    thresholds.EqualizeIncomes(is, ip, first, h);

    // The giver's interest, then capital gains, then the pension when the giver is the pensioner.
    const bool selfGives = h > 0.0;
    double rest = selfGives ? h : -h;
    TaxData_T1New *giver = selfGives ? t1 : st1;
    TaxData_T1New *receiver = selfGives ? st1 : t1;
    const double iRoom = selfGives ? interestRoomS : interestRoomP;
    const double gRoom = selfGives ? gainRoomS : gainRoomP;
    const double m1 = std::min(rest, iRoom);
    giver->sharedInterest = giver->sharedInterest - m1;
    receiver->sharedInterest = receiver->sharedInterest + m1;
    rest -= m1;
    if (rest > 0.0) {
        const double m2 = std::min(rest, gRoom);
        giver->sharedCapitalGain = giver->sharedCapitalGain - m2;
        receiver->sharedCapitalGain = receiver->sharedCapitalGain + m2;
        rest -= m2;
    }
    if (rest > 0.0 && bothT1032) {
        double split = 0.0;
        if (selfGives && selfPensioner)
            split = std::min(rest, shareable(pS->maxSplit));
        else if (!selfGives && spousePensioner)
            split = std::min(rest, shareable(pP->maxSplit));
        pS->electedAmount = split;
        pP->electedAmount = split;
    }

    Recalculate(-1, nullptr);

    if (bothT1032) {
        double split = pS->electedAmount;
        const TaxData_T1032_New *pensioner = spousePensioner ? pP : pS;
        OptimizePensionSplit(pensioner->maxSplit, split);
        pS->electedAmount = split;
        pP->electedAmount = split;
        Recalculate(0, pS);
    }

    const double totalDonations = don1 + don2 + don3;
    if (qvPresent(totalDonations) && totalDonations > 0.0 && s9S && s9P) {
        const bool spouseReceives = qvExceeds(st1->line26000, t1->line26000);
        TaxData_Sch9 *rec = spouseReceives ? s9P : s9S;
        TaxData_Sch9 *oth = spouseReceives ? s9S : s9P;
        const double recOther = spouseReceives ? don1 : don2;
        rec->sharedDonation = recOther + don3;
        oth->sharedDonation = -recOther;
        Recalculate(-1, nullptr);
        IndividualTaxData *recReturn = spouseReceives ? spouse : self;
        if (!recReturn->AreCreditsAllUsed()) {
            double best = s9S->sharedDonation;
            OptimizeDonationSplit(-don1, don3 + don2, don3, best);
            s9S->sharedDonation = best;
            s9P->sharedDonation = don3 - best;
            Recalculate(0, s9S);
        }
    }
}

void FamilyTaxData::OptimizePensionSplit(double upper, double &split)
{
    TaxData_T1032_New *pS = t1032Of(self, true);
    TaxData_T1032_New *pP = t1032Of(spouse, true);
    split = optimiserGridSearch(0.0, upper, split, familyTotal(*this), [&](double x) {
        if (pS && pP) {
            pS->electedAmount = x;
            pP->electedAmount = x;
        }
        Recalculate(0, pS);
        return familyTotal(*this);
    });
}

void FamilyTaxData::OptimizeDonationSplit(double lower, double upper, double sharedTotal,
                                          double &adjustment)
{
    TaxData_Sch9 *s9S = sch9Of(self, true);
    TaxData_Sch9 *s9P = sch9Of(spouse, true);
    adjustment = optimiserGridSearch(lower, upper, adjustment, familyTotal(*this), [&](double x) {
        if (s9S)
            s9S->sharedDonation = x;
        if (s9P)
            s9P->sharedDonation = sharedTotal - x;
        Recalculate(0, s9S);
        return familyTotal(*this);
    });
}

void writeOptimisedPensionSplit(FamilyTaxData &open, double split)
{
    TaxData_T1032_New *pS = t1032Of(open.self, false);
    TaxData_T1032_New *pP = t1032Of(open.spouse, false);
    if (pS && pP) {
        for (TaxData_T1032_New *c : {pS, pP}) {
            c->election = 1;
            c->electedAmount = split;
        }
    }
    open.Recalculate(-1, nullptr);
}
