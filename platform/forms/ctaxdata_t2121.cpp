#include "ctaxdata_t2121.h"

QV_DEFINE_SCHEMA(CTaxData_T2121, QV_FIELDS_CTaxData_T2121)

CTaxData_T2121::CTaxData_T2121() : CTaxData_Form(51) {}

int CTaxData_T2121::Calculate01()
{
    netIncome = grossIncome - expenses;
    netIncomeAfter = netIncome - cca;
    return 0;
}

int CTaxData_T2121::WriteFreeData(qint8 mode, NetfileGenObjParamStru &param)
{
    const int rc = CTaxData_Form::WriteFreeData(mode, param);
    return rc != 0 ? rc : writeStatementRows(param, lines);
}
