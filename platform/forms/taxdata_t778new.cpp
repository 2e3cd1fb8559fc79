#include "taxdata_t778new.h"

#include "dependantinfostruct.h"
#include "mydatastream.h"
#include "rowtotals.h"

#include "tax2020params.h"
#include "taxamount.h"

#include <QCoreApplication>

#include <algorithm>

QV_DEFINE_SCHEMA(TaxData_T778New, QV_FIELDS_TaxData_T778New)

TaxData_T778New::TaxData_T778New() : CTaxData_Form(13) {}

QString TaxData_T778New::workedFrom(int index) const
{
    if (!personHasSpouse && qstrcmp(schema().at(index).key, "higherIncome") == 0)
        return QCoreApplication::translate("TaxData_T778New",
                                           "No spouse or common-law partner on the return: this answer does not apply.");
    if (isCoupledReturn() && qstrcmp(schema().at(index).key, "otherSupportingDeduction") == 0)
        return QCoreApplication::translate("TaxData_T778New",
                                           "The deduction the spouse's return claims as the higher net income: change it there.");
    return QString();
}

void TaxData_T778New::SyncWithSpouseT778(const TaxData_T778New *spouse)
{
    if (!spouse || spouse == this)
        return;
    children = spouse->children;
    totalExpenses = spouse->totalExpenses.value();
}

int TaxData_T778New::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0)
        rowtotals::afterRead(this);
    return rc;
}

double TaxData_T778New::childLimit(const CFormRow &row)
{
    const tax2020::FederalParams &f = tax2020::federal();
    if (row.at(2) != 0.0)
        return f.childCareDisabled;
    const int birthYear = int(row.at(0));
    const bool infirm = row.at(3) != 0.0;
    // A child listed without a year of birth counts at the smallest limit of a child.
    if (birthYear <= 0)
        return f.childCare7To16;
    const int age = TaxYear - birthYear;
    if (age < 0)
        return 0.0;
    if (age < f.childCareYoungAge)
        return f.childCareUnder7;
    if (age <= f.childCareOlderAge || infirm)
        return f.childCare7To16;
    return 0.0;
}

double TaxData_T778New::dependantChildrenLimits(const DependantInfoStruct *table)
{
    double limits = 0.0;
    for (int i = 0; table && i < table->GetCount(); ++i) {
        const DependantRecord *d = table->GetAt(i);
        if (!d || !d->isUsed() || d->relationship != DependantRecord::Child)
            continue;
        CFormRow row;
        row.amount[0] = d->birthYear;
        row.amount[3] = d->infirm != 0 ? 1.0 : 0.0;
        limits += childLimit(row);
    }
    return limits;
}

int TaxData_T778New::Calculate01()
{
    rowtotals::update(this);
    const tax2020::FederalParams &f = tax2020::federal();
    // The total is the children's expenses while children are entered (never added to them); a
    // total typed without them counts the children of the dependants table, or one child at the
    // smallest limit of a child when the table has none.
    const double total = totalExpenses;
    const double unlisted = listedChildrenLimits > 0.0 ? listedChildrenLimits : f.childCare7To16;
    double limits = children.rows().isEmpty() && qvPresent(total) ? unlisted : 0.0;
    for (const CFormRow &row : children.rows())
        limits += childLimit(row);
    limitTotal = limits;
    earnedIncomeLimit = tax2020::cents(std::max(0.0, double(earnedIncome)) * f.childCareEarnedIncomeShare);
    double deduction = std::max(0.0, std::min({total, limits, double(earnedIncomeLimit)}));
    periodicLimit = 0.0;
    if (claimsAsHigherIncome != 0) {
        // The spouse with the higher net income claims first, but only for the weeks (a
        // part-time student: the months) the other spouse could not care for the children, at a
        // fortieth of each child's yearly limit.
        const int reason = otherPersonReason;
        const int periods = std::clamp(int(otherPersonWeeks), 0, reason == 2 ? 12 : 53);
        periodicLimit = (reason >= 1 && reason <= 5) ? tax2020::cents(periods * limits / f.childCareWeeksPerYear) : 0.0;
        deduction = std::min(deduction, double(periodicLimit));
    } else {
        // The other supporting person's claim (the spouse with the higher net income) comes off
        // what this one could claim.
        deduction -= std::max(0.0, double(otherSupportingDeduction));
    }
    line21400 = tax2020::cents(std::max(0.0, deduction));
    return 0;
}
