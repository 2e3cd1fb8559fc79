#include "taxdata_t2017new.h"

QV_DEFINE_SCHEMA(TaxData_T2017New, QV_FIELDS_TaxData_T2017New)

TaxData_T2017New::TaxData_T2017New() : CTaxData_Form(37) {}

int TaxData_T2017New::Calculate01()
{
    return 0;
}
