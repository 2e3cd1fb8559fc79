#include "ctaxdata_t1163.h"

QV_DEFINE_SCHEMA(CTaxData_T1163, QV_FIELDS_CTaxData_T1163)

CTaxData_T1163::CTaxData_T1163() : CTaxData_Form(15) {}

int CTaxData_T1163::Calculate01()
{
    netIncome = grossIncome - expenses;
    netIncomeAfter = netIncome;
    return 0;
}
