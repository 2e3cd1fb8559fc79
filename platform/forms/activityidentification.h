#pragma once
// The identification that the statements of rental, business, professional, commission, farming
// and fishing activities share: the owner, the business, its fiscal period and the partnership.
// Each statement's field list starts with these fields, in this order.

#include "choicelists.h"
#include "taxamount.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>

// clang-format off
#define QV_FIELDS_ACTIVITY_IDENTIFICATION(F) \
    F(Text, ownerName, 0, "Name of the owner", FF_Keep) \
    F(Text, sin, 0, "Social insurance number", FF_Keep) \
    F(Text, businessName, 0, "Name of the business", FF_Desc|FF_Keep) \
    F(Text, businessAddress, 0, "Business address", FF_Keep) \
    F(Text, businessCity, 0, "City", FF_Keep) \
    F(Int, businessProvince, 0, "Province or territory", FF_Keep|FF_List(ChoiceList::Province)) \
    F(Text, businessPostcode, 0, "Postal code", FF_Keep) \
    F(Text, industryCode, 0, "Industry code", FF_Keep) \
    F(Date, periodStart, 0, "Fiscal period from", FF_Keep) \
    F(Date, periodEnd, 0, "Fiscal period to", FF_Keep) \
    F(Int, partnership, 0, "Was this a partnership", FF_Keep|FF_List(ChoiceList::YesNo)) \
    F(Text, partnershipAccount, 0, "Partnership's business number", FF_Keep) \
    F(Amount, partnerPercent, 0, "Your percentage of the partnership", FF_Keep)
// clang-format on

// The further identification of the statements' selected-financial-data barcode blocks; each
// statement's field list ends with these fields (added after the fields stored before).
// clang-format off
#define QV_FIELDS_SFD_IDENTIFICATION(F) \
    F(Int, sfdMarker1, 0, "Identification marker 1", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Text, filerId, 0, "Partnership's filer identification number", FF_Keep) \
    F(Text, taxShelterId, 0, "Tax shelter identification number", FF_Keep) \
    F(Int, sfdMarker2, 0, "Identification marker 2", FF_Keep | FF_List(ChoiceList::YesNo)) \
    F(Text, businessNumber, 0, "Business number", FF_Keep) \
    F(Rows, coOwners, 0, "Co-owners or partners (name; address, share in percent)", FF_Keep)

// The T2125's own further identification, after the fields above.
#define QV_FIELDS_T2125_IDENTIFICATION(F) \
    F(Amount, activityCount, 0, "Number of activities or units", FF_Keep) \
    F(Text, productText1, 0, "Main product or service", FF_Keep) \
    F(Text, productText2, 0, "Main product or service (continued)", FF_Keep) \
    F(Amount, productPercent, 0, "Percentage of the main product or service", FF_Keep)
// clang-format on

// The part of a statement's income that is the person's: a partner's or co-owner's percentage of
// the net income before the person's own adjustments. A blank percentage is the whole (a
// statement of the person alone; a partnership whose share is left blank is named by the
// validation and counts in full, as files written before the share was applied did).
inline double activityShare(double partnerPercent)
{
    return qvPresent(partnerPercent) ? std::clamp(partnerPercent, 0.0, 100.0) / 100.0 : 1.0;
}

// The business-use-of-home expenses a statement claims (its line 9945): at most the person's
// income of the activity before them, so that they never make or increase a loss (ITA 18(12)).
// What they leave is carried forward to the next year.
inline double homeExpensesClaimed(double expenses, double incomeBefore)
{
    return std::clamp(expenses, 0.0, std::max(0.0, incomeBefore));
}

// What the preparer is told before filing of a partnership statement whose share is blank; an
// empty text when there is nothing to say.
inline QString partnerShareWarning(int partnership, double partnerPercent, const QString &form)
{
    if (partnership == 0 || qvPresent(partnerPercent))
        return QString();
    return QCoreApplication::translate("Statements",
                                       "%1: the statement is a partnership's but your percentage of the partnership is "
                                       "blank, so the whole net income is taken as yours. Enter your percentage.")
        .arg(form);
}
