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
