#include "taxdata_rc268new.h"

QV_DEFINE_SCHEMA(TaxData_RC268New, QV_FIELDS_TaxData_RC268New)

TaxData_RC268New::TaxData_RC268New() : CTaxData_Form(137) {}

int TaxData_RC268New::Calculate01()
{
    deduction = contributions;
    return 0;
}
