#include "ctaxdata_t1223.h"

QV_DEFINE_SCHEMA(CTaxData_T1223, QV_FIELDS_CTaxData_T1223)

CTaxData_T1223::CTaxData_T1223() : CTaxData_Form(103) {}
