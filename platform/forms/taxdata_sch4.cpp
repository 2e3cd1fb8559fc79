#include "taxdata_sch4.h"

QV_DEFINE_SCHEMA(TaxData_Sch4, QV_FIELDS_TaxData_Sch4)

TaxData_Sch4::TaxData_Sch4() : CTaxData_Form(5) {}

int TaxData_Sch4::Calculate01()
{
    // Foreign interest and dividends are investment income too (the foreign tax paid on them
    // goes to the T2209).
    double interestTotal = otherInterest + slipInterest + foreignIncome;
    for (const CFormRow &row : interest.rows())
        interestTotal += row.at(0);
    double taxable = otherDividends + slipEligibleDividends + slipOtherDividends;
    double eligible = otherEligibleDividends + slipEligibleDividends;
    for (const CFormRow &row : dividends.rows()) {
        taxable += row.at(1);
        eligible += row.at(2);
    }
    line12100 = interestTotal;
    line12000 = taxable;
    line12010 = taxable - eligible;
    return 0;
}
