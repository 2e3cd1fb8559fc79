#include "ctaxdata_t1170.h"

QV_DEFINE_SCHEMA(CTaxData_T1170, QV_FIELDS_CTaxData_T1170)

CTaxData_T1170::CTaxData_T1170() : CTaxData_Form(113) {}
