#include "ctaxdata_t1223.h"

QV_DEFINE_SCHEMA(CTaxData_T1223, QV_FIELDS_CTaxData_T1223)

CTaxData_T1223::CTaxData_T1223() : CTaxData_Form(103) {}

int CTaxData_T1223::Calculate01()
{
    line23100 = rent + utilities;
    return 0;
}
