#include "taxdata_sch2.h"

QV_DEFINE_SCHEMA(TaxData_Sch2, QV_FIELDS_TaxData_Sch2)

TaxData_Sch2::TaxData_Sch2() : CTaxData_Form(3) {}

int TaxData_Sch2::Calculate01()
{
    line32600 = canClaim != 0 ? qMax(0.0, double(line35200 + line35300 + line35500 + line35700 + line36000 + line36100)) : 0.0;
    return 0;
}
