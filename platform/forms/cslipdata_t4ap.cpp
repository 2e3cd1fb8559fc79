#include "cslipdata_t4ap.h"

QV_DEFINE_SCHEMA(CSlipData_T4AP, QV_FIELDS_CSlipData_T4AP)

CSlipData_T4AP::CSlipData_T4AP() : CTaxData_Form(3) {}
