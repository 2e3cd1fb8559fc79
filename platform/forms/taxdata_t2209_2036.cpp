#include "taxdata_t2209_2036.h"

QV_DEFINE_SCHEMA(TaxData_T2209_2036, QV_FIELDS_TaxData_T2209_2036)

TaxData_T2209_2036::TaxData_T2209_2036() : CTaxData_Form(35) {}

int TaxData_T2209_2036::Adjust15Percent()
{
    adjusted = nonBusinessTax;
    return 0;
}

int TaxData_T2209_2036::Calculate01()
{
    result1 = qMin(double(adjusted), double(taxInputA));
    return 0;
}
