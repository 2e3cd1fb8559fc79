#include "taxdata_sch6.h"

QV_DEFINE_SCHEMA(TaxData_Sch6, QV_FIELDS_TaxData_Sch6)

TaxData_Sch6::TaxData_Sch6() : CTaxData_Form(119) {}

int TaxData_Sch6::Calculate01()
{
    return 0;
}
