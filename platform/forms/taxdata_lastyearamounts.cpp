#include "taxdata_lastyearamounts.h"

QV_DEFINE_SCHEMA(TaxData_LastYearAmounts, QV_FIELDS_TaxData_LastYearAmounts)

TaxData_LastYearAmounts::TaxData_LastYearAmounts() : CTaxData_Form(2) {}
