#include "ctaxdata_t2222.h"

QV_DEFINE_SCHEMA(CTaxData_T2222, QV_FIELDS_CTaxData_T2222)

CTaxData_T2222::CTaxData_T2222() : CTaxData_Form(49) {}

int CTaxData_T2222::Calculate01()
{
    line25500 = travelClaimed;
    return 0;
}
