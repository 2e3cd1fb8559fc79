#include "ctaxdata_t1229.h"

QV_DEFINE_SCHEMA(CTaxData_T1229, QV_FIELDS_CTaxData_T1229)

CTaxData_T1229::CTaxData_T1229() : CTaxData_Form(107) {}
