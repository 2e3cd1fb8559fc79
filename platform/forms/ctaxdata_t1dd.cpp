#include "ctaxdata_t1dd.h"

QV_DEFINE_SCHEMA(CTaxData_T1DD, QV_FIELDS_CTaxData_T1DD)

CTaxData_T1DD::CTaxData_T1DD() : CTaxData_Form(52) {}

int CTaxData_T1DD::Calculate01()
{
    return 0;
}
