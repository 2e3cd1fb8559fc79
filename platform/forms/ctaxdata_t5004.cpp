#include "ctaxdata_t5004.h"

QV_DEFINE_SCHEMA(CTaxData_T5004, QV_FIELDS_CTaxData_T5004)

CTaxData_T5004::CTaxData_T5004() : CTaxData_Form(55) {}

int CTaxData_T5004::Calculate01()
{
    line67650 = loss;
    return 0;
}
