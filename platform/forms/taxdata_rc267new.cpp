#include "taxdata_rc267new.h"

QV_DEFINE_SCHEMA(TaxData_RC267New, QV_FIELDS_TaxData_RC267New)

TaxData_RC267New::TaxData_RC267New() : CTaxData_Form(136) {}

int TaxData_RC267New::Calculate01()
{
    deduction = contributions;
    return 0;
}
