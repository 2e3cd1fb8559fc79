#include "taxdata_t1032_new.h"

QV_DEFINE_SCHEMA(TaxData_T1032_New, QV_FIELDS_TaxData_T1032_New)

TaxData_T1032_New::TaxData_T1032_New() : CTaxData_Form(118) {}

void TaxData_T1032_New::CalculateIncomeTaxAfterAdjustment()
{
}
