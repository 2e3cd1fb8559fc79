#include "printdocument.h"

#include "appclock.h"
#include "cca.h"
#include "choicelists.h"
#include "formfactory.h"
#include "ctaxdata_form.h"
#include "familytaxdata.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "preparersettings.h"
#include "provincialforms.h"
#include "taxhelpers.h"
#include "printrecords.h"
#include "rowlayouts.h"
#include "slipcodes.h"
#include "taxamount.h"
#include "tax2020params.h"
#include "taxdata_sch5.h"
#include "taxdata_sch6.h"
#include "taxdata_sch8_14.h"
#include "taxdata_rc381.h"
#include "taxdata_sch9.h"
#include "taxdata_t2204_new.h"
#include "taxdata_t1anew.h"
#include "taxdata_t1013new.h"
#include "taxdata_t1032_new.h"
#include "taxdata_t1159.h"
#include "taxdata_t183new.h"
#include "taxdata_t2203.h"
#include "taxdata_t1new.h"
#include "taxdata_t691new.h"
#include "taxdata_provtax.h"
#include "tax2020federal.h"

#include <QCoreApplication>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const int kFormT1 = 1;
const int kFormT183 = 96;
const int kFormT2203 = 156;
const int kFormSchedule5 = 6;
const int kFormSchedule6 = 119;
const int kFormSchedule8 = 150;
const int kFormSchedule9 = 9;
const int kFormT2204 = 23;
const int kFormT1A = 39;
const int kFormRC381 = 148;
const int kFormT1032 = 118;
const int kFormT1013 = 117;
const int kFormT691 = 31;
const int kFormON479 = 25;

// Every return of a province carries a T2203, but it is a form of the return only when business
// income was earned in another jurisdiction than the return's own.
bool otherJurisdictions(const TaxData_T2203 &t2203, int province)
{
    for (int code = 0; code < CJurisdictionAmounts::Size; ++code)
        if (code != province && t2203.isProvActiveByBusiInc(code))
            return true;
    return false;
}

QString label(const FieldDesc &f)
{
    return QString::fromUtf8(f.label ? f.label : f.key);
}

// Entries whose page label tells the preparer how to type them: on paper they read as the form
// names them. The T1032 keeps copies of each spouse's pension figures and tax deducted for the
// returns' own lines: its paper form shows the split and the tax it moves. A month or a count kept as a figure prints as a whole number; the identification
// markers of a statement's barcode block and the software code of the filed T1013 are no lines of
// the paper form.
struct PrintedField
{
    const char *className; // nullptr: any form
    const char *key;
    enum { Relabel, Whole, Omit } how;
    const char *label;
};
const PrintedField kPrintedFields[] = {
    {"TaxData_Sch8_14", "line50372", PrintedField::Whole, "Month of the election to stop contributing (Form CPT30)"},
    {"TaxData_Sch8_14", "line50374", PrintedField::Whole, "Month the election to stop contributing was revoked"},
    {"TaxData_Sch9", "donations1", PrintedField::Relabel, "Charitable donations on the receipts"},
    {"TaxData_Sch9", "slipDonations", PrintedField::Relabel, "Charitable donations on the T4 and T4A slips"},
    {"TaxData_Sch9", "donations4", PrintedField::Relabel, "Donations of the five previous years not yet claimed"},
    {"TaxData_Sch9", "sharedDonation", PrintedField::Relabel,
     "Donations shared between the spouses: added to this return (+) or claimed by the spouse (-)"},
    {"TaxData_Sch5", "spouseInfirm", PrintedField::Relabel, "The spouse depends on you because of an impairment"},
    {"TaxData_Sch11", "line32100", PrintedField::Relabel, "Amount designated for the spouse or a parent"},
    {"TaxData_T777New", "commissionEmployee", PrintedField::Relabel, "Paid by commission: claims as a commission employee"},
    {"TaxData_Sch14", "claim", PrintedField::Relabel, "Claiming the incentive"},
    {"TaxData_T777New", "commissions", PrintedField::Relabel, "Commissions received"},
    {"CTaxData_T1223", "remuneration", PrintedField::Relabel, "Remuneration from the office or employment"},
    {"TaxData_T2209_2036", "enteredPensionTax", PrintedField::Relabel, "Foreign tax paid on the pension"},
    {"TaxData_T2209_2036", "nonBusinessIncome", PrintedField::Relabel, "Net foreign non-business income"},
    {"TaxData_T2209_2036", "nonBusinessTax", PrintedField::Relabel, "Non-business income tax paid to a foreign country"},
    {"TaxData_T2209_2036", "businessIncome", PrintedField::Relabel, "Net foreign business income"},
    {"TaxData_T2209_2036", "businessTax", PrintedField::Relabel, "Business income tax paid to a foreign country"},
    {"TaxData_T2209_2036", "enteredPension", PrintedField::Relabel, "Foreign pension income without a slip"},
    {"TaxData_T2209_2036", "enteredInterest", PrintedField::Relabel, "Foreign interest and investment income without a slip"},
    {"TaxData_T2209_2036", "enteredRental", PrintedField::Relabel, "Foreign net rental income without a rental statement"},
    {"TaxData_Slip_RC62", "box11", PrintedField::Relabel, "Repayment"},
    {"TaxData_T1032_New", "transferringSpouse", PrintedField::Relabel, "You are the transferring spouse (the pensioner)"},
    {"TaxData_T1032_New", "transferredTax", PrintedField::Relabel, "Income tax deducted allocated to the transferee"},
    {"TaxData_T1032_New", "transfereePension", PrintedField::Omit, nullptr},
    {"TaxData_T1032_New", "pensionerEligible", PrintedField::Omit, nullptr},
    {"TaxData_T1032_New", "transfereeEligible", PrintedField::Omit, nullptr},
    {"TaxData_T1032_New", "f5344", PrintedField::Omit, nullptr},
    {"TaxData_T1032_New", "pensionerTaxDeducted", PrintedField::Omit, nullptr},
    {"TaxData_T1032_New", "transfereeTaxDeducted", PrintedField::Omit, nullptr},
    {"TaxData_T1032_New", "pensionTaxDeducted", PrintedField::Omit, nullptr},
    {"CTaxData_Schedule_3", "line13200", PrintedField::Relabel, "Capital gains from flow-through entities"},
    {"CTaxData_Schedule_3", "line13200b", PrintedField::Relabel, "Further capital gains from flow-through entities"},
    {"TaxData_T1134Supplement", "number", PrintedField::Whole, "Supplement number"},
    {"TaxData_T1013New", "softwareId", PrintedField::Omit, nullptr},
    {"TaxData_Sch2", "spouseAgeAmount", PrintedField::Omit, nullptr},
    {"TaxData_Sch2", "spouseTaxableIncome", PrintedField::Relabel,
     "Credit amounts that bring the spouse's federal tax on taxable income to nil (the tax on line 26000 of "
     "their return divided by 15%)"},
    {nullptr, "sfdMarker1", PrintedField::Omit, nullptr},
    {nullptr, "sfdMarker2", PrintedField::Omit, nullptr},
};

const PrintedField *printedField(const CTaxData_Form &form, const FieldDesc &f)
{
    for (const PrintedField &p : kPrintedFields)
        if (qstrcmp(p.key, f.key) == 0 && (!p.className || qstrcmp(p.className, form.schema().className()) == 0))
            return &p;
    return nullptr;
}

// A date as the letter writes it: "June 10, 2021".
QString letterDate(const QDate &d)
{
    return QLocale(QLocale::English, QLocale::Canada).toString(d, QStringLiteral("MMMM d, yyyy"));
}

QString isoDate(const QDate &d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QString provinceAbbrev(int code)
{
    const GlobalProvInfo *p = code > 0 ? GetProvInfo(code) : nullptr;
    return p && p->abbrev ? QString::fromUtf8(p->abbrev) : QString();
}

// A stored choice as the pages name it; a value the list does not hold prints as it is stored.
QString choiceName(ChoiceList list, const QVariant &value, int slipType = 0)
{
    const QString name = choicelists::nameOf(list, value, slipType);
    return name.isEmpty() ? value.toString() : name;
}

QString provinceName(int code)
{
    return code > 0 ? choiceName(ChoiceList::Province, code) : QString();
}

QString yes()
{
    return choicelists::nameOf(ChoiceList::YesNo, 1);
}

// The answer of a listed field of a form, named by its key, in the words of the field's list.
QString answer(const CTaxData_Form &form, const char *key)
{
    const int i = form.schema().indexOf(QLatin1String(key));
    if (i < 0)
        return QString();
    const FieldDesc &f = form.schema().at(i);
    const void *p = form.fieldPtr(i);
    switch (f.kind) {
    case FieldKind::Int:
        return choiceName(choicelists::listOf(f), static_cast<const CIntField *>(p)->value());
    case FieldKind::Text:
        return choiceName(choicelists::listOf(f), static_cast<const CStringField *>(p)->value());
    default:
        return QString();
    }
}

// A social insurance number by the field's key: "sin", "sins" or a key ending in "Sin".
bool isSinField(const FieldDesc &f)
{
    return IsSinFieldKey(f.key);
}

// A slip's "other information" area: each code as a box of its own, named as the slip names it.
void writeOtherInformation(PrintRecords &r, const CRowListField &rows, int slipType)
{
    for (const CFormRow &row : rows.rows()) {
        if (row.number <= 0 && !qvPresent(row.at(0)))
            continue;
        const QString name = choicelists::nameOf(ChoiceList::SlipCodes, row.number, slipType);
        r.row(row.number > 0 ? QStringLiteral("Box %1").arg(row.number) : QString(),
              name.isEmpty() ? QStringLiteral("Other information") : name, PrintRecords::money(row.at(0)));
    }
}

// One cell of a repeating part as the page's table shows it; empty when nothing is entered.
QString cellText(const CTaxData_Form &form, int index, const RowColumn &c, int row, int slipType)
{
    const QVariant v = rowlayouts::cell(&form, index, c, row);
    switch (c.kind) {
    case RowColumn::AmountCell:
        return qvPresent(v.toDouble()) ? PrintRecords::money(v.toDouble()) : QString();
    case RowColumn::CountCell:
        return v.toInt() != 0 ? QString::number(v.toInt()) : QString();
    case RowColumn::CheckCell:
        return v.toInt() != 0 ? yes() : QString();
    case RowColumn::ChoiceCell: {
        if (choicelists::holdsTexts(c.list))
            return v.toString().isEmpty() ? QString() : choiceName(c.list, v);
        const QString name = choicelists::nameOf(c.list, v, slipType);
        if (c.list == ChoiceList::SlipCodes)
            return v.toInt() == 0 ? QString() : name.isEmpty() ? v.toString() : QStringLiteral("%1 - %2").arg(v.toInt()).arg(name);
        return name.isEmpty() ? v.toString() : name;
    }
    case RowColumn::TextCell:
    case RowColumn::DateCell:
    case RowColumn::MonthCell:
        break;
    }
    return v.toString().trimmed();
}

// A repeating part as a table under its label: the columns of its page layout that hold
// something, one line per row that does.
void writeRows(PrintRecords &r, const CTaxData_Form &form, int index, int slipType)
{
    const RowLayout layout = rowlayouts::layoutOf(&form, index);
    const int count = rowlayouts::rowCount(&form, index, layout);
    QVector<QStringList> rows;
    QVector<bool> used(layout.columns.size(), false);
    for (int row = 0; row < count; ++row) {
        QStringList cells;
        bool any = false;
        for (int c = 0; c < layout.columns.size(); ++c) {
            cells << cellText(form, index, layout.columns.at(c), row, slipType);
            if (!cells.last().isEmpty())
                any = used[c] = true;
        }
        if (any)
            rows.append(cells);
    }
    if (rows.isEmpty())
        return;
    QVector<PrintRecords::Column> columns;
    QVector<int> kept;
    for (int c = 0; c < layout.columns.size(); ++c) {
        if (!used.at(c))
            continue;
        const RowColumn &col = layout.columns.at(c);
        const bool sin = col.lineField && QLatin1String(col.lineField) == QLatin1String("sins");
        const bool right = col.kind == RowColumn::AmountCell || col.kind == RowColumn::CountCell;
        columns.append({QCoreApplication::translate("RowLayout", col.header),
                        sin ? PrintRecords::SinColumn : right ? PrintRecords::FigureColumn : PrintRecords::TextColumn});
        kept.append(c);
    }
    QVector<QStringList> shown;
    for (const QStringList &cells : qAsConst(rows)) {
        QStringList out;
        for (int c : qAsConst(kept))
            out << cells.at(c);
        shown.append(out);
    }
    // The table's headers name the columns: the label's note of the row's parts goes.
    QString title = label(form.schema().at(index));
    const int note = title.indexOf(QLatin1String(" ("));
    if (note > 0)
        title.truncate(note);
    r.heading(title);
    r.table(columns, shown);
}

// A table of figures from its rows: the columns that hold something in some row, the first
// column (the row's name) always.
void figureTable(PrintRecords &r, const QString &title, const QStringList &headers,
                 const QVector<QStringList> &rows)
{
    QVector<bool> used(headers.size(), false);
    used[0] = true;
    for (const QStringList &cells : rows)
        for (int c = 1; c < headers.size(); ++c)
            used[c] = used[c] || !cells.value(c).isEmpty();
    QVector<PrintRecords::Column> columns;
    for (int c = 0; c < headers.size(); ++c)
        if (used.at(c))
            columns.append({headers.at(c), c == 0 ? PrintRecords::TextColumn : PrintRecords::FigureColumn});
    QVector<QStringList> shown;
    for (const QStringList &cells : rows) {
        QStringList out;
        for (int c = 0; c < headers.size(); ++c)
            if (used.at(c))
                out << cells.value(c);
        shown.append(out);
    }
    r.heading(title);
    r.table(columns, shown);
}

// The capital cost allowance classes of a statement as Area A works them: the figures entered
// for each class, then its worked columns 6 to 14.
void writeCcaClasses(PrintRecords &r, const CRowListField &rows)
{
    auto figure = [](double v) { return qvPresent(v) ? PrintRecords::money(v) : QString(); };
    QVector<QStringList> entered, worked;
    for (const CFormRow &row : rows.rows()) {
        if (!row.holdsAnything())
            continue;
        const cca::ClassWork w = cca::work(row);
        const QString name = row.text.trimmed();
        entered.append({name, figure(row.at(cca::UccStart)), figure(row.at(cca::Additions)),
                        figure(row.at(cca::AiiAdditions)), figure(row.at(cca::Dispositions)),
                        w.rateKnown ? QString::number(w.rate, 'f', 2) : QString(), figure(row.at(cca::Claimed))});
        worked.append({name, figure(w.ucc), figure(w.aiiReduction), figure(w.aiiNet), figure(w.halfYear),
                       figure(w.aiiAdjustment), figure(w.base), figure(row.at(cca::ForTheYear)),
                       figure(row.at(cca::UccEnd))});
    }
    if (entered.isEmpty())
        return;
    figureTable(r, QStringLiteral("Area A \u2013 Capital cost allowance: the classes"),
                {QStringLiteral("Class"), QStringLiteral("2 UCC at the start"), QStringLiteral("3 Additions"),
                 QStringLiteral("4 Of which AII"), QStringLiteral("5 Dispositions"), QStringLiteral("12 Rate (%)"),
                 QStringLiteral("CCA claimed (typed)")},
                entered);
    figureTable(r, QStringLiteral("Area A \u2013 Capital cost allowance: the worked columns"),
                {QStringLiteral("Class"), QStringLiteral("6 UCC after additions and dispositions"),
                 QStringLiteral("7 Proceeds reducing AII"), QStringLiteral("8 Net AII additions"),
                 QStringLiteral("9 Half-year adjustment"), QStringLiteral("10 AII adjustment"),
                 QStringLiteral("11 Base amount"), QStringLiteral("13 CCA for the year"),
                 QStringLiteral("14 UCC at the end")},
                worked);
}

// The fields of a form's or slip's table as the form shows them: amounts, texts, dates and
// answers that hold something; spouse counterparts and working values of the calculation never
// print, nor the counts and flags the calculation keeps for itself. An answer chosen from a list
// prints in the list's words when it is not what a new form holds (a ticked box: when ticked).
class FieldWriter
{
public:
    // type: the form's type, or the slip's for a slip (slip true).
    FieldWriter(PrintRecords &r, const CTaxData_Form &form, int type, bool slip)
        : m_r(r), m_form(form), m_type(type), m_slip(slip)
    {
    }

    void writeAll()
    {
        for (int i = 0; i < m_form.schema().count(); ++i)
            write(i);
    }

    void write(int index);

private:
    // The field's value on a new form of the same class (0 when no factory makes one).
    int unsetValue(int index)
    {
        const CTaxData_Form *blank = fresh();
        return blank ? static_cast<const CIntField *>(blank->fieldPtr(index))->value() : 0;
    }
    double unsetAmount(int index)
    {
        const CTaxData_Form *blank = fresh();
        return blank ? double(static_cast<const CFloatField *>(blank->fieldPtr(index))->value()) : 0.0;
    }
    const CTaxData_Form *fresh()
    {
        if (!m_fresh && !m_freshTried) {
            m_freshTried = true;
            CTaxData_Form *made = m_slip ? NewSlipObject(m_type) : NewFormObject(m_type);
            if (!made && !m_slip)
                made = NewProvincialFormObject(m_type);
            m_fresh.reset(made);
            if (m_fresh && qstrcmp(m_fresh->schema().className(), m_form.schema().className()) != 0)
                m_fresh.reset();
        }
        return m_fresh.get();
    }

    PrintRecords &m_r;
    const CTaxData_Form &m_form;
    int m_type;
    bool m_slip;
    std::unique_ptr<CTaxData_Form> m_fresh;
    bool m_freshTried = false;
};

void FieldWriter::write(int index)
{
    PrintRecords &r = m_r;
    const int slipType = m_slip ? m_type : 0;
    const FieldDesc &f = m_form.schema().at(index);
    if (f.flags & (FF_Internal | FF_Spouse))
        return;
    // A partnership record's markers of the T5013, as the statements' markers.
    if (qstrcmp(m_form.schema().className(), "CTaxData_T5013") == 0 && QByteArray(f.key).startsWith("record")
        && QByteArray(f.key).contains("Marker"))
        return;
    const PrintedField *printed = printedField(m_form, f);
    if (printed && printed->how == PrintedField::Omit)
        return;
    QString text = printed ? QString::fromUtf8(printed->label) : label(f);
    // A provincial form's political contributions, named by its jurisdiction as its form names them.
    if (!m_slip && qstrcmp(f.key, "politicalContributions") == 0
        && qstrcmp(m_form.schema().className(), "TaxData_ProvTax") == 0) {
        const GlobalFormInfo *info = GetFormInfo(m_type);
        const QString where = info ? provinceName(info->province) : QString();
        text = where.isEmpty() ? QStringLiteral("Provincial or territorial political contributions made in 2020")
                               : QStringLiteral("%1 political contributions made in 2020").arg(where);
    }
    const ChoiceList list = choicelists::listOf(f);
    const QString number = f.line ? (m_slip ? QStringLiteral("Box %1").arg(f.line) : QString::number(f.line)) : QString();
    const void *p = m_form.fieldPtr(index);
    switch (f.kind) {
    case FieldKind::Amount: {
        const double v = static_cast<const CFloatField *>(p)->value();
        if (printed && printed->how == PrintedField::Whole) {
            if (v >= 0.5)
                r.row(number, text, QString::number(qRound(v)));
            break;
        }
        // An amount typed on the form prints when it is not what a new form holds (a joint
        // slip's share of 100 percent on a slip of one owner); computed amounts print as present.
        if (qvPresent(v) && ((f.flags & FF_Calc) || qvPresent(v - unsetAmount(index))))
            r.row(number, text, PrintRecords::money(v));
        break;
    }
    case FieldKind::Int: {
        const int v = static_cast<const CIntField *>(p)->value();
        if ((f.flags & FF_Calc) && !f.line)
            break;
        QString shown;
        if (list == ChoiceList::None) {
            if (v > 0)
                shown = QString::number(v);
        } else if (choicelists::isCheckBox(list) ? v != 0 : v != unsetValue(index)) {
            shown = choiceName(list, v, slipType);
        }
        if (shown.isEmpty())
            break;
        if (f.line)
            r.row(number, text, shown);
        else
            r.text(text, shown);
        break;
    }
    case FieldKind::Bool:
        if (static_cast<const CBoolField *>(p)->value())
            r.text(text, yes());
        break;
    case FieldKind::Text: {
        QString v = static_cast<const CStringField *>(p)->value().trimmed();
        if (list != ChoiceList::None && !v.isEmpty())
            v = choiceName(list, v, slipType);
        if (isSinField(f))
            r.sin(text, v);
        else if (f.line && !v.isEmpty())
            r.row(number, text, v);
        else
            r.text(text, v);
        break;
    }
    case FieldKind::Date:
        r.text(text, isoDate(static_cast<const CDateField *>(p)->date()));
        break;
    case FieldKind::ProvAmounts: {
        const auto *a = static_cast<const CJurisdictionAmounts *>(p);
        for (int code = 0; code < CJurisdictionAmounts::Size; ++code)
            if (qvPresent(a->at(code))) {
                const QString where = provinceAbbrev(code);
                r.row(number, where.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, where),
                      PrintRecords::money(a->at(code)));
            }
        break;
    }
    case FieldKind::Rows: {
        const auto *rows = static_cast<const CRowListField *>(p);
        if (m_slip && slipcodes::hasCodes(slipType) && qstrcmp(f.key, "otherInfo") == 0)
            writeOtherInformation(r, *rows, slipType);
        else if (!m_slip && rowlayouts::isCapitalCostTable(&m_form, index))
            writeCcaClasses(r, *rows);
        else
            writeRows(r, m_form, index, slipType);
        break;
    }
    }
}

// The lines a form's calculation worked out and kept with the form (a 428, the T1159); none
// when the form keeps none.
const CRowListField *workedLines(const CTaxData_Form &form)
{
    const int i = form.schema().indexOf(QLatin1String("workedLines"));
    if (i < 0 || form.schema().at(i).kind != FieldKind::Rows)
        return nullptr;
    const auto *rows = static_cast<const CRowListField *>(form.fieldPtr(i));
    return rows->isEmpty() ? nullptr : rows;
}

// A form worked line by line: what was entered on it (a figure that is one of its lines prints
// there), then its parts, each line with its number and how it counts towards the total.
void writeWorkedForm(PrintRecords &r, const CTaxData_Form &form, int type, const CRowListField &lines)
{
    QSet<QString> shown;
    for (const CFormRow &row : lines.rows())
        shown.insert(row.text);
    FieldWriter entered(r, form, type, false);
    const FormSchema &schema = form.schema();
    for (int i = 0; i < schema.count(); ++i)
        if (!(schema.at(i).flags & FF_Calc) && !shown.contains(label(schema.at(i))))
            entered.write(i);
    for (const CFormRow &row : lines.rows()) {
        const QChar kind = row.text2.isEmpty() ? QChar() : row.text2.at(0);
        if (kind == QLatin1Char('H')) {
            r.heading(row.text);
            continue;
        }
        QString sign;
        if (kind == QLatin1Char('+'))
            sign = QStringLiteral("+");
        else if (kind == QLatin1Char('-'))
            sign = QStringLiteral("\u2013");
        else if (kind == QLatin1Char('=') || kind == QLatin1Char('z'))
            sign = QStringLiteral("=");
        r.row(row.number > 0 ? QString::number(row.number) : QString(), row.text, PrintRecords::money(row.at(0)), sign);
    }
}

// Schedule 5: the answer that the spouse is claimed prints with a claim for the spouse only (a
// schedule made for a spouse whose income leaves no amount claims nothing).
void writeSchedule5(PrintRecords &r, const TaxData_Sch5 &f)
{
    const bool claimsSpouse = qvPresent(f.line30300) || qvPresent(f.line30425);
    FieldWriter lines(r, f, kFormSchedule5, false);
    const FormSchema &schema = f.schema();
    for (int i = 0; i < schema.count(); ++i)
        if (claimsSpouse || qstrcmp(schema.at(i).key, "spouseFlag") != 0)
            lines.write(i);
}

// A part of a form as the 2020 form orders its lines: its heading and the keys of its fields.
struct FormPart
{
    QString heading;
    std::initializer_list<const char *> keys;
};

// The fields of a form part by part in the form's order; what no part names follows in the
// order of the form's table, so that nothing entered is left off the page.
void writeInOrder(PrintRecords &r, const CTaxData_Form &form, int type, std::initializer_list<FormPart> parts)
{
    FieldWriter lines(r, form, type, false);
    const FormSchema &schema = form.schema();
    QVector<bool> written(schema.count(), false);
    for (const FormPart &part : parts) {
        r.heading(part.heading);
        for (const char *key : part.keys) {
            const int i = schema.indexOf(QLatin1String(key));
            if (i >= 0 && !written.at(i)) {
                lines.write(i);
                written[i] = true;
            }
        }
    }
    r.heading(QString());
    for (int i = 0; i < schema.count(); ++i)
        if (!written.at(i))
            lines.write(i);
}

// Schedule 8: the election, the contributions on employment income and their overpayment, then
// the contributions on self-employment and other earnings.
void writeSchedule8(PrintRecords &r, const TaxData_Sch8_14 &f)
{
    const bool employment = qvPresent(f.earnings) || qvPresent(f.slipCpp);
    writeInOrder(r, f, kFormSchedule8,
                 {{QStringLiteral("Part 1 \u2013 Election to stop contributing to the CPP or revocation"),
                   {"election", "electionState", "line50372", "line50374", "electedAmount"}},
                  {QStringLiteral("Part 3 \u2013 Contributions and overpayment on employment income"),
                   {"earnings", "slipCpp", "required", "overpayment", "line22215"}},
                  {employment ? QStringLiteral("Part 5 \u2013 Contributions on self-employment income and other earnings "
                                               "when you have employment income")
                              : QStringLiteral("Part 4 \u2013 Contributions on self-employment income and other earnings "
                                               "only"),
                   {"selfEmployment", "cpt20Amount1", "line42100", "line31000", "line22200"}}});
}

// The RC381 in the order of Schedule 8: the election, the contributions on employment income to
// both plans and their overpayment, then those on self-employment and other earnings.
void writeRC381(PrintRecords &r, const TaxData_RC381 &f)
{
    writeInOrder(r, f, kFormRC381,
                 {{QStringLiteral("Election to stop contributing to the CPP or revocation"),
                   {"election", "electionState", "electedAmount"}},
                  {QStringLiteral("Contributions and overpayment on employment income"),
                   {"cppEarningsInput", "qppEarningsInput", "slipCpp", "slipQpp", "required", "underDeduction",
                    "overpayment", "federalOverpayment", "enhancedDeduction"}},
                  {QStringLiteral("Contributions on self-employment income and other earnings"),
                   {"selfEmployment", "cpt20Amount1", "cpt20Amount2", "selfEmployedBase", "selfEmployedDeduction"}}});
}

// The T1032: who elects, the split and its maximum, then the tax deducted that moves with it.
void writeT1032(PrintRecords &r, const TaxData_T1032_New &f)
{
    writeInOrder(r, f, kFormT1032,
                 {{QStringLiteral("Pensioner and transferee"),
                   {"role", "election", "transferringSpouse", "pensionerLastName", "pensionerFirstName", "pensionerSin",
                    "pensionerAge", "pensionerAddress", "pensionerText", "transfereeLastName", "transfereeFirstName",
                    "transfereeSin", "transfereeAge"}},
                  {QStringLiteral("Elected split-pension amount"),
                   {"pensionInput", "line68026", "maxSplit", "electedAmount"}},
                  {QStringLiteral("Income tax deducted"), {"pensionInput2", "line68040", "transferredTax", "line68050"}}});
}

// The T2204: the CPP contributions and their overpayment, then the EI premiums and theirs.
void writeT2204(PrintRecords &r, const TaxData_T2204_New &f)
{
    writeInOrder(r, f, kFormT2204,
                 {{QStringLiteral("Canada Pension Plan contributions"), {"cppEarnings", "cppDeducted", "line44800"}},
                  {QStringLiteral("Employment insurance premiums"), {"eiEarnings", "eiDeducted", "line45000", "line31200"}}});
}

// Schedule 9: the donations and what limits them, the allowable amount, the gifts without the
// income limit, the credit; the receipts after.
void writeSchedule9(PrintRecords &r, const TaxData_Sch9 &f)
{
    writeInOrder(r, f, kFormSchedule9,
                 {{QString(), {"donations1", "slipDonations", "donations4", "sharedDonation", "line33700", "line33900",
                               "line34000", "donations2", "donations3", "line34200", "line34900"}}});
}

// The T1A's income of the year by its kind, each named as the form names it, then the rest of
// the form.
void writeT1A(PrintRecords &r, const TaxData_T1ANew &f)
{
    static const char *const kinds[TaxData_T1ANew::KindCount] = {
        "Employment income", "Investment income", "Partnership income", "Rental income", "Business income",
        "Professional income", "Commission income", "Farming income", "Fishing income"};
    auto figure = [](double v) { return qvPresent(v) ? PrintRecords::money(v) : QString(); };
    QVector<QStringList> rows;
    for (const CFormRow &row : f.amounts.rows()) {
        if (!qvPresent(row.at(0)) && !qvPresent(row.at(1)))
            continue;
        const QString kind = row.number >= 0 && row.number < TaxData_T1ANew::KindCount
                                 ? QString::fromUtf8(kinds[row.number]) : QStringLiteral("Other income");
        rows.append({kind, figure(row.at(0)), figure(row.at(1))});
    }
    if (!rows.isEmpty())
        figureTable(r, QStringLiteral("Income and losses of the year"),
                    {QStringLiteral("Kind of income"), QStringLiteral("Income"), QStringLiteral("Loss")}, rows);
    r.heading(QString());
    FieldWriter lines(r, f, kFormT1A, false);
    const FormSchema &schema = f.schema();
    for (int i = 0; i < schema.count(); ++i)
        if (qstrcmp(schema.at(i).key, "amounts") != 0)
            lines.write(i);
}

// Schedule 6 as the 2020 form reads: the answers that decide the benefit, the working incomes
// and the adjusted family net income it was worked from (the exempt income in them or not, as
// line 38105 was answered or, left blank, as the better way was taken; the spouse's only for an
// eligible spouse), then the basic amount, the disability supplement and line 45300.
void writeSchedule6(PrintRecords &r, const TaxData_Sch6 &f)
{
    FieldWriter lines(r, f, kFormSchedule6, false);
    auto write = [&lines, &f](const char *key) { lines.write(f.schema().indexOf(QLatin1String(key))); };
    auto amount = [&r](const QString &text, double v) {
        if (qvPresent(v))
            r.row(QString(), text, PrintRecords::money(v));
    };
    const tax2020::CwbInput in = f.workedInput();
    // The exempt income counts as answered; left blank, as the calculation found better when
    // there is exempt income to count.
    const auto answered = [](int answer) { return answer == 0 || answer == 1; };
    const bool anyExempt = qvPresent(f.exemptWorkingIncome) || qvPresent(f.t90ExemptIncome) || qvPresent(f.line38107)
                           || qvPresent(f.line38108) || qvPresent(f.line38109);
    const int exempt = answered(f.line38105) ? int(f.line38105)
                       : anyExempt && answered(f.exemptIncomeCounted) ? int(f.exemptIncomeCounted) : -1;

    r.heading(QStringLiteral("Step 1 \u2013 Working income and adjusted family net income"));
    write("fullTimeStudent");
    write("confinedToPrison");
    if (answered(f.spouseField) || f.hasSpouse != 0)
        r.text(QStringLiteral("Did you have an eligible spouse?"), choiceName(ChoiceList::YesNo, in.hasSpouse ? 1 : 0));
    // As the calculation takes it: the spouse's return in the file, else the tick.
    if (in.hasSpouse)
        r.text(QStringLiteral("Spouse eligible for the disability supplement"),
               choiceName(ChoiceList::YesNo, in.spouseDisabled ? 1 : 0));
    if (f.spouseClaims != 0)
        r.text(QStringLiteral("The benefit for the family is claimed on the spouse's return"), yes());
    if (in.hasEligibleDependant)
        r.text(QStringLiteral("Did you have an eligible dependant?"), yes());
    if (exempt >= 0)
        r.row(QStringLiteral("38105"), QStringLiteral("Tax-exempt income included in the calculation"),
              choiceName(ChoiceList::YesNo, exempt == 0 ? 1 : 0));
    amount(QStringLiteral("Working income"), in.ownWorkingIncome);
    if (in.hasSpouse)
        amount(QStringLiteral("Working income of the eligible spouse"), in.spouseWorkingIncome);
    if (exempt == 0) {
        write("line38107");
        if (in.hasSpouse) {
            write("line38109");
            write("line38108");
        }
    }
    amount(in.hasSpouse ? QStringLiteral("Adjusted family net income") : QStringLiteral("Adjusted net income"),
           in.adjustedNetIncome);

    r.heading(QStringLiteral("Step 2 \u2013 Basic CWB"));
    amount(QStringLiteral("Basic CWB"), f.line45300 - f.disabilitySupplement);
    r.heading(QStringLiteral("Step 3 \u2013 CWB disability supplement"));
    amount(QStringLiteral("CWB disability supplement"), f.disabilitySupplement);
    // The benefit's line closes a schedule that shows anything, also when it is nil.
    r.heading(QString());
    if (r.hasData() || qvPresent(f.line45300))
        r.row(QStringLiteral("45300"), QStringLiteral("Canada workers benefit"), PrintRecords::money(f.line45300));
}

// A share of the income as a percentage.
QString percent(double share)
{
    return QString::number(share * 100.0, 'f', 2);
}

// The T2203 as the form allocates the income: one line a jurisdiction with its income, its
// share of the income and its tax on that share, then the tax of the return and, for a
// non-resident, the share earned in no province and its surtax.
void writeT2203(PrintRecords &r, const TaxData_T2203 &f)
{
    const bool nonResident = f.isNonResident();
    r.heading(QStringLiteral("Part 1 \u2013 Allocation of the income to the jurisdictions"));
    if (qvPresent(f.netIncome))
        r.row(QString(), QStringLiteral("Net income"), PrintRecords::money(f.netIncome));
    if (!nonResident && qvPresent(f.businessTotal))
        r.row(QString(), QStringLiteral("Business income of all jurisdictions"), PrintRecords::money(f.businessTotal));
    const CJurisdictionAmounts &income = nonResident ? f.earnedByProv : f.busiIncByProv;
    QVector<QStringList> rows;
    for (int code = tax2020::AB; code <= tax2020::YT; ++code) {
        const double earned = income.at(code), share = f.taxByProv.at(code), tax = f.provTaxByProv.at(code);
        if (!qvPresent(earned) && !qvPresent(share) && !qvPresent(tax))
            continue;
        rows.append({provinceName(code), PrintRecords::money(earned), percent(share), PrintRecords::money(tax)});
    }
    r.table({{QStringLiteral("Jurisdiction"), PrintRecords::TextColumn},
             {nonResident ? QStringLiteral("Income earned in the jurisdiction") : QStringLiteral("Business income allocated"),
              PrintRecords::FigureColumn},
             {QStringLiteral("Share of the income (%)"), PrintRecords::FigureColumn},
             {QStringLiteral("Tax of the jurisdiction on its share"), PrintRecords::FigureColumn}},
            rows);
    if (nonResident && qvPresent(f.outsideShare))
        r.row(QString(), QStringLiteral("Share of the income earned in no province (%)"), percent(f.outsideShare));
    r.row(QStringLiteral("42800"), QStringLiteral("Provincial or territorial tax"), PrintRecords::money(f.line42800));
    if (qvPresent(f.nonResidentSurtax))
        r.row(QString(), QStringLiteral("Federal surtax on income earned outside Canada"),
              PrintRecords::money(f.nonResidentSurtax));
    if (qvPresent(f.abatement)) {
        r.heading(QStringLiteral("Part 2 \u2013 Refundable Quebec abatement"));
        r.row(QString(), QStringLiteral("Federal tax to allocate (basic federal tax and tax on split income)"),
              PrintRecords::money(f.page2Result));
        r.row(QString(), QStringLiteral("Refundable Quebec abatement"), PrintRecords::money(f.abatement));
    }
}

// The T691 of a return whose minimum tax applies: the adjusted taxable income and the minimum
// amount worked from the return's lines, then the additional tax over the basic federal tax that
// line 41700 adds; with the form in the return, what was entered on it and the carryover.
void writeT691(PrintRecords &r, const TaxData_T1New &t1, const TaxData_T691New *form)
{
    if (form) {
        FieldWriter entered(r, *form, kFormT691, false);
        for (int i = 0; i < form->schema().count(); ++i)
            if (!(form->schema().at(i).flags & FF_Calc))
                entered.write(i);
    }
    auto row = [&r](const QString &text, double value, const char *sign, bool always) {
        if (always || qvPresent(value))
            r.row(QString(), text, PrintRecords::money(value), QString::fromUtf8(sign));
    };
    if (qvPresent(t1.minimumTaxAdditional)) {
        const tax2020::FederalParams &fp = tax2020::federal();
        const tax2020::MinimumTaxWork w = t1.minimumTaxWork(form);
        r.heading(QStringLiteral("Adjusted taxable income"));
        row(QStringLiteral("Taxable income (line 26000 of the return)"), w.taxableIncome, "", true);
        row(QStringLiteral("Losses and deductions added back: rental, leasing and film property, resource property, "
                           "limited partnerships and tax shelters"), w.addBacks, "+", false);
        row(QStringLiteral("Taxable capital gains added back: 3/5 of line 12700 of the return"), w.gainsAddedBack, "+", false);
        row(QStringLiteral("Security options deduction added back: 3/5 of line 24900 of the return"), w.optionsAddedBack,
            "+", false);
        row(QStringLiteral("Allowable business investment loss: a further 3/5 of line 21700 of the return"),
            w.businessLoss, "\u2013", false);
        row(QStringLiteral("Gross-up of the taxable dividends (line 12000 of the return less the dividends received)"),
            w.dividendGrossUp, "\u2013", false);
        row(QStringLiteral("Adjusted taxable income"), w.adjustedIncome, "=", true);
        row(QStringLiteral("Basic exemption"), w.exemption, "\u2013", true);
        row(QStringLiteral("Adjusted taxable income over the exemption (if negative, enter 0)"), w.overExemption, "=", true);
        r.heading(QStringLiteral("Minimum amount"));
        row(QStringLiteral("Line above multiplied by %1%").arg(fp.amtRate * 100.0, 0, 'g', 4), w.beforeCredit, "", true);
        row(QStringLiteral("Basic minimum tax credit: line 35000 less the credits of lines 31400, 31800, 32400, 32600"),
            w.basicCredit, "\u2013", true);
        row(QStringLiteral("Minimum amount (if negative, enter 0)"), w.minimumAmount, "=", true);
        r.heading(QStringLiteral("Additional tax for minimum tax purposes"));
        row(QStringLiteral("Minimum amount"), t1.minimumTaxAmount, "", true);
        row(QStringLiteral("Basic federal tax (line 42900 of the return)"), t1.line42900, "\u2013", true);
        row(QStringLiteral("Additional tax for minimum tax purposes (added on line 41700 of the return)"),
            t1.minimumTaxAdditional, "=", true);
    }
    if (form) {
        r.heading(QStringLiteral("Minimum tax carryover"));
        row(QStringLiteral("Minimum tax carryover of earlier years applied (line 40427 of the return)"), form->line40427, "",
            false);
        row(QStringLiteral("Minimum tax carryover to later years"), form->carryover, "", false);
    }
}

// Schedule ON479-A: the CARE credit of the ON479 worked from the family income, its rate and
// the child care expenses deducted on line 21400.
void writeOn479A(PrintRecords &r, const TaxData_T1New &t1, double credit)
{
    const tax2020::ProvincialParams *on = tax2020::provincial(tax2020::ON);
    const double spouse = t1.HasSpouse() ? qMax(0.0, double(t1.spouseNetIncome)) : 0.0;
    const double family = t1.line23600 + spouse;
    r.heading(QStringLiteral("Step 1 \u2013 Family income"));
    r.row(QString(), QStringLiteral("Your net income (line 23600 of your return)"), PrintRecords::money(t1.line23600));
    if (t1.HasSpouse())
        r.row(QString(), QStringLiteral("Net income of your spouse or common-law partner (line 23600 of their return)"),
              PrintRecords::money(spouse), QStringLiteral("+"));
    r.row(QString(), QStringLiteral("Family income"), PrintRecords::money(family), QStringLiteral("="));
    r.heading(QStringLiteral("Step 2 \u2013 CARE tax credit"));
    r.row(QString(), QStringLiteral("Child care expenses deducted (line 21400 of your return)"),
          PrintRecords::money(t1.line21400));
    if (on)
        r.row(QString(), QStringLiteral("Credit rate for the family income"),
              QStringLiteral("%1%").arg(tax2020::childCareCreditRate(on->childCareCredit, family) * 100.0, 0, 'f', 0));
    r.row(QString(), QStringLiteral("CARE tax credit: line 21400 multiplied by the rate (to Form ON479)"),
          PrintRecords::money(credit));
}

// A form of the type with a writer of its own, printed by it; false for any other form.
template <class Form>
bool writeAs(PrintRecords &r, const FormEntry &e, int type, void (*writer)(PrintRecords &, const Form &))
{
    const auto *form = e.formType == type ? dynamic_cast<const Form *>(e.form) : nullptr;
    if (form)
        writer(r, *form);
    return form != nullptr;
}

// The mailing address, one line each, as the envelope reads it.
QStringList mailingLines(const TaxData_T1New &t1)
{
    QStringList lines;
    if (!t1.careOf.value().trimmed().isEmpty())
        lines << QStringLiteral("c/o ") + t1.careOf.value().trimmed();
    if (!t1.mailingAddress.value().trimmed().isEmpty())
        lines << t1.mailingAddress.value().trimmed();
    if (!t1.poBox.value().trimmed().isEmpty())
        lines << QStringLiteral("PO Box ") + t1.poBox.value().trimmed();
    if (!t1.ruralRoute.value().trimmed().isEmpty())
        lines << QStringLiteral("RR ") + t1.ruralRoute.value().trimmed();
    QStringList place;
    for (const QString &part : {t1.city.value(), provinceAbbrev(t1.mailingProvince)})
        if (!part.trimmed().isEmpty())
            place << part.trimmed();
    QString last = place.join(QLatin1Char(' '));
    if (!t1.postalCode.value().trimmed().isEmpty())
        last += (last.isEmpty() ? QString() : QStringLiteral("  ")) + t1.postalCode.value().trimmed();
    if (!last.isEmpty())
        lines << last;
    return lines;
}

// The T1's step (and part of Step 5) a line belongs to, as the 2020 return groups its lines.
QString t1Step(int line)
{
    if (line < 20000)
        return QStringLiteral("Step 2 \u2013 Total income");
    if (line < 24000)
        return QStringLiteral("Step 3 \u2013 Net income");
    if (line < 30000)
        return QStringLiteral("Step 4 \u2013 Taxable income");
    if (line < 40000)
        return QStringLiteral("Part B \u2013 Federal non-refundable tax credits");
    if (line <= 42000)
        return QStringLiteral("Part C \u2013 Net federal tax");
    if (line < 49000)
        return QStringLiteral("Step 6 \u2013 Refund or balance owing");
    return QStringLiteral("For professional tax preparers only");
}

// Where a line stands on the return: by its number, but for the tax on split income, which
// comes before the federal tax it is part of, the basic federal tax, which comes before the
// foreign tax credit taken from it, the labour-sponsored funds' net cost, which is the base of
// their credit beside the political contributions (the base of theirs), and the workers
// benefit's advance payments, which are added to the net federal tax after line 41700.
int t1Position(int line)
{
    switch (line) {
    case 40424:
        return 40399;
    case 42900:
        return 40499;
    case 41300:
        return 40950;
    case 41500:
        return 41750;
    default:
        return line;
    }
}

// The lines a T1 prints even when nil: the totals of each step, Part C to the net federal tax and
// the lines to the result, so that every printed return reads to its end.
bool t1AlwaysPrinted(int line)
{
    switch (line) {
    case 15000: case 23600: case 26000: case 35000:
    case 40400: case 42900: case 40600: case 41700: case 42000:
    case 43500: case 48200:
        return true;
    default:
        return false;
    }
}

// A net income line of an activity (rental, business, professional, commission, farming,
// fishing) whose gross line is printed: it is printed at nil too, so that the gross income never
// stands alone as if it were the income.
bool t1NetBesideGross(const TaxData_T1New &t1, int line)
{
    switch (line) {
    case 12600: case 13500: case 13700: case 13900: case 14100: case 14300:
        return qvPresent(t1.lineAmount(line - 1));
    default:
        return false;
    }
}

// How a line of the T1 counts on the printed return, from Part B on: "+" added, "-" taken away,
// "=" the total of the lines above it; none for a figure of its own (a base, a line that starts
// a figure anew, a line of Steps 2 to 4).
const char *t1Sign(int line)
{
    switch (line) {
    case 30499: // a count
    case 33500: case 35000: case 40400: case 42900: case 40600: case 41600: case 41700: case 42000:
    case 43500: case 48200:
        return line == 30499 ? "" : "=";
    case 34900: case 40424: case 41200: case 41400: case 41500: case 41800:
    case 42100: case 42120: case 42200: case 42800:
        return "+";
    case 40425: case 40427: case 40500:
        return "-";
    default:
        break;
    }
    if (line >= 30000 && line <= 33200)
        return "+";
    if (line > 43700 && line <= 47900)
        return "+";
    return "";
}

// Lines printed within the line they are worked into rather than on their own: the medical
// expenses and the other dependants' allowable amount of line 33200. The condensed return still
// lists them.
bool t1WorkedInto33200(int line)
{
    return line == 33099 || line == 33199;
}

// A row of the T1 from Part B on, with its sign; an amount row prints when present, or always
// for the lines every return shows.
void t1Row(PrintRecords &r, int line, const QString &text, double value)
{
    if (!qvPresent(value) && !t1AlwaysPrinted(line))
        return;
    const QString sign = QString::fromLatin1(t1Sign(line));
    r.row(QString::number(line), text, PrintRecords::money(value), sign == QLatin1String("-") ? QStringLiteral("\u2013") : sign);
}

// A row of working between the T1's lines (a line carried from elsewhere on the return, a part
// of a line that has no number of its own), printed when present unless asked always.
void t1Working(PrintRecords &r, const QString &text, double value, const char *sign, bool always = false)
{
    if (!always && !qvPresent(value))
        return;
    const QString s = QString::fromLatin1(sign);
    r.row(QString(), text, PrintRecords::money(value), s == QLatin1String("-") ? QStringLiteral("\u2013") : s);
}

// The T1's lines step by step in the order of the return. From Part B on each line carries how
// it counts, and the rows that work one line into the next stand between them, so that every
// total reads from the lines above it: the federal tax on taxable income brought from Part A,
// the credits of line 35000 taken from it, a non-resident's surtax added to the basic federal
// tax, the additional tax for minimum tax purposes added to line 41700, the climate action
// incentive among the credits of line 48200, and line 43500 less line 48200 as the result.
void writeT1Lines(PrintRecords &r, const TaxData_T1New &t1)
{
    // The return's own lines; higher codes are lines of other forms the T1 keeps totals of.
    const FormSchema &schema = t1.schema();
    QVector<int> order;
    for (int i = 0; i < schema.count(); ++i) {
        const FieldDesc &f = schema.at(i);
        if (f.line >= 10000 && f.line < 50000 && !(f.flags & (FF_Internal | FF_Spouse)))
            order.append(i);
    }
    std::stable_sort(order.begin(), order.end(), [&schema](int a, int b) {
        return t1Position(schema.at(a).line) < t1Position(schema.at(b).line);
    });
    QString step;
    auto enter = [&r, &step](const QString &s) {
        if (s != step)
            r.heading(s);
        step = s;
    };
    const auto amountOf = [&t1](int i) { return double(static_cast<const CFloatField *>(t1.fieldPtr(i))->value()); };
    const auto cents = [](double v) { return tax2020::cents(v); };
    bool partA = false, partC = false, step6 = false, climate = false;
    FieldWriter lines(r, t1, kFormT1, false);
    for (int i : qAsConst(order)) {
        const FieldDesc &f = schema.at(i);
        const int line = f.line;
        if (line >= 30000 && !partA) {
            // Part A works the tax on the taxable income on the rate chart.
            enter(QStringLiteral("Step 5 \u2013 Federal tax, Part A \u2013 Federal tax on taxable income"));
            r.row(QString(), QStringLiteral("Federal tax on the taxable income of line 26000"),
                  PrintRecords::money(t1.line40400));
            partA = true;
        }
        enter(t1Step(t1Position(line)));
        if (step.startsWith(QLatin1String("Part C")) && !partC) {
            t1Working(r, QStringLiteral("Federal tax on taxable income (Part A)"), cents(t1.line40400), "", true);
            partC = true;
        }
        if (step.startsWith(QLatin1String("Step 6")) && !step6) {
            t1Working(r, QStringLiteral("Net federal tax (line 42000)"), t1.line42000, "", true);
            step6 = true;
        }
        if (line > 44900 && !climate) {
            // The climate action incentive (Schedule 14) has no field of the T1's own.
            if (qvPresent(t1.schedule14Credit))
                r.row(QStringLiteral("44900"), QStringLiteral("Climate action incentive (Schedule 14)"),
                      PrintRecords::money(t1.schedule14Credit), QStringLiteral("+"));
            climate = true;
        }
        if (f.kind != FieldKind::Amount || line < 30000) {
            // Steps 2 to 4 as the fields hold them, but the lines the filed return completes
            // with the slips' and other forms' amounts.
            double filed = 0.0;
            if (f.kind == FieldKind::Amount && t1.filedAmountOf(line, filed)) {
                if (qvPresent(filed) || t1AlwaysPrinted(line))
                    r.row(QString::number(line), label(f), PrintRecords::money(filed));
            } else if (f.kind == FieldKind::Amount && !qvPresent(amountOf(i))
                       && (t1AlwaysPrinted(line) || t1NetBesideGross(t1, line))) {
                r.row(QString::number(line), label(f), PrintRecords::money(0));
            } else {
                lines.write(i);
            }
            continue;
        }
        if (t1WorkedInto33200(line)) {
            double filed = amountOf(i);
            t1.filedAmountOf(line, filed);
            if (qvPresent(filed))
                r.row(QString::number(line), label(f), PrintRecords::money(filed), QStringLiteral("i"));
            continue;
        }
        const double value = amountOf(i);
        switch (line) {
        case 33200: {
            // The medical expenses and the other dependants' amount it is worked from.
            QStringList from;
            if (qvPresent(t1.medicalExpensesTotal()))
                from << QStringLiteral("expenses of line 33099: %1").arg(PrintRecords::money(t1.medicalExpensesTotal()));
            if (qvPresent(t1.line33199))
                from << QStringLiteral("other dependants, line 33199: %1").arg(PrintRecords::money(t1.line33199));
            t1Row(r, line, from.isEmpty() ? label(f) : QStringLiteral("%1 (%2)").arg(label(f), from.join(QStringLiteral("; "))),
                  value);
            break;
        }
        case 33800:
            t1Row(r, line, QStringLiteral("Line 33500 multiplied by 15%"), value);
            break;
        case 35000: {
            // A non-resident whose income in Canada is under 90% of the world income claims only
            // some of the credits (Schedule B): the rest is taken away.
            const double claimed = cents(t1.line33800) + cents(t1.line34900);
            if (qvPresent(claimed - cents(value)))
                t1Working(r, QStringLiteral("Credits a non-resident may not claim (Schedule B)"),
                          claimed - cents(value), "-");
            t1Row(r, line, label(f), value);
            break;
        }
        case 40400:
            t1Row(r, line, QStringLiteral("Federal tax on taxable income and on split income"), t1.filedLine40400());
            t1Working(r, QStringLiteral("Total federal non-refundable tax credits (line 35000)"), cents(t1.line35000), "-");
            break;
        case 42900:
            t1Row(r, line, QStringLiteral("Basic federal tax (if negative, enter 0)"), value);
            t1Working(r, QStringLiteral("Federal surtax on income earned outside Canada (Form T2203)"),
                      t1.nonResidentSurtax, "+");
            break;
        case 40600:
            t1Row(r, line, QStringLiteral("Federal tax (if negative, enter 0)"), value);
            break;
        case 41700: {
            t1Working(r, QStringLiteral("Federal tax (line 40600)"), t1.line40600, "", true);
            t1Working(r, QStringLiteral("Federal credits (line 41600)"), t1.line41600, "-");
            const bool minimumTax = qvPresent(t1.minimumTaxAdditional);
            if (minimumTax) {
                t1Working(r, QStringLiteral("Line 40600 minus line 41600 (if negative, enter 0)"),
                          qMax(0.0, t1.line40600 - t1.line41600), "=", true);
                t1Working(r, QStringLiteral("Additional tax for minimum tax purposes (Form T691)"),
                          t1.minimumTaxAdditional, "+");
            }
            t1Row(r, line, minimumTax ? QStringLiteral("Federal tax with the additional tax for minimum tax purposes")
                                      : QStringLiteral("Line 40600 minus line 41600 (if negative, enter 0)"),
                  value);
            break;
        }
        case 41800: {
            // The special taxes entered, with those the calculation works on forms of their own
            // named beside the line, which still adds into line 42000.
            QStringList from;
            if (qvPresent(t1.rc359Tax) || qvPresent(t1.t1172Tax)) {
                if (qvPresent(t1.line41800))
                    from << QStringLiteral("entered: %1").arg(PrintRecords::money(t1.line41800));
                if (qvPresent(t1.rc359Tax))
                    from << QStringLiteral("Form RC359: %1").arg(PrintRecords::money(t1.rc359Tax));
                if (qvPresent(t1.t1172Tax))
                    from << QStringLiteral("Form T1172: %1").arg(PrintRecords::money(t1.t1172Tax));
            }
            t1Row(r, line, from.isEmpty() ? label(f) : QStringLiteral("%1 (%2)").arg(label(f), from.join(QStringLiteral("; "))),
                  t1.filedLine41800());
            break;
        }
        case 42000:
            t1Working(r, QStringLiteral("Tax on the income elected under section 217 (Schedule C)"), t1.schCTax, "+");
            t1Row(r, line, label(f), value);
            break;
        case 43700:
            // The first of the credits: it starts their total, also when nil.
            r.row(QString::number(line), label(f), PrintRecords::money(value));
            break;
        case 48200:
            t1Row(r, line, label(f), value);
            t1Working(r, QStringLiteral("Total payable (line 43500)"), t1.line43500, "", true);
            t1Working(r, QStringLiteral("Total credits (line 48200)"), t1.line48200, "-", true);
            t1Working(r, QStringLiteral("Line 43500 minus line 48200 (a negative amount is a refund)"),
                      cents(t1.line43500) - cents(t1.line48200), "=", true);
            break;
        case 48400:
            // The result prints also when it is nil: a refund of 0.00.
            if (qvPresent(value) || !qvPresent(t1.line48500))
                r.row(QString::number(line), label(f), PrintRecords::money(value));
            break;
        case 48500:
            if (qvPresent(value))
                r.row(QString::number(line), label(f), PrintRecords::money(value));
            break;
        default:
            if (f.line >= 30000 && f.line < 49000)
                t1Row(r, line, label(f), value);
            else
                lines.write(i);
            break;
        }
    }
}

// The T1 as it reads on paper: the identification and the answers of its first pages, then its
// lines step by step. Fields without a line of the return (the calculation's working figures,
// carry-forward balances, interview answers) are not lines of the form and are left out.
void writeT1(PrintRecords &r, const TaxData_T1New &t1, const IndividualTaxData &member)
{
    r.heading(QStringLiteral("Step 1 \u2013 Identification and other information"));
    r.text(QStringLiteral("First name"), t1.firstName);
    r.text(QStringLiteral("Last name"), t1.lastName);
    const QStringList address = mailingLines(t1);
    for (int i = 0; i < address.size(); ++i)
        r.text(i == 0 ? QStringLiteral("Mailing address") : QString(), address.at(i));
    // A home address apart from the mailing address has no place in the filed document: the
    // printed copy carries it.
    if (t1.homeIsMailing == 0 && !t1.homeAddress.value().trimmed().isEmpty())
        r.text(QStringLiteral("Home address (not the mailing address)"), t1.homeAddress.value().trimmed());
    r.text(QStringLiteral("Email address"), t1.email);
    r.sin(QStringLiteral("Social insurance number (SIN)"), t1.sin);
    r.text(QStringLiteral("Date of birth"), isoDate(t1.birthDate.date()));
    r.text(QStringLiteral("Language of correspondence"), answer(t1, "language"));
    r.text(QStringLiteral("Date of death"), isoDate(t1.deathDate.date()));

    r.heading(QStringLiteral("Marital status"));
    r.text(QStringLiteral("Marital status on December 31, 2020"), t1.maritalStatus < 0 ? QString() : answer(t1, "maritalStatus"));
    const bool spouse = t1.maritalStatus == 0 || t1.maritalStatus == 1;
    if (spouse) {
        r.heading(QStringLiteral("Information about your spouse or common-law partner"));
        const QString name = (t1.spouseFirstName.value().trimmed() + QLatin1Char(' ')
                              + t1.spouseLastName.value().trimmed()).trimmed();
        r.text(QStringLiteral("Spouse's or common-law partner's name"), name);
        r.sin(QStringLiteral("Spouse's or common-law partner's SIN"), t1.spouseSin);
        r.text(QStringLiteral("Spouse's or common-law partner's date of birth"), isoDate(t1.spouseBirthDate.date()));
        // The spouse's figures carry no line of this return: the line numbers stay the filer's own.
        r.row(QString(), QStringLiteral("Spouse's or common-law partner's net income from line 23600 of their return"),
              PrintRecords::money(t1.spouseNetIncome));
        if (qvPresent(t1.spouseUccb))
            r.row(QString(), QStringLiteral("Universal child care benefit included on line 11700 of their return"),
                  PrintRecords::money(t1.spouseUccb));
        if (t1.spouseSelfEmployed > 0)
            r.text(QStringLiteral("Your spouse or common-law partner was self-employed in 2020"), yes());
    }

    r.heading(QStringLiteral("Residence information"));
    // The year-end residence is the return's tax province.
    const int residence = member.province;
    r.text(QStringLiteral("Province or territory of residence on December 31, 2020"), provinceName(residence));
    if (t1.currentProvince > 0 && t1.currentProvince != residence)
        r.text(QStringLiteral("Province or territory of current residence"), provinceName(t1.currentProvince));
    if (t1.businessProvince > 0 && t1.businessProvince != residence)
        r.text(QStringLiteral("Province or territory where the business had a permanent establishment"),
               provinceName(t1.businessProvince));
    r.text(QStringLiteral("Date of entry into Canada in 2020"), isoDate(t1.entryDate.date()));
    r.text(QStringLiteral("Date of departure from Canada in 2020"), isoDate(t1.departureDate.date()));

    r.heading(QStringLiteral("Elections Canada"));
    // An unanswered question prints blank, as the paper form left empty.
    if (t1.citizen == 0 || t1.citizen == 1)
        r.text(QStringLiteral("Are you a Canadian citizen?"), answer(t1, "citizen"));
    if (t1.citizen > 0)
        r.text(QStringLiteral("Do you authorize the Canada Revenue Agency to give your name, address, date of birth and "
                              "citizenship to Elections Canada?"),
               answer(t1, "electionsCanada"));
    if (t1.exemptIncome > 0) {
        r.heading(QStringLiteral("Indian Act \u2013 Exempt income"));
        r.text(QStringLiteral("You have income that is exempt under the Indian Act (Form T90)"), yes());
    }
    r.heading(QStringLiteral("Foreign property"));
    r.text(QStringLiteral("Did you own or hold specified foreign property where the total cost amount of all such "
                          "property, at any time in 2020, was more than CAN$100,000?"),
           answer(t1, "foreignProperty"));

    writeT1Lines(r, t1);
}

// The T183: who files, the figures of the return, the taxpayer's declaration and the
// preparer's part, each with a place to sign and date.
void writeT183(PrintRecords &r, const TaxData_T183New &t183, const IndividualTaxData &member)
{
    r.heading(QStringLiteral("Part A \u2013 Taxpayer information"));
    r.text(QStringLiteral("First name"), t183.firstName);
    r.text(QStringLiteral("Last name"), t183.lastName);
    r.sin(QStringLiteral("Social insurance number (SIN)"), t183.sin);
    r.text(QStringLiteral("Address"), t183.address);
    QString place = t183.city.value().trimmed();
    // The province of the mailing address (a T183 kept before it carried one: the T1's).
    const TaxData_T1New *t1 = member.GetT1();
    const int province = t183.province > 0 ? int(t183.province) : t1 ? int(t1->mailingProvince) : 0;
    if (!provinceAbbrev(province).isEmpty())
        place += (place.isEmpty() ? QString() : QStringLiteral(" ")) + provinceAbbrev(province);
    if (!t183.postalCode.value().trimmed().isEmpty())
        place += (place.isEmpty() ? QString() : QStringLiteral("  ")) + t183.postalCode.value().trimmed();
    r.text(QString(), place);
    r.text(QStringLiteral("Telephone number"), t183.phone);
    r.text(QStringLiteral("Email address"), t183.email);
    if (t183.refile > 0)
        r.text(QStringLiteral("This is an amended return"), yes());

    r.heading(QStringLiteral("Part B \u2013 Electronic filing information for the 2020 return"));
    r.row(QStringLiteral("15000"), QStringLiteral("Total income"), PrintRecords::money(t183.totalIncome));
    r.row(QStringLiteral("26000"), QStringLiteral("Taxable income"), PrintRecords::money(t183.taxableIncome));
    r.row(QStringLiteral("42000"), QStringLiteral("Net federal tax"), PrintRecords::money(t183.netFederalTax));
    if (qvPresent(t183.balanceOwing))
        r.row(QStringLiteral("48500"), QStringLiteral("Balance owing"), PrintRecords::money(t183.balanceOwing));
    else
        r.row(QStringLiteral("48400"), QStringLiteral("Refund"), PrintRecords::money(t183.refund));
    r.text(QStringLiteral("Refund by direct deposit"), choiceName(ChoiceList::YesNo, t183.directDeposit > 0 ? 1 : 0));

    r.heading(QStringLiteral("Part C \u2013 Authorizations and consents"));
    r.text(QStringLiteral("Online mail: the notice of assessment by email"), answer(t183, "consentNoa"));
    // An e-mail address given on the T1 is the filer's registration for the notifications.
    const bool email = t1 ? !t1->email.value().trimmed().isEmpty() : t183.consentEmail > 0;
    r.text(QStringLiteral("Email notifications from the CRA"), choiceName(ChoiceList::YesNo, email ? 1 : 0));
    r.text(QStringLiteral("The electronic filer may discuss the return with the CRA"),
           answer(t183, "preparerRepresent"));
    r.text(QStringLiteral("Authorization expires on"), isoDate(t183.preparerRepresentExpiry.date()));
    r.text(QStringLiteral("The electronic filer may receive the notice of assessment"), answer(t183, "noaRetrieval"));

    r.heading(QStringLiteral("Part D \u2013 Declaration of the taxpayer"));
    r.paragraph(QStringLiteral(
        "I declare that the information on this form and in my 2020 income tax and benefit return, and in every "
        "document attached to it, is correct and complete and fully discloses my income from all sources. I have "
        "reviewed the return and the amounts shown in Part B, and I authorize the electronic filer named in Part E "
        "to transmit the return to the Canada Revenue Agency, together with the answers I gave in Part C."));
    r.signature(QStringLiteral("Signature of the taxpayer"));
    if (t183.esigned > 0)
        r.text(QStringLiteral("Signed electronically on"),
               t183.esignedAt.IsValid() ? t183.esignedAt.dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                        : yes());

    r.heading(QStringLiteral("Part E \u2013 Electronic filer (preparer)"));
    const PreparerSettings prep = PreparerSettings::current();
    r.text(QStringLiteral("Name of the electronic filer"), t183.preparerName.value().trimmed().isEmpty()
                                                                 ? QStringLiteral("not set in the preferences")
                                                                 : t183.preparerName.value());
    r.text(QStringLiteral("EFILE number"), t183.efileNumber.value().trimmed().isEmpty()
                                               ? QStringLiteral("not set in the preferences")
                                               : t183.efileNumber.value());
    r.text(QStringLiteral("Telephone number"), prep.businessPhone);
    r.paragraph(QStringLiteral(
        "I declare that the return identified above was prepared from the information the taxpayer gave me, that "
        "I will transmit it only as the taxpayer authorized, and that I will keep this signed form for six years "
        "and show it to the Canada Revenue Agency on request."));
    r.signature(QStringLiteral("Signature of the electronic filer"));
}

// The T1013 as the client signs it: the authorization (or its cancellation), then the place to
// sign and date, so that the copy sent for a signature can be signed.
void writeT1013(PrintRecords &r, const TaxData_T1013New &f)
{
    FieldWriter(r, f, kFormT1013, false).writeAll();
    r.heading(QStringLiteral("Signature and date"));
    r.paragraph(f.cancel > 0
                    ? QStringLiteral("By signing and dating this form, I cancel the authorization given to the "
                                     "representative named on this form.")
                    : QStringLiteral("By signing and dating this form, I authorize the Canada Revenue Agency to deal "
                                     "with the representative named on this form, at the level of authorization "
                                     "shown, until the expiry date shown or until I cancel the authorization."));
    r.signature(QStringLiteral("Signature of the taxpayer or the legal representative"));
}

// The preparer's details of the settings for the letter and the invoice, each under its key;
// an empty value tells the engine the detail is not set.
void writePreparer(QTextStream &s)
{
    const PreparerSettings p = PreparerSettings::current();
    QStringList place;
    for (const QString &part : {p.businessCity, p.businessProv, p.businessPostcode})
        if (!part.trimmed().isEmpty())
            place << part.trimmed();
    const QPair<const char *, QString> details[] = {
        {"name", p.businessName.trimmed()},        {"address", p.businessAddr.trimmed()},
        {"place", place.join(QLatin1Char(' '))},   {"phone", p.businessPhone.trimmed()},
        {"efile", p.businessEFileNum.trimmed()}};
    for (const auto &d : details)
        s << "PREPARER\t" << d.first << '\t' << PrintRecords::clean(d.second) << '\n';
}

// The figures the letter gives, and the result.
void writeSummary(QTextStream &s, const IndividualTaxData &member)
{
    const CTaxData_Form *main = member.GetMainForm();
    if (!main)
        return;
    auto summary = [&s](int line, const char *text, double amount) {
        s << "SUMMARY\t" << (line ? QString::number(line) : QString()) << '\t' << text << '\t'
          << PrintRecords::money(amount) << '\n';
    };
    double owing = 0;
    double refund = 0;
    QDate due;
    if (const auto *t1 = dynamic_cast<const TaxData_T1New *>(main)) {
        summary(15000, "Total income", t1->line15000);
        summary(23600, "Net income", t1->line23600);
        summary(26000, "Taxable income", t1->line26000);
        summary(43500, "Total payable", t1->line43500);
        summary(48200, "Total credits", t1->line48200);
        owing = t1->line48500;
        refund = t1->line48400;
        // A person who died after October 2020 and before May 2021: the balance of the final
        // return is due six months after the death, not on April 30.
        const QDate death = t1->deathDate.date();
        if (t1->KnowDeceasedDate() && death > QDate(2020, 10, 31) && death < QDate(2021, 5, 1))
            due = death.addMonths(6);
    } else if (const auto *t1159 = dynamic_cast<const TaxData_T1159 *>(main)) {
        // The lines of the T1159 to its result, each once, as the form prints them.
        QSet<QString> listed{QStringLiteral("Refund"), QStringLiteral("Balance owing")};
        for (const CFormRow &row : t1159->workedLines.rows()) {
            if (row.text2 == QLatin1String("H") || listed.contains(row.text))
                continue;
            listed.insert(row.text);
            s << "SUMMARY\t" << (row.number ? QString::number(row.number) : QString()) << '\t'
              << PrintRecords::clean(row.text) << '\t' << PrintRecords::money(row.at(0)) << '\n';
        }
        owing = t1159->balance > 0 ? double(t1159->balance) : 0.0;
        refund = t1159->balance < 0 ? -double(t1159->balance) : 0.0;
    }
    if (qvPresent(owing))
        s << "RESULT\tBalance owing\t" << PrintRecords::money(owing) << '\n';
    else
        s << "RESULT\tRefund\t" << PrintRecords::money(refund) << '\n';
    if (due.isValid())
        s << "DUE\t" << letterDate(due) << '\n';
}

} // namespace

int BuildPrintDocument(const QString &path, bool spouse, int formInstance, QString &out)
{
    int error = 0;
    std::unique_ptr<FamilyTaxData> family(LoadFamilyTaxData(path, error));
    if (!family)
        return error ? error : 107;
    IndividualTaxData *member = family->GetMember(spouse ? -1 : -2);
    if (!member)
        return 2;

    // The identity of the return's main form: the T1, or the T1159 of a section 216 return.
    QString first = member->GetFirstName();
    QString last = member->GetLastName();
    QString sin;
    QStringList address;
    if (const TaxData_T1New *t1 = member->GetT1()) {
        sin = t1->sin;
        address = mailingLines(*t1);
    } else if (const TaxData_T1159 *t1159 = member->GetT1159()) {
        sin = t1159->sin;
        if (!t1159->address.value().trimmed().isEmpty())
            address << t1159->address.value().trimmed();
        if (!t1159->country.value().trimmed().isEmpty())
            address << t1159->country.value().trimmed();
    }

    QTextStream s(&out);
    s << "NAME\t" << PrintRecords::clean((first.trimmed() + QLatin1Char(' ') + last.trimmed()).trimmed()) << '\n';
    s << "SIN\t" << PrintRecords::clean(sin) << '\n';
    s << "YEAR\t" << (member->taxYear ? member->taxYear : 2020) << '\n';
    s << "DATE\t" << letterDate(AppClock::today()) << '\n';
    for (const QString &line : qAsConst(address))
        s << "CLIENT\t" << PrintRecords::clean(line) << '\n';
    // The return of a person who died: the letter goes to the estate's legal representative,
    // named in the mailing address's "care of" when the preparer gave one.
    if (const TaxData_T1New *t1 = member->GetT1())
        if (t1->IsDeceased())
            s << "ESTATE\t" << PrintRecords::clean(t1->careOf.value().trimmed()) << '\n';
    writePreparer(s);

    const TaxData_T1New *memberT1 = member->GetT1();
    // The minimum tax applies: the T691 shows why line 41700 is more than 40600 less 41600.
    const bool minimumTax = memberT1 && qvPresent(memberT1->minimumTaxAdditional);
    bool t691Printed = false;
    bool found = formInstance == 0;
    for (const FormEntry *e : member->forms) {
        if (!e->form || (formInstance && e->id != formInstance))
            continue;
        found = true;
        if (IsHiddenForm(e->formType))
            continue;
        if (!formInstance && e->formType == kFormT2203) {
            const auto *t2203 = dynamic_cast<const TaxData_T2203 *>(e->form);
            if (t2203 && !otherJurisdictions(*t2203, member->province))
                continue;
        }
        // The dependants the calculation gave the form (the children that make a family for the
        // workers benefit), as a read leaves them unset.
        if (!e->form->dependants())
            e->form->setDependants(member->dependants);
        PrintRecords r;
        const auto *t1 = e->formType == kFormT1 ? dynamic_cast<const TaxData_T1New *>(e->form) : nullptr;
        const auto *t183 = e->formType == kFormT183 ? dynamic_cast<const TaxData_T183New *>(e->form) : nullptr;
        const CRowListField *worked = workedLines(*e->form);
        if (t1)
            writeT1(r, *t1, *member);
        else if (e->formType == kFormT691 && memberT1 && dynamic_cast<const TaxData_T691New *>(e->form))
            writeT691(r, *memberT1, static_cast<const TaxData_T691New *>(e->form));
        else if (worked)
            writeWorkedForm(r, *e->form, e->formType, *worked);
        else if (t183)
            writeT183(r, *t183, *member);
        else if (!writeAs(r, *e, kFormT2203, writeT2203) && !writeAs(r, *e, kFormSchedule5, writeSchedule5)
                 && !writeAs(r, *e, kFormSchedule6, writeSchedule6) && !writeAs(r, *e, kFormSchedule8, writeSchedule8)
                 && !writeAs(r, *e, kFormSchedule9, writeSchedule9) && !writeAs(r, *e, kFormT2204, writeT2204)
                 && !writeAs(r, *e, kFormT1A, writeT1A) && !writeAs(r, *e, kFormRC381, writeRC381)
                 && !writeAs(r, *e, kFormT1032, writeT1032) && !writeAs(r, *e, kFormT1013, writeT1013))
            FieldWriter(r, *e->form, e->formType, false).writeAll();
        if (!r.hasData() && !formInstance)
            continue;
        s << "FORM\t" << e->id << '\t' << PrintRecords::clean(QString::fromUtf8(GetFormTitle(e->formType))) << '\t'
          << PrintRecords::clean(QString::fromUtf8(GetFormShortName(e->formType))) << '\n'
          << r.text();
        t691Printed = t691Printed || e->formType == kFormT691;
        // The ON479's CARE credit, worked on its schedule.
        const auto *on479 = e->formType == kFormON479 ? dynamic_cast<const TaxData_ProvTax *>(e->form) : nullptr;
        if (on479 && memberT1 && qvPresent(on479->childCareCredit)) {
            PrintRecords schedule;
            writeOn479A(schedule, *memberT1, on479->childCareCredit);
            s << "FORM\t" << e->id << '\t'
              << QStringLiteral("Schedule ON479-A \u2013 Childcare Access and Relief from Expenses (CARE) Tax Credit")
              << "\tON479-A\n" << schedule.text();
        }
    }
    if (minimumTax && !t691Printed && formInstance == 0) {
        PrintRecords r;
        writeT691(r, *memberT1, nullptr);
        s << "FORM\t0\t" << PrintRecords::clean(QString::fromUtf8(GetFormTitle(kFormT691))) << '\t'
          << PrintRecords::clean(QString::fromUtf8(GetFormShortName(kFormT691))) << '\n' << r.text();
    }
    for (const SlipEntry *e : member->slips) {
        if (!e->slip || (formInstance && e->id != formInstance))
            continue;
        found = true;
        PrintRecords r;
        FieldWriter(r, *e->slip, e->slipType, true).writeAll();
        if (!r.hasData() && !formInstance)
            continue;
        const GlobalSlipInfo *info = GetSlipInfo(e->slipType);
        const QString name = QString::fromUtf8(GetSlipName(e->slipType));
        s << "SLIP\t" << e->id << '\t'
          << PrintRecords::clean(QString::fromUtf8(info && info->title ? info->title : GetSlipName(e->slipType)))
          << '\t' << PrintRecords::clean(name) << '\n'
          << r.text();
    }
    if (!found)
        return 3;

    // The barcode blocks the return file stores, for the condensed print of the whole return.
    if (formInstance == 0) {
        QByteArray t1Block;
        QList<QByteArray> sfdBlocks;
        member->buildBarcodeBlocks(t1Block, sfdBlocks);
        if (!t1Block.isEmpty()) {
            s << "BARCODE\t" << QString::fromLatin1(t1Block.toBase64()) << '\n';
            for (const QByteArray &block : qAsConst(sfdBlocks))
                s << "BARCODE\t" << QString::fromLatin1(block.toBase64()) << '\n';
        }
    }
    writeSummary(s, *member);
    s.flush();
    return 0;
}

extern "C" int qv_print_document(const char *path, int spouse, int formInstance, char **out)
{
    *out = nullptr;
    QString text;
    const int rc = BuildPrintDocument(QString::fromUtf8(path), spouse != 0, formInstance, text);
    if (rc != 0)
        return rc;
    const QByteArray utf8 = text.toUtf8();
    *out = static_cast<char *>(std::malloc(size_t(utf8.size()) + 1));
    if (!*out)
        return 4;
    std::memcpy(*out, utf8.constData(), size_t(utf8.size()) + 1);
    return 0;
}

extern "C" void qv_print_document_free(char *text)
{
    std::free(text);
}
