#pragma once
// T1159: income tax return for electing under section 216 (main form of such a return).

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_T1159(F) \
    F(Text, firstName, 0, "First name", FF_Keep) \
    F(Text, lastName, 0, "Last name", FF_Keep) \
    F(Text, sin, 0, "Non-resident account number or SIN", FF_Keep) \
    F(Date, birthDate, 0, "Date of birth", FF_Keep | FF_PastDate) \
    F(Text, address, 0, "Address", FF_Keep) \
    F(Text, country, 0, "Country of residence", FF_Keep) \
    F(Text, preparerName, 0, "Preparer's name", FF_Keep) \
    F(Text, preparerPhone, 0, "Preparer's telephone", FF_Keep) \
    F(Amount, grossRents, 0, "Gross rents", FF_Calc) \
    F(Amount, netRentalIncome, 0, "Net rental income", FF_Calc) \
    F(Amount, taxableIncome, 0, "Taxable income", FF_Calc) \
    F(Amount, tax, 0, "Tax", FF_Calc) \
    F(Amount, taxWithheld, 0, "Non-resident tax withheld", 0) \
    F(Amount, balance, 0, "Balance (positive owing, negative refund)", FF_Calc) \
    F(Amount, surtax, 0, "Non-resident surtax", FF_Calc) \
    F(Rows, workedLines, 0, "The form line by line as calculated (number, words, how the line counts, amount)", FF_Calc | FF_Internal) \

// clang-format on

class TaxData_T1159 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_T1159)

public:
    TaxData_T1159();
    // The main-form texts by the T1 text codes (1 SIN, 11 given name, 12 last name, 17 full name).
    bool getFedStringClaimed(int code, CString &text) const;
    // The main-form amounts by the T1 amount codes (260 taxable income, 483 balance...).
    bool getFedAmountClaimed(int code, double &amount) const;

    // Taxable income and the balance from the rental totals (section 216).
    int Calculate01(bool flag);

    QV_FIELDS_TaxData_T1159(QV_DECLARE_FIELD)
};
