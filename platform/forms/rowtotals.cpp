#include "rowtotals.h"

#include "cca.h"
#include "ctaxdata_form.h"
#include "ctaxdata_t776.h"
#include "taxamount.h"
#include "taxdata_t2125_new.h"

#include <QCoreApplication>

#include <cstring>

namespace rowtotals {
namespace {

template<class T>
T *fieldOf(CTaxData_Form *form, const char *key, FieldKind kind)
{
    const int i = key ? form->schema().indexOf(QLatin1String(key)) : -1;
    if (i < 0 || form->schema().at(i).kind != kind)
        return nullptr;
    return static_cast<T *>(form->fieldPtr(i));
}

template<class T>
const T *fieldOf(const CTaxData_Form *form, const char *key, FieldKind kind)
{
    return fieldOf<T>(const_cast<CTaxData_Form *>(form), key, kind);
}

bool rowsHoldAnything(const CRowListField &rows)
{
    for (const CFormRow &row : rows.rows())
        if (row.holdsAnything())
            return true;
    return false;
}

// The fields of one total in a form; null members when the form lacks them.
struct Bound
{
    CFloatField *total = nullptr;
    CRowListField *rows = nullptr;
    CIntField *marker = nullptr;
};

Bound bind(CTaxData_Form *form, const RowTotal &t)
{
    Bound b;
    b.total = fieldOf<CFloatField>(form, t.totalKey, FieldKind::Amount);
    b.rows = fieldOf<CRowListField>(form, t.rowsKey, FieldKind::Rows);
    b.marker = fieldOf<CIntField>(form, t.markerKey, FieldKind::Int);
    return b;
}

bool sameAmount(double a, double b)
{
    return !qvPresent(a - b);
}

// A typed amount kept as a row of its own.
void appendAmountRow(CRowListField &rows, int column, double amount)
{
    CFormRow &row = rows.append();
    row.text = enteredAsTotalText();
    if (column >= 0 && column < CFormRow::Amounts)
        row.amount[column] = amount;
}

bool setAmount(CFloatField &field, double v)
{
    if (field.value() == v)
        return false;
    field = v;
    return true;
}

bool setInt(CIntField &field, int v)
{
    if (field.value() == v)
        return false;
    field = v;
    return true;
}

template<class F>
void forEachOf(const CTaxData_Form *form, F f)
{
    const char *cls = form->schema().className();
    for (const RowTotal &t : table())
        if (std::strcmp(t.className, cls) == 0)
            f(t);
}

} // namespace

const QVector<RowTotal> &table()
{
    static const QVector<RowTotal> entries = {
        {"TaxData_T778New", "totalExpenses", "children", 1, "totalFromRows", Older::RowsAdded, 1, nullptr},
        {"TaxData_Sch9", "donations1", "receipts", 0, "totalFromRows", Older::RowsAdded, 0, nullptr},
        // The statements' allowance is the sum of the classes' CCA for the year, worked from
        // each class's figures; a typed total becomes a claim of its own.
        {"CTaxData_T776", "cca", "assets", cca::ForTheYear, "ccaFromRows", Older::TotalOnly, cca::Claimed,
         &CTaxData_T776::workClasses},
        {"TaxData_T2125_New", "cca", "assets", cca::ForTheYear, "ccaFromRows", Older::TotalOnly, cca::Claimed,
         &TaxData_T2125_New::workClasses},
        {"CTaxData_T1229", "resourceExpenses", "expenses", 0, "totalFromRows", Older::RowsOnly, 0, nullptr},
        // Worked by the code that fills them from another form's rows.
        {"TaxData_Wizard_General", "donations1", nullptr, 0, "donationsFromReceipts", Older::None, 0, nullptr},
        {"TaxData_T1New", "line33099", nullptr, 0, "medicalFromRows", Older::None, 0, nullptr},
        {"TaxData_T1New", "line33199", nullptr, 0, "medicalFromRows", Older::None, 0, nullptr},
    };
    return entries;
}

QString enteredAsTotalText()
{
    return QCoreApplication::translate("RowTotals", "Entered as a total before the rows");
}

bool update(CTaxData_Form *form)
{
    if (!form)
        return false;
    bool changed = false;
    forEachOf(form, [&](const RowTotal &t) {
        const Bound b = bind(form, t);
        if (!b.total || !b.rows || !b.marker)
            return;
        if (t.work) {
            const CRowListField before = *b.rows;
            t.work(form);
            changed = *b.rows != before || changed;
        }
        if (rowsHoldAnything(*b.rows)) {
            // The rows make up the total from the first one on: a total typed before them was
            // the figure the rows now give in detail.
            changed = setAmount(*b.total, b.rows->columnTotal(t.column)) || changed;
            changed = setInt(*b.marker, 1) || changed;
        } else if (b.marker->value() != 0) {
            // The last row went: its sum goes with it.
            changed = setAmount(*b.total, 0.0) || changed;
            changed = setInt(*b.marker, 0) || changed;
        }
    });
    return changed;
}

bool isRowTotal(const CTaxData_Form *form, int fieldIndex)
{
    if (!form || fieldIndex < 0 || fieldIndex >= form->schema().count())
        return false;
    const char *key = form->schema().at(fieldIndex).key;
    bool found = false;
    forEachOf(form, [&](const RowTotal &t) { found = found || std::strcmp(t.totalKey, key) == 0; });
    return found;
}

bool isWorkedFromRows(const CTaxData_Form *form, int fieldIndex)
{
    if (!form || fieldIndex < 0 || fieldIndex >= form->schema().count())
        return false;
    const char *key = form->schema().at(fieldIndex).key;
    bool worked = false;
    forEachOf(form, [&](const RowTotal &t) {
        if (worked || std::strcmp(t.totalKey, key) != 0)
            return;
        const auto *marker = fieldOf<CIntField>(form, t.markerKey, FieldKind::Int);
        const auto *rows = fieldOf<CRowListField>(form, t.rowsKey, FieldKind::Rows);
        worked = (marker && marker->value() != 0) || (rows && rowsHoldAnything(*rows));
    });
    return worked;
}

void afterRead(CTaxData_Form *form)
{
    if (!form)
        return;
    forEachOf(form, [&](const RowTotal &t) {
        if (form->lastReadHeld(QLatin1String(t.markerKey)))
            return;
        const Bound b = bind(form, t);
        if (!b.total || !b.rows || !b.marker || !rowsHoldAnything(*b.rows))
            return;
        const double typed = b.total->value();
        // The rows are compared as they count now: worked first.
        if (t.work)
            t.work(form);
        const double sum = b.rows->columnTotal(t.column);
        switch (t.older) {
        case Older::RowsAdded:
            // Counted as the total plus the rows: a total equal to the rows was the same money
            // entered twice; any other total is money of its own.
            if (qvPresent(typed) && !sameAmount(typed, sum))
                appendAmountRow(*b.rows, t.typedColumn, typed);
            break;
        case Older::TotalOnly:
            // The total alone counted: what the rows do not account for stays as a row.
            // An empty total left the rows to count.
            if (qvPresent(typed) && !sameAmount(typed, sum))
                appendAmountRow(*b.rows, t.typedColumn, typed - sum);
            break;
        case Older::RowsOnly:
        case Older::None:
            break;
        }
        if (t.work)
            t.work(form);
        *b.total = b.rows->columnTotal(t.column);
        *b.marker = 1;
    });
}

} // namespace rowtotals
