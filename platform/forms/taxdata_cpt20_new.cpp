#include "taxdata_cpt20_new.h"

QV_DEFINE_SCHEMA(TaxData_CPT20_New, QV_FIELDS_TaxData_CPT20_New)

TaxData_CPT20_New::TaxData_CPT20_New() : CTaxData_Form(57) {}

void TaxData_CPT20_New::setEntryN(int n, double amount)
{
    if (n < 0 || n >= 100)
        return;
    if (entries.count() <= n)
        entries.resize(n + 1);
    entries.rowAt(n)->amount[0] = amount;
}

void TaxData_CPT20_New::clearEntry()
{
    entries.clear();
    electionAmount.clear();
    line50399.clear();
}
