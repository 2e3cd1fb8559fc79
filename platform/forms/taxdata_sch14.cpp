#include "taxdata_sch14.h"

QV_DEFINE_SCHEMA(TaxData_Sch14, QV_FIELDS_TaxData_Sch14)

TaxData_Sch14::TaxData_Sch14() : CTaxData_Form(166) {}

int TaxData_Sch14::Calculate01()
{
    return 0;
}
