#include "taxdata_sch6.h"
#include "formerlayouts.h"
#include "dependantinfostruct.h"
#include "netfilegenobjparamstru.h"
#include "tax2020benefits.h"
#include "tax2020params.h"
#include "taxamount.h"

namespace {

// Orders of earlier versions: the spouse's business income straight after the claims, and the
// exempt incomes straight after the answer about prison.
const FormerLayout formerSch6[] = {
    {18, 18, 17, "spouseBusinessNetIncome"},
    {31, 31, 29, "t90ExemptIncome exemptWorkingIncome"},
};

} // namespace

QV_DEFINE_SCHEMA(TaxData_Sch6, QV_FIELDS_TaxData_Sch6)
QV_FORMER_LAYOUTS(TaxData_Sch6, formerSch6)

TaxData_Sch6::TaxData_Sch6() : CTaxData_Form(119)
{
    spouseField = Unanswered;
    line38105 = Unanswered;
    spouseDisabilityOnReturn = -1;
}

// The figures the benefit is worked from with the exempt income counted (the answer "yes" at
// line 38105) or not ("no"). The working incomes given hold the person's exempt working income
// unless the answer is "no".
tax2020::CwbInput TaxData_Sch6::cwbInput(bool countExempt) const
{
    const TaxData_Sch6 &f = *this;
    // The schedule is filed by the one who claims: the family's adjusted net income takes the
    // eligible spouse's net income.
    tax2020::CwbInput in;
    in.jurisdiction = f.province;
    const DependantInfoStruct *d = f.dependants();
    in.hasEligibleDependant = d && d->GetDepChildrenNumberBetweenAges(0, 17) > 0;
    // An eligible spouse as answered, or left blank, as the marital status gives it; a spouse
    // who was a full-time student for more than 13 weeks is not one unless there is an eligible
    // dependant, and a spouse who died in the year is none at the end of it.
    in.hasSpouse = f.eligibleSpouseAnswer() && f.coupleEndedByDeath == 0
                   && !(f.spouseStudent != 0 && !in.hasEligibleDependant);
    // Eligible at 19, or younger with a spouse or a child; not a full-time student for more than
    // 13 weeks without a child, nor confined to a prison for 90 days or more.
    const bool family = in.hasSpouse || f.hasSpouse != 0 || in.hasEligibleDependant;
    in.eligible = (f.age >= tax2020::federal().cwbMinimumAge || family) && f.confinedToPrison == 0
                  && !(f.isFullTimeStudent() && !in.hasEligibleDependant);
    // The disability supplement needs the disability amount claimed on the return.
    in.disabled = f.hasDisabilityAmount != 0;
    const auto positive = [](double v) { return v > 0.0 ? v : 0.0; };
    // The exempt working income the calculation put in the working incomes comes out of them
    // when the exempt income does not count.
    const double exemptWorking = f.line38105 == 1 ? 0.0 : positive(f.exemptWorkingIncome);
    in.ownWorkingIncome = f.workingIncome - (countExempt ? 0.0 : exemptWorking);
    in.ownSupplementWorkingIncome = f.supplementWorkingIncome - (countExempt ? 0.0 : exemptWorking);
    in.spouseWorkingIncome = in.hasSpouse ? double(f.spouseWorkingIncome) : 0.0;
    // The person's adjusted net income: line 23600 less RDSP (and UCCB) income, plus what of it
    // was repaid.
    in.adjustedNetIncome = f.adjustedNetIncome + (in.hasSpouse ? double(f.spouseNetIncomeInput) : 0.0);
    // Income exempt under the Indian Act, when it counts, counts in the working income and in
    // the adjusted net income together: the person's (the amount entered on line 38107, else the
    // T90's) and the eligible spouse's (38109 working, 38108 in all).
    if (countExempt) {
        const double ownExempt = qvPresent(f.line38107) ? positive(f.line38107) : positive(f.t90ExemptIncome);
        in.adjustedNetIncome += qMax(ownExempt, exemptWorking);
        if (in.hasSpouse) {
            in.spouseWorkingIncome += positive(f.line38109);
            in.adjustedNetIncome += qMax(positive(f.line38108), positive(f.line38109));
        }
    }
    in.spouseDisabled = in.hasSpouse && f.spouseDisabled();
    return in;
}

tax2020::CwbInput TaxData_Sch6::workedInput() const
{
    // The way Calculate01 took: "no" only when answered so or found better.
    return cwbInput(exemptIncomeCounted != 1);
}

namespace {

tax2020::CwbResult cwbOf(const TaxData_Sch6 &f, bool countExempt)
{
    tax2020::CwbResult out;
    tax2020::computeCwb(f.cwbInput(countExempt), out);
    return out;
}

} // namespace

tax2020::CwbResult TaxData_Sch6::benefit(int *counted) const
{
    int way = line38105;
    tax2020::CwbResult out;
    if (line38105 == 0 || line38105 == 1) {
        out = cwbOf(*this, line38105 == 0);
    } else {
        // Not answered: the better of the two (counted on a tie, as before the choice was worked).
        const tax2020::CwbResult with = cwbOf(*this, true);
        const tax2020::CwbResult without = cwbOf(*this, false);
        const bool better = qvExceeds(without.total, with.total);
        out = better ? without : with;
        const bool anyExempt = qvPresent(exemptWorkingIncome) || qvPresent(t90ExemptIncome) || qvPresent(line38107)
                               || qvPresent(line38108) || qvPresent(line38109);
        way = anyExempt ? (better ? 1 : 0) : Unanswered;
    }
    if (counted)
        *counted = way;
    return out;
}

bool TaxData_Sch6::claimsForFamily() const
{
    const tax2020::CwbInput in = cwbInput(true);
    return in.eligible && in.hasSpouse;
}

int TaxData_Sch6::Calculate01()
{
    int counted = Unanswered;
    tax2020::CwbResult out = benefit(&counted);
    exemptIncomeCounted = counted;
    eligibleSpouseTaken = workedInput().hasSpouse ? 1 : 0;
    // The family's benefit is claimed once, on the spouse's return.
    if (spouseClaims != 0)
        out = tax2020::CwbResult();
    line45300 = out.total;
    disabilitySupplement = out.supplement;
    return 0;
}

int TaxData_Sch6::WriteFreeData(qint8 mode, NetfileGenObjParamStru &param)
{
    Q_UNUSED(mode)
    static const int answerLine[] = {38105};
    if (const int rc = writeLinesFromTable(param, answerLine, 1))
        return rc;
    if (line38105 == 0 || line38105 == 1)
        return writeNetfileWholeLine(param, 38105, line38105 == 0 ? 1 : 2);
    return 0;
}
