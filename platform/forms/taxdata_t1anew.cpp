#include "taxdata_t1anew.h"

QV_DEFINE_SCHEMA(TaxData_T1ANew, QV_FIELDS_TaxData_T1ANew)

TaxData_T1ANew::TaxData_T1ANew() : CTaxData_Form(39) {}

bool TaxData_T1ANew::keepOnImport(qint8 edition, int province) const
{
    Q_UNUSED(edition)
    Q_UNUSED(province)
    return false;
}

int TaxData_T1ANew::Calculate01()
{
    double losses = 0.0;
    for (const CFormRow &row : amounts.rows())
        losses += row.at(1);
    carryback = losses;
    return 0;
}

void TaxData_T1ANew::setIncome(int kind, double value)
{
    if (kind < 0 || kind >= KindCount)
        return;
    while (amounts.count() <= kind)
        amounts.append();
    CFormRow *row = amounts.rowAt(kind);
    row->number = kind;
    row->amount[0] = value > 0.0 ? value : 0.0;
    row->amount[1] = value > 0.0 ? 0.0 : -value;
}
