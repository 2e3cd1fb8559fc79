#include "ctaxdata_t1170.h"

QV_DEFINE_SCHEMA(CTaxData_T1170, QV_FIELDS_CTaxData_T1170)

CTaxData_T1170::CTaxData_T1170() : CTaxData_Form(113) {}

int CTaxData_T1170::Calculate01()
{
    result = gain1 + gain2;
    return 0;
}
