// What the fields of the forms hold. Every choice is shown in words: a shown integer is either a
// quantity or a code of a choice list. Totals kept beside their rows: the total is the rows' sum
// while rows exist, typed without them, never added to them; a payload written before the forms
// kept their totals so neither loses nor doubles money when it is read.

#include "choicelists.h"
#include "ctaxdata_form.h"
#include "ctaxdata_t1229.h"
#include "ctaxdata_t776.h"
#include "formfactory.h"
#include "formlines.h"
#include "mydatastream.h"
#include "provincialforms.h"
#include "rowtotals.h"
#include "taxdata_sch9.h"
#include "taxdata_provtax.h"
#include "taxdata_taxnote.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t778new.h"
#include "formpayload.h"
#include "testmain.h"

#include <QBuffer>
#include <memory>

namespace {

using Form = std::unique_ptr<CTaxData_Form>;

const rowtotals::RowTotal *totalOf(const CTaxData_Form *form)
{
    for (const rowtotals::RowTotal &t : rowtotals::table())
        if (&t.schema() == &form->schema() && t.rowsKey)
            return &t;
    return nullptr;
}

double totalValue(const CTaxData_Form *form)
{
    return form->fieldValue(QString::fromLatin1(totalOf(form)->totalKey)).toDouble();
}

void setTotal(CTaxData_Form *form, double v)
{
    QVERIFY(form->setFieldValue(QString::fromLatin1(totalOf(form)->totalKey), v));
}

CRowListField &rowsOf(CTaxData_Form *form)
{
    const int i = form->schema().indexOf(QString::fromLatin1(totalOf(form)->rowsKey));
    return *static_cast<CRowListField *>(form->fieldPtr(i));
}

void addRow(CTaxData_Form *form, const QString &text, double amount)
{
    CFormRow &row = rowsOf(form).append();
    row.text = text;
    row.amount[totalOf(form)->typedColumn] = amount;
}

bool worked(const CTaxData_Form *form)
{
    return rowtotals::isWorkedFromRows(form, form->schema().indexOf(QString::fromLatin1(totalOf(form)->totalKey)));
}

using formpayload::load;
using formpayload::store;

// The payload as a version without the total's marker wrote it: the field count in front stops
// before the marker (the reader takes only the fields the count names).
QByteArray payloadWithoutMarker(CTaxData_Form *f)
{
    QByteArray bytes = store(f);
    const int marker = f->schema().indexOf(QString::fromLatin1(totalOf(f)->markerKey));
    bytes[1] = char(quint16(marker) >> 8);
    bytes[2] = char(quint16(marker) & 0xFF);
    return bytes;
}

} // namespace

class TestFormFields : public QObject
{
    Q_OBJECT

private slots:
    void everyCodedFieldHasItsList();
    void everyTotalNamesRealFields();
    void totalFollowsTheRows_data();
    void totalFollowsTheRows();
    void olderPayload_data();
    void olderPayload();
    void newPayloadKeepsItsRows();
    void calculationReadsTheTotalOnce();
    void workedLinesFollowEachPass();
};

// Every field table of every form, slip, interview object and note, the provincial ones
// included: a shown integer that is not a quantity names its choice list, the list has names,
// and a new object's value is one of them (else the page would show a bare number).
void TestFormFields::everyCodedFieldHasItsList()
{
    QStringList faults;
    int tables = 0;
    auto check = [&](CTaxData_Form *made, int slipType) {
        Form f(made);
        if (!f)
            return;
        ++tables;
        const QString cls = QLatin1String(f->schema().className());
        for (const FieldDesc &d : f->schema()) {
            const QString where = cls + QStringLiteral("::") + QLatin1String(d.key) + QStringLiteral(" \"")
                                  + QLatin1String(d.label) + QStringLiteral("\"");
            const ChoiceList list = choicelists::listOf(d);
            if ((d.flags & FF_Number) && (d.kind != FieldKind::Int || list != ChoiceList::None))
                faults << where + QStringLiteral(": a quantity must be a plain integer");
            if (d.flags & FF_Internal)
                continue;
            if (d.kind == FieldKind::Int && list == ChoiceList::None && !(d.flags & FF_Number))
                faults << where + QStringLiteral(": a code without its choice list");
            if (list == ChoiceList::None || list == ChoiceList::SlipCodes)
                continue;
            if (choicelists::choices(list, slipType).size() < 2)
                faults << where + QStringLiteral(": its list has no choices");
            else if (!choicelists::contains(list, f->fieldValue(QLatin1String(d.key)), slipType))
                faults << where + QStringLiteral(": a new object's value is not in its list");
        }
    };
    for (int t = 1; t < 200; ++t)
        check(NewFormObject(t), 0);
    for (int t = 1; t < 30; ++t)
        check(NewSlipObject(t), t);
    for (int t = 1; t <= 5; ++t)
        check(NewWizardDataObject(t), 0);
    check(static_cast<CTaxData_Form *>(NewTaxNoteObject()), 0);
    for (int j = 1; j <= 13; ++j) {
        for (int t : ProvincialFormTypes(j))
            check(NewProvincialFormObject(t), 0);
        check(NewProvincialWizardObject(j), 0);
    }
    QVERIFY(tables > 150);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestFormFields::everyTotalNamesRealFields()
{
    const QHash<QByteArray, int> types{{"TaxData_T778New", 13}, {"TaxData_Sch9", 9}, {"CTaxData_T776", 12},
                                       {"TaxData_T2125_New", 125}, {"CTaxData_T1229", 107},
                                       {"TaxData_T1New", 1}, {"CTaxData_T2042", 21}, {"CTaxData_T1163", 15},
                                       {"CTaxData_T2121", 51}, {"CTaxData_T5013", 38}};
    for (const rowtotals::RowTotal &t : rowtotals::table()) {
        const char *className = t.schema().className();
        const QHash<QByteArray, int> slipTypes{{"TaxData_Slip_T2202", 25}};
        Form f(types.contains(className)       ? NewFormObject(types.value(className))
               : slipTypes.contains(className) ? NewSlipObject(slipTypes.value(className))
                                               : NewWizardDataObject(1));
        QVERIFY2(f && &f->schema() == &t.schema(), className);
        const FormSchema &s = f->schema();
        const int total = s.indexOf(QString::fromLatin1(t.totalKey));
        const int marker = s.indexOf(QString::fromLatin1(t.markerKey));
        QVERIFY2(total >= 0 && s.at(total).kind == FieldKind::Amount, t.totalKey);
        QVERIFY2(marker >= 0 && s.at(marker).kind == FieldKind::Int && (s.at(marker).flags & FF_Internal), t.markerKey);
        QVERIFY(rowtotals::isRowTotal(f.get(), total));
        if (t.rowsKey) {
            const int rows = s.indexOf(QString::fromLatin1(t.rowsKey));
            QVERIFY2(rows >= 0 && s.at(rows).kind == FieldKind::Rows, t.rowsKey);
        }
    }
}

void TestFormFields::totalFollowsTheRows_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("T778 children") << 13;
    QTest::newRow("Schedule 9 receipts") << 9;
    QTest::newRow("T776 classes") << 12;
    QTest::newRow("T2125 classes") << 125;
    QTest::newRow("T1229 shelters") << 107;
}

void TestFormFields::totalFollowsTheRows()
{
    QFETCH(int, type);
    Form f(NewFormObject(type));
    QVERIFY(f && totalOf(f.get()));
    CTaxData_Form *form = f.get();

    // Without rows the total is typed and stays.
    setTotal(form, 800.0);
    QVERIFY(!rowtotals::update(form));
    QCOMPARE(totalValue(form), 800.0);
    QVERIFY(!worked(form));

    // An empty row added by the button changes nothing yet.
    rowsOf(form).append();
    QVERIFY(!rowtotals::update(form));
    QCOMPARE(totalValue(form), 800.0);

    // The rows make up the total: 500 + 300, the typed 800 is not added to them.
    rowsOf(form).clear();
    addRow(form, QStringLiteral("First"), 500.0);
    addRow(form, QStringLiteral("Second"), 300.0);
    QVERIFY(rowtotals::update(form));
    QCOMPARE(totalValue(form), 800.0);
    QVERIFY(worked(form));
    // A second pass changes nothing; a changed row changes the total.
    QVERIFY(!rowtotals::update(form));
    rowsOf(form).rowAt(1)->amount[totalOf(form)->typedColumn] = 0.0;
    QVERIFY(rowtotals::update(form));
    QCOMPARE(totalValue(form), 500.0);

    // The last row goes: the sum goes with it, and the total can be typed again.
    rowsOf(form).clear();
    QVERIFY(rowtotals::update(form));
    QCOMPARE(totalValue(form), 0.0);
    QVERIFY(!worked(form));
    setTotal(form, 70.0);
    QVERIFY(!rowtotals::update(form));
    QCOMPARE(totalValue(form), 70.0);

    // A row holding only its name counts as a row: the total is its amount, 0.
    addRow(form, QStringLiteral("Named"), 0.0);
    QVERIFY(rowtotals::update(form));
    QCOMPARE(totalValue(form), 0.0);
    QVERIFY(worked(form));
}

void TestFormFields::olderPayload_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("typed");
    QTest::addColumn<QList<double>>("rows");
    QTest::addColumn<double>("total");
    QTest::addColumn<QList<double>>("rowsAfter");

    // The older T778 and Schedule 9 added a typed total to the rows.
    QTest::newRow("T778 total equal to its rows: entered twice, counted once")
        << 13 << 800.0 << QList<double>{500, 300} << 800.0 << QList<double>{500, 300};
    QTest::newRow("T778 total of its own: kept as a row")
        << 13 << 200.0 << QList<double>{500} << 700.0 << QList<double>{500, 200};
    QTest::newRow("Schedule 9 receipts only")
        << 9 << 0.0 << QList<double>{150, 250} << 400.0 << QList<double>{150, 250};
    QTest::newRow("Schedule 9 total beside receipts")
        << 9 << 100.0 << QList<double>{150, 250} << 500.0 << QList<double>{150, 250, 100};
    QTest::newRow("Schedule 9 total, no receipts")
        << 9 << 100.0 << QList<double>{} << 100.0 << QList<double>{};
    // The older T776 and T2125 counted the typed CCA alone.
    QTest::newRow("T776 CCA above its classes: the rest is a row")
        << 12 << 1000.0 << QList<double>{600} << 1000.0 << QList<double>{600, 400};
    QTest::newRow("T2125 CCA below its classes: a negative row keeps the figure")
        << 125 << 300.0 << QList<double>{500} << 300.0 << QList<double>{500, -200};
    QTest::newRow("T776 no CCA typed: the classes count")
        << 12 << 0.0 << QList<double>{600} << 600.0 << QList<double>{600};
    // The older T1229 counted its rows alone.
    QTest::newRow("T1229 typed total was not counted")
        << 107 << 3000.0 << QList<double>{1200} << 1200.0 << QList<double>{1200};
}

void TestFormFields::olderPayload()
{
    QFETCH(int, type);
    QFETCH(double, typed);
    QFETCH(QList<double>, rows);
    QFETCH(double, total);
    QFETCH(QList<double>, rowsAfter);
    Form written(NewFormObject(type));
    setTotal(written.get(), typed);
    for (double a : rows)
        addRow(written.get(), QStringLiteral("Receipt"), a);
    const QByteArray older = payloadWithoutMarker(written.get());

    Form read(NewFormObject(type));
    QCOMPARE(load(read.get(), older), 0);
    QCOMPARE(totalValue(read.get()), total);
    const CRowListField &after = rowsOf(read.get());
    QCOMPARE(after.count(), rowsAfter.size());
    for (int i = 0; i < rowsAfter.size(); ++i)
        QCOMPARE(after.row(i).at(totalOf(read.get())->column), rowsAfter.at(i));
    if (rowsAfter.size() > rows.size())
        QCOMPARE(after.row(rows.size()).text, rowtotals::enteredAsTotalText());
    QCOMPARE(worked(read.get()), !rows.isEmpty());
    // The calculation that follows keeps the figure.
    QVERIFY(!rowtotals::update(read.get()));
    QCOMPARE(totalValue(read.get()), total);
}

void TestFormFields::newPayloadKeepsItsRows()
{
    // A payload of this version is read as written: no row is added, whatever the total.
    TaxData_Sch9 a;
    a.receipts.append().amount[0] = 150.0;
    rowtotals::update(&a);
    a.receipts.append().amount[0] = 250.0; // edited after the calculation: the total lags
    TaxData_Sch9 b;
    QCOMPARE(load(&b, store(&a)), 0);
    QCOMPARE(b.receipts.count(), 2);
    QCOMPARE(double(b.donations1), 150.0);
    rowtotals::update(&b);
    QCOMPARE(double(b.donations1), 400.0);
}

void TestFormFields::calculationReadsTheTotalOnce()
{
    // A total typed above its rows counted twice before: 800 typed, children of 500 and 300.
    // T778: the deduction is the expenses, within two thirds of earned income of 50,000 (33,333)
    // and the limits of two children under 7 (8,000 each; tax2020.md, child care): 800.
    TaxData_T778New t778;
    t778.totalExpenses = 800.0;
    for (double a : {500.0, 300.0}) {
        CFormRow &row = t778.children.append();
        row.text = QStringLiteral("Child");
        row.amount[0] = 2016;
        row.amount[1] = a;
    }
    t778.earnedIncome = 50000.0;
    t778.Calculate01();
    QCOMPARE(double(t778.totalExpenses), 800.0);
    QCOMPARE(double(t778.line21400), 800.0);

    // Schedule 9: receipts of 150 and 250, a total of 100 typed before them: 400 claimed (the
    // limit is 75% of net income 50,000). Credit: 15% of 200 + 29% of 200 = 30 + 58 = 88.
    TaxData_Sch9 sch9;
    sch9.donations1 = 100.0;
    sch9.receipts.append().amount[0] = 150.0;
    sch9.receipts.append().amount[0] = 250.0;
    sch9.netIncomeInput = 50000.0;
    sch9.taxableIncomeInput = 50000.0;
    sch9.Calculate01();
    QCOMPARE(double(sch9.line34000), 400.0);
    QCOMPARE(double(sch9.line34900), 88.0);

    // T1229: the deduction is its rows' total, the figure it shows.
    CTaxData_T1229 t1229;
    t1229.resourceExpenses = 3000.0;
    t1229.Calculate01();
    QCOMPARE(double(t1229.deduction), 3000.0);
    t1229.expenses.append().amount[0] = 1200.0;
    t1229.Calculate01();
    QCOMPARE(double(t1229.resourceExpenses), 1200.0);
    QCOMPARE(double(t1229.deduction), 1200.0);

    // T776: the classes' CCA is the statement's CCA: rents 10,000 less 1,500 of CCA.
    CTaxData_T776 t776;
    t776.grossRents = 10000.0;
    t776.cca = 900.0;
    CFormRow &cls = t776.assets.append();
    cls.text = QStringLiteral("1");
    cls.amount[4] = 1500.0;
    t776.Calculate01();
    QCOMPARE(double(t776.cca), 1500.0);
    QCOMPARE(double(t776.netIncome), 8500.0);
}

// A provincial form keeps the words of its worked lines from one pass to the next: whatever
// changes between passes (an amount, a line left out as nil, how a line counts, a rate, the
// jurisdiction, the rows themselves), its rows are the ones the lines give when made afresh.
void TestFormFields::workedLinesFollowEachPass()
{
    enum RowsBefore { Kept, AmountChanged, Emptied };
    struct Pass
    {
        const char *name;
        const char *jurisdiction;
        double credit;     // nil: the line is left out
        bool subtracted;   // the last line counts the other way
        double rate;
        RowsBefore rows = Kept; // what became of the rows since the last pass
    };
    static const char kOntario[] = "Ontario";
    static const char kManitoba[] = "Manitoba";
    const Pass passes[] = {
        {"first pass", kOntario, 100.0, false, 0.0505},
        {"same lines, other amounts", kOntario, 250.0, false, 0.0505},
        {"a line left out", kOntario, 0.0, false, 0.0505},
        {"the line back", kOntario, 75.0, false, 0.0505},
        {"a line counts the other way", kOntario, 75.0, true, 0.0505},
        {"another rate", kOntario, 75.0, true, 0.108},
        {"another jurisdiction", kManitoba, 75.0, true, 0.108},
        {"the same lines again", kManitoba, 75.0, true, 0.108},
        {"the same lines, a row's amount changed since", kManitoba, 75.0, true, 0.108, AmountChanged},
        {"the same lines, the rows emptied since", kManitoba, 75.0, true, 0.108, Emptied},
        {"no jurisdiction", nullptr, 75.0, true, 0.108},
    };
    TaxData_ProvTax form(47);
    // Rows as a file held them before the first pass: written over where they stand.
    for (int i = 0; i < 8; ++i) {
        CFormRow &read = form.workedLines.append();
        read.text = QStringLiteral("as read");
        read.number = 1;
        read.amount[3] = 9.0;
    }
    for (const Pass &p : passes) {
        tax2020::FormLines lines;
        lines.part("Part B \u2013 %1 non-refundable tax credits");
        lines.add(58040, "Basic personal amount", 10000.0 + p.credit);
        lines.add(58080, "Age amount", p.credit);
        lines.total(58800, "Total amount");
        lines.multiply(58840, "Line 58800 multiplied by %2", p.rate);
        if (p.subtracted)
            lines.subtract(0, "%1 credit", 12.0);
        else
            lines.add(0, "%1 credit", 12.0);
        lines.total(61500, "%1 non-refundable tax credits");
        if (p.rows == AmountChanged)
            form.workedLines.rows().last().amount[0] += 1.0;
        else if (p.rows == Emptied)
            form.workedLines.clear();
        form.setWorkedLines(lines, p.jurisdiction);

        CRowListField fresh;
        lines.store(fresh, p.jurisdiction ? QString::fromUtf8(p.jurisdiction) : QString());
        QVERIFY2(form.workedLines == fresh, p.name);
        QVERIFY2(!fresh.isEmpty(), p.name);
    }
}

QV_TEST_GUILESS_MAIN(TestFormFields)
#include "tst_formfields.moc"
