// Passes 3 and 4: credits and federal tax.

#include "calcpass_p.h"

#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t1219.h"
#include "taxdata_sch11.h"
#include "taxdata_sch12_2016.h"
#include "taxdata_sch2.h"
#include "taxdata_sch4.h"
#include "taxdata_sch5.h"
#include "taxdata_sch6.h"
#include "taxdata_sch9.h"
#include "taxdata_slip_t2202.h"
#include "taxdata_scha_b.h"
#include "taxdata_schc.h"
#include "taxdata_t1206new.h"
#include "taxdata_t2038new.h"
#include "taxdata_t1new.h"
#include "taxdata_t691new.h"
#include "taxdata_t90.h"
#include "taxdata_t2203.h"

#include "dependantinfostruct.h"
#include "tax2020federal.h"
#include "tax2020params.h"

#include <algorithm>

namespace {

// The dependant of the table who gives the amount for an eligible dependant (line 30400) to a
// person without a spouse: a relative under 18, a parent or grandparent, or a relative with an
// impairment; of several, the one with the lowest net income (the largest amount). Null when
// none gives an amount.
const DependantRecord *eligibleDependantOf(const IndividualTaxData &r, double basicPersonalAmount)
{
    const DependantInfoStruct *table = r.dependants;
    const DependantRecord *best = nullptr;
    for (int i = 0; table && i < table->GetCount(); ++i) {
        const DependantRecord *d = table->GetAt(i);
        if (!d || !d->isUsed() || d->relationship == DependantRecord::Other)
            continue;
        const int age = d->ageInTaxYear();
        const bool eligible = (age >= 0 && age < 18) || d->relationship == DependantRecord::Parent
                              || d->relationship == DependantRecord::Grandparent || d->infirm != 0;
        if (!eligible || !(tax2020::spouseOrDependantAmount(basicPersonalAmount, d->netIncome, d->infirm != 0) >= 0.009))
            continue;
        if (!best || d->netIncome < best->netIncome)
            best = d;
    }
    return best;
}

QString fullNameOf(const DependantRecord &d)
{
    return QString::fromUtf8(d.firstName) + QLatin1Char(' ') + QString::fromUtf8(d.lastName);
}

// Line 30450 for the whole year: the caregiver amount of each infirm dependant of 18 or more in the
// table other than the one claimed on line 30400 (named `claimedName`). Of a couple, the spouse
// who claims the spouse amount claims it.
double otherCaregiverAmounts(const IndividualTaxData &r, const TaxData_T1New &t1, const QString &claimedName)
{
    const DependantInfoStruct *table = r.dependants;
    if (!table || !t1.ClaimsSpouseAmount())
        return 0.0;
    double total = 0.0;
    for (int i = 0; i < table->GetCount(); ++i) {
        const DependantRecord *d = table->GetAt(i);
        if (!d || !d->isUsed() || d->infirm == 0 || d->relationship == DependantRecord::Other
            || d->ageInTaxYear() < tax2020::federal().adultAge)
            continue;
        if (!claimedName.isEmpty() && fullNameOf(*d).trimmed() == claimedName.trimmed())
            continue;
        total += tax2020::caregiverAmount(d->netIncome);
    }
    return tax2020::cents(total);
}

} // namespace

bool calcpass::eligibleDependantCarriesInfirmChild(const TaxData_Sch5 *sch5)
{
    if (!sch5 || sch5->spouseFlag != 0 || !(sch5->line30400 >= 0.005) || sch5->dependantInfirm == 0
        || !sch5->dependantBirthDate.IsValid())
        return false;
    return TaxData_T1New::TaxYear - sch5->dependantBirthDate.year() < tax2020::federal().adultAge;
}

int calcpass::childrenForCaregiverAmount(const IndividualTaxData &r, const TaxData_T1New &t1, const TaxData_Sch5 *sch5)
{
    const int counted = std::max(0, int(t1.childrenForLine30500));
    if (counted == 0)
        return 0;
    // A child claimed on line 30400 with the addition for an infirm dependant already carries the
    // amount: it is not claimed again on 30500 unless the table holds as many other infirm
    // children under 18 as are counted.
    const int carried = eligibleDependantCarriesInfirmChild(sch5) ? 1 : 0;
    const int infirm = r.dependants ? r.dependants->GetDepChildrenNumberBetweenAges_Infirm(0, 17, true) : 0;
    return std::min(counted, std::max(infirm - carried, counted - carried));
}

void calcpass::workCaregiverChildCount(const IndividualTaxData &r, TaxData_T1New &t1, const TaxData_Sch5 *sch5)
{
    const int counted = std::max(0, int(t1.childrenForLine30500));
    if (counted != int(t1.childrenForLine30500Worked))
        return;
    int worked = 0;
    if (t1.ClaimsSpouseAmount()) {
        const int infirm = r.dependants ? r.dependants->GetDepChildrenNumberBetweenAges_Infirm(0, 17, true) : 0;
        const int carried = eligibleDependantCarriesInfirmChild(sch5) ? 1 : 0;
        const int spouse = t1.HasSpouse() ? std::max(0, int(t1.spouseChildrenForLine30500)) : 0;
        worked = std::max(0, infirm - carried - spouse);
    }
    t1.childrenForLine30500 = worked;
    t1.childrenForLine30500Worked = worked;
}

int calcpass::fullTimeStudyMonths(IndividualTaxData &r)
{
    int months = 0;
    for (const SlipEntry *e : r.slips)
        if (e->slipType == 25)
            if (const auto *s = formCast<TaxData_Slip_T2202>(e->slip))
                months += std::max(0, int(s->box25));
    if (const auto *sch11 = calcpass::formOf<TaxData_Sch11>(r, 11))
        months = std::max(months, int(sch11->fullTimeMonths));
    return std::min(months, 12);
}

// A person without a spouse whose dependants table holds an eligible dependant gets Schedule 5
// naming that dependant, as a person claiming the spouse amount gets it for the spouse. The
// schedule the calculation made follows the table (and goes when no one in it gives the amount);
// one the person added names whom the person chose.
TaxData_Sch5 *calcpass::designateEligibleDependant(IndividualTaxData &r, const TaxData_T1New &t1, TaxData_Sch5 *sch5)
{
    auto madeByCalculation = [&r](const TaxData_Sch5 *form) {
        const FormEntry *e = form ? r.FindFormEntry(6, false) : nullptr;
        return e && e->form == form && r.madeByCalculation.contains(e->id);
    };
    // The schedule made for a spouse or for a dependant follows the marital status: made for a
    // dependant, it goes when there is a spouse (the spouse amount takes its place); made for the
    // spouse, it turns to the dependants when there is none.
    if (madeByCalculation(sch5)) {
        if (t1.HasSpouse() && sch5->spouseFlag == 0 && !sch5->dependantName.value().isEmpty()) {
            r.RemoveForm(sch5, true);
            return nullptr;
        }
        if (!t1.HasSpouse())
            sch5->spouseFlag = 0;
    }
    if (t1.HasSpouse() || (sch5 && sch5->spouseFlag != 0))
        return sch5;
    const DependantRecord *d = eligibleDependantOf(r, tax2020::basicPersonalAmount(t1.line23600));
    if (!sch5 && !r.HasForm(6) && d)
        sch5 = dynamic_cast<TaxData_Sch5 *>(r.GetFormData(6, true));
    if (!madeByCalculation(sch5))
        return sch5;
    if (!d) {
        r.RemoveForm(sch5, true);
        return nullptr;
    }
    sch5->dependantName = fullNameOf(*d);
    sch5->dependantRelationship = d->relationship;
    sch5->dependantInfirm = d->infirm != 0 ? 1 : 0;
    if (d->birthYear > 0)
        sch5->dependantBirthDate = QDate(d->birthYear, d->birthMonth >= 1 && d->birthMonth <= 12 ? d->birthMonth : 1, 1);
    else
        sch5->dependantBirthDate.clear();
    sch5->dependantNetIncome = d->netIncome;
    return sch5;
}

void calcpass::pass3(IndividualTaxData &r, CalcPassContext &c)
{
    TaxData_T1New *t1 = c.t1;
    const int y = c.daysInYear;
    const int b = c.bankruptDays;
    const int n = c.daysInCanada;

    // 1. Day counts.
    t1->daysInYear = y;
    t1->bankruptDays = b;
    t1->daysInCanada = n;
    t1->daysInCanada2 = n;
    t1->daysCovered = std::min(b, n);

    // 2. Schedule 5. The partner who claims the spouse amount gets the schedule when the amount
    // applies: the provincial 428 claims it on the same terms, and both must agree.
    auto *sch5 = designateEligibleDependant(r, *t1, formOf<TaxData_Sch5>(r, 6));
    // The spouse and eligible-dependant amounts start from the whole basic personal amount (the
    // schedule prorates them for a newcomer or an emigrant, as line 30000 is).
    const double fullBpa = tax2020::basicPersonalAmount(t1->line23600);
    const bool spouseInfirm = t1->HasSpouse() && t1->spouseInfirm != 0;
    const double spouseNet = t1->getSpouseNetIncForSpouseCredit();
    const bool spouseAmountApplies = tax2020::spouseOrDependantAmount(fullBpa, spouseNet, spouseInfirm) >= 0.009
                                     || (spouseInfirm && tax2020::caregiverAmount(spouseNet) >= 0.009);
    if (!sch5 && !r.HasForm(6) && t1->CanClaimSpouse() && t1->ClaimsSpouseAmount() && spouseAmountApplies) {
        sch5 = formCast<TaxData_Sch5>(r.GetFormData(6, true));
        if (sch5)
            sch5->spouseFlag = 1;
    }
    // The provincial modules read the schedule the return holds now.
    r.provinceManager.setTaxFormInfo(t1, sch5);
    if (sch5) {
        sch5->daysInYear = y;
        sch5->daysInCanada = n;
        sch5->hasMaritalChange = t1->HasMaritalChange() ? 1 : 0;
        sch5->hasSpouse = t1->HasSpouse() ? 1 : 0;
        // Of a couple whose returns both claim the spouse amount, only the partner with the
        // higher net income claims it, as on the provincial 428.
        sch5->canClaimSpouse = t1->CanClaimSpouse() && t1->ClaimsSpouseAmount() ? 1 : 0;
        // The spouse's return gives the spouse's net income; without one it is the one typed.
        if (r.coupled)
            sch5->spouseNetIncome = spouseNet;
        sch5->spouseInfirm = spouseInfirm ? 1 : 0;
        sch5->claimantBpa = fullBpa;
        const bool claimsDependant = !t1->HasSpouse() && sch5->spouseFlag == 0;
        sch5->otherCaregiverBase = otherCaregiverAmounts(r, *t1, claimsDependant ? sch5->dependantName.value() : QString());
        sch5->Calculate01();
        // The schedule's amounts are for the days resident already.
        t1->line30300 = sch5->line30300;
        t1->line30400 = sch5->line30400;
        t1->line30425 = sch5->line30425;
    } else {
        t1->line30300 = 0.0;
        t1->line30400 = 0.0;
        t1->line30425 = 0.0;
    }
    // Line 30500: the amount for each infirm child under 18 counted on line 30499, for the days
    // resident as the other personal amounts.
    workCaregiverChildCount(r, *t1, sch5);
    t1->line30500 = tax2020::cents(childrenForCaregiverAmount(r, *t1, sch5) * tax2020::federal().infirmAddition
                                   * t1->residenceShare());

    // The home buyers' amount: at most the year's amount for the couple together. The
    // taxpayer's return claims what the person entered (within that amount); the spouse's
    // return of a coupled file what the taxpayer's leaves.
    const tax2020::FederalParams &limits = tax2020::federal();
    double homeBuyers = std::clamp(double(t1->homeBuyersAmount), 0.0, limits.homeBuyersAmount);
    if (t1->secondOfCouple != 0)
        homeBuyers = std::min(homeBuyers, limits.homeBuyersAmount
                                              - std::clamp(double(t1->spouseHomeBuyers), 0.0, limits.homeBuyersAmount));
    t1->line31270 = homeBuyers;
    // Adoption expenses: at most the amount for one child (the return holds one total of the
    // expenses, not each child's; the pre-filing review names a total over it).
    t1->line31300 = std::clamp(double(t1->adoptionExpenses), 0.0, limits.adoptionMaxPerChild);

    // 3. Schedule 11.
    if (auto *sch11 = formOf<TaxData_Sch11>(r, 11)) {
        const tax2020::FederalParams &fp = tax2020::federal();
        sch11->taxInput = t1->line40400;
        if (qvExceeds(sch11->taxableIncomeInput, fp.brackets.lower[1]))
            sch11->taxableIncomeInput = div(t1->line40400, fp.creditRate);
        else
            sch11->taxableIncomeInput = t1->line26000;
        if (auto *t1206 = formOf<TaxData_T1206New>(r, 29))
            sch11->taxableIncomeInput += t1206->result2;
        sch11->creditsBeforeTuition = t1->CreditsBeforeTuition();
        sch11->hasSpouse = t1->HasSpouse() ? 1 : 0;
        // Resident all year, of the ages of the credit at the end of the year.
        const int age = t1->GetAge();
        const bool partYear = (t1->IsImmigrant() && t1->entryDate.date() != QDate(2020, 1, 1)) || t1->IsEmmigrant();
        sch11->trainingEligible = age >= fp.trainingCreditMinAge && age <= fp.trainingCreditMaxAge && !partYear ? 1 : 0;
        sch11->Calculate01();
        t1->line32300 = sch11->line32300;
        t1->line45350 = sch11->line45350;
    } else {
        t1->line32300 = 0.0;
    }

    // 4. Schedule 12, within the year's limit for the couple together: the spouse's return of a
    // coupled file claims what the taxpayer's leaves.
    if (auto *sch12 = formOf<TaxData_Sch12_2016>(r, 157)) {
        sch12->Calculate01();
        t1->line31285 = sch12->line31285;
        if (t1->secondOfCouple != 0)
            t1->line31285 = std::min(double(t1->line31285),
                                     std::max(0.0, limits.homeAccessibilityMax - double(t1->spouseHomeAccessibility)));
    } else {
        t1->line31285 = 0.0;
    }

    // 5. Schedule 2: the partner's figures (calculated in pass 4).
    if (auto *sch2 = formOf<TaxData_Sch2>(r, 3)) {
        sch2->spouseTaxableIncome
            = TaxData_T1New::m_taxStairs.CalcAlgoForSpouseF260S2(t1->spouseTaxableIncome);
        sch2->spouse65 = t1->IsSpouseAgeNotUnder65() ? 1 : 0;
        sch2->spouse18 = t1->IsSpouseAgeNotUnder18() ? 1 : 0;
        sch2->canClaim = t1->canClaimSch2() ? 1 : 0;
    }
}

void calcpass::pass4(IndividualTaxData &r, CalcPassContext &c)
{
    TaxData_T1New *t1 = c.t1;
    const int y = c.daysInYear;
    const int b = c.bankruptDays;
    const int n = c.daysInCanada;

    // 1. Schedule 2.
    if (auto *sch2 = formOf<TaxData_Sch2>(r, 3)) {
        const bool spouse65 = t1->canClaimSch2() && sch2->spouse65 != 0;
        sch2->days1 = y;
        sch2->days2 = n;
        sch2->spouseAgeAmount = t1->CalculateAgeAmount(spouse65, t1->getSpouseNetIncForSpouseCredit());
        sch2->immigrantProration = (t1->IsSpouseImmigrant() && !sch2->isCoupledReturn()) ? 1 : 0;
        sch2->Calculate01();
        t1->line32600 = div(double(sch2->line32600) * b, double(y));
    } else {
        t1->line32600 = 0.0;
    }

    // 2. Schedule 9.
    if (auto *sch9 = formOf<TaxData_Sch9>(r, 9)) {
        sch9->netIncomeInput = t1->line23600;
        sch9->deceased = t1->IsDeceased() ? 1 : 0;
        sch9->taxableIncomeInput = t1->line26000;
        sch9->Calculate01();
        t1->line34900 = sch9->line34900;
    } else {
        t1->line34900 = 0.0;
    }

    // 3. Markers and the figures of the tax steps.
    t1->deceasedMarker = t1->IsDeceased() ? 1 : 0;
    t1->under18Marker = t1->IsAgeUnder18() ? 1 : 0;
    t1->canClaimSpouseMarker = t1->CanClaimSpouse() ? 1 : 0;
    t1->taxDividends = t1->line12000;
    t1->taxDividendsOther = t1->line12010;
    t1->taxNetIncome = t1->line23600;
    t1->taxTaxableIncome = t1->line26000;

    // 4. Caregiver amount of Schedule 5.
    // Schedule 5 holds it for the days resident; without the schedule, the table gives it.
    auto *sch5 = formOf<TaxData_Sch5>(r, 6);
    t1->line30450 = sch5 ? double(sch5->line30450)
                         : tax2020::cents(otherCaregiverAmounts(r, *t1, QString()) * t1->residenceShare());

    // 5. and 6. Credits.
    t1->CalculateLine314ByWorkSheet();
    r.ApplyPensionSplit();
    t1->CalculateField350AndField410_414();

    // 7. Schedule A.
    auto *schAB = formOf<TaxData_SchA_B>(r, 167);
    if (schAB) {
        schAB->netIncomeInput = t1->line23600;
        schAB->CalculateSchA();
    }

    // 8. Federal tax.
    t1->CalculateFedTax1stStep();
    auto *t1206 = formOf<TaxData_T1206New>(r, 29);
    t1->line40424 = t1206 ? double(t1206->line40424) : 0.0;
    t1->CalculateField404();

    // 9. The security options deduction (the T4 slips' and half the T1212's deferred benefits),
    // 3/5 of which the minimum tax adds back.
    t1->amtSecurityOptions = t1->line24900;

    // 10. Minimum tax and its carryover: every return pays it, with the T691 or without.
    auto *t691 = formOf<TaxData_T691New>(r, 31);
    t1->CalculateMinimumTax(t691);
    if (t691) {
        t691->taxableIncome = t1->line26000;
        t691->securityOptionsDeduction = t1->amtSecurityOptions;
        t691->CalculateToLine65andMinitaxCarryOverAndLine102(t1->minimumTaxAmount, t1->minimumTaxAdditional,
                                                             qMax(0.0, double(t1->cfMinimumTax)), t1->line40427);
    }
    const bool amt = t1->minimumTaxAdditional >= 0.009;

    // 11. and 12. Non-resident schedules.
    auto *schC = formOf<TaxData_SchC>(r, 168);
    if (schC)
        schC->CalculatePart1();
    if (schAB) {
        schAB->netIncomeInput = t1->line23600;
        schAB->residenceFreeAmounts = t1->line30800 + t1->line31000 + t1->line31200 + t1->line31205
                                      + t1->line31210 + t1->line31217 + t1->line31260 + t1->line31600
                                      + t1->line31900 + t1->line32300;
        schAB->donationCreditInput = t1->line34900;
        schAB->totalCreditsInput = t1->line35000;
        schAB->CalculateSchB();
        if (!schAB->isF350MaybeRate90())
            t1->line35000 = schAB->GetF350CaculatedUnderRate90();
    }

    // 13. to 16. A non-resident's surtax takes the share of the income the T2203 finds earned
    // in no province (all of it without the form).
    auto *t2203 = formOf<TaxData_T2203>(r, 156);
    const bool nonResident = r.province == 14 || r.province == 16;
    t1->CalculateField429AndNonResiSurTax(nonResident && t2203 ? double(t2203->outsideShare) : 1.0);
    const double fedTax = t1->line42900;
    if (t2203) {
        t2203->surtaxBase = nonResident ? fedTax + qMax(0.0, double(t1->minimumTaxAdditional)) : 0.0;
        t2203->nonResidentSurtax = t1->nonResidentSurtax;
    }

    // 14. Multiple jurisdictions: page 2 of the T2203.
    if (t2203) {
        t2203->page2TaxInput = fedTax;
        t2203->page2SplitTaxInput = t1206 ? double(t1206->tax2) : 0.0;
        t2203->CalculatePage2();
        t1->multiJurisdictionTax = t2203->page2Result;
    } else {
        t1->multiJurisdictionTax = 0.0;
    }

    // 15. Quebec: the abatement is on the basic federal tax, the minimum amount when the minimum
    // tax applies.
    t1->taxBeforeAbatement = amt ? fedTax + t1->minimumTaxAdditional : fedTax;

    // 16. Refundable Quebec abatement.
    if (t2203)
        t1->line44000 = t2203->abatement;
    else
        t1->CalculateLine440ByWorkSheet();

    // 17. and 18.
    r.CalculateForeignTaxCredits();
    r.provinceManager.calcBeforeField406(t1);
    t1->CalculateField406();

    // 19. Investment tax credit.
    if (auto *t2038 = formOf<TaxData_T2038New>(r, 20)) {
        t2038->CalculateToLineC();
        t2038->t1Input = t1->federalTaxAfterCredits();
        t2038->CalculateToLineD();
        if (t691) {
            t691->CalculateToLine95();
            t2038->t691Input = t1->minimumTaxAmount;
        } else {
            t2038->t691Input = 0.0;
        }
        t2038->CalculateToEnd(amt);
        t1->line41200 = amt ? double(t2038->amtResult) : double(t2038->plainResult);
        t1->line45400 = t2038->refundable;
    } else {
        if (t691)
            t691->CalculateToLine95();
        t1->line41200 = 0.0;
        t1->line45400 = 0.0;
    }
    t1->CalculateField406();

    // 20.
    t1->CalculateField417(amt);

    // 21. Schedule C, part 2.
    if (schC) {
        schC->schABInput = schAB ? double(schAB->allowedCredits) : 0.0;
        schC->taxableIncomeInput = t1->line26000;
        schC->taxInput = t1->federalTaxAfterCredits();
        schC->surtaxShare = nonResident && t2203 ? double(t2203->outsideShare) : 1.0;
        schC->CalculatePart2();
        t1->schCTax = schC->part2Tax;
    } else {
        t1->schCTax = 0.0;
    }

    // 22. Federal tax on split income.
    if (t1206) {
        t1206->CalculateFederal();
        t1->splitIncomeMarker = 1;
        t1->line40424 = t1206->line40424;
    } else {
        t1->splitIncomeMarker = 0;
        t1->line40424 = 0.0;
    }

    // 23. Minimum tax.
    if (t691)
        t691->CalculateToEnd();

    // 24. The T1172's tax is worked with the RRSP deduction (pass 2).

    // 25. Federal tax and the provincial modules.
    t1->CalculateFedTax();
    T2209List t2209;
    r.CollectT2209Forms(t2209);
    r.provinceManager.calcAfterFedTax(
        t1, formOf<TaxData_Sch2>(r, 3), formOf<CTaxData_Schedule_3>(r, 4), formOf<TaxData_Sch4>(r, 5),
        formOf<TaxData_Sch5>(r, 6), formOf<TaxData_Sch9>(r, 9), formOf<TaxData_Sch11>(r, 11), t1206,
        t2209, t691, formOf<CTaxData_T1219>(r, 89));

    // 26. Business and working income.
    t1->businessNetIncome = r.GetBusinessNetIncome();
    t1->workingIncome = r.ReduceBySelfEmploymentIncome(t1->businessNetIncome);

    // 27. Schedule 6 inputs.
    auto *sch6 = formOf<TaxData_Sch6>(r, 119);
    if (sch6) {
        sch6->hasSpouse = t1->HasSpouse() ? 1 : 0;
        sch6->hasDisabilityAmount = qvPresent(t1->line31600) ? 1 : 0;
        const double working = t1->line10100 + t1->line10400 + t1->getSelfEmploymentIncomeWithoutLoss();
        sch6->workingIncome = working;
        sch6->supplementWorkingIncome = working;
        sch6->t90ExemptIncome = 0.0;
        sch6->exemptWorkingIncome = 0.0;
        sch6->netIncomeInput = t1->line23600;
        sch6->spouseWorkingIncome = t1->spouseWorkingIncome;
        // The family's adjusted net income takes the spouse's as the person's own: without the
        // spouse's RDSP (and UCCB) income, with what of it the spouse repaid.
        sch6->spouseNetIncomeInput = r.GetAdjustedNetIncome(true);
        sch6->province = r.province;
        // Only the RDSP income repaid is added back, and no more of it than line 23200 holds;
        // the user's figure on the T1 stays as entered.
        sch6->rdspRepaymentAddBack = t1->rdspRepayment;
        if (qvExceeds(sch6->rdspRepaymentAddBack, t1->line23200))
            sch6->rdspRepaymentAddBack = t1->line23200;
        sch6->adjustedNetIncome = t1->line23600 - t1->line11700 - t1->line12500 + t1->line21300
                                  + sch6->rdspRepaymentAddBack;
        sch6->spouseAmount1 = t1->spouseNetIncome;
        sch6->spouseAmount2 = t1->spouseAdjustedNetIncome;
        // A full-time student for more than 13 weeks of the year: more than three months of
        // full-time study on the T2202 slips or on Schedule 11 (besides the preparer's answer).
        sch6->studentFromSlips = fullTimeStudyMonths(r) > 3 ? 1 : 0;
        // The spouse's own status comes with the spouse's return (exchange after pass 4); a
        // spouse outside the file is for the preparer's eligible-spouse answer. Only a spouse's
        // return in the same file claims the family's benefit in this one's place.
        if (!t1->isCoupledReturn()) {
            sch6->spouseStudent = 0;
            sch6->coupleEndedByDeath = 0;
            sch6->spouseClaims = 0;
            sch6->spouseDisabilityOnReturn = -1;
        }
        // The spouse's eligibility as Schedule 6 takes it (0 yes, 1 no): as answered, or left
        // blank, as the marital status gives it. The benefit estimates of a return without the
        // partner's read it from the T1.
        t1->spouseSch6Answer = sch6->eligibleSpouseAnswer() ? 0 : 1;
    }

    // 28. T90.
    if (auto *t90 = formOf<TaxData_T90>(r, 171)) {
        t1->t90 = 1;
        t90->Calculate01();
        // Only the exempt working income: exempt social assistance is not working income. A
        // person who chose on Schedule 6 not to count exempt income (line 38105 "no") counts none.
        if (sch6) {
            // The exempt income: the slips' and the working income entered without a slip.
            sch6->t90ExemptIncome = t90->income + std::max(0.0, double(t90->line10000));
            if (sch6->line38105 != 1) {
                sch6->exemptWorkingIncome = t90->exemptWorkingIncome;
                sch6->workingIncome += t90->exemptWorkingIncome;
                sch6->supplementWorkingIncome += t90->exemptWorkingIncome;
            }
        }
    }
}
