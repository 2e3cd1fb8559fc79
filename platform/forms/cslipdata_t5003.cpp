#include "cslipdata_t5003.h"

QV_DEFINE_SCHEMA(CSlipData_T5003, QV_FIELDS_CSlipData_T5003)

CSlipData_T5003::CSlipData_T5003() : CTaxData_Form(10) {}

bool CSlipData_T5003::isSharedWithSpouse() const
{
    return joint != 0;
}
