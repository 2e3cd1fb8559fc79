// Forms a return holds because its data requires them, and the return's income thresholds.

#include "calcpass_p.h"

#include "dependantinfostruct.h"
#include "familytaxdata.h"
#include "tax2020benefits.h"
#include "taxdata_cpt20_new.h"
#include "taxdata_t1new.h"

namespace {

// Schedule 6 is offered, not imposed: the person may remove it and the return remembers that, so
// it is not marked required like the other forms the calculation makes. 1 when it was made.
int addDeclinableSchedule6(IndividualTaxData &r)
{
    CTaxData_Form *sch6 = r.GetFormData(119, true);
    if (!sch6)
        return 0;
    sch6->setRequired(false);
    return 1;
}

enum Withdrawal { AnyMaker, MadeByCalculation };

// Withdraws the form of a type when it holds nothing of the person's own; 1 when it went. With
// MadeByCalculation only a form that the calculation made goes: one the person added (or the
// new-return wizard asked for) stays for the person's entries.
int withdrawUnlessEntered(IndividualTaxData &r, int type, Withdrawal which)
{
    const FormEntry *e = r.FindFormEntry(type, false);
    if (!e || !e->form)
        return 0;
    if (which == MadeByCalculation && !r.madeByCalculation.contains(e->id))
        return 0;
    // Asked last: it makes a new form of the type to compare with.
    if (r.FormHoldsEntries(e->form))
        return 0;
    r.RemoveForm(e->form, true);
    return 1;
}

} // namespace

int IndividualTaxData::WithdrawSlipForms(const std::set<int> &asked)
{
    int count = 0;
    for (int type : {5, 17, 23, 32, 35}) {
        if (!asked.count(type))
            count += withdrawUnlessEntered(*this, type, MadeByCalculation);
    }
    return count;
}

int FamilyTaxData::AddCoupleWorkersBenefitSchedule()
{
    if (!IsCoupled() || !self || !spouse)
        return 0;
    const TaxData_T1New *t1 = self->GetT1();
    const TaxData_T1New *t2 = spouse->GetT1();
    if (!t1 || !t2 || self->HasForm(119) || spouse->HasForm(119) || t1->IsImmigrant())
        return 0;
    tax2020::CwbInput in;
    in.jurisdiction = self->province;
    in.eligible = true;
    in.hasSpouse = true;
    in.hasEligibleDependant = dependants.GetDepChildrenNumberBetweenAges(0, 17) > 0;
    in.ownWorkingIncome = t1->cwbWorkingIncome();
    in.spouseWorkingIncome = t2->cwbWorkingIncome();
    in.adjustedNetIncome = self->GetAdjustedNetIncome(false) + spouse->GetAdjustedNetIncome(false);
    in.disabled = self->IsDisabilityCreditEligible();
    in.spouseDisabled = spouse->IsDisabilityCreditEligible();
    tax2020::CwbResult out;
    tax2020::computeCwb(in, out);
    if (!(out.total > 0.0)) {
        // The condition has ended: a later benefit brings the schedule back, and an untouched
        // schedule goes.
        self->GetT1()->cwbScheduleRemoved = 0;
        spouse->GetT1()->cwbScheduleRemoved = 0;
        return withdrawUnlessEntered(*self, 119, MadeByCalculation)
               + withdrawUnlessEntered(*spouse, 119, MadeByCalculation);
    }
    if (t1->cwbScheduleRemoved != 0 || t2->cwbScheduleRemoved != 0)
        return 0;
    return addDeclinableSchedule6(*self);
}

int IndividualTaxData::AddAutomaticForms()
{
    int count = 0;
    for (int federal : {3, 11, 13}) {
        if (!HasForm(federal))
            continue;
        const int counterpart = provinceManager.getProvincialFormType(federal);
        if (counterpart > 0 && !HasForm(counterpart) && GetFormData(counterpart, true))
            ++count;
    }
    // Schedule 14, its answer blank (claimed), for a person the incentive is paid to, with or
    // without a spouse: the family's one claim is settled between the spouses' schedules. It is
    // not added where the same calculation removes it (province 4): adding it there would add
    // and remove it on every round.
    TaxData_T1New *t1 = GetT1();
    if (t1 && province != 4 && !GetFormData(166) && t1->isEligibleForSch14()
        && !t1->IsImmigrant() && !t1->IsEmmigrant() && !HasForm(166)) {
        if (GetFormData(166, true))
            ++count;
    }
    // A person without a spouse whose working income gives a Canada workers benefit gets
    // Schedule 6: the benefit is the person's alone. A couple chooses who claims it (the review
    // asks). The schedule itself applies the age, student and prison conditions.
    if (t1 && !t1->HasSpouse() && !t1->IsImmigrant()) {
        tax2020::CwbInput in;
        in.jurisdiction = province;
        in.eligible = true;
        in.hasEligibleDependant = dependants && dependants->GetDepChildrenNumberBetweenAges(0, 17) > 0;
        in.ownWorkingIncome = t1->cwbWorkingIncome();
        in.adjustedNetIncome = GetAdjustedNetIncome(false);
        in.disabled = IsDisabilityCreditEligible();
        tax2020::CwbResult out;
        tax2020::computeCwb(in, out);
        if (!(out.total > 0.0)) {
            // The condition has ended: an untouched schedule goes (a later benefit brings it back).
            t1->cwbScheduleRemoved = 0;
            count += withdrawUnlessEntered(*this, 119, MadeByCalculation);
        }
        else if (t1->cwbScheduleRemoved == 0 && !HasForm(119))
            count += addDeclinableSchedule6(*this);
    }
    return count;
}

int IndividualTaxData::SettledPensionPlanKind(int slipKind, int excludedMonths)
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1 || slipKind == 2)
        return slipKind;
    auto months = [](int m) { return m < 0 ? 0 : m > 12 ? 12 : m; };
    const auto *cpt20 = dynamic_cast<const TaxData_CPT20_New *>(GetFormData(57));
    if (t1->HasSelfEmploymentIncome() || (cpt20 && cpt20->hadElectedIncomeToPayCPP())) {
        if (province == 11 && months(GetQppContributionMonths(excludedMonths)) > 0)
            return 2;
        if (province != 11 && months(GetCppContributionMonths(excludedMonths)) > 0)
            return 1;
    }
    return slipKind;
}

int IndividualTaxData::EnsureCppForm(int kind)
{
    int type = 0;
    if (kind == 2)
        type = 148;
    else if (kind == 1)
        type = 150;
    else
        return 0;
    if (GetFormData(type))
        return 0;
    if (HasForm(type))
        return 0;   // several forms of the type: nothing to add
    return GetFormData(type, true) ? 1 : 0;
}

int IndividualTaxData::RemoveAutomaticForms()
{
    int count = 0;
    TaxData_T1New *t1 = GetT1();
    if (province == 4) {
        if (CTaxData_Form *sch14 = GetFormData(166)) {
            RemoveForm(sch14, true);
            ++count;
        }
    } else if (t1 && !t1->isEligibleForSch14()) {
        // The incentive's condition has ended (another province of residence): an untouched
        // schedule goes; one the person filled in stays, and validation tells why it gives nothing.
        count += withdrawUnlessEntered(*this, 166, AnyMaker);
    }
    // A non-resident's T2203 goes with the last income earned in a province.
    if (province == 14 || province == 16) {
        double earned[17];
        if (!NonResidentEarnedIncome(earned))
            if (CTaxData_Form *t2203 = GetFormData(156)) {
                RemoveForm(t2203, true);
                ++count;
            }
    }
    const int kind = t1 ? int(t1->pensionPlanKind) : 0;
    const int obsolete = kind == 2 ? 150 : kind == 1 ? 148 : 0;
    if (obsolete) {
        if (CTaxData_Form *f = GetFormData(obsolete)) {
            RemoveForm(f, true);
            ++count;
        }
    }
    return count;
}

void IndividualTaxData::GetIncomeThresholds(QList<double> &thresholds)
{
    if (TaxData_T1New *t1 = GetT1())
        t1->GetIncomeThresholds(thresholds);
    provinceManager.getProvIncomeThresholds(thresholds);
}

CTaxData_Form *IndividualTaxData::GetSummaryForm()
{
    return GetFormData(93, false);
}
