#include "taxdata_sch6.h"
#include "formerlayouts.h"
#include "dependantinfostruct.h"
#include "netfilegenobjparamstru.h"
#include "tax2020benefits.h"
#include "tax2020params.h"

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
}

int TaxData_Sch6::Calculate01()
{
    // The schedule is filed by the one who claims: the family's adjusted net income takes the
    // eligible spouse's net income.
    tax2020::CwbInput in;
    in.jurisdiction = province;
    in.hasSpouse = spouseField == 0; // 0: an eligible spouse
    const DependantInfoStruct *d = dependants();
    in.hasEligibleDependant = d && d->GetDepChildrenNumberBetweenAges(0, 17) > 0;
    // Eligible at 19, or younger with a spouse or a child; not a full-time student for more than
    // 13 weeks without a child, nor confined to a prison for 90 days or more.
    const bool family = in.hasSpouse || hasSpouse != 0 || in.hasEligibleDependant;
    in.eligible = (age >= tax2020::federal().cwbMinimumAge || family) && confinedToPrison == 0
                  && !(isFullTimeStudent() && !in.hasEligibleDependant);
    // The disability supplement needs the disability amount claimed on the return.
    in.disabled = hasDisabilityAmount != 0;
    in.ownWorkingIncome = workingIncome;
    in.ownSupplementWorkingIncome = double(supplementWorkingIncome);
    in.spouseWorkingIncome = in.hasSpouse ? double(spouseWorkingIncome) : 0.0;
    in.adjustedNetIncome = netIncomeInput + (in.hasSpouse ? double(spouseNetIncomeInput) : 0.0);
    // Income exempt under the Indian Act: working income that counts for the benefit brings the
    // exempt income into the adjusted net income with it (the amount entered on line 38107, else
    // the T90's). A "yes" at line 38105 also counts the spouse's exempt working income (38109)
    // and exempt income (38108); a "no" counts none of it.
    const auto positive = [](double v) { return v > 0.0 ? v : 0.0; };
    if (line38105 != 1) {
        const double ownExempt = qvPresent(line38107) ? positive(line38107) : positive(t90ExemptIncome);
        if (line38105 == 0 || exemptWorkingIncome > 0.0)
            in.adjustedNetIncome += qMax(ownExempt, positive(exemptWorkingIncome));
    }
    if (line38105 == 0 && in.hasSpouse) {
        in.spouseWorkingIncome += positive(line38109);
        in.adjustedNetIncome += qMax(positive(line38108), positive(line38109));
    }
    in.spouseDisabled = in.hasSpouse && indicatorS1 != 0;
    tax2020::CwbResult out;
    tax2020::computeCwb(in, out);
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
