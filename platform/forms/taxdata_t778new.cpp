#include "taxdata_t778new.h"

QV_DEFINE_SCHEMA(TaxData_T778New, QV_FIELDS_TaxData_T778New)

TaxData_T778New::TaxData_T778New() : CTaxData_Form(13) {}

void TaxData_T778New::SyncWithSpouseT778(const TaxData_T778New *spouse)
{
    if (!spouse || spouse == this)
        return;
    children = spouse->children;
    totalExpenses = spouse->totalExpenses.value();
}

int TaxData_T778New::Calculate01()
{
    double total = totalExpenses;
    for (const CFormRow &row : children.rows())
        total += row.at(1);
    line21400 = qMax(0.0, qMin(total, double(earnedIncome)));
    return 0;
}
