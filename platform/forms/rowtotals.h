#pragma once
// Totals kept beside their rows: the T778's child care expenses beside its children, Schedule 9's
// donations beside its receipts, a statement's capital cost allowance beside its classes. Each
// figure has one store: while rows exist the total is the sum of their column (the calculation
// reads the total alone, never the total and the rows), and the page shows it read-only. Without
// rows the total is typed. When the last row goes, a total that was their sum goes back to 0.
//
// A total typed before the first row is the figure the rows then give in detail: from the first
// row on the total is their sum. A payload written before the forms kept their totals so is read
// without losing or doubling money (afterRead): what the rows do not account for of a typed
// total beside them becomes a row of its own ("Entered as a total before the rows"), which the
// preparer sees and can remove; a total equal to the rows' sum is the same money and makes none.
//
// Each total names a marker field of its form (an internal integer): 1 while the total is worked
// from rows. A total that follows another form's rows (the general interview's donations follow
// Schedule 9's receipts; the T1's medical lines follow the medical expenses) is worked by the
// code that fills it and only sets the marker, which keeps it read-only on the page.

#include <QStringList>
#include <QVector>

class CTaxData_Form;
class FormSchema;
struct CFormRow;

namespace rowtotals {

// What an older payload (written before its form had the marker) did with a typed total beside
// rows, so that reading it neither loses nor doubles money.
enum class Older : quint8 {
    RowsAdded, // the total and the rows were added: a total unequal to the rows becomes a row
    TotalOnly, // the total alone counted: the part the rows do not account for becomes a row
    RowsOnly,  // the rows alone counted: the total takes their sum
    None       // nothing to bring forward (the total follows another form)
};

struct RowTotal
{
    const FormSchema &(*schema)(); // the field table of the class that keeps the total
    const char *totalKey;
    const char *rowsKey; // null: the total follows another form's rows
    int column;          // the amount column summed
    const char *markerKey;
    Older older;
    int typedColumn;     // where a typed total kept as a row of its own is put
    // Works the form's rows (their worked columns) before they are summed; null when the
    // summed column is typed.
    void (*work)(CTaxData_Form *form);
    // Which rows make the total (a statement's income lines apart from its expense lines); null:
    // every row.
    bool (*counts)(const CTaxData_Form *form, const CFormRow &row) = nullptr;
    // The number a row that takes a typed total gets (the line code of a coded row).
    int typedNumber = 0;
};

// Every total of the table.
const QVector<RowTotal> &table();

// Works the form's totals from their rows. True when a stored value changed.
bool update(CTaxData_Form *form);
// Whether the field (an index into the form's field table) is a total kept beside rows.
bool isRowTotal(const CTaxData_Form *form, int fieldIndex);
// Whether the field is a total that is now the sum of rows (read-only on the page).
bool isWorkedFromRows(const CTaxData_Form *form, int fieldIndex);
// Brings the totals of a payload read without their markers to the rows: called by the form's
// Serialize after a read.
void afterRead(CTaxData_Form *form);
// The text of the row that takes a typed total.
QString enteredAsTotalText();
// The rows of a Rows field whose totals take only some rows (a statement's coded lines) that no
// total of the form takes, by their number (the line code): such a row counts for nothing.
QVector<int> rowsNotCounted(const CTaxData_Form *form, const char *rowsKey);
// The validation's texts for them, one a row; `form` names the statement.
QStringList notCountedMessages(const CTaxData_Form *form, const char *rowsKey, const QString &formName);

} // namespace rowtotals
