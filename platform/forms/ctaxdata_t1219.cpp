#include "ctaxdata_t1219.h"

QV_DEFINE_SCHEMA(CTaxData_T1219, QV_FIELDS_CTaxData_T1219)

CTaxData_T1219::CTaxData_T1219() : CTaxData_Form(89) {}
