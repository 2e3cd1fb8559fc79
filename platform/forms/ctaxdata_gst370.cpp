#include "ctaxdata_gst370.h"

QV_DEFINE_SCHEMA(CTaxData_GST370, QV_FIELDS_CTaxData_GST370)

CTaxData_GST370::CTaxData_GST370() : CTaxData_Form(28) {}
