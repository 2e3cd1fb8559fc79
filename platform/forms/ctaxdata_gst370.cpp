#include "ctaxdata_gst370.h"

QV_DEFINE_SCHEMA(CTaxData_GST370, QV_FIELDS_CTaxData_GST370)

CTaxData_GST370::CTaxData_GST370() : CTaxData_Form(28) {}

int CTaxData_GST370::Calculate01()
{
    return 0;
}
