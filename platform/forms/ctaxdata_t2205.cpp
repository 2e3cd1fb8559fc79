#include "ctaxdata_t2205.h"

QV_DEFINE_SCHEMA(CTaxData_T2205, QV_FIELDS_CTaxData_T2205)

CTaxData_T2205::CTaxData_T2205() : CTaxData_Form(124) {}
