// The stored order of every field table. A return file holds each form's values by position, so a
// table may only grow at its end: storedlayouts.txt records every class's stored fields in order,
// and each live table must be its record with fields added after. Orders that earlier versions
// stored (a class's FormerLayout) read back into the fields they held.

#include "ctaxdata_form.h"
#include "formerlayouts.h"
#include "formfactory.h"
#include "formpayload.h"
#include "mydatastream.h"
#include "provincialforms.h"
#include "taxdata_sch2.h"
#include "taxdata_taxnote.h"
#include "testmain.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QMap>
#include <QSaveFile>

#include <functional>
#include <memory>

namespace {

using Form = std::unique_ptr<CTaxData_Form>;

// Indexed by the integer value of FieldKind, so the names must stand in the enum's order. They are
// written into the record as part of each line: a Text field with key "x" is recorded as "Text x".
// Renaming an entry would make each recorded field of that kind look retyped.
const char *const kindNames[] = {"Amount", "Int", "Bool", "Text", "Date", "ProvAmounts", "Rows"};

QString kindName(FieldKind kind)
{
    return QLatin1String(kindNames[int(kind)]);
}

// "Kind name" of each field of a table, in table order.
QStringList liveFields(const FormSchema &s)
{
    QStringList out;
    for (const FieldDesc &d : s)
        out << kindName(d.kind) + QLatin1Char(' ') + QLatin1String(d.key);
    return out;
}

using Maker = std::function<CTaxData_Form *()>;

// Every class the factories and the provincial modules make, once, with a way to make another.
void forEachClass(const std::function<void(const CTaxData_Form &, const Maker &)> &visit)
{
    // Several type numbers can make the same class. The first number that does so wins, and its
    // maker is the one handed to the visitor; later ones are made and dropped.
    QSet<QByteArray> seen;
    auto take = [&](const Maker &make) {
        Form f(make());
        if (f && !seen.contains(f->schema().className())) {
            seen.insert(f->schema().className());
            // The form is freed when take returns, so a visitor must not keep the reference. A
            // visitor that needs a form of its own calls make.
            visit(*f, make);
        }
    };
    // The upper bounds of these loops are the reach of both class-wide tests. A form type of 200
    // or more that is not provincial, or a slip type of 30 or more, would go unchecked until its
    // bound is raised.
    for (int t = 1; t < 200; ++t)
        take([t] { return NewFormObject(t); });
    for (int t = 1; t < 30; ++t)
        take([t] { return NewSlipObject(t); });
    for (int t = 1; t <= 5; ++t)
        take([t] { return NewWizardDataObject(t); });
    take([] { return static_cast<CTaxData_Form *>(NewTaxNoteObject()); });
    for (int j = 1; j <= 13; ++j) {
        for (int t : ProvincialFormTypes(j))
            take([t] { return NewProvincialFormObject(t); });
        take([j] { return NewProvincialWizardObject(j); });
    }
}

QString recordPath()
{
    return QStringLiteral(QV_STORED_LAYOUTS);
}

// The record: a line with a class name, then one indented line "Kind name" per stored field.
QMap<QString, QStringList> readRecord()
{
    // A file that cannot be opened and a file without classes both give an empty map; the caller
    // treats the two alike.
    QMap<QString, QStringList> record;
    QFile file(recordPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return record;
    QString cls;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!line.startsWith(QLatin1Char(' '))) {
            cls = line.trimmed();
            // The bare subscript inserts an empty list, so a class without stored fields still
            // counts as recorded and is not reported as new on each run.
            record[cls];
        } else if (!cls.isEmpty()) {
            record[cls] << line.trimmed();
        }
    }
    return record;
}

// Writes the whole file anew from the map, so the classes come out sorted by name and a comment
// added to the file by hand is lost. The header lines start with '#', which readRecord skips.
bool writeRecord(const QMap<QString, QStringList> &record)
{
    QByteArray text = "# The stored field order of every form, slip, note and interview class, as return files\n"
                      "# hold their values: each class's live field table must be this list with fields added\n"
                      "# at its end. After adding fields at the end, run the test with\n"
                      "# QV_UPDATE_STORED_LAYOUTS=1 to append them here (it never rewrites a recorded field).\n";
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        text += '\n' + it.key().toUtf8() + '\n';
        for (const QString &field : it.value())
            text += "    " + field.toUtf8() + '\n';
    }
    // QSaveFile replaces the record only on commit, which is reached only after a full write; a
    // failure leaves the old record in place.
    QSaveFile file(recordPath());
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

// A payload of n values in the given stored order, each value told apart by its position.
QByteArray formerPayload(const formerlayouts::StoredOrder &order, int n)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    MyDataStream ar(&buf, true);
    // The header is a zero byte and the number of values. The values follow without kind or name,
    // so one value of the wrong width would shift all those after it.
    ar << quint8(0) << quint16(n);
    for (int i = 0; i < n; ++i) {
        switch (order.at(i).kind) {
        // Quarters are exact in binary, so holdsValueOf can compare with ==. Position 3 stores
        // 1003.25.
        case FieldKind::Amount: ar << 1000.25 + i; break;
        case FieldKind::Int: ar << qint32(10 + i); break;
        case FieldKind::Bool: ar << qint8(i % 2); break;
        case FieldKind::Text: ar.writeString(QStringLiteral("v%1").arg(i)); break;
        case FieldKind::Date:
            ar << qint32(QDate(2020, 1, 1).addDays(i).toJulianDay()) << qint32(0);
            break;
        case FieldKind::ProvAmounts:
            for (int k = 0; k < 17; ++k)
                ar << double(i);
            break;
        case FieldKind::Rows: ar << qint32(0); break;
        }
    }
    return bytes;
}

// True when the field holds the value the payload gave position i.
bool holdsValueOf(const CTaxData_Form &f, const FieldDesc &d, int i)
{
    const QVariant v = f.fieldValue(QLatin1String(d.key));
    switch (d.kind) {
    case FieldKind::Amount: return v.toDouble() == 1000.25 + i;
    case FieldKind::Int: return v.toInt() == 10 + i;
    case FieldKind::Bool: return v.toBool() == bool(i % 2);
    case FieldKind::Text: return v.toString() == QStringLiteral("v%1").arg(i);
    case FieldKind::Date: return v.toDate() == QDate(2020, 1, 1).addDays(i);
    // ProvAmounts and Rows are not compared. They still take up their bytes in the payload, so
    // reading them with the wrong size shows in the compared fields that follow.
    default: return true;
    }
}

} // namespace

// Both class-wide tests walk the classes through forEachClass. The first compares tables with the
// record as text; the second builds payloads in former orders and loads them. The Schedule 2 test
// writes its payload by hand, since it checks a value that moves from one field to another.
class TestStoredLayouts : public QObject
{
    Q_OBJECT

private slots:
    void tablesGrowOnlyAtTheirEnd();
    void formerOrdersReadIntoTheirFields();
    void scheduleTwoOfEachVersionReadsBack_data();
    void scheduleTwoOfEachVersionReadsBack();
};

void TestStoredLayouts::tablesGrowOnlyAtTheirEnd()
{
    QMap<QString, QStringList> record = readRecord();
    const bool update = qEnvironmentVariableIntValue("QV_UPDATE_STORED_LAYOUTS") == 1;
    // An empty record is accepted only in update mode, where each class is then inserted as new;
    // this is how the file is first made.
    QVERIFY2(!record.isEmpty() || update, qPrintable(recordPath() + QStringLiteral(" cannot be read")));
    QStringList changed, grown;
    bool appended = false;
    forEachClass([&](const CTaxData_Form &f, const Maker &) {
        const QString cls = QLatin1String(f.schema().className());
        const QStringList live = liveFields(f.schema());
        const auto recorded = record.constFind(cls);
        if (recorded == record.cend()) {
            grown << QStringLiteral("%1 is a new class: add it with its %2 fields").arg(cls).arg(live.size());
            if (update) {
                record.insert(cls, live);
                appended = true;
            }
            return;
        }
        // A reference into the record, so it must not be read after record[cls] is assigned below.
        const QStringList &was = *recorded;
        for (int i = 0; i < was.size(); ++i) {
            // Compares position by position. With "Amount a, Int b" recorded and "Amount a, Bool
            // c, Int b" live, position 1 differs. Only the first difference of a class is
            // reported, because an insertion shifts each field after it.
            if (i >= live.size() || live.at(i) != was.at(i)) {
                changed << QStringLiteral("%1: stored field %2 was \"%3\", is now \"%4\"")
                               .arg(cls)
                               .arg(i)
                               .arg(was.at(i), i < live.size() ? live.at(i) : QStringLiteral("(none)"));
                return;
            }
        }
        if (live.size() > was.size()) {
            grown << QStringLiteral("%1: append to its list: %2").arg(cls, live.mid(was.size()).join(QStringLiteral(", ")));
            if (update) {
                record[cls] = live;
                appended = true;
            }
        }
    });
    // Must stay ahead of the write: a moved field then ends the test with the record untouched, in
    // update mode too.
    QVERIFY2(changed.isEmpty(),
             qPrintable(QStringLiteral("A stored field was inserted, moved, removed or retyped; files saved before "
                                       "would be read into the wrong fields. Add fields only at the end of a "
                                       "table:\n")
                        + changed.join(QLatin1Char('\n'))));
    if (appended)
        QVERIFY(writeRecord(record));
    // Growth fails an ordinary run until it is recorded, so that the new fields are held to their
    // places from then on. In update mode the record has just been written and the test passes.
    QVERIFY2(grown.isEmpty() || appended,
             qPrintable(QStringLiteral("Fields were added at the end of a table (good). Record them: run this "
                                       "test with QV_UPDATE_STORED_LAYOUTS=1, or edit %1:\n")
                            .arg(recordPath())
                        + grown.join(QLatin1Char('\n'))));
}

void TestStoredLayouts::formerOrdersReadIntoTheirFields()
{
    QStringList faults;
    int layouts = 0;
    forEachClass([&](const CTaxData_Form &f, const Maker &make) {
        const FormSchema &s = f.schema();
        const QString cls = QLatin1String(s.className());
        for (const formerlayouts::Layout &l : formerlayouts::layoutsOf(s)) {
            ++layouts;
            const FormerLayout &former = l.layout;
            const formerlayouts::StoredOrder &order = l.order;
            for (int i = 0; i < order.size(); ++i)
                if (!order.at(i).known)
                    faults << QStringLiteral("%1: former field %2 is not a field of the class").arg(cls).arg(i);
            // One former layout stands for a range of field counts, and each count is loaded by
            // itself. The list of faults is shared by all classes, so after a first fault no
            // further payload is begun.
            for (int n = former.first; n <= former.last && faults.isEmpty(); ++n) {
                // A new object for each count, so that a value left from the previous load cannot
                // pass for one just read.
                Form read(make());
                if (formpayload::load(read.get(), formerPayload(order, n)) != 0) {
                    faults << QStringLiteral("%1 of %2 fields: not read").arg(cls).arg(n);
                    continue;
                }
                for (int i = 0; i < n; ++i) {
                    const int index = order.at(i).index;
                    // A negative index has no field in the live table to look at, so that position
                    // is only read past.
                    if (index >= 0 && !holdsValueOf(*read, s.at(index), i))
                        faults << QStringLiteral("%1 of %2 fields: %3 does not hold stored field %4")
                                      .arg(cls).arg(n).arg(QLatin1String(s.at(index).key)).arg(i);
                }
            }
        }
    });
    // Without this the test would pass when no former layout is found at all.
    QVERIFY(layouts > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestStoredLayouts::scheduleTwoOfEachVersionReadsBack_data()
{
    QTest::addColumn<int>("fields");
    QTest::addColumn<bool>("ownCreditsField");
    // The counts follow from the key list below: 11 keys with line32600, days1 and days2 make 14,
    // the last two keys make 16, and spouseCredits ahead of line32600 makes 17.
    QTest::newRow("before the spouse's own credits, 14 fields") << 14 << false;
    QTest::newRow("before the spouse's own credits, 16 fields") << 16 << false;
    QTest::newRow("own credits in the middle, 17 fields") << 17 << true;
}

// Schedule 2 of each version: line 32600 and the spouse's own credits read back; a file from
// before the field of the spouse's own credits takes them from line 36100, which held them.
void TestStoredLayouts::scheduleTwoOfEachVersionReadsBack()
{
    QFETCH(int, fields);
    QFETCH(bool, ownCreditsField);
    TaxData_Sch2 source;
    source.spouseTaxableIncome = 30000.0;
    source.line35200 = 7637.0;
    // The amounts agree with each other: 30000 less the credits of 14398 is the 15602 of
    // line36300.
    source.line36100 = ownCreditsField ? 7637.0 : 14398.0;
    source.line36300 = 15602.0;
    source.spouseCredits = 14398.0;
    source.line32600 = 1234.56;
    source.days1 = 366;
    source.days2 = 366;
    QByteArray bytes;
    {
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        MyDataStream ar(&buf, true);
        ar << quint8(0) << quint16(fields);
        const char *keys[] = {"spouseTaxableIncome", "spouse65", "spouse18", "canClaim", "line35200", "line35300",
                              "line35500", "line35700", "line36000", "line36100", "line36300"};
        QStringList order;
        for (const char *k : keys)
            order << QLatin1String(k);
        if (ownCreditsField)
            order << QStringLiteral("spouseCredits");
        order << QStringLiteral("line32600") << QStringLiteral("days1") << QStringLiteral("days2")
              << QStringLiteral("spouseAgeAmount") << QStringLiteral("immigrantProration");
        for (int i = 0; i < fields; ++i) {
            // The width written is chosen by the kind in the live table: a double for an Amount,
            // 32 bits for the rest. Each key in the list must therefore still be a field of the
            // class.
            const FieldDesc &d = source.schema().at(source.schema().indexOf(order.at(i)));
            if (d.kind == FieldKind::Amount)
                ar << source.fieldValue(order.at(i)).toDouble();
            else
                ar << qint32(source.fieldValue(order.at(i)).toInt());
        }
    }
    TaxData_Sch2 read;
    QCOMPARE(formpayload::load(&read, bytes), 0);
    QCOMPARE(double(read.line32600), 1234.56);
    QCOMPARE(double(read.spouseCredits), 14398.0);
    QCOMPARE(double(read.line36300), 15602.0);
    QCOMPARE(int(read.days1), 366);
    QCOMPARE(int(read.days2), 366);
    // Written again, it reads back the same in the table's own order.
    TaxData_Sch2 again;
    QCOMPARE(formpayload::load(&again, formpayload::store(&read)), 0);
    QVERIFY(!again.differsFrom(&read));
}

QV_TEST_GUILESS_MAIN(TestStoredLayouts)
#include "tst_storedlayouts.moc"
