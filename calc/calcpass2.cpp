// Pass 2: total income, deductions, the pension plans and taxable income.

#include "calcpass_p.h"
#include "sliptotals.h"

#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t2222.h"
#include "taxdata_cpt20_new.h"
#include "taxdata_rc381.h"
#include "taxdata_sch13.h"
#include "taxdata_sch7.h"
#include "taxdata_sch8_14.h"
#include "taxdata_t1206new.h"
#include "taxdata_t1mnew.h"
#include "taxdata_t1new.h"
#include "taxdata_t2204_new.h"
#include "taxdata_t778new.h"
#include "taxdata_t929new.h"
#include "taxhelpers.h"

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
    t1->CalculateTotalIncome(true);

    // 2. Schedule 7: the RRSP deduction.
    if (auto *sch7 = formOf<TaxData_Sch7>(r, 7)) {
        sch7->netIncomeInput = t1->line15000;
        sch7->Calculate01();
        t1->line20800 = sch7->line20800;
    } else {
        t1->line20800 = 0.0;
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
        auto *t1m = dynamic_cast<TaxData_T1MNew *>(e->form);
        if (e->formType != 102 || !t1m)
            continue;
        t1m->Calculate01();
        t1->line21900 += t1m->line21900;
    }

    // 8. Self-employment pension and EI figures.
    const double seCpp = t1->getSelfEmploymentIncomeForCPP();
    if (auto *sch13 = formOf<TaxData_Sch13>(r, 139)) {
        sch13->earnings = t1->line12200 + t1->line13500 + t1->line13700 + t1->line13900
                          + t1->line14100 + t1->line14300;
        sch13->line53550 = t1->eiSelfEmployment + t1->eiSelfEmployment2;
        sch13->calculateForm();
        t1->line31217 = sch13->line31217;
        t1->line42120 = sch13->line42120;
    } else {
        t1->line31217 = 0.0;
        t1->line42120 = 0.0;
    }

    // 10. Contributory months (never outside 0 to 12).
    const int cppMonths = clampMonths(r.GetCppContributionMonths(int(t.t4ExcludedMonths)));
    const int qppMonths = clampMonths(r.GetQppContributionMonths(int(t.t4ExcludedMonths)));
    t1->cppMonths = cppMonths;
    auto *cpt20 = formOf<TaxData_CPT20_New>(r, 57);
    t1->cpt20Elected = cpt20 && cpt20->hadElectedF399IncomeToPayCPP() ? 1 : 0;

    // 11. Pension-plan kind of self-employment.
    int kind = t1->pensionPlanKind;
    if ((t1->HasSelfEmploymentIncome() || (cpt20 && cpt20->hadElectedIncomeToPayCPP())) && kind != 2) {
        if (r.province == 11 && qppMonths > 0)
            kind = 2;
        else if (r.province != 11 && cppMonths > 0)
            kind = 1;
    }
    t1->pensionPlanKind = kind;

    // 12. Inputs of RC381 and Schedule 8.
    auto *rc381 = formOf<TaxData_RC381>(r, 148);
    auto *sch8 = formOf<TaxData_Sch8_14>(r, 150);
    int months = cppMonths;
    if (rc381) {
        rc381->months = cppMonths;
        rc381->qppMonths = qppMonths;
        rc381->selfEmployment = seCpp;
        rc381->age = t1->GetAge();
        rc381->deceased = t1->IsDeceased() ? 1 : 0;
        if (kind == 2)
            months = clampMonths(int(rc381->months));
    }
    if (sch8) {
        sch8->months = cppMonths;
        sch8->selfEmployment = seCpp;
        sch8->age = t1->GetAge();
        sch8->deceased = t1->IsDeceased() ? 1 : 0;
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
        rc381->qppEarningsInput = r.GetQppPensionableEarnings(rc381->limit);
        rc381->cppEarningsInput = r.GetCppPensionableEarnings();
        rc381->Calculate01();
    } else if (sch8) {
        sch8->earnings = r.GetCppPensionableEarnings();
        sch8->Calculate01();
    }

    // 15. T2204.
    if (auto *t2204 = formOf<TaxData_T2204_New>(r, 23)) {
        t2204->calculateForm();
        t1->line45000 = t2204->line45000;
        t1->overpaymentRest = std::max(0.0, double(t2204->line44800) - double(t2204->line45000));
    } else {
        t1->line45000 = 0.0;
        t1->overpaymentRest = 0.0;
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

    // 25.
    t1->CalculateNetIncomeBeforeCCT();

    // 26. Child care expenses.
    if (auto *t778 = formOf<TaxData_T778New>(r, 13)) {
        t778->earnedIncome = r.GetT778EarnedIncome();
        t778->Calculate01();
        t1->line21400 = t778->line21400;
    } else {
        t1->line21400 = 0.0;
    }

    // 27. Net income.
    t1->CalculateNetIncomeAfterCCT(c.settingFlag);

    // 28. Multiple jurisdictions.
    r.UpdateMultipleJurisdictions();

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
