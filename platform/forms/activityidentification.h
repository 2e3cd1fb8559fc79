#pragma once
// The identification that the statements of rental, business, professional, commission, farming
// and fishing activities share: the owner, the business, its fiscal period and the partnership.
// Each statement's field list starts with these fields, in this order.

// clang-format off
#define QV_FIELDS_ACTIVITY_IDENTIFICATION(F) \
    F(Text, ownerName, 0, "Name of the owner", FF_Keep) \
    F(Text, sin, 0, "Social insurance number", FF_Keep) \
    F(Text, businessName, 0, "Name of the business", FF_Desc|FF_Keep) \
    F(Text, businessAddress, 0, "Business address", FF_Keep) \
    F(Text, businessCity, 0, "City", FF_Keep) \
    F(Int, businessProvince, 0, "Province or territory", FF_Keep) \
    F(Text, businessPostcode, 0, "Postal code", FF_Keep) \
    F(Text, industryCode, 0, "Industry code", FF_Keep) \
    F(Date, periodStart, 0, "Fiscal period from", FF_Keep) \
    F(Date, periodEnd, 0, "Fiscal period to", FF_Keep) \
    F(Int, partnership, 0, "Was this a partnership", FF_Keep) \
    F(Text, partnershipAccount, 0, "Partnership's business number", FF_Keep) \
    F(Amount, partnerPercent, 0, "Your percentage of the partnership", FF_Keep)
// clang-format on
