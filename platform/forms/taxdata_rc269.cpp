#include "taxdata_rc269.h"

QV_DEFINE_SCHEMA(TaxData_RC269, QV_FIELDS_TaxData_RC269)

TaxData_RC269::TaxData_RC269() : CTaxData_Form(138) {}

int TaxData_RC269::Calculate01()
{
    deduction = contributions;
    return 0;
}
