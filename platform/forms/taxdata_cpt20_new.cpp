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
    // The slip entries only: the election amounts are the user's.
    entries.clear();
}

void TaxData_CPT20_New::setEntryN(int n, double earnings, double contributions, double taxDeducted)
{
    if (n < 1 || n > 6)
        return;
    if (entries.count() < n)
        entries.resize(n);
    CFormRow *row = entries.rowAt(n - 1);
    row->amount[0] = earnings;
    row->amount[1] = contributions;
    row->amount[2] = taxDeducted;
}
