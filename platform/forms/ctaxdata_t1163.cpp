#include "ctaxdata_t1163.h"

QV_DEFINE_SCHEMA(CTaxData_T1163, QV_FIELDS_CTaxData_T1163)

CTaxData_T1163::CTaxData_T1163() : CTaxData_Form(15) {}

int CTaxData_T1163::Calculate01()
{
    // Net income before adjustments (9899), then the year's inventory adjustments added and the
    // capital cost allowance and the business-use-of-home expenses taken off (9946). The expense
    // total holds the interest and the other operating expenses, not the allowance.
    netIncome = grossIncome - expenses;
    netIncomeAfter = netIncome + optionalInventory + mandatoryInventory - cca - homeExpenses;
    return 0;
}

int CTaxData_T1163::WriteFreeData(qint8 mode, NetfileGenObjParamStru &param)
{
    const int rc = CTaxData_Form::WriteFreeData(mode, param);
    return rc != 0 ? rc : writeStatementRows(param, lines);
}
