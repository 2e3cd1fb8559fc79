#include "taxdata_sch11.h"

QV_DEFINE_SCHEMA(TaxData_Sch11, QV_FIELDS_TaxData_Sch11)

TaxData_Sch11::TaxData_Sch11() : CTaxData_Form(11) {}

int TaxData_Sch11::Calculate01()
{
    line32300 = cfTuition + line32000;
    return 0;
}
