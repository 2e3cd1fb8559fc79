// TEMPORARY: stand-ins for operations of the family calculation and the rules, built on another
// branch. This file is deleted when that work is merged; nothing here is final.

#include "calcpass_p.h"

#include "cslipdata_t4.h"
#include "ctaxdata_t2042.h"
#include "ctaxdata_t2121.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t2203.h"
#include "taxdata_t2209_2036.h"
#include "taxhelpers.h"

#include "tax2020params.h"

#include <algorithm>

void IndividualTaxData::GetWizardDataFromForms(qint8) {}

void IndividualTaxData::AdjustAfterPasses() {}

void IndividualTaxData::PrepareT1032()
{
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return;
    t1->line11600 = 0.0;
    t1->line21000 = 0.0;
    t1->pensionSplitFigure = 0.0;
    auto *t1032 = dynamic_cast<TaxData_T1032_New *>(GetFormData(118));
    if (!t1032) {
        t1->taxDeductedTransfer = 0.0;
        return;
    }
    if (t1032->role == 0)
        t1->line21000 = t1032->electedAmount;
    else if (t1032->role == 1)
        t1->line11600 = t1032->electedAmount;
}

void IndividualTaxData::ApplyPensionSplit()
{
    TaxData_T1New *t1 = GetT1();
    if (t1)
        t1->line31400 = std::min(double(t1->eligiblePension), tax2020::federal().pensionAmountMax);
}

int IndividualTaxData::AdjustForeignTaxCredits()
{
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return 0;
    t1->foreignTaxTotal = 0.0;
    for (FormEntry *e : forms)
        if (auto *f = dynamic_cast<TaxData_T2209_2036 *>(e->form)) {
            f->Adjust15Percent();
            t1->foreignTaxTotal += f->adjusted;
        }
    return 0;
}

void IndividualTaxData::CalculateForeignTaxCredits()
{
    for (FormEntry *e : forms)
        if (auto *f = dynamic_cast<TaxData_T2209_2036 *>(e->form))
            f->Calculate01();
}

int IndividualTaxData::LinkForeignTaxCreditsToMinimumTax()
{
    return 0;
}

static int monthsInYear(const TaxData_T1New *t1, int excluded, bool qpp)
{
    const int age = t1->GetAge();
    if (age < 18 || (!qpp && age > 70))
        return 0;
    const int d = (t1->deathDate.IsValid() && t1->deathDate.year() == TaxData_T1New::TaxYear)
                      ? t1->deathDate.month() : 12;
    int a = d;
    const int birthMonth = t1->birthDate.IsValid() ? t1->birthDate.month() : 0;
    if (age == 18)
        a = 12 - birthMonth;
    else if (!qpp && age == 70)
        a = birthMonth;
    return std::max(0, std::min({12, 12 - excluded, d, a}));
}

int IndividualTaxData::GetCppContributionMonths(int excludedMonths)
{
    const TaxData_T1New *t1 = GetT1();
    return t1 ? monthsInYear(t1, excludedMonths, false) : 0;
}

int IndividualTaxData::GetQppContributionMonths(int excludedMonths)
{
    const TaxData_T1New *t1 = GetT1();
    return t1 ? monthsInYear(t1, excludedMonths, true) : 0;
}

double IndividualTaxData::GetCppPensionableEarnings()
{
    double sum = 0.0;
    const double ympe = tax2020::federal().cpp.ympe;
    for (SlipEntry *e : slips)
        if (auto *t4 = dynamic_cast<CSlipData_T4 *>(e->slip))
            if (t4->province != 11 && t4->box28cpp == 0)
                sum += std::min(double(t4->box14), ympe);
    return sum;
}

double IndividualTaxData::GetQppPensionableEarnings(double cap)
{
    double sum = 0.0;
    for (SlipEntry *e : slips)
        if (auto *t4 = dynamic_cast<CSlipData_T4 *>(e->slip))
            if (t4->province == 11 && !qvPresent(t4->box16) && t4->box28cpp == 0)
                sum += cap > 0.0 ? std::min(double(t4->box14), cap) : double(t4->box14);
    return sum;
}

double IndividualTaxData::ReduceBySelfEmploymentIncome(double amount)
{
    TaxData_T1New *t1 = GetT1();
    if (!t1)
        return amount;
    for (double v : {double(t1->line13500), double(t1->line13700), double(t1->line13900),
                     double(t1->line14100), double(t1->line14300)})
        if (v >= 0.009)
            amount -= v;
    return std::max(0.0, amount);
}

double IndividualTaxData::GetT778EarnedIncome()
{
    TaxData_T1New *t1 = GetT1();
    if (!t1 || !GetFormData(13))
        return 0.0;
    return t1->line10100 + t1->line10400 + t1->getSelfEmploymentIncomeWithoutLoss();
}

int IndividualTaxData::UpdateMultipleJurisdictions()
{
    auto *t2203 = dynamic_cast<TaxData_T2203 *>(GetFormData(156));
    TaxData_T1New *t1 = GetT1();
    if (!t2203 || !t1)
        return 0;
    t2203->netIncome = t1->line23600 + t1->splitIncome;
    t2203->resetBusiIncFromAllProvs();
    t2203->addBusiInc(province, t1->line12200 >= 0.009 ? double(t1->line12200) : 0.0);
    for (FormEntry *e : forms) {
        double net = 0.0;
        QString postcode;
        if (auto *f = dynamic_cast<TaxData_T2125_New *>(e->form)) {
            net = f->getNetIncome();
            postcode = f->businessPostcode;
        } else if (auto *f = dynamic_cast<CTaxData_T2042 *>(e->form)) {
            net = f->netIncomeAfter;
            postcode = f->businessPostcode;
        } else if (auto *f = dynamic_cast<CTaxData_T2121 *>(e->form)) {
            net = f->netIncomeAfter;
            postcode = f->businessPostcode;
        } else {
            continue;
        }
        // Income of a statement whose postal code names no jurisdiction stays in the allocation,
        // in the return's own province.
        int prov = CPostCodeInfo::ProvFromPostCode(postcode.left(3).toUtf8());
        if (prov < 1 || prov > 13)
            prov = province;
        t2203->addBusiInc(prov, net);
    }
    t2203->Calculate01();
    return 0;
}
