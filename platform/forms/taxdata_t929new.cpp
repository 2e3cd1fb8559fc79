#include "taxdata_t929new.h"

QV_DEFINE_SCHEMA(TaxData_T929New, QV_FIELDS_TaxData_T929New)

TaxData_T929New::TaxData_T929New() : CTaxData_Form(14) {}

int TaxData_T929New::Calculate01()
{
    double total = 0.0;
    for (const CFormRow &row : expenses.rows())
        total += row.at(0);
    line21500 = qMin(total, double(earnedIncome));
    return 0;
}
