#pragma once
// T776: statement of real estate rentals.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_CTaxData_T776(F) \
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
    F(Amount, partnerPercent, 0, "Your percentage of the partnership", FF_Keep) \
    F(Text, propertyAddress, 0, "Address of the property", FF_Desc|FF_Shared) \
    F(Int, units, 0, "Number of units", FF_Shared) \
    F(Amount, grossRents, 8141, "Gross rents", FF_Shared) \
    F(Amount, otherIncome, 8230, "Other related income", FF_Shared) \
    F(Amount, advertising, 8521, "Advertising", FF_Shared) \
    F(Amount, insurance, 8690, "Insurance", FF_Shared) \
    F(Amount, interest, 8710, "Interest and bank charges", FF_Shared) \
    F(Amount, maintenance, 8960, "Maintenance and repairs", FF_Shared) \
    F(Amount, managementFees, 8871, "Management and administration fees", FF_Shared) \
    F(Amount, motorVehicle, 9281, "Motor vehicle expenses", FF_Shared) \
    F(Amount, officeExpenses, 8810, "Office expenses", FF_Shared) \
    F(Amount, professionalFees, 8860, "Legal, accounting, and other professional fees", FF_Shared) \
    F(Amount, propertyTaxes, 9180, "Property taxes", FF_Shared) \
    F(Amount, salaries, 9060, "Salaries, wages, and benefits", FF_Shared) \
    F(Amount, travel, 9200, "Travel", FF_Shared) \
    F(Amount, utilities, 9220, "Utilities", FF_Shared) \
    F(Amount, otherExpenses, 9270, "Other expenses", FF_Shared) \
    F(Amount, personalPortion, 9949, "Personal portion", FF_Shared) \
    F(Amount, cca, 9936, "Capital cost allowance", FF_Shared) \
    F(Amount, netIncome, 9946, "Net income (loss)", FF_Calc) \
    F(Amount, grossTotal, 0, "Gross rental income", FF_Calc) \
    F(Rows, assets, 0, "Capital cost allowance (class; UCC, additions, dispositions, rate, CCA)", FF_Shared) \
    F(Amount, runningRentalIncome, 0, "Net rental income of the return so far", FF_Calc|FF_Internal) \

// clang-format on

class CTaxData_T776 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T776)

public:
    CTaxData_T776();

    int Calculate01();

    QV_FIELDS_CTaxData_T776(QV_DECLARE_FIELD)
};
