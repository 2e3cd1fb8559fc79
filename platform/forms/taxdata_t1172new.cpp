#include "taxdata_t1172new.h"

QV_DEFINE_SCHEMA(TaxData_T1172New, QV_FIELDS_TaxData_T1172New)

TaxData_T1172New::TaxData_T1172New() : CTaxData_Form(17) {}

int TaxData_T1172New::Calculate01()
{
    line41800 = line68270 + line68280;
    return 0;
}
