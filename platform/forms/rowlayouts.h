#pragma once
// The columns of the forms' repeating parts (the Rows fields): what each part of a row (its two
// texts, its number, its eight amounts) holds, under which heading, and how it is typed. The row
// editor of the pages is built from these layouts alone, so a new Rows field only needs its line
// in the table of rowlayouts.cpp (a field without one is shown with every part of the row).
//
// The cell access here is the only code that reads and writes a row by column: it checks a value
// before storing it (a refused value leaves the row as it was), and keeps the per-row lines of a
// text field (the dependants' SINs and addresses) in step when a row is removed.

#include "choicelists.h"

#include <QByteArray>
#include <QDate>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

class CTaxData_Form;
class CRowListField;

struct RowColumn
{
    // Where the column's value is kept.
    enum Part : quint8 {
        Text,     // the row's first text
        Text2,    // its second text
        Number,   // its integer
        Amount,   // amount `index`
        TextLine  // line `row` of the text field `lineField` of the same form
    };
    // How the value is typed and shown.
    enum Kind : quint8 {
        TextCell,   // free text
        AmountCell, // dollars
        CountCell,  // a whole number
        DateCell,   // a date, kept as "yyyy-MM-dd" in a text part
        MonthCell,  // a year and a month, kept in amounts `index` (year) and `index` + 1 (month)
        ChoiceCell, // a code of `list`
        CheckCell   // yes (1) or no (0)
    };
    Part part;
    int index;
    Kind kind;
    ChoiceList list;
    const char *header;
    bool readOnly;
    const char *lineField;
    // An amount left blank shows blank, not 0.00 (a blank that the calculation fills in itself).
    bool blankWhenZero = false;
    // A count cell's largest value (months: 12), 0 for none; a count so limited is never
    // negative.
    int maxCount = 0;
    // An amount the 2020 form can show below zero (a loss, an income that may be one, a line
    // revised either way). Every other amount or count typed into a row is never negative.
    bool mayBeNegative = false;
};

struct RowLayout
{
    QVector<RowColumn> columns;
    // Rows are slots of a fixed count (the family's twelve dependants): none is added, and
    // removing one empties it. 0: rows are added and removed freely.
    int fixedRows = 0;
};

namespace rowlayouts {

// The layout of a Rows field of a form (fieldIndex into its table).
RowLayout layoutOf(const CTaxData_Form *form, int fieldIndex);
// Whether a Rows field holds capital cost allowance classes (Area A of a statement).
bool isCapitalCostTable(const CTaxData_Form *form, int fieldIndex);
// The rows of a Rows field; null when the field is not one.
const CRowListField *rowsOf(const CTaxData_Form *form, int fieldIndex);
int rowCount(const CTaxData_Form *form, int fieldIndex, const RowLayout &layout);

// A cell's stored value: QString (texts, dates as "yyyy-MM-dd", months as "yyyy-MM", country
// codes), double (amounts), int (counts, choices, check cells).
QVariant cell(const CTaxData_Form *form, int fieldIndex, const RowColumn &c, int row);
// Stores a cell. The value is of the kind's type (a typed text is parsed by the caller for
// amounts; dates, months and counts are parsed here from text). False, and nothing changed,
// when the value is not one the cell takes.
bool setCell(CTaxData_Form *form, int fieldIndex, const RowColumn &c, int row, const QVariant &value);
// Why a value cannot stand in a cell, whatever else the return holds: an amount or a count below
// zero in a column that the 2020 form never shows negative. Empty when nothing rules it out.
QString impossibleValue(const RowColumn &c, const QVariant &value);

// A cell holding a value that impossibleValue rules out.
struct ImpossibleCell
{
    int row;
    RowColumn column;
    double value;
};
// The cells of a Rows field that hold such a value (a file written before they were refused, or
// rows set as a whole), row by row. The rows of a field the calculation makes, and columns it
// fills, are never named.
QVector<ImpossibleCell> impossibleCells(const CTaxData_Form *form, int fieldIndex);

// Appends an empty row (free rows only); answers its index, -1 when none can be added.
int appendRow(CTaxData_Form *form, int fieldIndex, const RowLayout &layout);
// Removes a row (its text lines too); a fixed slot is emptied instead. False when out of range.
bool removeRow(CTaxData_Form *form, int fieldIndex, const RowLayout &layout, int row);

// The (class, key) of every listed layout; the class is empty for a key of any class.
QVector<QPair<QByteArray, QByteArray>> listedFields();

// Parses "yyyy-MM" (or "yyyy-M"): the first day of that month, invalid otherwise.
QDate parseMonth(const QString &text);

} // namespace rowlayouts
