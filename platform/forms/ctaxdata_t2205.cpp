#include "ctaxdata_t2205.h"

QV_DEFINE_SCHEMA(CTaxData_T2205, QV_FIELDS_CTaxData_T2205)

CTaxData_T2205::CTaxData_T2205() : CTaxData_Form(124) {}

int CTaxData_T2205::Calculate01()
{
    incomeAmount = includeContributor != 0 ? qMin(double(withdrawn), double(contributions)) : 0.0;
    pensionEligible = 0.0;
    return 0;
}
