#include "taxdata_t1212new.h"

QV_DEFINE_SCHEMA(TaxData_T1212New, QV_FIELDS_TaxData_T1212New)

TaxData_T1212New::TaxData_T1212New() : CTaxData_Form(18) {}

int TaxData_T1212New::Calculate01()
{
    return 0;
}
