#pragma once
// NR4 slip: Statement of Amounts Paid or Credited to Non-Residents of Canada.

#include "ctaxdata_form.h"

// clang-format off
#define QV_FIELDS_TaxData_Slip_NR4(F) \
    F(Text, issuer, 0, "Payer's name", FF_Desc) \
    F(Text, incomeCode1, 14, "Income code", 0) \
    F(Amount, box16, 16, "Gross income", 0) \
    F(Amount, box17, 17, "Non-resident tax withheld", 0) \
    F(Text, currency1, 0, "Currency", 0) \
    F(Text, incomeCode2, 24, "Second income code", 0) \
    F(Amount, box26, 26, "Second gross income", 0) \
    F(Amount, box27, 27, "Second non-resident tax withheld", 0) \
    F(Amount, exchangeRate, 0, "Exchange rate into Canadian dollars", 0) \

// clang-format on

class TaxData_Slip_NR4 : public CTaxData_Form
{
    QV_FORM_CLASS(TaxData_Slip_NR4)

public:
    TaxData_Slip_NR4();

    QV_FIELDS_TaxData_Slip_NR4(QV_DECLARE_FIELD)
};
