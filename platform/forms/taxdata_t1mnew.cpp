#include "taxdata_t1mnew.h"

QV_DEFINE_SCHEMA(TaxData_T1MNew, QV_FIELDS_TaxData_T1MNew)

TaxData_T1MNew::TaxData_T1MNew() : CTaxData_Form(102) {}

int TaxData_T1MNew::Calculate01()
{
    const double allowed = qMin(double(expenses + carryForward), double(income));
    line21900 = allowed > 0.0 ? allowed : 0.0;
    return 0;
}
