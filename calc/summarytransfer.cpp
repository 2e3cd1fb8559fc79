// The summary form of a return (type 93): refilled at the end of every round of the family
// recalculation from the T1 and the other forms, with the benefit estimates, next year's RRSP
// limit and the provincial modules' part; and the clean-up that the last pass runs.

#include "individualtaxdata.h"

#include "ctaxdata_schedule_3.h"
#include "dependantinfostruct.h"
#include "formcast.h"
#include "formschema.h"
#include "rulestables.h"
#include "taxamount.h"
#include "taxdata_sch11.h"
#include "taxdata_sch2.h"
#include "taxdata_sch4.h"
#include "taxdata_sch5.h"
#include "taxdata_sch7.h"
#include "taxdata_sch9.h"
#include "taxdata_t1anew.h"
#include "taxdata_t1206new.h"
#include "taxdata_t1ksnew.h"
#include "taxdata_t1mnew.h"
#include "taxdata_t1new.h"
#include "taxdata_t2203.h"
#include "taxdata_t691new.h"
#include "taxdata_t936new.h"
#include "taxdata_t778new.h"

#include <algorithm>
#include <vector>

namespace {

// Next year's RRSP deduction limit.
const double kRrspRate = 0.18;
const double kRrspMaximum2021 = 27830.0;

double nextRrspLimit(const TaxData_T1New &t1)
{
    const double earned = t1.line10100 + t1.line10400 + t1.line12200 + t1.line13010
        + t1.line12600 + t1.line13500 + t1.line13700 + t1.line13900 + t1.line14100
        + t1.line14300 - t1.line22000;
    if (earned < 0.0)
        return 0.0;
    const double limit = std::min(earned * kRrspRate, kRrspMaximum2021);
    return std::max(0.0, limit - t1.line20600);
}

// The T1's amounts that carry a return line, in table order: each line with the field that
// lineAmount reads for it (the first one that carries the line), by its place in the object and
// its kind. Made once from the table, which never changes; the summary is refilled in every
// round of every recalculation, and a compact list reads faster than the table.
struct T1Line
{
    int line;
    quint32 offset;
    FieldKind kind;
};

std::vector<T1Line> t1LinesOf(const FormSchema &schema)
{
    std::vector<T1Line> lines;
    for (const FieldDesc &f : schema) {
        if (f.kind != FieldKind::Amount || f.line <= 0 || (f.flags & (FF_Spouse | FF_Internal)))
            continue;
        // A line whose field cannot be found reads 0: never a row.
        const int first = schema.indexOfLine(f.line);
        if (first >= 0)
            lines.push_back({f.line, schema.at(first).offset, schema.at(first).kind});
    }
    return lines;
}

// What lineAmount answers for the line its field carries.
double lineValue(const TaxData_T1New &t1, const T1Line &l)
{
    const char *member = reinterpret_cast<const char *>(static_cast<const CTaxData_Form *>(&t1)) + l.offset;
    // Nearly every line is an amount: asked before the other kinds.
    if (l.kind == FieldKind::Amount)
        return reinterpret_cast<const CFloatField *>(member)->value();
    switch (l.kind) {
    case FieldKind::Int: return reinterpret_cast<const CIntField *>(member)->value();
    case FieldKind::Bool: return reinterpret_cast<const CBoolField *>(member)->value() ? 1.0 : 0.0;
    default: return 0.0;
    }
}

// The T1's amounts that carry a return line, as (line, amount) rows of the summary.
void copyT1Lines(const TaxData_T1New &t1, TaxData_T1KSNew &summary)
{
    static const std::vector<T1Line> lines = t1LinesOf(TaxData_T1New::staticSchema());
    summary.t1Lines.clear();
    for (const T1Line &l : lines) {
        const double v = lineValue(t1, l);
        if (!qvPresent(v))
            continue;
        CFormRow &row = summary.t1Lines.append();
        row.number = l.line;
        row.amount[0] = v;
    }
}

template <class T>
T *formOf(IndividualTaxData *r, int type)
{
    return formCast<T>(r->GetFormData(type, false));
}

} // namespace

void IndividualTaxData::TransferToProvincialSummary(IndividualTaxData *partner)
{
    auto *summary = formOf<TaxData_T1KSNew>(this, 93);
    if (!summary)
        return;
    TaxData_T1New *t1 = GetT1();

    if (t1) {
        summary->provinceCode = int(province);
        summary->firstName = t1->firstName.value();
        summary->lastName = t1->lastName.value();
        summary->fullName = t1->ConstructFullName();
        summary->address = t1->GetFullAddressWithoutPostcode(0);
        summary->careOf = QString();
        summary->sin = t1->sin.value();
        summary->taxYearText = QStringLiteral("2020");
        summary->maritalStatus = int(t1->maritalStatus);
        summary->age = t1->GetAge();
        summary->totalIncome = double(t1->line15000);
        summary->netIncome = double(t1->line23600);
        summary->taxableIncome = double(t1->line26000);
        summary->fedCredits = double(t1->line35000);
        summary->netFedTax = double(t1->line42000);
        summary->provTax = double(t1->line42800);
        summary->totalPayable = double(t1->line43500);
        summary->taxDeducted = double(t1->line43700);
        summary->totalCredits = double(t1->line48200);
        summary->refund = double(t1->line48400);
        summary->balanceOwing = double(t1->line48500);
        summary->balance = double(t1->balance);
        copyT1Lines(*t1, *summary);
        summary->refundFlag = qvPresent(t1->balance) && t1->balance >= 0.009 ? 0 : 1;
        summary->payablePercent = std::abs(t1->line15000) < 0.009
            ? 0.0 : t1->line43500 / t1->line15000 * 100.0;
        summary->nextRrspLimit = nextRrspLimit(*t1);
    } else {
        summary->resetT1Part();
    }

    // Capital loss available.
    double capitalLoss = 0.0;
    if (const auto *sch3 = formOf<CTaxData_Schedule_3>(this, 4)) {
        if (const auto *t1a = formOf<TaxData_T1ANew>(this, 39))
            capitalLoss = t1a->carryback;
        else if (sch3->sch3Result < 0.009)
            capitalLoss = -sch3->sch3Result;
    }
    summary->capitalLoss = capitalLoss;

    // Benefit estimates.
    summary->gstCredit = 0.0;
    summary->benefitEstimate2 = 0.0;
    summary->benefitEstimate3 = 0.0;
    summary->childBenefit = 0.0;
    bool computed = false;
    if (t1) {
        const double k = GetAdjustedNetIncome(false);
        const bool eligible = IsEligibleForGstCredit(partner);
        const bool electHigher = summary->higherIncomeElection != 0;
        const int children305 = dependants ? dependants->GetDepChildrenNumberForLine305() : 0;
        const int others305 = dependants ? dependants->GetDepOtherThanChildrenNumberForLine305() : 0;
        const int u6 = dependants ? dependants->GetDepChildrenNumberBetweenAges(0, 5) : 0;
        const int a6 = dependants ? dependants->GetDepChildrenNumberBetweenAges(6, 17) : 0;
        const int disabled = dependants ? dependants->GetInfirmDependentNumberUnderAge18() : 0;
        if (t1->HasSpouse()) {
            const double s = GetAdjustedNetIncome(true);
            const bool partnerEligible = partner ? partner->IsEligibleForGstCredit(this)
                                                 : t1->spouseSch6Answer == 0;
            bool higher = partnerEligible && qvExceeds(k, s);
            // Equal incomes: neither exceeds, and without a rule both spouses of one file would
            // receive the same benefits. One of them counts as the higher income: the one whose
            // social insurance number sorts last (without the election the other one receives);
            // with one number on both returns, the taxpayer's, as the claims of the higher
            // income go to the first person. The objects' places in memory, which differ from
            // build to build, only part two returns that nothing else tells apart (summaries
            // filled outside a recalculation).
            if (partner && partnerEligible && !qvExceeds(k, s) && !qvExceeds(s, k)) {
                const int c = GetSIN().compare(partner->GetSIN());
                const TaxData_T1New *pt1 = partner->GetT1();
                const int second = int(t1->secondOfCouple);
                const int partnerSecond = pt1 ? int(pt1->secondOfCouple) : second;
                higher = c > 0
                    || (c == 0 && second != partnerSecond && second == 0)
                    || (c == 0 && second == partnerSecond
                        && std::less<const void *>()(partner, this));
            }
            if (eligible && (higher == electHigher)) {
                summary->gstCredit = rules2020::estimateGstCredit(k, true, s, false, children305);
                summary->childBenefit
                    = rules2020::estimateChildBenefit(province, u6, a6, disabled, k + s);
                computed = true;
            }
        } else if (eligible && !electHigher) {
            const int n = children305 + (others305 > 0 ? 1 : 0);
            summary->gstCredit = rules2020::estimateGstCredit(k, false, 0.0, n > 0, n - 1);
            summary->childBenefit = rules2020::estimateChildBenefit(province, u6, a6, disabled, k);
            computed = true;
        }
        provinceManager.transferToSummary(computed, t1, summary);
    }

    // Moving expenses not yet deducted (last year's unused amount included).
    double moving = 0.0;
    for (const FormEntry *e : forms)
        if (e->formType == 102)
            if (const auto *t1m = dynamic_cast<const TaxData_T1MNew *>(e->form))
                moving += t1m->unusedForNextYear();
    summary->movingCarryForward = moving;

    // The schedules' parts (zeros for a schedule the return does not hold).
    const auto *sch2 = formOf<TaxData_Sch2>(this, 3);
    summary->sch2Transferred = sch2 ? double(sch2->line32600) : 0.0;
    const auto *sch3 = formOf<CTaxData_Schedule_3>(this, 4);
    summary->sch3NetGain = sch3 ? double(sch3->line19900) : 0.0;
    const auto *sch7 = formOf<TaxData_Sch7>(this, 7);
    summary->sch7Unused = sch7 ? double(sch7->unusedCarryForward) : 0.0;
    summary->sch7Deduction = sch7 ? double(sch7->line20800) : 0.0;
    const auto *sch9 = formOf<TaxData_Sch9>(this, 9);
    summary->sch9Donations = sch9 ? double(sch9->line34900) : 0.0;
    const auto *sch11 = formOf<TaxData_Sch11>(this, 11);
    summary->sch11Unused = sch11 ? double(sch11->unusedCarryForward) : 0.0;
    const auto *t1a = formOf<TaxData_T1ANew>(this, 39);
    summary->t1aCarryback = t1a ? double(t1a->carryback) : 0.0;
    summary->t1ddFlag = formOf<CTaxData_Form>(this, 52) ? 1 : 0;
    const auto *t691 = formOf<TaxData_T691New>(this, 31);
    summary->t691MinimumTax = t691 ? double(t691->minimumTax) : 0.0;
    summary->t691Carryover = t691 ? double(t691->carryover) : 0.0;
    // The cumulative net investment loss goes on to next year's T936.
    const auto *t936 = formOf<TaxData_T936New>(this, 32);
    summary->t936Cnil = t936 ? double(t936->line68140) : 0.0;
    summary->t1172Tax = t1 ? double(t1->t1172Tax) : 0.0;
    const auto *t778 = formOf<TaxData_T778New>(this, 13);
    summary->t778Deduction = t778 && t778->higherIncome != 0 ? double(t778->line21400) : 0.0;
    const auto *t1206 = formOf<TaxData_T1206New>(this, 29);
    summary->t1206Tax = t1206 ? double(t1206->line40424) : 0.0;

    auto *sch5 = formOf<TaxData_Sch5>(this, 6);
    auto *t2203 = formOf<TaxData_T2203>(this, 156);
    auto *sch9w = formOf<TaxData_Sch9>(this, 9);
    if (t2203) {
        t2203->initAmounts();
        provinceManager.fillProvSummary(summary, t2203, sch5, sch9w);
        if (t1)
            t2203->netIncome = t1->line23600 + t1->splitIncome;
    } else {
        provinceManager.fillProvSummary(summary, nullptr, sch5, sch9w);
    }
    summary->calculateForm();
}

void IndividualTaxData::AdjustAfterPasses()
{
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return;
    auto *t691 = formOf<TaxData_T691New>(this, 31);
    auto mark = [](CFloatField &f) {
        if (!qvPresent(f))
            f = 1.0;
    };
    if (qvPresent(t1->line22400)) {
        if (t691)
            mark(t691->line67860);
        else
            mark(t1->supporting67860);
    }
    const auto *sch4 = formOf<TaxData_Sch4>(this, 5);
    const double rental = t1->line12600;
    const bool r = (rental >= 0.009 && sch4 && sch4->line22100 >= 0.009) || rental <= -0.009
        || (!qvPresent(rental) && qvPresent(t1->line12599));
    if (r) {
        if (!t691) {
            mark(t1->supporting67830);
            return;
        }
        mark(t691->line67830);
    } else if (!t691) {
        return;
    }
    if (t1->line23200 - t1->rdspRepayment >= 0.009 || t1->line22100 > 0.99999999) {
        mark(t691->line67820);
        mark(t691->line67860);
    }
}
