#include "rowlayouts.h"

#include "ctaxdata_form.h"
#include "typeddate.h"
#include "typednumber.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>
#include <cstring>

namespace rowlayouts {
namespace {

using C = RowColumn;

constexpr double kMaxAmount = 99999999999.99;

#define TR(text) QT_TRANSLATE_NOOP("RowLayout", text)

C text(const char *header, bool readOnly = false) { return {C::Text, 0, C::TextCell, ChoiceList::None, header, readOnly, nullptr}; }
C text2(const char *header, bool readOnly = false) { return {C::Text2, 0, C::TextCell, ChoiceList::None, header, readOnly, nullptr}; }
C number(const char *header, bool readOnly = false) { return {C::Number, 0, C::CountCell, ChoiceList::None, header, readOnly, nullptr}; }
C choice(C::Part part, ChoiceList list, const char *header) { return {part, 0, C::ChoiceCell, list, header, false, nullptr}; }
C amount(int index, const char *header, bool readOnly = false) { return {C::Amount, index, C::AmountCell, ChoiceList::None, header, readOnly, nullptr}; }
// An amount that may be a loss or a change either way.
C signedAmount(int index, const char *header, bool readOnly = false)
{
    C c = amount(index, header, readOnly);
    c.mayBeNegative = true;
    return c;
}
C count(int index, const char *header) { return {C::Amount, index, C::CountCell, ChoiceList::None, header, false, nullptr}; }
C months(int index, const char *header)
{
    C c = count(index, header);
    c.maxCount = 12;
    return c;
}
C check(int index, const char *header) { return {C::Amount, index, C::CheckCell, ChoiceList::None, header, false, nullptr}; }
C month(int index, const char *header) { return {C::Amount, index, C::MonthCell, ChoiceList::None, header, false, nullptr}; }
C date(C::Part part, const char *header) { return {part, 0, C::DateCell, ChoiceList::None, header, false, nullptr}; }
C line(const char *field, const char *header) { return {C::TextLine, 0, C::TextCell, ChoiceList::None, header, false, field}; }

struct Entry
{
    const char *className; // null: the field of that key in any class
    const char *key;
    RowLayout layout;
};

QVector<C> fiveMedical(bool readOnly)
{
    return {amount(0, TR("Expenses 1"), readOnly), amount(1, TR("Expenses 2"), readOnly),
            amount(2, TR("Expenses 3"), readOnly), amount(3, TR("Expenses 4"), readOnly),
            amount(4, TR("Expenses 5"), readOnly)};
}

QVector<C> otherInformation()
{
    return {choice(C::Number, ChoiceList::SlipCodes, TR("Code")), amount(0, TR("Amount"))};
}

QVector<C> capitalGains()
{
    return {text(TR("Description")), text2(TR("Year acquired")), amount(0, TR("Proceeds")),
            amount(1, TR("Adjusted cost base")), amount(2, TR("Outlays and expenses")),
            signedAmount(3, TR("Gain or loss"), true)};
}

QVector<C> codedLines()
{
    return {number(TR("Line")), amount(0, TR("Amount"))};
}

// The columns of Area A of the 2020 statements, in the form's order (cca.h keeps the indices).
QVector<C> capitalCost()
{
    C rate = amount(3, TR("Rate (%)"));
    rate.blankWhenZero = true; // blank: the class's rate, shown beside it
    return {text(TR("Class")), amount(0, TR("UCC at the start")), amount(1, TR("Additions")),
            amount(5, TR("Of which AII")), amount(2, TR("Dispositions")), rate,
            text2(TR("Rate used (%)"), true),
            {C::Number, 0, C::CheckCell, ChoiceList::None, TR("Claim the maximum"), false, nullptr},
            amount(4, TR("CCA claimed")), amount(6, TR("CCA for the year"), true),
            amount(7, TR("UCC at the end"), true),
            // The row has no room left: the answer is the row's line of a text field.
            {C::TextLine, 0, C::CheckCell, ChoiceList::None, TR("No property left"), false, "noPropertyLeft"}};
}

const QVector<Entry> &table()
{
    static const QVector<Entry> entries = {
        {"CWizData_Dependant", "dependants",
         {{text(TR("First name")), text2(TR("Last name")),
           choice(C::Number, ChoiceList::Relationship, TR("Relationship")), month(2, TR("Born (yyyy-MM)")),
           line("sins", TR("SIN")), amount(1, TR("Net income")), check(0, TR("Infirm or disabled")),
           months(4, TR("Months lived with you")), line("addresses", TR("Address"))},
          12}},
        {"CWizData_MedExp", "dependants",
         {QVector<C>{text(TR("First name"), true), text2(TR("Last name"), true)} + fiveMedical(false), 12}},
        {"TaxData_T1New", "medDependants", {fiveMedical(true), 12}},
        {"TaxData_Sch9", "receipts", {{text(TR("Charity or donee")), amount(0, TR("Amount"))}, 0}},
        {"CSlipData_T4", "otherInfo", {otherInformation(), 0}},
        {"TaxData_Slip_T4A", "otherInfo", {otherInformation(), 0}},
        {"TaxData_Slip_T5013", "otherInfo", {{number(TR("Box")), amount(0, TR("Amount"))}, 0}},
        {"CTaxData_Schedule_3", "sharesUnits", {capitalGains(), 0}},
        {"CTaxData_Schedule_3", "farmFishing", {capitalGains(), 0}},
        {"CTaxData_Schedule_3", "realEstate", {capitalGains(), 0}},
        {"CTaxData_Schedule_3", "bonds", {capitalGains(), 0}},
        {"CTaxData_Schedule_3", "equity", {capitalGains() + QVector<C>{amount(4, TR("Quantity"))}, 0}},
        {"CTaxData_Schedule_3", "personalUse", {capitalGains(), 0}},
        {"CTaxData_Schedule_3", "listedPersonal", {capitalGains(), 0}},
        {"TaxData_Sch4", "dividends",
         {{text(TR("Payer")), amount(0, TR("Actual amount")), amount(1, TR("Taxable amount")),
           amount(2, TR("Eligible dividends"))}, 0}},
        {"TaxData_Sch4", "interest", {{text(TR("Payer")), amount(0, TR("Amount"))}, 0}},
        {"TaxData_Slip_T2202", "periods",
         {{date(C::Text, TR("From (yyyy-MM-dd)")), date(C::Text2, TR("To (yyyy-MM-dd)")),
           months(0, TR("Part-time months")), months(1, TR("Full-time months")), amount(2, TR("Eligible fees"))}, 0}},
        {"TaxData_T1135New", "properties",
         {{text(TR("Description")), choice(C::Text2, ChoiceList::Country, TR("Country")),
           amount(0, TR("Maximum cost in the year")), signedAmount(1, TR("Income")),
           signedAmount(2, TR("Gain or loss"))}, 0}},
        {"TaxData_T778New", "children",
         {{text(TR("Child's name")), count(0, TR("Year of birth")), amount(1, TR("Child care expenses")),
           check(2, TR("Eligible for the disability amount")), check(3, TR("Infirm (older than 16)"))}, 0}},
        {"CTaxData_T1163", "lines", {codedLines(), 0}},
        {"CTaxData_T2121", "lines", {codedLines(), 0}},
        {"CTaxData_T2042", "lines", {codedLines(), 0}},
        {"CTaxData_T1ADJ", "changes",
         {{number(TR("Line")), signedAmount(0, TR("Previous amount")), signedAmount(1, TR("Revised amount"))}, 0}},
        {"TaxData_T1ANew", "amounts",
         {{number(TR("Kind")), amount(0, TR("Amount")), amount(1, TR("Loss applied"))}, 0}},
        {"CTaxData_T776", "assets", {capitalCost(), 0}},
        {"TaxData_T2125_New", "assets", {capitalCost(), 0}},
        {"CTaxData_T5013", "sfdLines",
         {{number(TR("Part")), count(0, TR("Code")), signedAmount(1, TR("Amount"))}, 0}},
        {"CTaxData_T1229", "expenses", {{text(TR("Tax shelter")), amount(0, TR("Amount"))}, 0}},
        {"TaxData_T2017New", "reserves",
         {{text(TR("Description")), number(TR("Year of disposition")), amount(0, TR("Last year's reserve")),
           amount(1, TR("This year's reserve claimed")), amount(2, TR("Capital gain")),
           amount(3, TR("Proceeds of disposition")), amount(4, TR("Proceeds not due until after 2020")),
           check(5, TR("Family farm or fishing property")), amount(6, TR("Reserve allowed"), true)}, 0}},
        {"TaxData_CPT20_New", "entries",
         {{text(TR("Employer")), amount(0, TR("Earnings")), amount(1, TR("Contributions")),
           amount(2, TR("Tax deducted"))}, 0}},
        {"TaxData_Sch12_2016", "expenses",
         {{text(TR("Supplier")), text2(TR("Description")), amount(0, TR("Amount"))}, 0}},
        {"TaxData_T929New", "expenses", {{text(TR("Description")), amount(0, TR("Amount"))}, 0}},
        {"TaxData_T691New", "inputs", {{number(TR("Code"), true), amount(0, TR("Amount"), true)}, 0}},
        // The co-owners of every business and rental statement.
        {nullptr, "coOwners",
         {{text(TR("Name")), text2(TR("Address")), amount(0, TR("Share (%)"))}, 0}},
        {"TaxData_T1KSNew", "t1Lines", {{number(TR("Line"), true), signedAmount(0, TR("Amount"), true)}, 0}},
        {"TaxData_T1KSNew", "provLines", {{number(TR("Line"), true), signedAmount(0, TR("Amount"), true)}, 0}},
    };
    return entries;
}

// Every part of the row, for a Rows field without a layout of its own.
RowLayout everyPart()
{
    RowLayout l;
    l.columns = {text(TR("Text")), text2(TR("Second text")), number(TR("Number"))};
    static const char *const headers[] = {TR("Amount 1"), TR("Amount 2"), TR("Amount 3"), TR("Amount 4"),
                                          TR("Amount 5"), TR("Amount 6"), TR("Amount 7"), TR("Amount 8")};
    for (int i = 0; i < CFormRow::Amounts; ++i)
        l.columns.append(amount(i, headers[i]));
    return l;
}

CRowListField *rowsOfMutable(CTaxData_Form *form, int fieldIndex)
{
    if (!form || fieldIndex < 0 || fieldIndex >= form->schema().count()
        || form->schema().at(fieldIndex).kind != FieldKind::Rows)
        return nullptr;
    return static_cast<CRowListField *>(form->fieldPtr(fieldIndex));
}

CStringField *lineFieldOf(CTaxData_Form *form, const RowColumn &c)
{
    if (!form || !c.lineField)
        return nullptr;
    const int i = form->schema().indexOf(QLatin1String(c.lineField));
    if (i < 0 || form->schema().at(i).kind != FieldKind::Text)
        return nullptr;
    return static_cast<CStringField *>(form->fieldPtr(i));
}

bool validAmountIndex(const RowColumn &c, int width = 1)
{
    return c.index >= 0 && c.index + width <= CFormRow::Amounts;
}

bool parseCount(const QVariant &value, int &out)
{
    if (value.type() == QVariant::String) {
        QString t = value.toString();
        // Separators out of place make no number: "1,5" is not 15.
        if (!TypedNumber::removeThousandsSeparators(t))
            return false;
        if (t.isEmpty()) {
            out = 0;
            return true;
        }
        bool ok = false;
        out = t.toInt(&ok);
        return ok;
    }
    bool ok = false;
    out = value.toInt(&ok);
    return ok;
}

// The listed layout of a Rows field; null when it has none.
const Entry *entryOf(const CTaxData_Form *form, int fieldIndex)
{
    if (!form || fieldIndex < 0 || fieldIndex >= form->schema().count())
        return nullptr;
    const char *cls = form->schema().className();
    const char *key = form->schema().at(fieldIndex).key;
    for (const Entry &e : table())
        if ((!e.className || std::strcmp(e.className, cls) == 0) && std::strcmp(e.key, key) == 0)
            return &e;
    return nullptr;
}

// A typed amount or count below zero in a column whose values the 2020 form never shows so.
bool refusedBelowZero(const RowColumn &c, double v)
{
    return v < 0 && !c.readOnly && !c.mayBeNegative
           && (c.kind == RowColumn::AmountCell || c.kind == RowColumn::CountCell);
}

} // namespace

RowLayout layoutOf(const CTaxData_Form *form, int fieldIndex)
{
    if (!form || fieldIndex < 0 || fieldIndex >= form->schema().count())
        return {};
    const Entry *e = entryOf(form, fieldIndex);
    return e ? e->layout : everyPart();
}

QString impossibleValue(const RowColumn &c, const QVariant &value)
{
    double v = 0.0;
    if (c.kind == RowColumn::CountCell) {
        int n = 0;
        if (!parseCount(value, n))
            return QString();
        v = n;
    } else {
        bool ok = false;
        v = value.toDouble(&ok);
        if (!ok)
            return QString();
    }
    if (!refusedBelowZero(c, v))
        return QString();
    return c.kind == RowColumn::CountCell ? QCoreApplication::translate("RowLayout", "a number here cannot be negative")
                                          : QCoreApplication::translate("RowLayout", "an amount here cannot be negative");
}

QVector<ImpossibleCell> impossibleCells(const CTaxData_Form *form, int fieldIndex)
{
    QVector<ImpossibleCell> found;
    const CRowListField *rows = rowsOf(form, fieldIndex);
    const Entry *e = rows ? entryOf(form, fieldIndex) : nullptr;
    if (!e || (form->schema().at(fieldIndex).flags & (FF_Calc | FF_Internal)))
        return found;
    for (int r = 0; r < rows->count(); ++r) {
        const CFormRow &row = rows->row(r);
        for (const RowColumn &c : e->layout.columns) {
            double v = 0.0;
            if (c.part == RowColumn::Number)
                v = row.number;
            else if (c.part == RowColumn::Amount && validAmountIndex(c))
                v = row.amount[c.index];
            if (refusedBelowZero(c, v))
                found.append({r, c, v});
        }
    }
    return found;
}

bool isCapitalCostTable(const CTaxData_Form *form, int fieldIndex)
{
    if (!form || fieldIndex < 0 || fieldIndex >= form->schema().count())
        return false;
    const char *cls = form->schema().className();
    const char *key = form->schema().at(fieldIndex).key;
    for (const Entry &e : table())
        if (e.className && std::strcmp(e.className, cls) == 0 && std::strcmp(e.key, key) == 0)
            return e.layout.columns.size() == capitalCost().size()
                   && std::strcmp(e.layout.columns.first().header, capitalCost().first().header) == 0
                   && std::strcmp(e.layout.columns.last().header, capitalCost().last().header) == 0;
    return false;
}

QVector<QPair<QByteArray, QByteArray>> listedFields()
{
    QVector<QPair<QByteArray, QByteArray>> out;
    for (const Entry &e : table())
        out.append({QByteArray(e.className ? e.className : ""), QByteArray(e.key)});
    return out;
}

const CRowListField *rowsOf(const CTaxData_Form *form, int fieldIndex)
{
    return rowsOfMutable(const_cast<CTaxData_Form *>(form), fieldIndex);
}

int rowCount(const CTaxData_Form *form, int fieldIndex, const RowLayout &layout)
{
    const CRowListField *rows = rowsOf(form, fieldIndex);
    if (!rows)
        return 0;
    return layout.fixedRows > 0 ? layout.fixedRows : rows->count();
}

QDate parseMonth(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('-'));
    if (parts.size() != 2 || parts.at(0).size() != 4 || parts.at(1).isEmpty() || parts.at(1).size() > 2)
        return QDate();
    bool okY = false, okM = false;
    const int y = parts.at(0).toInt(&okY);
    const int m = parts.at(1).toInt(&okM);
    if (!okY || !okM)
        return QDate();
    return QDate(y, m, 1);
}

QVariant cell(const CTaxData_Form *form, int fieldIndex, const RowColumn &c, int row)
{
    const CRowListField *rows = rowsOf(form, fieldIndex);
    if (!rows || row < 0)
        return QVariant();
    if (c.part == RowColumn::TextLine) {
        const CStringField *f = lineFieldOf(const_cast<CTaxData_Form *>(form), c);
        const QString line = f ? f->value().split(QLatin1Char('\n')).value(row) : QString();
        // A check kept in a line: "1" yes, blank no.
        if (c.kind == RowColumn::CheckCell)
            return line.trimmed() == QLatin1String("1") ? 1 : 0;
        return line;
    }
    // A slot not yet made (fixed rows) reads empty.
    const CFormRow empty;
    const CFormRow &r = row < rows->count() ? rows->row(row) : empty;
    switch (c.part) {
    case RowColumn::Text:
        return r.text;
    case RowColumn::Text2:
        return r.text2;
    case RowColumn::Number:
        return r.number;
    case RowColumn::Amount:
        if (c.kind == RowColumn::MonthCell) {
            if (!validAmountIndex(c, 2))
                return QString();
            const int y = int(r.at(c.index));
            const int m = int(r.at(c.index + 1));
            if (y <= 0)
                return QString();
            return m >= 1 && m <= 12 ? QStringLiteral("%1-%2").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'))
                                     : QString::number(y);
        }
        if (c.kind == RowColumn::CountCell || c.kind == RowColumn::CheckCell || c.kind == RowColumn::ChoiceCell)
            return int(r.at(c.index));
        return r.at(c.index);
    case RowColumn::TextLine:
        break;
    }
    return QVariant();
}

bool setCell(CTaxData_Form *form, int fieldIndex, const RowColumn &c, int row, const QVariant &value)
{
    CRowListField *rows = rowsOfMutable(form, fieldIndex);
    if (!rows || row < 0 || c.readOnly)
        return false;
    const RowLayout layout = layoutOf(form, fieldIndex);
    const int limit = layout.fixedRows > 0 ? layout.fixedRows : rows->count();
    if (row >= limit)
        return false;

    // The value the cell takes, checked before the row is touched.
    QString textValue;
    double amountValue = 0.0;
    int year = 0, monthOfYear = 0;
    switch (c.kind) {
    case RowColumn::TextCell:
        textValue = value.toString();
        if (c.part == RowColumn::TextLine)
            textValue.replace(QLatin1Char('\n'), QLatin1Char(' '));
        break;
    case RowColumn::AmountCell: {
        bool ok = false;
        amountValue = value.toDouble(&ok);
        if (!ok || !std::isfinite(amountValue) || std::fabs(amountValue) > kMaxAmount
            || refusedBelowZero(c, amountValue))
            return false;
        break;
    }
    case RowColumn::CountCell: {
        int n = 0;
        if (!parseCount(value, n) || (c.maxCount > 0 && (n < 0 || n > c.maxCount)) || refusedBelowZero(c, n))
            return false;
        amountValue = n;
        break;
    }
    case RowColumn::CheckCell:
        amountValue = value.toBool() ? 1 : 0;
        if (c.part == RowColumn::TextLine)
            textValue = value.toBool() ? QStringLiteral("1") : QString();
        break;
    case RowColumn::ChoiceCell: {
        if (choicelists::holdsTexts(c.list)) {
            textValue = value.toString();
            if (!textValue.isEmpty() && !choicelists::contains(c.list, textValue))
                return false;
        } else {
            int n = 0;
            if (!parseCount(value, n))
                return false;
            // A list not known yet takes any code.
            if (!choicelists::choices(c.list, form->formType()).isEmpty()
                && !choicelists::contains(c.list, n, form->formType()))
                return false;
            amountValue = n;
        }
        break;
    }
    case RowColumn::DateCell: {
        const QString t = value.toString().trimmed();
        if (!t.isEmpty()) {
            QDate d;
            if (!TypedDate::parse(t, d))
                return false;
            textValue = d.toString(Qt::ISODate);
        }
        break;
    }
    case RowColumn::MonthCell: {
        const QString t = value.toString().trimmed();
        if (!t.isEmpty()) {
            const QDate d = parseMonth(t);
            // A birth or start month lies in the past of the tax year.
            if (!d.isValid() || d.year() < 1900 || d.year() > 2020)
                return false;
            year = d.year();
            monthOfYear = d.month();
        }
        break;
    }
    }

    if (c.part == RowColumn::TextLine) {
        CStringField *f = lineFieldOf(form, c);
        if (!f)
            return false;
        QStringList lines = f->value().split(QLatin1Char('\n'));
        while (lines.size() <= row)
            lines.append(QString());
        lines[row] = textValue;
        *f = lines.join(QLatin1Char('\n'));
        return true;
    }
    if (rows->count() <= row)
        rows->resize(row + 1);
    CFormRow &r = *rows->rowAt(row);
    switch (c.part) {
    case RowColumn::Text:
        r.text = textValue;
        break;
    case RowColumn::Text2:
        r.text2 = textValue;
        break;
    case RowColumn::Number:
        r.number = int(amountValue);
        break;
    case RowColumn::Amount:
        if (c.kind == RowColumn::MonthCell) {
            if (!validAmountIndex(c, 2))
                return false;
            r.amount[c.index] = year;
            r.amount[c.index + 1] = monthOfYear;
        } else {
            if (!validAmountIndex(c))
                return false;
            r.amount[c.index] = amountValue;
        }
        break;
    case RowColumn::TextLine:
        break;
    }
    return true;
}

int appendRow(CTaxData_Form *form, int fieldIndex, const RowLayout &layout)
{
    CRowListField *rows = rowsOfMutable(form, fieldIndex);
    if (!rows || layout.fixedRows > 0)
        return -1;
    rows->append();
    return rows->count() - 1;
}

bool removeRow(CTaxData_Form *form, int fieldIndex, const RowLayout &layout, int row)
{
    CRowListField *rows = rowsOfMutable(form, fieldIndex);
    if (!rows || row < 0 || row >= rowCount(form, fieldIndex, layout))
        return false;
    for (const RowColumn &c : layout.columns) {
        if (c.part != RowColumn::TextLine)
            continue;
        CStringField *f = lineFieldOf(form, c);
        if (!f)
            continue;
        QStringList lines = f->value().split(QLatin1Char('\n'));
        if (row < lines.size()) {
            if (layout.fixedRows > 0)
                lines[row].clear();
            else
                lines.removeAt(row);
        }
        *f = lines.join(QLatin1Char('\n'));
    }
    if (layout.fixedRows > 0) {
        if (CFormRow *r = rows->rowAt(row))
            *r = CFormRow();
    } else {
        rows->removeAt(row);
    }
    return true;
}

} // namespace rowlayouts
