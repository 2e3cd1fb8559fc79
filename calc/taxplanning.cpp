#include "taxplanning.h"

#include "familytaxdata.h"
#include "taxdata_sch7.h"
#include "taxdata_sch9.h"
#include "taxdata_t1new.h"
#include "typednumber.h"

#include <cmath>

double parsePlanningMaximum(const QString &text)
{
    QString t = text.trimmed();
    // "5,000" is five thousand; separators out of place stay and make no number.
    TypedNumber::removeThousandsSeparators(t);
    if (t.compare(QStringLiteral("inf"), Qt::CaseInsensitive) == 0
        || t.compare(QStringLiteral("+inf"), Qt::CaseInsensitive) == 0
        || t.compare(QStringLiteral("infinity"), Qt::CaseInsensitive) == 0)
        return TaxPlanningMaximumCap;
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok || std::isnan(v))
        return 0.0;
    if (v < 0.0)
        return 0.0;
    if (v > TaxPlanningMaximumCap)
        return TaxPlanningMaximumCap;
    return v;
}

void readTaxPlanningStart(FamilyTaxData &family, TaxPlanningAmounts &a)
{
    IndividualTaxData *m = family.GetCurrentMember();
    if (!m)
        return;
    if (auto *s7 = dynamic_cast<TaxData_Sch7 *>(m->GetFormData(7, false))) {
        a.rrspMax = s7->cfLimit;
        a.rrsp = s7->contribFirst60 + s7->contribLast60;
    }
    if (auto *s9 = dynamic_cast<TaxData_Sch9 *>(m->GetFormData(9, false))) {
        a.donationMax = s9->line34000;
        a.donation = a.donationMax;
    }
}

void applyTaxPlanning(FamilyTaxData &family, const TaxPlanningAmounts &a)
{
    IndividualTaxData *m = family.GetCurrentMember();
    if (!m)
        return;
    if (auto *s7 = dynamic_cast<TaxData_Sch7 *>(m->GetFormData(7, true))) {
        s7->cfLimit = a.rrspMax;
        s7->contribFirst60 = a.rrsp;
        s7->contribLast60 = 0.0;
        family.Recalculate(0, s7);
    }
    // A donation brought back to 0 is written too (into a Schedule 9 that exists), so the
    // planning copy never keeps an amount the slider no longer shows.
    auto *s9 = dynamic_cast<TaxData_Sch9 *>(m->GetFormData(9, a.donation > 0.0));
    if (s9) {
        // The planned donation stands for all of them: receipts itemised on the schedule would
        // make up its total again.
        s9->receipts.clear();
        s9->totalFromRows = 0;
        s9->donations1 = a.donation;
        s9->donations2 = 0.0;
        family.Recalculate(0, s9);
    }
    if (TaxData_T1New *t1 = m->GetT1()) {
        t1->planIncome = a.income;
        t1->planDeduction = a.deduction;
        family.Recalculate(0, t1);
    }
}
