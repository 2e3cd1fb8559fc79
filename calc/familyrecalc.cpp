// The family recalculation: two rounds of the seven passes over the current return and its
// partner, the spouse exchange after every pass and the summary transfer after every round.

#include "familyrecalc.h"

#include "ctaxdata_form.h"
#include "familytaxdata.h"
#include "individualtaxdata.h"

namespace {

FamilyRecalcObserver g_observer = nullptr;
void *g_observerContext = nullptr;

void observe(FamilyRecalcStep::Kind kind, const IndividualTaxData *member, int pass,
             int changedType = 0, bool interview = false, bool spouseFlag = false)
{
    if (!g_observer)
        return;
    FamilyRecalcStep step;
    step.kind = kind;
    step.member = member;
    step.pass = pass;
    step.changedType = changedType;
    step.interviewFlag = interview;
    step.spouseFlag = spouseFlag;
    g_observer(g_observerContext, step);
}

int runPass(IndividualTaxData *member, bool interview, int changedType, int pass, bool spouseFlag)
{
    observe(FamilyRecalcStep::Pass, member, pass, changedType, interview, spouseFlag);
    return member->CalculatePass(interview, changedType, pass, spouseFlag);
}

// Marks the forms the calculation makes in either return while it lives.
class CalculationScope
{
public:
    CalculationScope(IndividualTaxData *a, IndividualTaxData *b) : m_members{a, b}
    {
        for (int i = 0; i < 2; ++i)
            if (m_members[i]) {
                m_before[i] = m_members[i]->calculating;
                m_members[i]->calculating = true;
                m_members[i]->ResetFormIndex();
            }
    }
    ~CalculationScope()
    {
        for (int i = 0; i < 2; ++i)
            if (m_members[i]) {
                m_members[i]->calculating = m_before[i];
                m_members[i]->ResetFormIndex();
            }
    }
    CalculationScope(const CalculationScope &) = delete;
    CalculationScope &operator=(const CalculationScope &) = delete;

private:
    IndividualTaxData *m_members[2];
    bool m_before[2] = {false, false};
};

} // namespace

FamilyRecalcObserver setFamilyRecalcObserver(FamilyRecalcObserver observer, void *context)
{
    FamilyRecalcObserver previous = g_observer;
    g_observer = observer;
    g_observerContext = context;
    return previous;
}

int FamilyTaxData::Recalculate(int kind, CTaxData_Form *changed)
{
    if (!self)
        return 0;
    const CalculationScope scope(self, spouse);
    // A section 216 return has its own calculation, run once by pass 0.
    if (self->province == 15) {
        runPass(self, false, 0, 0, false);
        return 0;
    }
    if (!self->GetT1())
        return 0;

    int changedType = 0;
    if (changed)
        changedType = changed->formType();
    else
        kind = -1;
    const bool interview = kind == 2;
    const bool coupledFile = IsCoupled();

    IndividualTaxData *current = self;
    IndividualTaxData *partner = nullptr;
    if (coupledFile) {
        current = currentMember == SpouseIndex ? spouse : self;
        partner = current == self ? spouse : self;
    }

    // Keep the partner's copy of a shared form or slip in step with the edited one.
    if (coupledFile && changed) {
        if (kind == 0) {
            const int link = current->GetFormLink(changed);
            if (link > 0) {
                if (CTaxData_Form *copy = partner->FindForm(changed->formType(), link))
                    copy->refreshSharedCopy(changed);
                else
                    current->SetFormLink(changed, 0);
            }
        } else if (kind == 1) {
            const int link = current->GetSlipLink(changed);
            if (link > 0) {
                if (CTaxData_Form *copy = partner->FindSlip(changed->formType(), link, false)) {
                    copy->refreshSharedCopy(changed);
                    ComplementSlipShare(copy, changed);
                } else
                    current->SetSlipLink(changed, 0);
            }
        }
    }

    int sum = 0;
    for (int round = 0; round < 2; ++round) {
        if (coupledFile) {
            const bool currentIsSpouse = currentMember == SpouseIndex;
            for (int pass = 0; pass <= 6; ++pass) {
                sum += runPass(current, interview, changedType, pass, currentIsSpouse);
                sum += runPass(partner, false, 0, pass, !currentIsSpouse);
                observe(FamilyRecalcStep::Exchange, current, pass);
                ExchangeSpouseData(pass);
            }
            observe(FamilyRecalcStep::Summary, self, -1);
            self->TransferToProvincialSummary(spouse);
            observe(FamilyRecalcStep::Summary, spouse, -1);
            spouse->TransferToProvincialSummary(self);
            // After the first round the incomes are known: the couple's workers benefit.
            if (round == 0)
                sum += AddCoupleWorkersBenefitSchedule();
        } else {
            for (int pass = 0; pass <= 6; ++pass)
                sum += runPass(self, interview, changedType, pass, false);
            observe(FamilyRecalcStep::Summary, self, -1);
            self->TransferToProvincialSummary(nullptr);
        }
    }
    return sum;
}
