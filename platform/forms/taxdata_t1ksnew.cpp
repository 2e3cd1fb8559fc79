#include "taxdata_t1ksnew.h"

QV_DEFINE_SCHEMA(TaxData_T1KSNew, QV_FIELDS_TaxData_T1KSNew)

TaxData_T1KSNew::TaxData_T1KSNew() : CTaxData_Form(93) {}


TaxData_T1KSNew &TaxData_T1KSNew::operator=(const TaxData_T1KSNew &other)
{
    CTaxData_Form::operator=(other);
    return *this;
}

void TaxData_T1KSNew::resetT1Part()
{
    provinceCode.clear();
    firstName.clear();
    lastName.clear();
    fullName.clear();
    address.clear();
    careOf.clear();
    sin.clear();
    taxYearText.clear();
    maritalStatus.clear();
    age.clear();
    totalIncome.clear();
    netIncome.clear();
    taxableIncome.clear();
    fedCredits.clear();
    netFedTax.clear();
    provTax.clear();
    totalPayable.clear();
    taxDeducted.clear();
    totalCredits.clear();
    refund.clear();
    balanceOwing.clear();
    balance.clear();
    t1Lines.clear();
}
