#include "ctaxdata_t1229.h"

QV_DEFINE_SCHEMA(CTaxData_T1229, QV_FIELDS_CTaxData_T1229)

CTaxData_T1229::CTaxData_T1229() : CTaxData_Form(107) {}

int CTaxData_T1229::Calculate01()
{
    double total = 0.0;
    for (const CFormRow &row : expenses.rows())
        total += row.at(0);
    deduction = total;
    return 0;
}
