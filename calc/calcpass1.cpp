// Pass 1: slips, investment income and the activity statements.

#include "calcpass_p.h"
#include "rulestables.h"
#include "rowtotals.h"
#include "sliptotals.h"

#include "appcore.h"
#include "ctaxdata_rc71.h"
#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t1163.h"
#include "ctaxdata_t2042.h"
#include "ctaxdata_t2121.h"
#include "ctaxdata_t2205.h"
#include "ctaxdata_t2222.h"
#include "ctaxdata_t5013.h"
#include "ctaxdata_t776.h"
#include "ctaxdata_t1170.h"
#include "dependantinfostruct.h"
#include "globalformsinfo.h"
#include "cslipdata_t4.h"
#include "taxdata_cpt20_new.h"
#include "taxdata_rc381.h"
#include "taxdata_rc383.h"
#include "taxdata_sch11.h"
#include "taxdata_sch4.h"
#include "taxdata_sch7.h"
#include "taxdata_sch8_14.h"
#include "taxdata_sch9.h"
#include "taxdata_slip_t5.h"
#include "taxdata_slip_t5013.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1212new.h"
#include "taxdata_t1new.h"
#include "taxdata_t2017new.h"
#include "taxdata_t2091.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t2204_new.h"
#include "taxdata_t2209_2036.h"
#include "taxdata_t90.h"
#include "ctaxdata_t1223.h"
#include "taxdata_sch13.h"
#include "taxdata_sch5.h"
#include "taxdata_t691new.h"
#include "taxdata_t936new.h"
#include "taxdata_taxnote.h"
#include "tax2020params.h"

#include <algorithm>

namespace {

// The deduction for security options: this share of the T1212 amount.
constexpr double kSecurityOptionsShare = 0.5;
constexpr int kSch4InterestLines = 10;
constexpr int kSch4DividendLines = 4;
constexpr int kCpt20Entries = 6;

} // namespace

void calcpass::pass1(IndividualTaxData &r, CalcPassContext &c)
{
    TaxData_T1New *t1 = c.t1;

    // 1. Jurisdiction schedules of the non-resident returns.
    if (r.province == 14 || r.province == 16)
        r.GetFormData(167, true);
    else if (CTaxData_Form *f = r.GetFormData(167))
        r.RemoveForm(f, true);
    if (r.province == 16)
        r.GetFormData(168, true);
    else if (CTaxData_Form *f = r.GetFormData(168))
        r.RemoveForm(f, true);

    // 2. Preparation. A total kept beside rows is their sum before anything reads it.
    for (FormEntry *e : r.forms) {
        if (!e->form)
            continue;
        rowtotals::update(e->form);
        e->form->prepareForCalculation();
        e->form->setMainTaxProvince(r.province);
    }
    for (SlipEntry *e : r.slips)
        if (e->slip)
            e->slip->prepareForCalculation();
    for (TaxNoteEntry *e : r.notes)
        if (e->note)
            e->note->recalculateForm();

    // 3. Province name.
    if (const GlobalProvInfo *info = GetProvInfo(r.province))
        t1->provinceName = QString::fromUtf8(info->name);
    // Last year's amounts as their forms hold them. The provincial module works the tuition
    // carried forward from the T1's figure while the return holds no provincial Schedule 11 (as
    // when a saved return is read again).
    r.MirrorCarryForwards();
    r.provinceManager.setProvAmount(11001, t1->cfProvTuition);

    // 4. Slip totals.
    SlipTotals totals;
    std::set<int> created;
    r.CalculateTotals(&totals, &created);
    r.WithdrawSlipForms(created);
    const SlipTotals &t = totals;

    // 5. The forms of the pass; amounts accumulated below start from 0.
    auto *sch3AtStart = formOf<CTaxData_Schedule_3>(r, 4);
    auto *sch4AtStart = formOf<TaxData_Sch4>(r, 5);
    auto *t2222 = formOf<CTaxData_T2222>(r, 49);
    auto *t2209 = formOf<TaxData_T2209_2036>(r, 35);
    if (sch4AtStart) {
        sch4AtStart->slipInterest = 0.0;
        sch4AtStart->slipEligibleDividends = 0.0;
        sch4AtStart->slipOtherDividends = 0.0;
        sch4AtStart->otherInterest = 0.0;
        sch4AtStart->otherDividends = 0.0;
        sch4AtStart->foreignIncome = 0.0;
    }
    // The travel deduction is the preparer's entry, taken as entered; the travel benefits slot
    // stays in the file's layout, neither shown nor read.
    if (t2222)
        t2222->travelBenefits = 0.0;
    // Every T2209 starts from what was entered on it; the slips' amounts join the return's only
    // one below. The income entered without a slip goes on its line of the return.
    double foreignPension = 0.0;
    double foreignInterest = 0.0;
    double foreignRental = 0.0;
    for (FormEntry *e : r.forms) {
        if (e->formType != 35)
            continue;
        auto *f = formCast<TaxData_T2209_2036>(e->form);
        if (!f)
            continue;
        f->startTotalsFromEntered(f == t2209);
        foreignPension += f->enteredPension;
        foreignInterest += f->enteredInterest;
        foreignRental += f->enteredRental;
    }

    // 6. Spouse information.
    if (!t1->CanClaimSpouse() && !t1->canClaimSch2() && !t1->canClaimT1032())
        t1->clearSpouseInfo();
    // Without the spouse's return in the file, the spouse's net income is the one typed on
    // Schedule 5: every credit that reads the spouse's income reads it from the T1.
    if (!r.coupled && t1->HasSpouse())
        if (const auto *sch5 = formOf<TaxData_Sch5>(r, 6))
            t1->spouseNetIncome = double(sch5->spouseNetIncome);

    // 7. Dependants.
    if (r.dependants) {
        t1->depInfirm18 = r.dependants->GetInfirmDependantsNumberNotUnderAge(18);
        t1->depChildren = r.dependants->GetDepChildrenNumberBetweenAges(0, 18);
        t1->depInfirmAll = r.dependants->GetInfirmDependantsNumberNotUnderAge(-1);
    }

    // 8. Slip totals into the return (each line set, never added to).
    const bool age65 = t1->GetAge() >= 65;
    t1->line10100 = t.t4EmploymentIncome;
    t1->line10105 = t.t4EmergencyVolunteer;
    t1->line10120 = t.t4Commissions;
    // A resident reports the NR4 slips' CPP/QPP benefits and the tax withheld on them.
    const bool resident = tax2020::isResidentProvince(r.province);
    t1->line10400 = t.t4psEmployment + t.t4aResearchGrants + t.t4aEmploymentBenefits + t1->otherEmploymentIncome;
    t1->line11300 = t.oasTaxable;
    // Box 20 of the T4A(P) is the taxable total: its boxes 14 to 19 are parts of it.
    t1->line11400 = t.cppTaxable + (resident ? t.nr4Cpp : 0.0);
    t1->line11410 = t.cppDisability;
    t1->otherPensions = t.pensionIncome + t.agePension;
    t1->eligiblePension = t.pensionIncome + (age65 ? t.agePension : 0.0);
    t1->nonEligible11500 = age65 ? 0.0 : t.agePension;
    t1->otherPensions = t1->otherPensions + foreignPension;
    if (age65)
        t1->eligiblePension = t1->eligiblePension + foreignPension;
    t1->line11500 = t1->otherPensions;
    t1->line11700 = t.rc62Benefit;
    t1->line11900 = t.t4eNetBenefits;
    t1->eiRegularBenefits = t.t4eRegularRepayable;
    t1->line12500 = t.t4aRdsp;
    // The part of the year's required HBP and LLP repayments that Schedule 7 does not designate
    // is RRSP income.
    {
        auto *sch7 = formOf<TaxData_Sch7>(r, 7);
        if (sch7 && !t1->IsBankrupt())
            sch7->designateRepayments(t1->hbpRepayment, t1->llpRepayment);
        const double hbpDesignated = sch7 ? std::max(0.0, double(sch7->hbpRepayment)) : 0.0;
        const double llpDesignated = sch7 ? std::max(0.0, double(sch7->llpRepayment)) : 0.0;
        t1->hbpIncluded = std::max(0.0, t1->hbpRepayment - hbpDesignated);
        t1->llpIncluded = std::max(0.0, t1->llpRepayment - llpDesignated);
    }
    t1->line12900 = t.rspIncome + t1->hbpIncluded + t1->llpIncluded;
    // Other income already holds the taxable part of the death benefits (the totals add it once).
    t1->line13000 = t.otherIncome + t1->planIncome + t1->otherIncomeEntered;
    t1->crbReceived = t.t4aCrb;
    t1->line13010 = t.taxableScholarships;
    t1->line14400 = t.t5007Compensation;
    t1->line14500 = t.t5007SocialAssistance;
    t1->line14600 = t.oasNetSupplements;
    // The workers' compensation, social assistance and net federal supplements are income and
    // come off again on line 25000.
    t1->line25000 = t.t5007Compensation + t.t5007SocialAssistance + t.oasNetSupplements;
    t1->line20600 = t.t4PensionAdjustment + t.t4aPensionAdjustment;
    t1->line20700 = t.t4Rpp + t.t4PastService + t.t4aPastService;
    t1->line21200 = t.t4UnionDues + t1->duesNotOnSlips;
    t1->line21300 = t.rc62Repayment;
    t1->line20810 = t.prppEmployer;
    t1->line24400 = t.t4ForcesDeduction;
    t1->slipOtherDeductions = t.oasRecovered + t.t4eRepayment;
    t1->slipAdditionalDeductions = t.t4eNonTaxableTuition;
    t1->slipMedicalPremiums = t.t4MedicalPremiums + t.t4aMedicalPremiums;
    // Labour-sponsored funds: the federal credit on the net cost of the shares; the slips'
    // provincial amount, for the jurisdiction's credit within its limit (on its 428).
    const tax2020::FederalParams &fp = tax2020::federal();
    t1->line41300 = t.t5006NetCost;
    t1->line41400 = std::min(fp.labourSponsoredMax, t.t5006NetCost * fp.labourSponsoredRate);
    t1->lsvccProvincialCredit = t.t5006ProvincialCredit;
    t1->line41500 = t.rc210Advance;
    // Quebec income tax deducted from a person who does not live in Quebec is tax paid.
    const double quebecTax = r.province != tax2020::QC ? t.oasQuebecTax + t.t4eQuebecTax : 0.0;
    t1->slipTaxDeducted = t.t4TaxDeducted + t.t4eTaxDeducted + t.rspTaxDeducted + t.oasTaxDeducted
                          + t.cppTaxDeducted + t.t4aTaxDeducted + t.rifTaxDeducted + t.rcaTaxDeducted
                          + t.t4eNonResidentTax + quebecTax
                          + (resident ? t.nr4Tax + t.nr4Tax2 : 0.0);
    // Line 43700 takes the tax that follows a pension split once the split is worked (pass 4).
    t1->line43700 = t1->slipTaxDeducted;
    t1->qppEarnings = t.t4QppEarnings;
    t1->cppEarnings = t.t4CppEarnings;
    if (auto *t1032 = formOf<TaxData_T1032_New>(r, 118)) {
        if (t1->GetAge() > 64 && t1032->role == 0) {
            t1032->pensionInput = t.pensionIncome;
            t1032->pensionInput2 = t.agePension;
        }
        // Only the tax withheld from the pension income follows a split, never the tax of the
        // person's other income.
        if (t1032->role == 0)
            t1032->pensionTaxDeducted = t.pensionTaxDeducted;
    }
    if (auto *sch11 = formOf<TaxData_Sch11>(r, 11)) {
        if (qvExceeds(t.tuitionFees, sch11->line32000))
            sch11->line32000 = t.tuitionFees;
        if (int(t.tuitionMonthsFullTime) > sch11->fullTimeMonths)
            sch11->fullTimeMonths = int(t.tuitionMonthsFullTime);
        if (int(t.tuitionMonthsPartTime) > sch11->partTimeMonths)
            sch11->partTimeMonths = int(t.tuitionMonthsPartTime);
    }
    if (qvPresent(t.prppFirst60) || qvPresent(t.prppRest)) {
        if (auto *sch7 = formCast<TaxData_Sch7>(r.GetFormData(7, true))) {
            sch7->prppFirst60 = t.prppFirst60;
            sch7->prppRest = t.prppRest;
        }
    }
    // RC383 is the form of PRPP contributions made from income exempt under the Indian Act
    // (employer contributions are no such thing).
    if (qvPresent(t.prppExemptContributions)) {
        if (auto *rc383 = formCast<TaxData_RC383>(r.GetFormData(149, true))) {
            // The exempt employment income is at least each of the slips' exempt figures.
            if (qvExceeds(t.t4ExemptIncome, rc383->line58750))
                rc383->line58750 = t.t4ExemptIncome;
            if (qvExceeds(t.t4ExemptEarnings, rc383->line58750))
                rc383->line58750 = t.t4ExemptEarnings;
            rc383->Calculate01();
        }
    }
    if (auto *sch9 = formOf<TaxData_Sch9>(r, 9))
        sch9->slipDonations = t.t4Donations + t.t4aDonations;
    if (auto *t2204 = formOf<TaxData_T2204_New>(r, 23)) {
        t2204->cppEarnings = t.t4CppEarnings + t.t4QppEarnings;
        t2204->cppDeducted = t.t4Cpp + t.t4Qpp;
        t2204->eiEarnings = t.t4EiInsurable;
        t2204->eiDeducted = t.t4Ei;
    }
    if (auto *sch3 = formOf<CTaxData_Schedule_3>(r, 4)) {
        sch3->slipCapitalGains = t.t3CapitalGains + t.t5CapitalGains + t.t4psCapitalGains
                                 + t.t5013CapitalGains;
        sch3->slipT3CapitalGains = t.t3CapitalGains;
    }

    // PPIP premiums on a T4 call for Schedule 13 with the slips' PPIP insurable earnings.
    // Earnings the user entered on Schedule 13 replace the slips' amounts.
    auto *sch13 = formOf<TaxData_Sch13>(r, 139);
    if (!sch13 && qvPresent(t.t4Ppip) && !r.HasForm(139))
        sch13 = formCast<TaxData_Sch13>(r.GetFormData(139, true));
    if (sch13 && sch13->overrideSlips == 0) {
        sch13->line54494 = t.t4OtherEligible;
        sch13->line54493 = t.t4PpipInsurable;
    }
    if (auto *t691 = formOf<TaxData_T691New>(r, 31)) {
        t691->slipPartnershipLoss = t.t5013LimitedLoss;
        t691->slipEligibleGains = t.t3CapitalGainsEligible;
    }
    if (auto *t936 = formOf<TaxData_T936New>(r, 32)) {
        t936->slipPartnershipLoss = t.t5013LimitedLoss;
        t936->slipOtherIncome = t.t3OtherIncome;
    }
    if (auto *t1223 = formOf<CTaxData_T1223>(r, 103))
        t1223->slipHousing = t.t4Housing;

    // 9. T90: income exempt under the Indian Act.
    const double exempt = t.t4ExemptIncome + t.t5007Exempt;
    if (qvPresent(exempt) || t.exemptIncome) {
        if (auto *t90 = formCast<TaxData_T90>(r.GetFormData(171, true))) {
            t90->income = exempt;
            t90->amount2 = t.t5007Exempt;
            t90->onSlips = 1;
        }
    } else if (auto *t90 = formOf<TaxData_T90>(r, 171)) {
        t90->income = exempt;
        t90->amount2 = t.t5007Exempt;
        t90->onSlips = 0;
    }

    // 10. CPT20: the first six T4 slips.
    if (auto *cpt20 = formOf<TaxData_CPT20_New>(r, 57)) {
        cpt20->clearEntry();
        int n = 0;
        for (SlipEntry *e : r.slips) {
            if (e->slipType != 1 || n >= kCpt20Entries)
                continue;
            auto *t4 = formCast<CSlipData_T4>(e->slip);
            if (!t4)
                continue;
            ++n;
            cpt20->setEntryN(n, t4->pensionableEarnings(), t4->box16, t4->box22);
        }
    }

    // 11. and 12. Pension-plan kind and its form.
    int kind = 0;
    if (qvPresent(t.t4Qpp) || qvPresent(t.t4QppEarnings))
        kind = 2;
    else if (qvPresent(t.t4Cpp) || qvPresent(t.t4CppEarnings))
        kind = 1;
    t1->pensionPlanKind = kind;
    // The form of the kind comes in pass 2, once self-employment has settled the kind: a form
    // added here that pass 2 changes its mind about would come and go on every round.
    if (auto *rc381 = formOf<TaxData_RC381>(r, 148)) {
        rc381->hasEmployment = qvPresent(t1->line10100) ? 1 : 0;
        rc381->cppExempt = t.t4CppExempt;
        rc381->secondPlan = t.t4SecondPlan;
        rc381->slipQpp = t.t4Qpp;
        rc381->slipCpp = t.t4Cpp;
    }
    if (auto *sch8 = formOf<TaxData_Sch8_14>(r, 150)) {
        sch8->hasEmployment = qvPresent(t1->line10100) ? 1 : 0;
        sch8->cppExempt = t.t4CppExempt;
        sch8->slipCpp = t.t4Cpp;
    }

    // 13. Schedule 4 lines from the T5 slips, then the other investment items.
    if (auto *sch4 = formOf<TaxData_Sch4>(r, 5)) {
        sch4->interest.clear();
        sch4->dividends.clear();
        int interestLines = 0;
        int dividendLines = 0;
        for (SlipEntry *e : r.slips) {
            if (e->slipType != 8)
                continue;
            auto *t5 = formCast<TaxData_Slip_T5>(e->slip);
            if (!t5)
                continue;
            // A joint slip counts at the person's share.
            const double f = t5->share / 100.0;
            const double interest = t5->box13 * f;
            if (interest >= 0.009) {
                if (interestLines < kSch4InterestLines) {
                    CFormRow &row = sch4->interest.append();
                    row.text = t5->issuer;
                    row.amount[0] = interest;
                    ++interestLines;
                } else {
                    sch4->otherInterest += interest;
                }
            }
            const double dividends = (t5->box11 + t5->box25) * f;
            if (dividends >= 0.009) {
                if (dividendLines < kSch4DividendLines) {
                    CFormRow &row = sch4->dividends.append();
                    row.text = t5->issuer;
                    row.amount[0] = (t5->box10 + t5->box24) * f;
                    row.amount[1] = dividends;
                    row.amount[2] = t5->box25 * f;
                    ++dividendLines;
                } else {
                    sch4->otherDividends += dividends;
                    sch4->otherEligibleDividends += t5->box25 * f;
                }
            }
        }
        sch4->slipInterest = t.t5OtherIncome + t.t5Royalties + t.t5013Interest + t.t5AccruedAnnuities;
        sch4->slipEligibleDividends = t.t3EligibleDividends + t.t4psEligibleDividends;
        sch4->slipOtherDividends = t.t3OtherDividends + t.t4psOtherDividends;
        sch4->foreignIncome = t.t5ForeignIncome + t.t3ForeignNonBusiness + t.t4psForeignIncome;
    }
    if (t2209) {
        t2209->nonBusinessIncome += t.t3ForeignNonBusiness + t.t5ForeignIncome + t.t4psForeignIncome;
        t2209->nonBusinessTax += t.t3ForeignNonBusinessTax + t.t5ForeignTax;
        // Income from property held directly (not through a trust), whose tax over 15% is
        // deducted rather than credited.
        t2209->slipPropertyIncome = t.t5ForeignIncome + t.t4psForeignIncome;
        t2209->slipPropertyTax = t.t5ForeignTax;
        t2209->businessIncome += t.t3ForeignBusiness;
        t2209->businessTax += t.t3ForeignBusinessTax;
    }

    // 14. Security options.
    auto *t1212 = formOf<TaxData_T1212New>(r, 18);
    if (t1212)
        t1->line10400 += t1212->amount1;

    // 15. Partnership income of the T5013 slips.
    t1->partnershipText = QStringLiteral("Partnership Income/Loss from T5013 slip");
    // Box 10 is the total of the limited partner's boxes: information only.
    t1->partnershipTotal = t.t5013LimitedBusiness;
    t1->line12200 = t1->partnershipTotal;
    // What the review and the validation read of the slips: the partnership loss carried
    // forward and a fisher's T4.
    t1->supporting5354 = t.t5013LossCarryForward;
    t1->fishingT4 = t.t4Fishing;

    // 16. T1032.
    r.PrepareT1032();

    // 17. Interview data.
    if (c.interviewFlag) {
        for (WizardDataEntry *e : r.wizardData)
            if (e->data)
                e->data->recalculateForm();
        r.PutWizardDataToForms(c.changedType);
        // Last year's amounts of the interview reach every form that holds one (the RRSP
        // interview's unused contributions make the Schedule 7 that deducts them).
        if (c.changedType == 2 || c.changedType == 5)
            r.PlaceCarryForwards(true);
    }
    r.WorkMedicalClaim();

    // 18. Discounter.
    t1->discounterText = QString();
    if (auto *rc71 = formOf<CTaxData_RC71>(r, 53)) {
        if (const AppCore *app = appInstance())
            if (!app->config.DiscounterCode.IsEmpty())
                rc71->discounterCode = app->config.DiscounterCode.toQString();
        t1->discounterText = QStringLiteral("Discounter: ") + QString(rc71->discounterCode);
    }

    // 19. Summary amounts, the line 21300 worksheet and the activity lines.
    t1->summaryEmployment = t1->line10100 + t1->line10400;
    t1->summaryPension = t1->line11300 + t1->line11400 + t1->line11500;
    t1->summaryInvestment = t.t5Interest + t.t5OtherDividends + t.t5EligibleDividends
                            + t.t3OtherDividends + t.t3EligibleDividends;
    t1->summaryTaxDeducted = t1->line43700;
    // The statements' accumulators start from 0 (validation reads them).
    t1->statementCca = 0.0;
    t1->statementInterest = 0.0;
    t1->supporting67650 = 0.0;
    t1->supporting67820 = 0.0;
    t1->supporting67840 = 0.0;
    t1->supporting67860 = 0.0;
    t1->supporting67830 = 0.0;
    // A limited partner's loss from a partnership (the limited partner's boxes of its slip, net)
    // is added back for the minimum tax.
    for (SlipEntry *e : r.slips) {
        const auto *s = e ? dynamic_cast<const TaxData_Slip_T5013 *>(e->slip) : nullptr;
        if (!s)
            continue;
        const double net = (s->box101 + s->box103 + s->box104 + s->box107) * (s->share / 100.0);
        if (net < 0.0)
            t1->supporting67840 += tax2020::cents(-net);
    }
    t1->supporting68080 = 0.0;
    t1->partnerGstRebate = 0.0;
    t1->partnerOtherDeductions = 0.0;
    t1->statementOptionalInventory = 0.0;
    t1->statementMandatoryInventory = 0.0;
    t1->statementHomeExpenses = 0.0;
    double running = t1->line12600;
    // The slips' business boxes: the partnership boxes of the T5013, the T3's foreign business
    // income, and the fees and commissions of T4A and T4 slips when the return has no statement
    // to report them on (the validation then asks for one).
    const SlipBusinessIncome slipBusiness = slipBusinessIncome(r, t);
    t1->line12599 = 0.0;
    t1->line12600 = t.t5013Rental + t.t5013LimitedRental + foreignRental;
    t1->line13499 = t1->businessBase + t.t5013GrossBusiness + slipBusiness.business;
    t1->line13500 = t1->businessBase + t.t5013Business + t.t3ForeignBusiness + slipBusiness.business;
    t1->line13699 = 0.0;
    t1->line13700 = t.t5013Professional;
    t1->line13899 = slipBusiness.commission;
    t1->line13900 = t.t5013Commission + slipBusiness.commission;
    t1->line14099 = 0.0;
    t1->line14100 = 0.0;
    t1->line14299 = slipBusiness.fishing;
    t1->line14300 = t.t5013Fishing + t.t5013LimitedFishing + slipBusiness.fishing;
    t1->farmingTotal = t.t5013Farming + t.t5013LimitedFarming;
    t1->eiSelfEmployment = 0.0;
    t1->eiSelfEmployment2 = 0.0;
    t1->CalculateLine213ByWorkSheet();
    t1->rentalCount = 0;
    t1->businessCount = 0;
    t1->professionalCount = 0;
    t1->farmingCount = 0;
    t1->commissionCount = 0;
    t1->fishingCount = 0;

    // 20. Activity statements.
    const QString ownerName = r.GetFirstName() + QLatin1Char(' ') + r.GetLastName();
    const QList<FormEntry *> list = r.forms;
    // The partnership records of the T5013 forms: the first record of each form, and the others.
    CFloatField *const firstRecord[CTaxData_T5013::AmountsPerRecord] = {
        &t1->partnership1GrossIncome, &t1->partnership1NetIncome, &t1->partnership1ShareOfNetIncome,
        &t1->partnership1Cca,         &t1->partnership1HomeExpenses, &t1->partnership1OtherExpenses};
    CFloatField *const otherRecords[CTaxData_T5013::AmountsPerRecord] = {
        &t1->partnershipsGrossIncome, &t1->partnershipsNetIncome, &t1->partnershipsShareOfNetIncome,
        &t1->partnershipsCca,         &t1->partnershipsHomeExpenses, &t1->partnershipsOtherExpenses};
    for (int i = 0; i < CTaxData_T5013::AmountsPerRecord; ++i) {
        *firstRecord[i] = 0.0;
        *otherRecords[i] = 0.0;
    }
    // The partnerships' capital gains go to Schedule 3 with the slips' (made for them when the
    // return has none).
    double partnershipGains = 0.0;
    // The partner's own capital cost allowance on rental partnership records, and what those
    // records give the partner: rental property's charges for the minimum tax below.
    double partnerRentalCca = 0.0;
    double partnerRentalIncome = 0.0;
    for (FormEntry *e : list) {
        if (e->formType != 38)
            continue;
        auto *f = formCast<CTaxData_T5013>(e->form);
        if (!f)
            continue;
        f->jurisdiction = r.province;
        f->ownerSin = t1->sin;
        f->Calculate01();
        t1->rentalCount = t1->rentalCount + f->HaveRentalIncome();
        t1->businessCount = t1->businessCount + f->HaveBusinessIncome();
        t1->professionalCount = t1->professionalCount + f->HaveProfessionalIncome();
        t1->farmingCount = t1->farmingCount + f->HaveFarmIncome();
        t1->commissionCount = t1->commissionCount + f->HaveCommissionIncome();
        t1->fishingCount = t1->fishingCount + f->HaveFishIncome();
        for (int n = 1; n <= CTaxData_T5013::RecordCount; ++n) {
            if (!f->isRecordInUse(n))
                continue;
            CFloatField *const *into = n == 1 ? firstRecord : otherRecords;
            const auto amounts = f->recordAmounts(n);
            for (int i = 0; i < CTaxData_T5013::AmountsPerRecord; ++i)
                *into[i] += amounts[size_t(i)];
            if (f->recordKind(n) == CTaxData_T5013::RecordKindRental) {
                partnerRentalCca += std::max(0.0, amounts[3]);
                partnerRentalIncome += f->recordIncome(n);
            }
        }
        t1->line12599 += f->rentalIncome;
        t1->line12600 += f->rentalIncome;
        t1->line13499 += f->businessIncome;
        t1->line13500 += f->businessIncome;
        t1->line13699 += f->professionalIncome;
        t1->line13700 += f->professionalIncome;
        t1->line13899 += f->commissionIncome;
        t1->line13900 += f->commissionIncome;
        t1->line14099 += f->farmingIncome;
        t1->farmingTotal += f->farmingIncome;
        t1->line14299 += f->fishingIncome;
        t1->line14300 += f->fishingIncome;
        t1->supporting67860 += f->limitedLoss;
        partnershipGains += f->capitalGains;
        if (qvPresent(partnershipGains))
            r.GetFormData(4, true);
    }
    if (t1212) {
        t1212->Calculate01();
        t1->line24900 = kSecurityOptionsShare * t1212->amount1 + t.t4SecurityOptions;
    } else {
        t1->line24900 = t.t4SecurityOptions;
    }
    // Capital cost allowance cannot make or increase a loss of the return's rental income: each
    // statement is told the rest of it (the slips' rental income, the statements before it after
    // their allowance and those after it before theirs), so their allowances together stay
    // within the income.
    double laterBeforeCca = rentalIncomeBeforeCca(r);
    // The statements' capital cost allowance and carrying charges, and their net income, with the
    // partner's own allowance on rental partnership records.
    double rentalCarrying = partnerRentalCca;
    double rentalNet = partnerRentalIncome;
    for (FormEntry *e : list) {
        if (e->formType != 12)
            continue;
        auto *f = formCast<CTaxData_T776>(e->form);
        if (!f)
            continue;
        t1->rentalCount = t1->rentalCount + 1;
        f->ownerName = ownerName;
        f->sin = t1->sin;
        f->runningRentalIncome = running;
        f->takeRentalRoom(t1->line12600, laterBeforeCca);
        const double before = f->netIncome;
        f->Calculate01();
        t1->line12599 += f->grossTotal;
        t1->line12600 += f->netIncome;
        running += f->netIncome - before;
        t1->statementCca += f->ccaTaken;
        t1->statementInterest += f->interest;
        rentalCarrying += f->ccaTaken + f->interest;
        rentalNet += f->netIncome;
    }
    // The rental loss that capital cost allowance and carrying charges create or increase is the
    // minimum-tax item of rental property (with line 12600), not a loss of line 12200: worked on
    // the statements together, the charges over their income before the charges.
    if (rentalNet < 0.0)
        t1->supporting67830 += std::min(rentalCarrying, -rentalNet);
    for (FormEntry *e : list) {
        if (e->formType != 15)
            continue;
        auto *f = formCast<CTaxData_T1163>(e->form);
        if (!f)
            continue;
        t1->farmingCount = t1->farmingCount + 1;
        f->firstName = r.GetFirstName();
        f->lastName = r.GetLastName();
        f->sin = t1->sin;
        f->farmingTotalBefore = t1->farmingTotal;
        f->Calculate01();
        t1->line14099 += f->grossIncome;
        t1->farmingTotal += f->netIncomeAfter;
        t1->statementCca += f->cca;
        t1->statementInterest += f->interest;
        t1->statementOptionalInventory += f->optionalInventory;
        t1->statementMandatoryInventory += f->mandatoryInventory;
        t1->statementHomeExpenses += f->homeExpenses;
    }
    for (FormEntry *e : list) {
        if (e->formType != 21)
            continue;
        auto *f = formCast<CTaxData_T2042>(e->form);
        if (!f)
            continue;
        t1->farmingCount = t1->farmingCount + 1;
        f->ownerName = ownerName;
        f->sin = t1->sin;
        f->Calculate01();
        t1->line14099 += f->grossIncome;
        t1->farmingTotal += f->netIncomeAfter;
        t1->statementCca += f->cca;
    }
    // Restricted farm losses; the user's answer stays as it was given, whatever this year's loss.
    // One answer: a file that holds it in the former second field keeps it.
    if (t1->restrictedFarmLossClaim != 0) {
        t1->restrictedFarmLoss = 1;
        t1->restrictedFarmLossClaim = 0;
    }
    t1->line14100 = rules2020::restrictedFarmNetIncome(t1->farmingTotal, t1->restrictedFarmLoss != 0);
    for (FormEntry *e : list) {
        if (e->formType != 51)
            continue;
        auto *f = formCast<CTaxData_T2121>(e->form);
        if (!f)
            continue;
        t1->fishingCount = t1->fishingCount + 1;
        f->ownerName = ownerName;
        f->sin = t1->sin;
        f->Calculate01();
        t1->line14299 += f->grossIncome;
        t1->line14300 += f->netIncomeAfter;
        if (f->eiElection != 0)
            t1->eiSelfEmployment2 += f->netIncomeAfter;
        t1->statementCca += f->cca;
    }
    t1->fishingBusinessForms = t1->fishingCount;
    auto applyT2125 = [&](TaxData_T2125_New *f, CFloatField &gross, CFloatField &net) {
        f->ownerName = ownerName;
        f->sin = t1->sin;
        f->Calculate01();
        gross += f->grossIncome;
        t1->statementCca += f->cca;
        t1->statementInterest += f->interest;
        const double amount = f->netIncome;
        if (f->partnership != 0) {
            t1->partnership = 1;
            f->partnerName = t1->ConstructFullName();
            t1->partnerGstRebate += f->partnerGstRebate;
            t1->partnerOtherDeductions += f->partnerOtherDeductions;
        } else {
            f->partnerName = QString();
        }
        net += amount;
        if (f->eiElection != 0)
            t1->eiSelfEmployment += amount;
    };
    for (FormEntry *e : list) {
        if (e->formType != 131)
            continue;
        auto *f = formCast<TaxData_T2125_New>(e->form);
        if (!f)
            continue;
        t1->commissionCount = t1->commissionCount + 1;
        applyT2125(f, t1->line13899, t1->line13900);
    }
    for (FormEntry *e : list) {
        if (e->formType != 125)
            continue;
        auto *f = formCast<TaxData_T2125_New>(e->form);
        if (!f)
            continue;
        if (f->kind == 1) {
            t1->professionalCount = t1->professionalCount + 1;
            applyT2125(f, t1->line13699, t1->line13700);
        } else {
            t1->businessCount = t1->businessCount + 1;
            applyT2125(f, t1->line13499, t1->line13500);
        }
    }
    double t2091Total = 0.0;
    for (FormEntry *e : list) {
        if ((e->formType != 147 && e->formType != 160))
            continue;
        auto *f = formCast<TaxData_T2091>(e->form);
        if (!f)
            continue;
        f->ownerName = t1->ConstructFullName();
        f->sin = t1->sin;
        f->Calculate01();
        t2091Total += f->netGain;
        if (qvPresent(t2091Total))
            r.GetFormData(4, true);
    }

    // 21. and 22.
    // T2017: last year's reserves come into this year's gains and this year's allowed ones come
    // off (on Schedule 3, made for them when the return has none).
    auto *t2017 = formOf<TaxData_T2017New>(r, 37);
    if (t2017) {
        t2017->Calculate01();
        if (qvPresent(t2017->line12700) || qvPresent(t2017->amount))
            r.GetFormData(4, true);
    }
    auto *t1170 = formOf<CTaxData_T1170>(r, 113);
    if (t1170) {
        t1170->Calculate01();
        t1->t1170Amount = t1170->result;
    } else {
        t1->t1170Amount = 0.0;
    }

    // 23. Schedule 3 (one created in this pass is calculated in the next round).
    if (sch3AtStart && sch3AtStart == formOf<CTaxData_Schedule_3>(r, 4)) {
        CTaxData_Schedule_3 *sch3 = sch3AtStart;
        sch3->deceased = t1->IsDeceased() ? 1 : 0;
        sch3->t2091Gain = t2091Total;
        sch3->slipCapitalGains = sch3->slipCapitalGains + partnershipGains;
        sch3->t2017Amount = t2017 ? double(t2017->line12700 - t2017->amount) : 0.0;
        sch3->reserve = t2017 ? double(t2017->amount) : 0.0;
        // The T1170's two parts: a proceeds figure counts only with an eligible amount.
        sch3->t1170Proceeds1 = (t1170 && t1170->eligible1 >= 0.009) ? double(t1170->proceeds1) : 0.0;
        sch3->t1170Gain1 = t1170 ? double(t1170->gain1) : 0.0;
        sch3->t1170Eligible1 = t1170 ? double(t1170->eligible1) : 0.0;
        sch3->t1170Proceeds2 = (t1170 && t1170->eligible2 >= 0.009) ? double(t1170->proceeds2) : 0.0;
        sch3->t1170Gain2 = t1170 ? double(t1170->gain2) : 0.0;
        sch3->t1170Eligible2 = t1170 ? double(t1170->eligible2) : 0.0;
        sch3->CalculateBeforeLine193();
        sch3->CalculateToEnd();
        const double gains = sch3->sch3Result + t1->otherCapitalGains + t1->sharedCapitalGain;
        t1->line12700 = (gains >= 0.009 || t1->IsDeceased()) ? gains : 0.0;
        sch3->getMortgageForClosureAndConditionSale(t1->foreclosure1, t1->foreclosure2);
        // Net capital losses of other years entered on the schedule are applied on line 25300,
        // at most against this year's taxable capital gains.
        if (qvPresent(sch3->priorCapitalLosses))
            t1->line25300 = std::clamp(double(sch3->priorCapitalLosses), 0.0, std::max(0.0, double(t1->line12700)));
    } else {
        t1->line12700 = t1->otherCapitalGains + t1->sharedCapitalGain;
        t1->foreclosure1 = 0.0;
        t1->foreclosure2 = 0.0;
    }

    // 24.
    t1->accumulated12200 = t1->line12200;
    t1->accumulated12600 = t1->line12600;
    t1->accumulated12700 = t1->line12700;

    // 25. Schedule 4.
    if (sch4AtStart && sch4AtStart == formOf<TaxData_Sch4>(r, 5)) {
        sch4AtStart->Calculate01();
        t1->line12000 = sch4AtStart->line12000;
        t1->line12010 = sch4AtStart->line12010;
        t1->line12100 = sch4AtStart->line12100 + t1->interestExtra + t1->sharedInterest + foreignInterest;
        t1->line22100 = sch4AtStart->line22100;
    } else {
        t1->line12000 = 0.0;
        t1->line12010 = 0.0;
        t1->line12100 = t1->interestExtra + t1->sharedInterest + foreignInterest;
        t1->line22100 = 0.0;
    }

    // 26. Spousal plans (T2205).
    t1->spousalPlanAdjustment = 0.0;
    t1->spousalPlanPension = 0.0;
    t1->spousalPlanOther = 0.0;
    if (auto *t2205 = formOf<CTaxData_T2205>(r, 124)) {
        t2205->taxYear = QStringLiteral("2020");
        t2205->ownerName = ownerName;
        t2205->ownerSin = t1->sin;
        t2205->spouseSin = t1->spouseSin;
        t2205->Calculate01();
        t1->spousalPlanAdjustment = -t2205->incomeAmount;
        if (age65)
            t1->spousalPlanPension = t2205->pensionEligible;
        else
            t1->spousalPlanOther = t2205->pensionEligible;
    }
}

double calcpass::rentalIncomeBeforeCca(const IndividualTaxData &r)
{
    double income = 0.0;
    for (const FormEntry *e : r.forms)
        if (const auto *f = e->formType == 12 ? formCast<CTaxData_T776>(e->form) : nullptr)
            income += f->incomeBeforeCca();
    return income;
}
