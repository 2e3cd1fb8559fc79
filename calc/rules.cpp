// The small rules of one return that the calculation, the summary and the review ask: pension
// earnings and months, the Canada workers benefit and GST/HST credit tests, earned income and
// the jurisdictions of a return.

#include "individualtaxdata.h"

#include "cslipdata_t4.h"
#include "ctaxdata_schedule_3.h"
#include "ctaxdata_t1163.h"
#include "ctaxdata_t2042.h"
#include "ctaxdata_t2121.h"
#include "ctaxdata_t776.h"
#include "dependantinfostruct.h"
#include "rulestables.h"
#include "taxamount.h"
#include "taxdata_cpt20_new.h"
#include "taxdata_t1ksnew.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"

#include <algorithm>

namespace {

// The maximum pensionable earnings counted per T4 slip.
const double kCppEarningsCap = 58700.0;

int deathMonthIn2020(const TaxData_T1New &t1)
{
    const QDate d = t1.deathDate.date();
    return d.isValid() && d.year() == TaxData_T1New::TaxYear ? d.month() : 0;
}

int birthMonth(const TaxData_T1New &t1)
{
    const QDate d = t1.birthDate.date();
    return d.isValid() ? d.month() : 0;
}

// The one form of a type (FindFormEntry does not change the return without create).
const CTaxData_Form *formOfType(const IndividualTaxData *r, int type)
{
    const FormEntry *e = const_cast<IndividualTaxData *>(r)->FindFormEntry(type, false);
    return e ? e->form : nullptr;
}

} // namespace

double IndividualTaxData::GetAdjustedNetIncome(bool spouseFigures) const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1)
        return 0.0;
    if (spouseFigures)
        return t1->spouseNetIncome + t1->spouseUccbRepayment + t1->spouseRdspRepayment
            - t1->spouseUccb - t1->spouseRdspIncome;
    return t1->line23600 + t1->line21300 + t1->rdspRepayment - t1->line11700 - t1->line12500;
}

bool IndividualTaxData::AreCreditsAllUsed() const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1 || !t1->IsNonRefTaxCreditAllUsed())
        return false;
    return provinceManager.isNonRefTaxCreditAllUsed();
}

double IndividualTaxData::GetQppPensionableEarnings(double cap) const
{
    const auto *cpt20 = dynamic_cast<const TaxData_CPT20_New *>(formOfType(this, 57));
    double sum = 0.0;
    for (const SlipEntry *e : slips) {
        const auto *t4 = dynamic_cast<const CSlipData_T4 *>(e->slip);
        if (e->slipType != 1 || !t4 || t4->province != 11)
            continue;
        double v = 0.0;
        if (qvPresent(t4->box16))
            v = 0.0;
        else if (t4->box28cpp == 0)
            v = t4->pensionableEarnings();
        else if (cpt20 && qvPresent(cpt20->electionAmount))
            v = t4->box26;
        sum += std::min(v, cap);
    }
    return sum;
}

double IndividualTaxData::GetCppPensionableEarnings() const
{
    const auto *cpt20 = dynamic_cast<const TaxData_CPT20_New *>(formOfType(this, 57));
    const bool elected = cpt20 && cpt20->hadElectedF399IncomeToPayCPP();
    double sum = 0.0;
    for (const SlipEntry *e : slips) {
        const auto *t4 = dynamic_cast<const CSlipData_T4 *>(e->slip);
        if (e->slipType != 1 || !t4)
            continue;
        if (t4->province != 11) {
            double v = 0.0;
            if (t4->box28cpp == 0)
                v = t4->pensionableEarnings();
            else if (elected)
                v = t4->box26;
            sum += std::min(v, kCppEarningsCap);
        } else if (qvPresent(t4->box16) && !qvPresent(t4->box17)) {
            sum += t4->box14;
        }
    }
    return sum;
}

bool IndividualTaxData::IsDisabilityCreditEligible() const
{
    const TaxData_T1New *t1 = GetT1();
    return t1 && t1->disabilityCredit != 0;
}

bool IndividualTaxData::IsEligibleForCWB() const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1 || t1->GetAge() <= 18 || t1->IsImmigrant())
        return false;
    // Working income is the person's own, also in a couple; the spouse's income counts only in
    // the adjusted net income.
    const double w = t1->cwbWorkingIncome();
    const auto *sch3 = dynamic_cast<const CTaxData_Schedule_3 *>(formOfType(this, 4));
    double n = GetAdjustedNetIncome(false) - (sch3 ? sch3->getMortgageForClosureAndConditionSale() : 0.0);
    const bool spouse = t1->HasSpouse();
    if (spouse)
        n += GetAdjustedNetIncome(true) - t1->spouseForeclosure;
    const bool children = dependants && dependants->GetDepChildrenNumberForLine305() > 0;
    const rules2020::CwbTestLimits lim
        = rules2020::cwbTestLimits(province, spouse, children, IsDisabilityCreditEligible());
    return qvExceeds(w, lim.threshold) && qvExceeds(lim.end, n);
}

bool IndividualTaxData::ShouldSuggestSchedule6() const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1 || t1->GetAge() <= 18 || t1->IsImmigrant())
        return false;
    const rules2020::CwbSuggestRow *row = rules2020::cwbSuggestRow(province);
    if (!row)
        return false;
    const bool disabled = IsDisabilityCreditEligible();
    const double w = t1->line10100 + t1->line10400 + GetBusinessNetIncome();
    double n = GetAdjustedNetIncome(false);
    const int status = t1->maritalStatus;
    if (status == 0 || status == 1 || status == 2) {
        if (status != 2)
            n += GetAdjustedNetIncome(true);
        return n <= (disabled ? row->familyDisabledMaxNet : row->familyMaxNet);
    }
    const bool family = dependants && dependants->GetDepNumberBetweenAges(0, 18) > 0;
    const double minWorking = family ? (disabled ? row->familyDisabledMinWorking : row->familyMinWorking)
                                     : (disabled ? row->singleDisabledMinWorking : row->singleMinWorking);
    const double maxNet = family ? (disabled ? row->familyDisabledMaxNet : row->familyMaxNet)
                                 : (disabled ? row->singleDisabledMaxNet : row->singleMaxNet);
    if (w < minWorking)
        return false;
    return n <= maxNet;
}

bool IndividualTaxData::IsEligibleForGstCredit(const IndividualTaxData *) const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1 || t1->IsDeceasedForEfileReporting() || t1->IsEmmigrant())
        return false;
    if (t1->HasSpouse())
        return true;
    if (dependants && (dependants->GetDepChildrenNumberForLine305() > 0
                       || dependants->GetDepOtherThanChildrenNumberForLine305() > 0))
        return true;
    const int age = t1->GetAge();
    if (age < 17)
        return false;
    if (age == 17)
        return birthMonth(*t1) >= 1 && birthMonth(*t1) <= 6;
    return true;
}

double IndividualTaxData::ReduceBySelfEmploymentIncome(double amount) const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1)
        return std::max(0.0, amount);
    for (double v : {double(t1->line13500), double(t1->line13700), double(t1->line13900),
                     double(t1->line14100), double(t1->line14300)})
        if (v >= 0.009)
            amount -= v;
    return std::max(0.0, amount);
}

double IndividualTaxData::GetEarnedIncomeSum() const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1)
        return 0.0;
    double sum = t1->line10100 + t1->line10400 + t1->line13010;
    if (t1->line12200 >= 0.009)
        sum += t1->line12200;
    auto add = [&sum](double v) {
        if (v >= 0.009)
            sum += v;
    };
    for (const FormEntry *e : forms) {
        switch (e->formType) {
        case 12:
            if (auto *f = dynamic_cast<const CTaxData_T776 *>(e->form))
                add(f->netIncome);
            break;
        case 15:
            if (auto *f = dynamic_cast<const CTaxData_T1163 *>(e->form))
                add(f->netIncomeAfter);
            break;
        case 21:
            if (auto *f = dynamic_cast<const CTaxData_T2042 *>(e->form))
                add(f->netIncomeAfter);
            break;
        case 51:
            if (auto *f = dynamic_cast<const CTaxData_T2121 *>(e->form))
                add(f->netIncomeAfter);
            break;
        case 125:
        case 131:
            if (auto *f = dynamic_cast<const TaxData_T2125_New *>(e->form))
                add(f->getNetIncome());
            break;
        default:
            break;
        }
    }
    return sum;
}

int IndividualTaxData::GetCppContributionMonths(int exclude) const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1)
        return 0;
    return rules2020::cppContributionMonths(t1->GetAge(), birthMonth(*t1), deathMonthIn2020(*t1), exclude);
}

int IndividualTaxData::GetQppContributionMonths(int exclude) const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1)
        return 0;
    return rules2020::qppContributionMonths(t1->GetAge(), birthMonth(*t1), deathMonthIn2020(*t1), exclude);
}

void IndividualTaxData::TransferToModuleSummary(bool flag, IndividualTaxData *)
{
    TaxData_T1New *t1 = GetT1();
    auto *summary = dynamic_cast<TaxData_T1KSNew *>(GetFormData(93, false));
    if (t1 && summary)
        provinceManager.transferToSummary(flag, t1, summary);
}
