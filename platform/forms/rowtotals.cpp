#include "rowtotals.h"

#include "cca.h"
#include "ctaxdata_form.h"
#include "ctaxdata_t1163.h"
#include "ctaxdata_t1229.h"
#include "ctaxdata_t2042.h"
#include "ctaxdata_t2121.h"
#include "ctaxdata_t5013.h"
#include "ctaxdata_t776.h"
#include "taxamount.h"
#include "taxdata_sch9.h"
#include "taxdata_slip_t2202.h"
#include "taxdata_t1new.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t778new.h"
#include "taxdata_wizard_general.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <cstring>
#include <vector>

namespace rowtotals {
namespace {

// A total of the table with its fields found in its class's table: done once, since every
// calculation pass asks it of every form.
struct Resolved
{
    const RowTotal *total;
    const FormSchema *schema;
    int totalIndex;  // -1 where the class lacks the field or it is of another kind
    int rowsIndex;
    int markerIndex;
};

int indexOf(const FormSchema &s, const char *key, FieldKind kind)
{
    const int i = key ? s.indexOf(QLatin1String(key)) : -1;
    return i >= 0 && s.at(i).kind == kind ? i : -1;
}

struct BySchema
{
    bool operator()(const Resolved &a, const Resolved &b) const
    {
        return std::less<const FormSchema *>()(a.schema, b.schema);
    }
};

// The resolved totals by class (in table order within a class), so that those of a form are
// found without walking the whole table for every form of every pass.
const std::vector<Resolved> &resolved()
{
    static const std::vector<Resolved> all = [] {
        std::vector<Resolved> out;
        for (const RowTotal &t : table()) {
            const FormSchema &s = t.schema();
            out.push_back({&t, &s, indexOf(s, t.totalKey, FieldKind::Amount), indexOf(s, t.rowsKey, FieldKind::Rows),
                           indexOf(s, t.markerKey, FieldKind::Int)});
        }
        std::stable_sort(out.begin(), out.end(), BySchema());
        return out;
    }();
    return all;
}

template<class T>
T *fieldAt(CTaxData_Form *form, int index)
{
    return index < 0 ? nullptr : static_cast<T *>(form->fieldPtr(index));
}

template<class T>
const T *fieldAt(const CTaxData_Form *form, int index)
{
    return index < 0 ? nullptr : static_cast<const T *>(form->fieldPtr(index));
}

bool rowCounts(const CTaxData_Form *form, const RowTotal &t, const CFormRow &row)
{
    return !t.counts || t.counts(form, row);
}

bool rowsHoldAnything(const CTaxData_Form *form, const RowTotal &t, const CRowListField &rows)
{
    for (const CFormRow &row : rows.rows())
        if (row.holdsAnything() && rowCounts(form, t, row))
            return true;
    return false;
}

double rowsTotal(const CTaxData_Form *form, const RowTotal &t, const CRowListField &rows)
{
    if (!t.counts)
        return rows.columnTotal(t.column);
    double sum = 0.0;
    for (const CFormRow &row : rows.rows())
        if (rowCounts(form, t, row))
            sum += row.at(t.column);
    return sum;
}

// The statements' coded lines (code, amount): farming income lines come before gross income
// (9659), its expense lines from 9660 to the total (9898); a business's or fisher's income lines
// before 8299 and its expense lines from 8300 to the total (9368). A line of a code that the
// form has a field for is that field's (the field wins), not the total's.
bool codedLine(const CTaxData_Form *form, const CFormRow &row, int from, int to)
{
    return row.number >= from && row.number <= to && form->schema().indexOfLine(row.number) < 0;
}
bool farmIncomeLine(const CTaxData_Form *form, const CFormRow &row) { return codedLine(form, row, 9370, 9658); }
bool farmExpenseLine(const CTaxData_Form *form, const CFormRow &row) { return codedLine(form, row, 9660, 9897); }
bool fishingIncomeLine(const CTaxData_Form *form, const CFormRow &row) { return codedLine(form, row, 8000, 8298); }
bool fishingExpenseLine(const CTaxData_Form *form, const CFormRow &row) { return codedLine(form, row, 8300, 9367); }
// A T2202's session period gives fees when it holds some (a period of months alone leaves a fee
// typed on the slip as it is).
bool periodWithFees(const CTaxData_Form *, const CFormRow &row) { return qvPresent(row.at(2)); }

// The fields of one total in a form; null members when the form lacks them.
struct Bound
{
    CFloatField *total = nullptr;
    CRowListField *rows = nullptr;
    CIntField *marker = nullptr;
};

Bound bind(CTaxData_Form *form, const Resolved &r)
{
    Bound b;
    b.total = fieldAt<CFloatField>(form, r.totalIndex);
    b.rows = fieldAt<CRowListField>(form, r.rowsIndex);
    b.marker = fieldAt<CIntField>(form, r.markerIndex);
    return b;
}

bool sameAmount(double a, double b)
{
    return !qvPresent(a - b);
}

// A typed amount kept as a row of its own.
void appendAmountRow(CRowListField &rows, int column, double amount, int number)
{
    CFormRow &row = rows.append();
    row.text = enteredAsTotalText();
    row.number = number;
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
    const std::vector<Resolved> &all = resolved();
    const Resolved key{nullptr, &form->schema(), -1, -1, -1};
    for (auto r = std::lower_bound(all.begin(), all.end(), key, BySchema()); r != all.end() && r->schema == key.schema; ++r)
        f(*r);
}

} // namespace

const QVector<RowTotal> &table()
{
    static const QVector<RowTotal> entries = {
        {&TaxData_T778New::staticSchema, "totalExpenses", "children", 1, "totalFromRows", Older::RowsAdded, 1, nullptr},
        {&TaxData_Sch9::staticSchema, "donations1", "receipts", 0, "totalFromRows", Older::RowsAdded, 0, nullptr},
        // The statements' allowance is the sum of the classes' CCA for the year, worked from
        // each class's figures; a typed total becomes a claim of its own.
        {&CTaxData_T776::staticSchema, "cca", "assets", cca::ForTheYear, "ccaFromRows", Older::TotalOnly, cca::Claimed,
         &CTaxData_T776::workClasses},
        {&TaxData_T2125_New::staticSchema, "cca", "assets", cca::ForTheYear, "ccaFromRows", Older::TotalOnly, cca::Claimed,
         &TaxData_T2125_New::workClasses},
        {&CTaxData_T1229::staticSchema, "resourceExpenses", "expenses", 0, "totalFromRows", Older::RowsOnly, 0, nullptr},
        // A T2202's eligible fees are those of its session periods; a fee typed on the slip
        // beside periods before is kept as a period of its own.
        {&TaxData_Slip_T2202::staticSchema, "box23", "periods", 2, "feesFromPeriods", Older::TotalOnly, 2, nullptr,
         &periodWithFees},
        // A statement's income and expense lines make its gross income and its expenses; a total
        // typed beside them before is kept as a line of other income (farming 9600, fishing 8230)
        // or other expenses (9790, 9270).
        {&CTaxData_T2042::staticSchema, "grossIncome", "lines", 0, "grossFromLines", Older::TotalOnly, 0, nullptr, &farmIncomeLine, 9600},
        {&CTaxData_T2042::staticSchema, "expenses", "lines", 0, "expensesFromLines", Older::TotalOnly, 0, nullptr, &farmExpenseLine, 9790},
        {&CTaxData_T1163::staticSchema, "grossIncome", "lines", 0, "grossFromLines", Older::TotalOnly, 0, nullptr, &farmIncomeLine, 9600},
        {&CTaxData_T1163::staticSchema, "expenses", "lines", 0, "expensesFromLines", Older::TotalOnly, 0, nullptr, &farmExpenseLine, 9790},
        {&CTaxData_T2121::staticSchema, "grossIncome", "lines", 0, "grossFromLines", Older::TotalOnly, 0, nullptr, &fishingIncomeLine, 8230},
        {&CTaxData_T2121::staticSchema, "expenses", "lines", 0, "expensesFromLines", Older::TotalOnly, 0, nullptr, &fishingExpenseLine, 9270},
        // Worked by the code that fills them from another form's rows.
        {&TaxData_Wizard_General::staticSchema, "donations1", nullptr, 0, "donationsFromReceipts", Older::None, 0, nullptr},
        {&TaxData_T1New::staticSchema, "line33099", nullptr, 0, "medicalFromRows", Older::None, 0, nullptr},
        {&TaxData_T1New::staticSchema, "line33199", nullptr, 0, "medicalFromRows", Older::None, 0, nullptr},
        // The T5013 form's income of a kind its partnership records are in use for.
        {&CTaxData_T5013::staticSchema, "rentalIncome", nullptr, 0, "rentalFromRecords", Older::None, 0, nullptr},
        {&CTaxData_T5013::staticSchema, "businessIncome", nullptr, 0, "businessFromRecords", Older::None, 0, nullptr},
        {&CTaxData_T5013::staticSchema, "professionalIncome", nullptr, 0, "professionalFromRecords", Older::None, 0, nullptr},
        {&CTaxData_T5013::staticSchema, "commissionIncome", nullptr, 0, "commissionFromRecords", Older::None, 0, nullptr},
        {&CTaxData_T5013::staticSchema, "farmingIncome", nullptr, 0, "farmingFromRecords", Older::None, 0, nullptr},
        {&CTaxData_T5013::staticSchema, "fishingIncome", nullptr, 0, "fishingFromRecords", Older::None, 0, nullptr},
    };
    return entries;
}

QString enteredAsTotalText()
{
    return QCoreApplication::translate("RowTotals", "Entered as a total before the rows");
}

QVector<int> rowsNotCounted(const CTaxData_Form *form, const char *rowsKey)
{
    QVector<int> out;
    if (!form || !rowsKey)
        return out;
    const int rowsIndex = indexOf(form->schema(), rowsKey, FieldKind::Rows);
    const auto *rows = fieldAt<CRowListField>(form, rowsIndex);
    if (!rows)
        return out;
    QVector<const RowTotal *> filtered;
    forEachOf(form, [&](const Resolved &r) {
        if (r.rowsIndex == rowsIndex && r.total->counts)
            filtered.append(r.total);
    });
    if (filtered.isEmpty())
        return out;
    for (const CFormRow &row : rows->rows()) {
        if (!row.holdsAnything())
            continue;
        const bool taken = std::any_of(filtered.cbegin(), filtered.cend(),
                                       [&](const RowTotal *t) { return t->counts(form, row); });
        if (!taken)
            out.append(row.number);
    }
    return out;
}

QStringList notCountedMessages(const CTaxData_Form *form, const char *rowsKey, const QString &formName)
{
    QStringList out;
    for (int code : rowsNotCounted(form, rowsKey))
        out << QCoreApplication::translate("RowTotals",
                                           "%1: the line of code %2 counts for nothing: its code is neither an income "
                                           "line nor an expense line of the statement (or the form has a field of its "
                                           "own for it). Correct the code.")
                   .arg(formName)
                   .arg(code);
    return out;
}

bool update(CTaxData_Form *form)
{
    if (!form)
        return false;
    bool changed = false;
    forEachOf(form, [&](const Resolved &r) {
        const RowTotal &t = *r.total;
        const Bound b = bind(form, r);
        if (!b.total || !b.rows || !b.marker)
            return;
        if (t.work) {
            const CRowListField before = *b.rows;
            t.work(form);
            changed = *b.rows != before || changed;
        }
        if (rowsHoldAnything(form, t, *b.rows)) {
            // The rows make up the total from the first one on: a total typed before them was
            // the figure the rows now give in detail.
            changed = setAmount(*b.total, rowsTotal(form, t, *b.rows)) || changed;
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
    bool found = false;
    forEachOf(form, [&](const Resolved &r) { found = found || r.totalIndex == fieldIndex; });
    return found;
}

bool isWorkedFromRows(const CTaxData_Form *form, int fieldIndex)
{
    if (!form || fieldIndex < 0 || fieldIndex >= form->schema().count())
        return false;
    bool worked = false;
    forEachOf(form, [&](const Resolved &r) {
        if (worked || r.totalIndex != fieldIndex)
            return;
        const auto *marker = fieldAt<CIntField>(form, r.markerIndex);
        const auto *rows = fieldAt<CRowListField>(form, r.rowsIndex);
        // 1: worked; a form's own values above it keep the total typed (the T5013's incomes kept
        // from an earlier version).
        worked = (marker && marker->value() == 1) || (rows && rowsHoldAnything(form, *r.total, *rows));
    });
    return worked;
}

void afterRead(CTaxData_Form *form)
{
    if (!form)
        return;
    forEachOf(form, [&](const Resolved &r) {
        const RowTotal &t = *r.total;
        if (form->lastReadHeld(QLatin1String(t.markerKey)))
            return;
        const Bound b = bind(form, r);
        if (!b.total || !b.rows || !b.marker || !rowsHoldAnything(form, *r.total, *b.rows))
            return;
        const double typed = b.total->value();
        // The rows are compared as they count now: worked first.
        if (t.work)
            t.work(form);
        const double sum = rowsTotal(form, t, *b.rows);
        switch (t.older) {
        case Older::RowsAdded:
            // Counted as the total plus the rows: a total equal to the rows was the same money
            // entered twice; any other total is money of its own.
            if (qvPresent(typed) && !sameAmount(typed, sum))
                appendAmountRow(*b.rows, t.typedColumn, typed, t.typedNumber);
            break;
        case Older::TotalOnly:
            // The total alone counted: what the rows do not account for stays as a row.
            // An empty total left the rows to count.
            if (qvPresent(typed) && !sameAmount(typed, sum))
                appendAmountRow(*b.rows, t.typedColumn, typed - sum, t.typedNumber);
            break;
        case Older::RowsOnly:
        case Older::None:
            break;
        }
        if (t.work)
            t.work(form);
        *b.total = rowsTotal(form, t, *b.rows);
        *b.marker = 1;
    });
}

} // namespace rowtotals
