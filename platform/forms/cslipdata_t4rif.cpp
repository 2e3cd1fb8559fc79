#include "cslipdata_t4rif.h"

QV_DEFINE_SCHEMA(CSlipData_T4RIF, QV_FIELDS_CSlipData_T4RIF)

CSlipData_T4RIF::CSlipData_T4RIF() : CTaxData_Form(7) {}
