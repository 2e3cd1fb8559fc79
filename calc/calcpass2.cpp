// Pass 2: total income, deductions, the pension plans and taxable income.

#include "calcpass_p.h"
#include "sliptotals.h"

#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t1223.h"
#include "ctaxdata_t1229.h"
#include "taxdata_rc267new.h"
#include "taxdata_rc268new.h"
#include "taxdata_rc269.h"
#include "taxdata_rc359.h"
#include "taxdata_t2017new.h"
#include "taxdata_t2038new.h"
#include "taxdata_t657new.h"
#include "taxdata_t691new.h"
#include "taxdata_t746new.h"
#include "taxdata_t777covid19.h"
#include "taxdata_t777new.h"
#include "taxdata_t936new.h"
#include "taxdata_tl2_new.h"
#include "ctaxdata_t2222.h"
#include "taxdata_cpt20_new.h"
#include "taxdata_rc381.h"
#include "taxdata_sch13.h"
#include "taxdata_sch7.h"
#include "taxdata_sch8_14.h"
#include "taxdata_t1172new.h"
#include "taxdata_t1206new.h"
#include "taxdata_t1mnew.h"
#include "taxdata_t1new.h"
#include "taxdata_t2204_new.h"
#include "taxdata_t2209_2036.h"
#include "taxdata_t778new.h"
#include "taxdata_t929new.h"
#include "taxhelpers.h"
#include "tax2020params.h"
#include "tax2020payroll.h"

#include <algorithm>

namespace {

// Months of a year: a count of contributory months always lies between 0 and 12.
int clampMonths(int months)
{
    return std::max(0, std::min(12, months));
}

double positive(double v)
{
    return v >= 0.009 ? v : 0.0;
}

} // namespace

void calcpass::pass2(IndividualTaxData &r, CalcPassContext &c)
{
    TaxData_T1New *t1 = c.t1;

    // 1. Slip totals again; total income.
    SlipTotals totals;
    std::set<int> created;
    r.CalculateTotals(&totals, &created);
    const SlipTotals &t = totals;
    // The spousal plan attribution (T2205), settled by now for both spouses, moves between the
    // returns on their own lines: the contributor's share of the withdrawal is on the
    // contributor's line 12900 and only the rest stays on the annuitant's (the first pass put
    // the slips' amounts back on these lines).
    t1->line12900 = t1->line12900 + t1->spousalPlanAdjustment;
    t1->line11500 = t1->line11500 + t1->spousalPlanPension;
    t1->line13000 = t1->line13000 + t1->spousalPlanOther;
    t1->CalculateTotalIncome(true);

    // 2. Schedule 7: the RRSP deduction.
    if (auto *sch7 = formOf<TaxData_Sch7>(r, 7)) {
        sch7->netIncomeInput = t1->line15000;
        sch7->Calculate01();
        t1->line20800 = sch7->line20800;
    } else {
        t1->line20800 = 0.0;
    }

    // 2a. T1172: the accumulated income payments (those typed, or the T4A slips' code 40) not
    // deducted as an RRSP contribution bear the additional tax.
    t1->t1172Tax = 0.0;
    if (auto *t1172 = formOf<TaxData_T1172New>(r, 17)) {
        t1172->province = r.province;
        t1172->name = t1->ConstructFullName();
        t1172->sin = t1->sin;
        t1172->Calculate01(t1->line20800, t.t4aAip);
        t1->t1172Tax = t1172->line41800;
    }

    // 3. T929.
    if (auto *t929 = formOf<TaxData_T929New>(r, 14)) {
        t929->earnedIncome = t1->line10100 + t1->line10400 + positive(t1->line12200)
                             + positive(t1->line12600) + positive(t1->line13500)
                             + positive(t1->line13700) + positive(t1->line13900)
                             + positive(t1->line14100) + positive(t1->line14300);
        t929->Calculate01();
        t1->line21500 = t929->line21500;
    } else {
        t1->line21500 = 0.0;
    }

    // 4. Moving expenses.
    t1->line21900 = t1->movingBase;
    for (FormEntry *e : r.forms) {
        if (e->formType != 102)
            continue;
        auto *t1m = formCast<TaxData_T1MNew>(e->form);
        if (!t1m)
            continue;
        t1m->Calculate01();
        t1->line21900 += t1m->line21900;
    }

    // 5. Exploration expenses (T2038, T1229).
    t1->deductionAccumulator = t1->planDeduction;
    auto *t2038 = formOf<TaxData_T2038New>(r, 20);
    if (t2038)
        t2038->explorationInput = 0.0;
    if (auto *t1229 = formOf<CTaxData_T1229>(r, 107)) {
        t1229->Calculate01();
        t1->line22400 = t1229->deduction;
        if (t2038)
            t2038->explorationInput = t1229->deduction;
    } else {
        t1->line22400 = 0.0;
    }

    // 6. Employment expenses, with the slips' amounts repaid or forfeited (T4 code 77, T4PS
    // box 36).
    t1->line22900 = t.t4WcbRepaid + t.t4psForfeited;
    t1->rc359Tax = 0.0;
    for (FormEntry *e : r.forms) {
        // The class of a form follows from its type: only these three types hold these classes.
        if (e->formType != 59 && e->formType != 179 && e->formType != 92)
            continue;
        if (auto *t777 = formCast<TaxData_T777New>(e->form)) {
            // The work space and the tools are limited by the employment income of the return
            // (the slips' and any entered on the return).
            t777->employmentIncomeInput = t1->line10100 + t1->line10400;
            t777->slipCommissions = t.t4Commissions;
            t777->Calculate01();
            t1->line22900 += t777->line22900;
        } else if (auto *t777s = formCast<TaxData_T777Covid19>(e->form)) {
            // The claim is at most the employment income of the return (the slips' and any
            // entered on the return).
            t777s->employmentIncomeInput = t1->line10100 + t1->line10400;
            t777s->Calculate01();
            t1->line22900 += t777s->getResult();
        } else if (auto *tl2 = formCast<TaxData_TL2_New>(e->form)) {
            tl2->firstName = t1->firstName;
            tl2->lastName = t1->lastName;
            tl2->sin = t1->sin;
            tl2->Calculate01();
            t1->line22900 += tl2->result;
        }
    }
    if (auto *rc359 = formOf<TaxData_RC359>(r, 145)) {
        rc359->province = r.province;
        rc359->Calculate01();
        t1->line22900 += rc359->excess;
        t1->rc359Tax = rc359->line41800;
    }

    // 7. Clergy residence.
    if (auto *t1223 = formOf<CTaxData_T1223>(r, 103)) {
        t1223->lastName = t1->lastName;
        t1223->firstName = t1->firstName;
        t1223->taxYear = QStringLiteral("2020");
        t1223->sin = t1->sin;
        t1223->address = t1->GetFullAddressWithoutPostcode(0);
        t1223->employmentIncomeInput = t1->line10100 + t1->line10400;
        t1223->Calculate01();
        t1->line23100 = t1223->line23100;
    } else {
        t1->line23100 = 0.0;
    }

    // 8. Self-employment pension and EI figures.
    const double seCpp = t1->getSelfEmploymentIncomeForCPP();
    if (auto *sch13 = formOf<TaxData_Sch13>(r, 139)) {
        sch13->earnings = t1->line12200 + t1->line13500 + t1->line13700 + t1->line13900
                          + t1->line14100 + t1->line14300;
        sch13->line53550 = t1->eiSelfEmployment + t1->eiSelfEmployment2;
        sch13->province = r.province;
        sch13->calculateForm();
        t1->line31217 = sch13->line31217;
        t1->line42120 = sch13->line42120;
    } else {
        t1->line31217 = 0.0;
        t1->line42120 = 0.0;
    }

    // 9. CPT20.
    auto *sch8Form = formOf<TaxData_Sch8_14>(r, 150);
    auto *rc381Form = formOf<TaxData_RC381>(r, 148);
    if (auto *cpt = formOf<TaxData_CPT20_New>(r, 57)) {
        cpt->lastName = t1->lastName;
        cpt->firstName = t1->firstName;
        cpt->address = t1->GetFullAddressWithoutPostcode(0);
        cpt->sin = t1->sin;
        cpt->planKind = sch8Form ? 1 : rc381Form ? 2 : -100;
        cpt->calculateForm();
    }

    // 10. Contributory months (never outside 0 to 12).
    const int cppMonths = clampMonths(r.GetCppContributionMonths(int(t.t4ExcludedMonths)));
    const int qppMonths = clampMonths(r.GetQppContributionMonths(int(t.t4ExcludedMonths)));
    t1->cppMonths = cppMonths;
    auto *cpt20 = formOf<TaxData_CPT20_New>(r, 57);
    t1->cpt20Elected = cpt20 && cpt20->hadElectedF399IncomeToPayCPP() ? 1 : 0;

    // 11. Pension-plan kind of self-employment.
    const int kind = r.SettledPensionPlanKind(t1->pensionPlanKind, int(t.t4ExcludedMonths));
    t1->pensionPlanKind = kind;
    r.EnsureCppForm(kind);
    // The self-employment lines that call for the pension-plan form.
    int items = 0;
    for (double line : {double(t1->line12200), double(t1->line13500), double(t1->line13700),
                        double(t1->line13900), double(t1->line14100), double(t1->line14300)})
        if (qvPresent(line))
            ++items;
    t1->pensionItemCount = items;

    // 12. Inputs of RC381 and Schedule 8.
    auto *rc381 = formOf<TaxData_RC381>(r, 148);
    auto *sch8 = formOf<TaxData_Sch8_14>(r, 150);
    int months = cppMonths;
    auto planInputs = [&](auto *form) {
        form->months = cppMonths;
        form->selfEmployment = seCpp;
        form->cpt20Amount1 = cpt20 ? double(cpt20->line50399) : 0.0;
        form->cpt20Amount2 = cpt20 ? double(cpt20->electionAmount) : 0.0;
        form->age = t1->GetAge();
        form->deceased = t1->IsDeceased() ? 1 : 0;
        form->cpt30Needed = t1->isCPT30AnswerNeeded() ? 1 : 0;
        form->field372Allowed = t1->isField372Allowed() ? 1 : 0;
        form->field374Allowed = t1->isField374Allowed() ? 1 : 0;
        form->mockCPPQPPMonthIfNeeded();
    };
    if (rc381) {
        planInputs(rc381);
        rc381->qppMonths = qppMonths;
        if (kind == 2)
            months = clampMonths(int(rc381->months));
    }
    if (sch8) {
        planInputs(sch8);
        if (kind == 1)
            months = clampMonths(int(sch8->months));
    }

    // 13. and 14.
    t1->line30800 = 0.0;
    t1->line31000 = 0.0;
    t1->line22200 = 0.0;
    t1->line22215 = 0.0;
    t1->line42100 = 0.0;
    t1->line44800 = 0.0;
    t1->cppMonths = months;
    if (rc381) {
        // A blank own limit caps each slip's earnings at the year's maximum.
        rc381->qppEarningsInput = r.GetQppPensionableEarnings(
            rc381->limit >= 0.009 ? double(rc381->limit) : tax2020::federal().qpp.ympe);
        rc381->cppEarningsInput = r.GetCppPensionableEarnings();
        rc381->Calculate01();
    } else if (sch8) {
        sch8->earnings = r.GetCppPensionableEarnings();
        sch8->Calculate01();
    }

    // 15. T2204.
    if (auto *t2204 = formOf<TaxData_T2204_New>(r, 23)) {
        t2204->province = r.province;
        t2204->employmentIncome = t.t4EmploymentIncome;
        t2204->calculateForm();
        t1->line31200 = t2204->line31200;
        t1->line45000 = t2204->line45000;
        t1->overpaymentRest = std::max(0.0, double(t2204->line44800) - double(t2204->line45000));
    } else {
        t1->line31200 = 0.0;
        t1->line45000 = 0.0;
        t1->overpaymentRest = 0.0;
    }

    // The spouse's return of a coupled file leaves the claims of the higher net income to the
    // first person when the two net incomes are equal.
    t1->secondOfCouple = c.spouseFlag && r.IsCoupled() ? 1 : 0;

    // 15a. Schedule 10: PPIP premiums. The employee premiums of the slips
    // are credited up to what the insurable earnings required (a blank box 56 takes the
    // employment income); on self-employment income the premium at the employee rate is credited
    // and the rest of the self-employed premium deducted.
    t1->line31205 = 0.0;
    t1->line31210 = 0.0;
    t1->line22300 = 0.0;
    // A person living outside Quebec on December 31 whose employer deducted PPIP premiums
    // claims the employee premiums the same way (never on self-employment income).
    if (r.province == 11 || qvPresent(t.t4Ppip)) {
        tax2020::PayrollInput ppip;
        ppip.jurisdiction = tax2020::QC;
        ppip.ppipPremiums = t.t4Ppip;
        ppip.ppipInsurableEarnings =
            qvPresent(t.t4PpipInsurable) ? double(t.t4PpipInsurable) : double(t.t4EmploymentIncome);
        ppip.selfEmploymentEarnings = r.province == 11 ? seCpp : 0.0;
        tax2020::PayrollResult out;
        tax2020::computePayroll(ppip, out);
        t1->line31205 = out.line31205PpipPremiums;
        t1->line31210 = out.line31210PpipSelfEmployed;
        t1->line22300 = out.line22300PpipSelfEmployedDeduction;
    }

    // 16. Pension-plan amounts into the T1.
    if (kind == 2 && rc381)
        rc381->getCPPRelatedAmounts(*t1);
    else if (kind == 1 && sch8)
        sch8->getCPPRelatedAmounts(*t1);

    // 17. Bankruptcy.
    if (t1->IsBankrupt()) {
        t1->line44800 = 0.0;
        t1->line45000 = 0.0;
    }

    // 18. Canada Pension Plan only.
    t1->cppOnly = (t1->qppEarnings >= 0.009 || r.province == 11) ? 0 : 1;

    // 19. Resource expenses and carrying charges for the minimum tax and the CNIL totals (pass 1
    // set them to 0).
    if (auto *t1229 = formOf<CTaxData_T1229>(r, 107)) {
        t1->supporting67820 += t1229->resourceExpenses;
        t1->supporting68080 += t1229->carryingCharges;
    }

    // 20. Foreign tax credits.
    r.AdjustForeignTaxCredits();

    // 21. Split income (on the net income of the previous calculation).
    if (auto *t1206 = formOf<TaxData_T1206New>(r, 29)) {
        t1206->netIncomeInput = t1->line23600;
        t1206->CalculateTOSI();
        t1->netIncomeForCredits = t1->line23600 - t1206->splitIncome;
        t1->splitIncome2 = t1206->splitIncome2;
        t1->splitIncome = t1206->splitIncome;
    } else {
        t1->netIncomeForCredits = t1->line23600;
        t1->splitIncome2 = 0.0;
        t1->splitIncome = 0.0;
    }

    // 22. Spouse figures for the credits.
    t1->spouseNetIncomeForCredits = t1->spouseSplitIncome + t1->spouseNetIncome;

    // 23. and 24. Further deductions.
    if (auto *t746 = formOf<TaxData_T746New>(r, 105)) {
        t746->Calculate01();
        t1->deductionAccumulator += t746->line23200;
    }
    auto repayment = [&](auto *form, CFloatField &amount) {
        amount = 0.0;
        if (!form)
            return;
        form->Calculate01();
        amount = form->deduction;
        t1->deductionAccumulator += form->deduction;
    };
    repayment(formOf<TaxData_RC267New>(r, 136), t1->rc267Amount);
    repayment(formOf<TaxData_RC268New>(r, 137), t1->rc268Amount);
    repayment(formOf<TaxData_RC269>(r, 138), t1->rc269Amount);
    // Foreign tax on income from property over 15% of that income, country by country (ITA
    // 20(11)): deducted on line 23200, not credited.
    for (FormEntry *e : r.forms) {
        if (e->formType != 35)
            continue;
        if (auto *f = formCast<TaxData_T2209_2036>(e->form)) {
            f->excessPropertyTax = f->propertyTaxOver15();
            t1->deductionAccumulator += f->excessPropertyTax;
        }
    }

    // 25.
    t1->CalculateNetIncomeBeforeCCT();

    // 26. Child care expenses.
    if (auto *t778 = formOf<TaxData_T778New>(r, 13)) {
        t778->earnedIncome = r.GetT778EarnedIncome();
        // Of a couple, the spouse with the higher net income (before this deduction) claims only
        // under Part C: as ticked on the form, or as the two net incomes show.
        const double ownNet = t1->line23600 + t1->line21400;
        const bool higher = t1->HasSpouse()
                            && (t778->higherIncome != 0 || qvExceeds(ownNet, std::max(0.0, double(t1->spouseNetIncome))));
        t778->claimsAsHigherIncome = higher ? 1 : 0;
        t778->personHasSpouse = t1->HasSpouse();
        t778->listedChildrenLimits = TaxData_T778New::dependantChildrenLimits(r.dependants);
        t778->Calculate01();
        t1->line21400 = t778->line21400;
    } else {
        t1->line21400 = 0.0;
    }

    // 27. Net income. The partner's spouse amount reads this round's net income, after every
    // deduction of this pass (the child care deduction included), less the split income.
    t1->CalculateNetIncomeAfterCCT(c.settingFlag);
    t1->netIncomeForCredits = t1->line23600 - t1->splitIncome;

    // 28. Multiple jurisdictions.
    r.UpdateMultipleJurisdictions();

    // 29. Cumulative net investment loss.
    auto *t936 = formOf<TaxData_T936New>(r, 32);
    if (t936) {
        t936->line68080 = t1->line22100;
        const double rental = t1->line12600;
        const double partnership = t1->line12200;
        t936->rentalLoss = rental < 0.0 ? -rental : 0.0;
        t936->rentalIncome = rental < 0.0 ? 0.0 : rental;
        t936->partnershipLoss = partnership < 0.0 ? -partnership : 0.0;
        t936->partnershipIncome = partnership < 0.0 ? 0.0 : partnership;
        t936->investmentIncome = t1->line12000 + t1->line12100;
        t936->Calculate01();
    }

    // 30.
    auto *t691 = formOf<TaxData_T691New>(r, 31);
    t1->t691Amount = t691 ? double(t691->amount1) : 0.0;

    // 31. Capital gains deduction: on the gains of qualified small business corporation shares
    // (with those a trust designates as eligible, T3 box 30) and of qualified farm or fishing
    // property, never on other property.
    if (auto *t657 = formOf<TaxData_T657New>(r, 40)) {
        auto *sch3 = formOf<CTaxData_Schedule_3>(r, 4);
        const double inclusion = tax2020::federal().capitalGainsInclusion;
        t657->gainsQsbc = tax2020::cents(((sch3 ? sch3->smallBusinessSharesGain() : 0.0) + t.t3CapitalGainsEligible)
                                         * inclusion);
        t657->gainsFarm = tax2020::cents((sch3 ? sch3->farmFishingPropertyGain() : 0.0) * inclusion);
        t657->cnil = t936 ? double(t936->line68140) : 0.0;
        t657->Calculate01(t1->line12700, t1->line25300, t1->line21700);
        t1->line25400 = t657->line25400;
    } else {
        t1->line25400 = 0.0;
    }

    // 32. Northern residents.
    if (auto *t2222 = formOf<CTaxData_T2222>(r, 49)) {
        t2222->netIncomeInput = t1->line23600;
        t2222->Calculate01();
        t1->line25500 = t2222->line25500;
    } else {
        t1->line25500 = 0.0;
    }

    // 33. Taxable income.
    t1->CalculateTaxableIncome(c.settingFlag);
}
