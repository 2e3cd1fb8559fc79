// The print road through the real Java virtual machine: the bridge drives our engine, which reads
// the saved return through the program's own reader and writes the PDF; pdftotext and pdfinfo
// read it back as a client reads the pages.
#include "documentlines.h"
#include "familyjson.h"
#include "familytaxdata.h"
#include "formfactory.h"
#include "provincialforms.h"
#include "ctaxdata_form.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "taxdata_t1new.h"
#include "javaprintbridge.h"
#include "testmain.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

// A coupled family as the file holds it after a calculation: the taxpayer with her address,
// spouse and answers, a T4, an empty Schedule 5, a T183, a Schedule 6 with one answer given and
// one left as a new form has it, a T1135 with a property abroad, the T2203 of a return of one
// province and a T1013; working figures of the calculation that are not lines of the T1.
const char kFamily[] = R"({
  "taxpayer": { "province": 9, "maritalStatus": 1, "forms": [
    { "type": 1, "id": 100, "fields": { "firstName": "Zoë", "lastName": "Côté", "sin": "046454286",
      "birthDate": "1980-05-01", "mailingAddress": "12 rue des Érables, app. 4", "city": "Ottawa",
      "mailingProvince": 9, "postalCode": "K1A 0B1", "email": "zoe@example.com", "language": 1,
      "provinceOfResidence": 9, "citizen": 1, "electionsCanada": 1, "foreignProperty": 0,
      "homeIsMailing": 0, "homeAddress": "7 chemin du Lac, Chelsea QC", "businessProvince": 1,
      "spouseFirstName": "Sam", "spouseLastName": "Lee", "spouseSin": "130692544",
      "spouseNetIncome": 29000,
      "line10100": 52000, "line15000": 52000, "line23600": 50150.5, "line26000": 50150.5,
      "line48400": 1234.56, "t691Amount": 490.75, "cfRrspLimit": 9360, "summaryEmployment": 52000 } },
    { "type": 6, "id": 101 },
    { "type": 96, "id": 102, "fields": { "firstName": "Zoë", "lastName": "Côté", "sin": "046454286",
      "address": "12 rue des Érables, app. 4", "city": "Ottawa", "postalCode": "K1A 0B1",
      "totalIncome": 52000, "taxableIncome": 50150.5, "netFederalTax": 5993.22, "refund": 1234.56 } },
    { "type": 119, "id": 104, "fields": { "line38105": 0, "line38107": 1500 } },
    { "type": 101, "id": 105, "fields": { "method": 2, "country": "CAN", "properties": [
      { "text": "Shares of Acme Inc.", "text2": "USA", "amounts": [150000, 3000] },
      { "text": "Bank account", "text2": "FRA", "amounts": [20000, 0, -150] } ] } },
    { "type": 156, "id": 107, "fields": { "netIncome": 50150.5, "line42800": 1893.61 } },
    { "type": 117, "id": 108, "fields": { "repId": "AB12345", "repFirstName": "Émile", "repLastName": "Roy",
      "level": 2, "expiry": "2023-12-31" } } ],
    "slips": [ { "type": 1, "id": 103, "fields": { "issuer": "Acme Ltd", "province": 9, "box14": 52000,
      "box16": 2898, "box18": 856.36, "box22": 8000,
      "otherInfo": [ { "number": 40, "amounts": [1200] }, { "number": 999, "amounts": [15] } ] } },
      { "type": 8, "id": 106, "fields": { "issuer": "Big Bank", "box13": 412.77 } } ] },
  "spouse": { "province": 9, "forms": [
    { "type": 1, "id": 100, "fields": { "firstName": "Sam", "lastName": "Lee", "sin": "130692544",
      "line15000": 30000, "line23600": 29000, "line48500": 410.25 } } ] }
})";

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString &path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// The pages' texts, each with its runs of blanks made one.
QStringList pageTexts(const QString &path)
{
    QStringList pages = pdfText(path).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString &p : pages)
        p = p.simplified();
    return pages;
}

// The page that holds the text; empty when none does.
QString pageWith(const QStringList &pages, const QString &text)
{
    for (const QString &p : pages)
        if (p.contains(text))
            return p;
    return QString();
}


// Reads a form worked line by line as a client adds it up: each part starts anew; a line without
// a sign starts the figure anew, "+" adds, "–" takes away, and "=" must give the figure so far
// (nil for a negative one where the line says so). Empty when every line adds up, else what does
// not; each line's figure goes into found under its words and, when it has one, its number (a
// label that runs over lines has its number on the first and its figure on the last).
QString addUp(const QString &text, QMap<QString, double> &found)
{
    static const QRegularExpression amountLine(
        QStringLiteral("^\\s*(\\d{5})?\\s*(.*?)\\s+([+\u2013=])?\\s*(-?[\\d,]+\\.\\d\\d)\\s*$"));
    static const QRegularExpression numbered(QStringLiteral("^\\s*(\\d{5})\\s"));
    QString faults;
    double running = 0;
    int counted = 0;
    QString pending;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("Part "))) {
            running = 0;
            pending.clear();
            continue;
        }
        const QRegularExpressionMatch m = amountLine.match(line);
        if (!m.hasMatch()) {
            const QRegularExpressionMatch n = numbered.match(line);
            if (n.hasMatch())
                pending = n.captured(1);
            continue;
        }
        const double amount = QString(m.captured(4)).remove(QLatin1Char(',')).toDouble();
        const QString sign = m.captured(3);
        const QString number = m.captured(1).isEmpty() ? pending : m.captured(1);
        pending.clear();
        if (!number.isEmpty())
            found[number] = amount;
        found[m.captured(2).trimmed()] = amount;
        ++counted;
        if (sign == QLatin1String("+")) {
            running += amount;
        } else if (sign == QStringLiteral("\u2013")) {
            running -= amount;
        } else if (sign == QLatin1String("=")) {
            double expected = running;
            if (line.contains(QLatin1String("if negative, enter 0")) && expected < 0)
                expected = 0;
            if (qAbs(expected - amount) >= 0.005)
                faults += QStringLiteral("%1: the lines give %2\n").arg(line.simplified()).arg(expected, 0, 'f', 2);
            running = amount;
        } else {
            running = amount;
        }
    }
    return counted ? faults : QStringLiteral("no lines read");
}

} // namespace

class TestPrintEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;
    JavaPrintBridge::Environment m_env;

    int print(bool spouse, int mode, int form, int flags, const QString &out, QString &pdf, const QString &file = QString())
    {
        CString result;
        const int rc = JavaPrintBridge::instance().printReturn(file.isEmpty() ? m_file : file, spouse, mode, form, flags,
                                                               out, result);
        pdf = result.toQString();
        return rc;
    }

    // The family as the window saves it before a print: read, with the forms a read adds, and
    // calculated.
    QString calculated(const QByteArray &json, const QString &name)
    {
        const QString file = save(json.constData(), name);
        int error = 0;
        std::unique_ptr<FamilyTaxData> family(LoadFamilyTaxData(file, error));
        if (!family)
            return QString();
        family->Recalculate(-1, nullptr);
        return SaveFamilyTaxData(*family, file) == 0 ? file : QString();
    }

    QString save(const char *json, const QString &name)
    {
        FamilyTaxData family(0);
        QString error;
        if (!familyjson::build(QJsonDocument::fromJson(json).object(), family, &error)) {
            qWarning("%s", qPrintable(error));
            return QString();
        }
        const QString file = m_dir.filePath(name);
        return SaveFamilyTaxData(family, file, &error) == 0 ? file : QString();
    }

    // The family of a JSON file as the window saves it before a print (calculated), read back.
    std::unique_ptr<FamilyTaxData> calculatedFamily(const QString &path, QString &file)
    {
        QFile json(path);
        if (!json.open(QIODevice::ReadOnly))
            return nullptr;
        file = calculated(json.readAll(), QFileInfo(path).completeBaseName() + QStringLiteral(".r20"));
        int error = 0;
        return std::unique_ptr<FamilyTaxData>(file.isEmpty() ? nullptr : LoadFamilyTaxData(file, error));
    }

    // A data row "path" for each family file of the folders whose name matches, by its name.
    static void familyRows(std::initializer_list<const char *> folders, const QStringList &patterns)
    {
        QTest::addColumn<QString>("path");
        QStringList names;
        for (const char *folder : folders) {
            QDirIterator it(QLatin1String(folder), patterns);
            while (it.hasNext())
                names << it.next();
        }
        names.sort();
        for (const QString &name : qAsConst(names))
            QTest::newRow(qPrintable(QFileInfo(name).completeBaseName())) << name;
    }

    // The couple of the workers benefit with every form the program makes added to the
    // taxpayer's return (but those a read adds of itself, the T183 and the T2203).
    static QByteArray everyFormFamily(int province = 9)
    {
        QFile in(QStringLiteral(QV_PRINT_FAMILIES_DIR "/workers_benefit_couple.json"));
        if (!in.open(QIODevice::ReadOnly))
            return QByteArray();
        QJsonObject family = QJsonDocument::fromJson(in.readAll()).object();
        QJsonObject taxpayer = family.value(QStringLiteral("taxpayer")).toObject();
        QJsonArray forms = taxpayer.value(QStringLiteral("forms")).toArray();
        QSet<int> have;
        for (const QJsonValue &f : qAsConst(forms))
            have.insert(f.toObject().value(QStringLiteral("type")).toInt());
        QList<int> types = ProvincialFormTypes(province);
        for (int type = 2; type < 200; ++type) {
            std::unique_ptr<CTaxData_Form> made(NewFormObject(type));
            if (made)
                types.append(type);
        }
        for (int type : qAsConst(types))
            if (!have.contains(type) && type != 96 && type != 156) {
                forms.append(QJsonObject{{QStringLiteral("type"), type}});
                have.insert(type);
            }
        taxpayer.insert(QStringLiteral("forms"), forms);
        taxpayer.insert(QStringLiteral("province"), province);
        family.insert(QStringLiteral("taxpayer"), taxpayer);
        QJsonObject spouse = family.value(QStringLiteral("spouse")).toObject();
        spouse.insert(QStringLiteral("province"), province);
        family.insert(QStringLiteral("spouse"), spouse);
        return QJsonDocument(family).toJson();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = save(kFamily, QStringLiteral("lee family.r20"));
        QVERIFY(!m_file.isEmpty());

        // A class path well past any fixed buffer: unused folders before the engine.
        QString classPath;
        while (classPath.size() < 3000)
            classPath += QStringLiteral("/nonexistent/folder/of/jars:");
        classPath += QStringLiteral(QV_BUILD_DIR "/bin/kq.jar:" QV_ENGINE_DEBIAN_CLASSPATH);
        m_env.programFolder = QStringLiteral(QV_BUILD_DIR "/bin");
        m_env.classPath = classPath;
        m_env.pdfFolder = QStringLiteral(QV_BUILD_DIR "/pdf");
        m_env.xmlFolder = QStringLiteral(QV_BUILD_DIR "/xml");
        m_env.retPdfPath = m_dir.filePath(QStringLiteral("pdf"));
        QVERIFY(QDir().mkpath(m_env.retPdfPath));
        JavaPrintBridge::instance().setEnvironment(m_env);
        QCOMPARE(JavaPrintBridge::instance().init(), 0);
        QCOMPARE(JavaPrintBridge::instance().init(), 0);
    }

    void init() { JavaPrintBridge::instance().setEnvironment(m_env); }

    void clientCopy_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("letter");
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<bool>("fullSin");
        QTest::newRow("plain") << 0 << false << false << false;
        QTest::newRow("letter") << 4 << true << false << false;
        QTest::newRow("invoice") << 8 << false << true << false;
        QTest::newRow("full SIN") << 16 << false << false << true;
        QTest::newRow("all") << 28 << true << true << true;
    }
    void clientCopy()
    {
        QFETCH(int, flags);
        QFETCH(bool, letter);
        QFETCH(bool, invoice);
        QFETCH(bool, fullSin);
        QString pdf;
        QCOMPARE(print(false, 0, 0, flags, QString(), pdf), 0);
        QCOMPARE(pdf, QDir(m_env.retPdfPath).filePath(QStringLiteral("lee family.pdf")));
        const QString text = pdfText(pdf).simplified();
        QVERIFY2(text.contains(QStringLiteral("Zoë Côté")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("15000 Total income 52,000.00")));
        QVERIFY(text.contains(QStringLiteral("23600 Net income 50,150.50")));
        QVERIFY(text.contains(QStringLiteral("Refund: $1,234.56")));
        QCOMPARE(text.contains(QStringLiteral("Client letter")), letter);
        QCOMPARE(text.contains(QStringLiteral("Invoice")), invoice);
        // The SINs of both spouses, whole or covered, wherever they print.
        QCOMPARE(text.contains(QStringLiteral("046454286")), fullSin);
        QCOMPARE(text.contains(QStringLiteral("130692544")), fullSin);
        QCOMPARE(text.contains(QStringLiteral("*** *** 286")), !fullSin);
        QCOMPARE(text.contains(QStringLiteral("*** *** 544")), !fullSin);
        QVERIFY(!text.contains(QStringLiteral("Balance owing: $410.25")));
    }

    void clientCopyReads_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("T1 identification") << "Step 1"
            << QStringList{"First name Zoë", "Last name Côté", "Mailing address 12 rue des Érables, app. 4",
                           "Ottawa ON K1A 0B1", "Email address zoe@example.com",
                           "Social insurance number (SIN) *** *** 286", "Date of birth 1980-05-01",
                           "Language of correspondence French", "Marital status on December 31, 2020 Living common-law",
                           "Province or territory of residence on December 31, 2020 Ontario",
                           // Page-1 facts the filed document has no place for.
                           "Home address (not the mailing address) 7 chemin du Lac, Chelsea QC",
                           "Province or territory where the business had a permanent establishment Alberta"}
            << QStringList{"046454286"};
        QTest::newRow("T1 spouse") << "Step 1"
            << QStringList{"Information about your spouse or common-law partner",
                           "Spouse's or common-law partner's name Sam Lee",
                           "Spouse's or common-law partner's SIN *** *** 544", "29,000.00"}
            << QStringList{"130692544"};
        QTest::newRow("T1 elections") << "Step 1"
            << QStringList{"Are you a Canadian citizen? Yes", "citizenship to Elections Canada? Yes", "Foreign property",
                           "more than CAN$100,000? No"}
            << QStringList{};
        QTest::newRow("T1 lines by step") << "Step 1"
            << QStringList{"Step 2 – Total income", "10100 Employment income", "15000 Total income 52,000.00",
                           "Step 3 – Net income", "Step 4 – Taxable income 26000 Taxable income 50,150.50",
                           "Step 5 – Federal tax, Part A – Federal tax on taxable income",
                           "Step 6 – Refund or balance owing Net federal tax (line 42000) 0.00 43500 Total payable = 0.00",
                           "48400 Refund 1,234.56"}
            // Working figures of the calculation are not lines of the T1.
            << QStringList{"Minimum tax amount (T691)", "490.75", "RRSP deduction limit", "9,360.00",
                           "Employment income (summary)", "Balance (positive owing"};
        QTest::newRow("T4 with its boxes and payer") << "T4 - Statement of Remuneration Paid"
            << QStringList{"Employer's name Acme Ltd", "Box 10 Province of employment Ontario",
                           "Box 14 Employment income 52,000.00",
                           "Box 16 Employee's CPP contributions 2,898.00", "Box 18 Employee's EI premiums 856.36",
                           "Box 22 Income tax deducted 8,000.00",
                           "Box 40 Other taxable allowances and benefits 1,200.00",
                           "Box 999 Other information 15.00"}
            << QStringList{"Box 17", "Box 24"};
        QTest::newRow("T183 declaration and signatures") << "Declaration of the taxpayer"
            << QStringList{"T183", "Information Return for Electronic Filing of an Individual's Income Tax and Benefit Return",
                           "Social insurance number (SIN) *** *** 286", "15000 Total income 52,000.00",
                           "Address 12 rue des Érables, app. 4 Ottawa ON K1A 0B1",
                           "48400 Refund 1,234.56", "Email notifications from the CRA Yes", "I declare that the information",
                           "Signature of the taxpayer Date (YYYY-MM-DD)", "Electronic filer (preparer)",
                           "Name of the electronic filer not set in the preferences",
                           "Signature of the electronic filer Date (YYYY-MM-DD)"}
            << QStringList{"046454286", "..."};
        // The T1013 sent for a signature carries the place to sign and date.
        QTest::newRow("T1013 signature") << "T1013 - Authorizing"
            << QStringList{"Representative's RepID AB12345", "Expiry date 2023-12-31",
                           "I authorize the Canada Revenue Agency to deal with the representative",
                           "Signature of the taxpayer or the legal representative Date (YYYY-MM-DD)"}
            << QStringList{};
        // A slip of one owner: its share of a joint slip is the whole, as a new slip has it.
        QTest::newRow("T5 of one owner") << "T5 - Statement of Investment Income"
            << QStringList{"Payer's name Big Bank", "Box 13 Interest from Canadian sources 412.77"}
            << QStringList{"joint slip", "100.00"};
        // Answers chosen from a list print in the words of the page; an answer a new form already
        // holds was not given.
        QTest::newRow("Schedule 6 answers") << "Schedule 6"
            << QStringList{"38105 Tax-exempt income included in the calculation Yes",
                           "38107 Exempt income (Indian Act) 1,500.00"}
            << QStringList{"Eligible spouse answer", "Not answered"};
        // A repeating part prints as the page's table: its columns that hold something, codes by name.
        QTest::newRow("T1135 properties") << "T1135"
            << QStringList{"Country Canada", "Reporting method Detailed reporting method",
                           "Specified foreign property Description Country Maximum cost in the year Income Gain or loss",
                           "Shares of Acme Inc. United States 150,000.00 3,000.00",
                           "Bank account France 20,000.00 -150.00"}
            << QStringList{"USA", "FRA", "(description, country", "Quantity"};
        QTest::newRow("summary") << "Summary of the 2020 return"
            << QStringList{"15000 Total income 52,000.00", "26000 Taxable income 50,150.50", "Refund: $1,234.56"}
            << QStringList{};
    }
    // The client copy as it reads: each part on the page that holds its title.
    void clientCopyReads()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QString pdf;
        QCOMPARE(print(false, 0, 0, 0, QString(), pdf), 0);
        const QStringList pages = pageTexts(pdf);
        // A part may run over to the next page: read it with the page after it.
        QString text;
        for (int i = 0; i < pages.size(); ++i)
            if (pages.at(i).contains(page)) {
                text = pages.at(i) + QLatin1Char(' ') + pages.value(i + 1);
                break;
            }
        QVERIFY2(!text.isEmpty(), qPrintable(page));
        for (const QString &s : present)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + text));
        for (const QString &s : absent)
            QVERIFY2(!text.contains(s), qPrintable(s + QStringLiteral(" printed in:\n") + text));
    }

    void provincialFormsAddUp_data()
    {
        // Ontario's returns (surtax, health premium, LIFT credit, tax reduction), and in every other
        // jurisdiction a low income (its reductions) and an investor (dividend credits, surtax).
        familyRows({QV_CORPUS_DIR},
                   {QStringLiteral("on_*.json"), QStringLiteral("*_lowincome.json"), QStringLiteral("*_investor.json")});
    }
    // Every 428 of the corpus, printed after the family is calculated as the window does before
    // it saves: its lines, read from the page, give each total it prints, and its last line is
    // the provincial tax of line 42800 of the return. An Ontario return shows its health premium.
    void provincialFormsAddUp()
    {
        QFETCH(QString, path);
        QString file;
        std::unique_ptr<FamilyTaxData> family = calculatedFamily(path, file);
        QVERIFY(family);
        int printed = 0;
        for (bool spouse : {false, true}) {
            IndividualTaxData *member = family->GetMember(spouse ? -1 : -2);
            const TaxData_T1New *t1 = member ? member->GetT1() : nullptr;
            if (!t1)
                continue;
            for (const FormEntry *e : member->forms) {
                if (!QByteArray(GetFormShortName(e->formType)).endsWith("428"))
                    continue;
                QString pdf;
                QCOMPARE(print(spouse, 0, e->id, 0, QString(), pdf, file), 0);
                const QString text = pdfText(pdf);
                QMap<QString, double> found;
                const QString faults = addUp(text, found);
                QVERIFY2(faults.isEmpty(), qPrintable(faults + text));
                QVERIFY2(text.simplified().contains(QStringLiteral("58040 Basic personal amount")), qPrintable(text));
                double tax = -1;
                for (auto i = found.cbegin(); i != found.cend(); ++i)
                    if (i.key().endsWith(QLatin1String("tax (line 42800 of the return)")))
                        tax = i.value();
                // The families earn nothing in another jurisdiction: the 428's tax is line 42800.
                QCOMPARE(tax, double(t1->line42800));
                if (member->province == 9 && t1->line26000 > 20000)
                    QVERIFY2(found.value(QStringLiteral("Ontario health premium")) > 0, qPrintable(text));
                ++printed;
            }
        }
        const int province = family->GetMember(-2)->province;
        if (province >= 1 && province <= 13 && province != 11)
            QVERIFY(printed > 0);
    }

    void t1AddsUpAndIsFiled_data() { familyRows({QV_CORPUS_DIR, QV_PRINT_FAMILIES_DIR}, {QStringLiteral("*.json")}); }
    // Every member's T1 of every family, printed after the family is calculated: from Part B on,
    // its lines read with their signs give each total it prints (the credits of line 35000, the
    // basic federal tax, a surtax or the minimum tax in Part C, the climate action incentive in
    // line 48200, the result), and each line of the filed document stands on the page with the
    // figure the document files (in whole dollars, rounded or cut), a line worked into another
    // named there with its figure.
    void t1AddsUpAndIsFiled()
    {
        QFETCH(QString, path);
        QString file;
        std::unique_ptr<FamilyTaxData> family = calculatedFamily(path, file);
        QVERIFY(family);
        QSet<int> t1Lines{44900};
        const TaxData_T1New blank;
        for (int i = 0; i < blank.schema().count(); ++i)
            if (blank.schema().at(i).kind == FieldKind::Amount && blank.schema().at(i).line >= 10000)
                t1Lines.insert(blank.schema().at(i).line);
        for (bool spouse : {false, true}) {
            IndividualTaxData *member = family->GetMember(spouse ? -1 : -2);
            const FormEntry *t1 = nullptr;
            for (const FormEntry *e : member ? member->forms : QList<FormEntry *>())
                if (e->formType == 1)
                    t1 = e;
            if (!t1)
                continue;
            QString pdf;
            QCOMPARE(print(spouse, 0, t1->id, 0, QString(), pdf, file), 0);
            const QString text = pdfText(pdf);
            QMap<QString, double> found;
            const QString faults = addUp(text, found);
            QVERIFY2(faults.isEmpty(), qPrintable(faults + text));
            const QString flat = text.simplified();
            // A line brought into another part ("... (line 35000)") has the figure of that line.
            static const QRegularExpression brought(
                QStringLiteral("\\(line (\\d{5})\\) [+\u2013=]? ?(-?[0-9,]+\\.[0-9][0-9])"));
            for (auto m = brought.globalMatch(flat); m.hasNext();) {
                const QRegularExpressionMatch b = m.next();
                QVERIFY2(found.contains(b.captured(1))
                             && qAbs(found.value(b.captured(1)) - b.captured(2).remove(QLatin1Char(',')).toDouble()) < 0.005,
                         qPrintable(b.captured() + QLatin1Char('\n') + text));
            }
            const QMap<int, qint64> filed = documentlines::of(*family, spouse);
            QVERIFY(!filed.isEmpty());
            for (auto l = filed.cbegin(); l != filed.cend(); ++l) {
                if (!t1Lines.contains(l.key()) || l.key() >= 49000)
                    continue;
                const QString code = QString::number(l.key());
                double printed = found.value(code, -1e12);
                const QRegularExpressionMatch within =
                    QRegularExpression(QStringLiteral("line %1: (-?[0-9,]+\\.[0-9][0-9])").arg(code)).match(flat);
                if (!found.contains(code) && within.hasMatch())
                    printed = within.captured(1).remove(QLatin1Char(',')).toDouble();
                // The document writes a nil net income of an activity beside its gross as 1.
                const bool nilNet = printed == 0.0 && l.value() == 1 && found.contains(QString::number(l.key() - 1))
                                    && QList<int>{12600, 13500, 13700, 13900, 14100, 14300}.contains(l.key());
                QVERIFY2(qAbs(printed - double(l.value())) < 1.0 || nilNet,
                         qPrintable(QStringLiteral("line %1 filed %2, printed %3\n").arg(code).arg(l.value()).arg(printed)
                                    + text));
            }
        }
    }

    void workedPages_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("present");
        // 100,000 of eligible dividends in Alberta: taxable 138,000. Regular tax: 27,871.78 less
        // the basic amount's credit 1,984.35 and the dividend credit 20,727.32 = 5,160.11.
        // Minimum: 138,000 less the gross-up 38,000 = 100,000; 60,000 over the exemption, at
        // 15% = 9,000, less 1,984.35 = 7,015.65; 1,855.54 more than the regular tax.
        QTest::newRow("T691 when the minimum tax applies") << "minimum_tax_dividends" << "T691 - Alternative Minimum Tax"
            << QStringList{"Taxable income (line 26000 of the return) 138,000.00",
                           "dividends received) – 38,000.00", "Adjusted taxable income = 100,000.00",
                           "Basic exemption – 40,000.00", "(if negative, enter 0) = 60,000.00",
                           "Line above multiplied by 15% 9,000.00", "lines 31400, 31800, 32400, 32600 – 1,984.35",
                           "Minimum amount (if negative, enter 0) = 7,015.65", "Minimum amount 7,015.65",
                           "Basic federal tax (line 42900 of the return) – 5,160.11",
                           "(added on line 41700 of the return) = 1,855.54"};
        // The same investor with a rental loss of 20,000 made by the interest (rents 10,000,
        // interest 30,000): taxable income 118,000; regular tax 22,671.78 less 1,984.35 and
        // 20,727.32, nil. The loss is added back whole: 118,000 + 20,000 - 38,000 = 100,000, the
        // same minimum amount 7,015.65, all of it additional tax.
        QTest::newRow("T691 adds back a rental loss") << "minimum_tax_rental_loss" << "T691 - Alternative Minimum Tax"
            << QStringList{"Taxable income (line 26000 of the return) 118,000.00", "tax shelters + 20,000.00",
                           "Adjusted taxable income = 100,000.00", "Minimum amount (if negative, enter 0) = 7,015.65",
                           "(added on line 41700 of the return) = 7,015.65"};
        QTest::newRow("T1 under the minimum tax") << "minimum_tax_dividends" << "Part C – Net federal tax"
            << QStringList{"Federal tax on taxable income (Part A) 27,871.78",
                           "Total federal non-refundable tax credits (line 35000) – 1,984.35",
                           "40425 Federal dividend tax credit – 20,727.32",
                           "42900 Basic federal tax (if negative, enter 0) = 5,160.11",
                           "Additional tax for minimum tax purposes (Form T691) + 1,855.54",
                           "41700 Federal tax with the additional tax for minimum tax purposes = 7,015.65"};
        // Canadian interest of 30,000, earned in no province: 4,500 less 1,984.35 = 2,515.65, and
        // the surtax of 48% of it, 1,207.51, in the federal tax of 3,723.16.
        QTest::newRow("T1 of a non-resident with the surtax") << "nonresident_interest" << "Part C – Net federal tax"
            << QStringList{"42900 Basic federal tax (if negative, enter 0) = 2,515.65",
                           "Federal surtax on income earned outside Canada (Form T2203) + 1,207.51",
                           "40600 Federal tax (if negative, enter 0) = 3,723.16", "42000 Net federal tax = 3,723.16"};
        // A BC employee of 40,000 paid 10,000 of accumulated income from an RESP (T4A code 40),
        // none of it put into an RRSP: total income 50,000; federal tax 7,280.25 + 1,465 x 20.5%
        // = 7,580.58 less (13,229 + 1,245) x 15% = 2,171.10 gives 5,409.48; the T1172's 20% of
        // 10,000, 2,000, is a special tax of line 41800, named there: 42000 = 7,409.48.
        QTest::newRow("T1 with the tax on accumulated income payments") << "resp_accumulated_income"
            << "Part C – Net federal tax"
            << QStringList{"42900 Basic federal tax (if negative, enter 0) = 5,409.48",
                           "41800 Special taxes (Form T1172: 2,000.00) + 2,000.00", "42000 Net federal tax = 7,409.48"};
        // Sales of 10,000 less 8,000 of supplies leave 2,000 before 3,000 of business-use-of-home
        // expenses: 2,000 claimed, 1,000 carried forward, a net business income of nil that the
        // return shows beside the gross. The T777's 5,000 of work space is held to the 4,000 of
        // wages less 1,000 of supplies: 3,000 claimed, 2,000 carried forward, 22900 = 4,000.
        QTest::newRow("T1 with a nil business income") << "home_office_nil_business" << "Step 2 – Total income"
            << QStringList{"13499 Business income (gross) 10,000.00", "13500 Business income (net) 0.00",
                           "15000 Total income 4,000.00", "22900 Other employment expenses 4,000.00",
                           "23600 Net income 0.00"};
        QTest::newRow("T2125 holding the home expenses to the income") << "home_office_nil_business" << "T2125 - Statement"
            << QStringList{"9369 Net income (loss) before adjustments 2,000.00", "from 2019) 3,000.00",
                           "them) 2,000.00", "Business-use-of-home expenses carried forward to 2021 1,000.00"};
        // A single parent with a T4 of 36,000 (CPP 1,706.25, of which 97.50 deducted on 22215)
        // and 6,000 of child care: net income 29,902.50, four steps of 2,500 over 20,000, so
        // 75% - 4 x 2% = 67% of 6,000 = 4,020.
        QTest::newRow("ON479-A of a single parent") << "care_single_parent" << "ON479-A"
            << QStringList{"Schedule ON479-A – Childcare Access and Relief from Expenses (CARE) Tax Credit",
                           "Your net income (line 23600 of your return) 29,902.50", "Family income = 29,902.50",
                           "Child care expenses deducted (line 21400 of your return) 6,000.00",
                           "Credit rate for the family income 67%",
                           "CARE tax credit: line 21400 multiplied by the rate (to Form ON479) 4,020.00"};
        QTest::newRow("ON479 with the CARE credit") << "care_single_parent" << "ON479 - Ontario Credits"
            << QStringList{"(CARE) tax credit + 4,020.00"};
        QTest::newRow("ON428 names its political contributions") << "care_single_parent" << "ON428 - Ontario Tax"
            << QStringList{"Ontario political contributions made in 2020 200.00"};
    }
    // Pages the printed return works a figure on: each holds its lines (read as a client adds
    // them, each total from the lines above it) with the figures worked by hand.
    void workedPages()
    {
        QFETCH(QString, family);
        QFETCH(QString, form);
        QFETCH(QStringList, present);
        QFile json(QStringLiteral(QV_PRINT_FAMILIES_DIR "/") + family + QStringLiteral(".json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QString file = calculated(json.readAll(), family + QStringLiteral(".r20"));
        QVERIFY(!file.isEmpty());
        QString pdf;
        QCOMPARE(print(false, 0, 0, 0, QString(), pdf, file), 0);
        const QStringList raw = pdfText(pdf).split(QLatin1Char('\f'));
        int at = -1;
        for (int i = 0; i < raw.size() && at < 0; ++i)
            if (raw.at(i).simplified().contains(form))
                at = i;
        QVERIFY2(at >= 0, qPrintable(form));
        const QString page = raw.at(at);
        QMap<QString, double> found;
        const QString faults = addUp(page, found);
        QVERIFY2(faults.isEmpty(), qPrintable(faults + page));
        const QString flat = page.simplified();
        for (const QString &s : present)
            QVERIFY2(flat.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + page));
    }

    // A return with no minimum tax prints no T691, and the letter of a person who died goes to
    // the estate's legal representative, named when the mailing address is in his or her care;
    // the invoice bills the estate.
    void estateLetter_data()
    {
        QTest::addColumn<QString>("careOf");
        QTest::addColumn<QStringList>("present");
        QTest::newRow("no representative named") << ""
            << QStringList{"The estate of the late Max Bell 100 Main Street Halifax NS B3J 3K5",
                           "Dear legal representative,", "The final 2020 income tax and benefit return of the late Max Bell",
                           "the estate's records", "Bill to The estate of the late Max Bell"};
        QTest::newRow("in the care of the representative") << "Ann Bell"
            << QStringList{"The estate of the late Max Bell c/o Ann Bell 100 Main Street", "Dear Ann Bell,",
                           "Bill to The estate of the late Max Bell"};
    }
    void estateLetter()
    {
        QFETCH(QString, careOf);
        QFETCH(QStringList, present);
        QFile json(QStringLiteral(QV_CORPUS_DIR "/ns_estate.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        QJsonObject family = QJsonDocument::fromJson(json.readAll()).object();
        QJsonObject taxpayer = family.value(QStringLiteral("taxpayer")).toObject();
        QJsonArray forms = taxpayer.value(QStringLiteral("forms")).toArray();
        QJsonObject t1 = forms.at(0).toObject();
        QJsonObject fields = t1.value(QStringLiteral("fields")).toObject();
        fields.insert(QStringLiteral("careOf"), careOf);
        t1.insert(QStringLiteral("fields"), fields);
        forms.replace(0, t1);
        taxpayer.insert(QStringLiteral("forms"), forms);
        family.insert(QStringLiteral("taxpayer"), taxpayer);
        const QString file = calculated(QJsonDocument(family).toJson(), QStringLiteral("bell.r20"));
        QVERIFY(!file.isEmpty());
        QString pdf;
        QCOMPARE(print(false, 0, 0, 12, QString(), pdf, file), 0);
        const QStringList pages = pageTexts(pdf);
        const QString text = pages.join(QLatin1Char(' '));
        for (const QString &s : present)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + text));
        QVERIFY(!text.contains(QStringLiteral("Dear Max Bell")));
        QVERIFY(!text.contains(QStringLiteral("Your 2020 income tax and benefit return")));
        // No minimum tax in the year of death: no T691.
        QVERIFY(pageWith(pages, QStringLiteral("T691")).isEmpty());
    }

    // A pensioner couple (T1032): each printed T1 shows on line 43700 the tax deducted that
    // follows the split (the pensioner's slips' tax less what moved, the transferee's with it),
    // and its credit lines give its line 48200.
    void pensionCoupleTaxDeducted()
    {
        QFile json(QStringLiteral(QV_CORPUS_DIR "/on_pensioners.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QString file = calculated(json.readAll(), QStringLiteral("on_pensioners.r20"));
        QVERIFY(!file.isEmpty());
        int error = 0;
        std::unique_ptr<FamilyTaxData> family(LoadFamilyTaxData(file, error));
        QVERIFY(family);
        double moved = 0;
        for (bool spouse : {false, true}) {
            const TaxData_T1New *t1 = family->GetMember(spouse ? -1 : -2)->GetT1();
            QVERIFY(t1);
            QVERIFY(qAbs(t1->line43700 - (t1->slipTaxDeducted + t1->taxDeductedTransfer)) < 0.005);
            moved += t1->taxDeductedTransfer;
            QString pdf;
            QCOMPARE(print(spouse, 0, 0, 0, QString(), pdf, file), 0);
            const QString text = pageTexts(pdf).join(QLatin1Char(' '));
            // Each credit line printed, and their sum against line 48200.
            double sum = 0;
            double total = -1;
            for (int code : {43700, 43800, 44000, 44800, 44900, 45000, 45200, 45300, 45350, 45400, 45600, 45700,
                             46900, 47555, 47600, 47900, 48200}) {
                const QRegularExpression line(QStringLiteral("\\b%1 [^0-9]*?(-?[0-9,]+\\.[0-9][0-9])").arg(code));
                const QRegularExpressionMatch m = line.match(text);
                if (!m.hasMatch())
                    continue;
                const double amount = m.captured(1).remove(QLatin1Char(',')).toDouble();
                if (code == 48200)
                    total = amount;
                else
                    sum += amount;
                if (code == 43700)
                    QVERIFY2(qAbs(amount - t1->line43700) < 0.005, qPrintable(text));
            }
            QVERIFY2(qAbs(total - sum) < 0.005, qPrintable(QStringLiteral("48200 %1, lines %2\n").arg(total).arg(sum) + text));
        }
        // The split moves 4,000 x 8,000 / 30,000 of the pensioner's tax, once.
        QVERIFY(qAbs(family->GetMember(-2)->GetT1()->taxDeductedTransfer + 1066.67) < 0.005);
        QVERIFY(qAbs(moved) < 0.005);
    }

    void workingFiguresLeftOut_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("Schedule 11") << "on_student" << "Schedule 11 - Federal Tuition"
            << QStringList{"32000 Eligible tuition fees 7,500.00", "Unused amount carried forward 13,500.00"}
            << QStringList{"Taxable income used", "Federal tax", "Credits before the tuition amount"};
        QTest::newRow("Schedule 6") << "ab_lowincome" << "Schedule 6 - Canada Workers Benefit"
            << QStringList{"Working income 15,000.00", "45300 Canada workers benefit"}
            << QStringList{"Net income 14,965.50", "Working income for the disability supplement"};
        // A non-resident with a T4 of 40,000 from Ontario: the T2203 allocates the income to
        // Ontario (all of it: the 40,000 earned there is more than the net income 39,890.50), whose
        // tax on its share is line 42800; nothing is earned outside a province, so no surtax.
        QTest::newRow("T2203 of a non-resident") << "nonresident" << "T2203 - Provincial and Territorial"
            << QStringList{"Jurisdiction Income earned in the jurisdiction Share of the income (%) Tax of the jurisdiction on its share",
                           "Ontario 40,000.00 100.00 1,346.77", "42800 Provincial or territorial tax 1,346.77"}
            << QStringList{"Federal surtax on income earned outside Canada", "Business income", "is all of it",
                           "Basic federal tax (page 2)"};
        QTest::newRow("T1 of a non-resident") << "nonresident" << "42000 Net federal tax"
            << QStringList{"42000 Net federal tax = 3,446.67", "42800 Provincial or territorial tax + 1,346.77"}
            << QStringList{"Federal surtax on income earned outside Canada"};
        // Part C as the 2020 return numbers it: the basic federal tax on 42900, the federal tax on
        // 40600, the credits' total on 41600 (none here) and 40600 less 41600 on 41700.
        QTest::newRow("T1 Part C") << "on_employee" << "Part C – Net federal tax"
            << QStringList{"42900 Basic federal tax", "40600 Federal tax", "41700", "42000 Net federal tax"}
            << QStringList{"Federal tax after credits", "Additional tax for minimum tax"};
        // A student whose credits leave no tax: Part C and the refund lines read to the result.
        QTest::newRow("nil-tax T1") << "on_student" << "Part C – Net federal tax"
            << QStringList{"42900 Basic federal tax (if negative, enter 0) = 0.00",
                           "40600 Federal tax (if negative, enter 0) = 0.00", "42000 Net federal tax = 0.00",
                           "43500 Total payable = 0.00", "48200"}
            << QStringList{};
        // The pensioner's 30,000 split by 8,000 of at most half: the tax deducted on the pension,
        // 4,000, moves in the same share, 4,000 x 8,000 / 30,000 = 1,066.67.
        QTest::newRow("T1032 without codes") << "on_pensioners" << "T1032"
            << QStringList{"Pensioner's eligible pension income 30,000.00", "Maximum split-pension amount 15,000.00",
                           "Elected split-pension amount 8,000.00",
                           "Income tax deducted from the eligible pension income 4,000.00",
                           "Income tax deducted allocated to the transferee 1,066.67"}
            << QStringList{"Field 5344", "Field 68040", "Field 68050", "(field", "after the split", "allocated on",
                           "Further pension amount", "Pensioner's tax deducted"};
        QTest::newRow("NU479 names its credits") << "nu_lowincome" << "NU479"
            << QStringList{"Cost of living tax credit", "47900 Total refundable credits (line 47900 of the return)"}
            << QStringList{};
        QTest::newRow("T2204") << "ab_employee" << "T2204 - Employee Overpayment"
            << QStringList{"EI insurable earnings (box 24 of all T4 slips) 52,000.00",
                           "EI premiums deducted (box 18 of all T4 slips) 821.60"}
            << QStringList{"Employment income of the slips"};
        // 11,000 of employment income and 3,000 of exempt working income on the T90. Counted, the
        // exempt income gives a working income of 14,000 and an adjusted net income of
        // 10,978.79 + 3,000 = 13,978.79: 1,381 - 12% x (13,978.79 - 13,064) = 1,271.23. Not
        // counted: 26% x (11,000 - 3,000) = 2,080, so the maximum 1,381 under the threshold. Left
        // blank, line 38105 takes "no" and the schedule shows the working income it counted.
        QTest::newRow("workers benefit, exempt income left to the better way")
            << "workers_benefit_exempt_income" << "Schedule 6 - Canada Workers Benefit"
            << QStringList{"38105 Tax-exempt income included in the calculation No", "Working income 11,000.00",
                           "Adjusted net income 10,978.79", "Basic CWB 1,381.00", "45300 Canada workers benefit 1,381.00"}
            << QStringList{"14,000.00", "Exempt income of the T90", "Full-time student", "Claim indicator",
                           "Reported in the filing document"};
        // The exempt income counted as answered: working incomes 14,000 + 2,000 (T90) and the
        // spouse's 5,000 + 500 (38109), family net 13,970.30 + 4,995.76 + 2,000 + 500 =
        // 21,466.06; 26% x (21,500 - 3,000) is over the family maximum 2,379, less
        // 12% x (21,466.06 - 17,348) = 494.17: 1,884.83.
        QTest::newRow("workers benefit of a couple with an eligible spouse")
            << "workers_benefit_couple" << "Schedule 6 - Canada Workers Benefit"
            << QStringList{"Did you have an eligible spouse? Yes", "38105 Tax-exempt income included in the calculation Yes",
                           "Working income 16,000.00", "Working income of the eligible spouse 5,500.00",
                           "Adjusted family net income 21,466.06", "45300 Canada workers benefit 1,884.83"}
            << QStringList{"The spouse also claims", "Spouse's adjusted net income", "Eligible spouse answer"};
        // The spouse studied full time for 5 months: no eligible spouse, whatever the answer, and
        // the single amounts: 1,381 - 12% x (13,970.30 - 13,064) = 1,272.24.
        QTest::newRow("workers benefit, the spouse a full-time student")
            << "workers_benefit_student_spouse" << "Schedule 6 - Canada Workers Benefit"
            << QStringList{"Did you have an eligible spouse? No", "Adjusted net income 13,970.30",
                           "45300 Canada workers benefit 1,272.24"}
            << QStringList{"Spouse's working income", "5,000.00", "Working income of the eligible spouse"};
        // An Alberta couple whose Schedules 6 leave the eligible-spouse question blank: the
        // marital status answers it. Working incomes 15,000 and 3,000: 21% x (18,000 - 2,760) is
        // over the family maximum 2,216; family net income 14,965.50 + 3,000 (the spouse's
        // 9,000 less 6,000 of RDSP income) = 17,965.50, under 18,291. The taxpayer claims; the
        // spouse's schedule gives nothing.
        QTest::newRow("workers benefit, the eligible spouse left blank")
            << "workers_benefit_spouse_blank" << "Schedule 6 - Canada Workers Benefit"
            << QStringList{"Did you have an eligible spouse? Yes", "Working income 15,000.00",
                           "Working income of the eligible spouse 3,000.00", "Adjusted family net income 17,965.50",
                           "Basic CWB 2,216.00", "45300 Canada workers benefit 2,216.00"}
            << QStringList{"claimed on the spouse's return", "Eligible spouse in the calculation"};
        // A single parent of a child of 5: the family amounts, 26% x (14,000 - 3,000) over the
        // maximum 2,379 and the family net income 13,970.30 under the threshold 17,348.
        QTest::newRow("workers benefit of a single parent")
            << "workers_benefit_single_parent" << "Schedule 6 - Canada Workers Benefit"
            << QStringList{"Did you have an eligible dependant? Yes", "Working income 14,000.00",
                           "45300 Canada workers benefit 2,379.00"}
            << QStringList{"Did you have an eligible spouse?"};
        // 25,000 employed (1,064.25 deducted) and 28,000 self-employed: 10.5% x (53,000 - 3,500)
        // less twice the employee's contributions = 3,069.00.
        QTest::newRow("CPP of an employee who is also self-employed")
            << "pension_employee_selfemployed" << "Schedule 8 - Canada Pension Plan"
            << QStringList{"Part 3 – Contributions and overpayment on employment income",
                           "CPP pensionable earnings (box 26 of all T4 slips) 25,000.00",
                           "Actual total CPP contributions (box 16 of all T4 slips) 1,064.25",
                           "Part 5 – Contributions on self-employment income and other earnings when you have",
                           "Pensionable net self-employment earnings 28,000.00",
                           "42100 CPP payable on self-employment 3,069.00"}
            << QStringList{"Self-employment earnings 28", "CPP contributions on slips", "second set"};
        // Two employers deducted 2,050 + 1,300 of CPP and 711 + 474 of EI: over the maxima
        // 2,898.00 and 856.36 by 452.00 and 328.64.
        QTest::newRow("T2204 of an employee with two employers")
            << "two_employers" << "T2204 - Employee Overpayment"
            << QStringList{"CPP contributions deducted (box 16 of all T4 slips) 3,350.00", "44800 CPP overpayment 452.00",
                           "EI premiums deducted (box 18 of all T4 slips) 1,185.00", "45000 EI overpayment 328.64"}
            << QStringList{"Employment income of the slips"};
        // Receipts of 400 and 900 and 250 carried forward: 200 x 15% + 1,350 x 29% = 421.50.
        QTest::newRow("Schedule 9 of a donor")
            << "donor" << "Schedule 9 - Donations and Gifts"
            << QStringList{"Charitable donations on the receipts 1,300.00",
                           "Donations of the five previous years not yet claimed 250.00",
                           "34000 Allowable charitable donations and government gifts 1,550.00",
                           "34900 Donations and gifts credit 421.50", "Food Bank 400.00"}
            << QStringList{"Total worked from the receipts", "Taxable income"};
        // Basic federal tax stands in Part C, not under Step 6.
        QTest::newRow("T1 Part C") << "workers_benefit_exempt_income" << "Part C – Net federal tax"
            << QStringList{"split income = 1,646.82 Total federal non-refundable tax credits (line 35000) – 2,249.68 "
                           "42900 Basic federal tax (if negative, enter 0) = 0.00 40600 Federal tax"}
            << QStringList{"Step 6 – Refund or balance owing 42900"};
        // The spouse's age amount once, on its line; the figure the transfer is worked from named
        // for what it is, not as the spouse's line 26000.
        QTest::newRow("Schedule 2") << "on_pensioners" << "Schedule 2 - Federal Amounts Transferred"
            << QStringList{"35200 Spouse's age amount", "Credit amounts that bring the spouse's federal tax on taxable "
                           "income to nil", "32600 Amounts transferred from the spouse"}
            << QStringList{"Spouse's taxable income (line 26000", "4,466.00 Spouse's age amount"};
        // Every form the program makes, added to the couple's return and calculated: what prints
        // of them is the forms' own lines.
        QTest::newRow("every form") << QString() << "T1 General" << QStringList{} << QStringList{};
    }
    // The working figures a form's calculation keeps (copies of the return's lines, figures on
    // the way to a line) are not lines of the form: the printed form leaves them out and names
    // its lines as the 2020 form does, and no page carries a program name or code of a field.
    void workingFiguresLeftOut()
    {
        QFETCH(QString, family);
        QFETCH(QString, form);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QByteArray json = family.isEmpty() ? everyFormFamily() : QByteArray();
        for (const char *dir : {QV_PRINT_FAMILIES_DIR, QV_CORPUS_DIR}) {
            QFile in(QLatin1String(dir) + QLatin1Char('/') + family + QStringLiteral(".json"));
            if (json.isEmpty() && in.open(QIODevice::ReadOnly))
                json = in.readAll();
        }
        QVERIFY2(!json.isEmpty(), qPrintable(family));
        const QString file = calculated(json, (family.isEmpty() ? QStringLiteral("every form") : family) + QStringLiteral(".r20"));
        QVERIFY(!file.isEmpty());
        QString pdf;
        QCOMPARE(print(false, 0, 0, 0, QString(), pdf, file), 0);
        const QStringList pages = pageTexts(pdf);
        static const QRegularExpression codes(QStringLiteral(
            "\\b[Ff]ield\\b|\\b[Mm]arker\\b|\\b[Ii]nternal\\b|\\b[Ii]nput\\b|\\banswer\\b|[Ii]ndicator|Not answered|"
            "\\(\\d{4,5}\\)|\\b[a-z]+[A-Z]\\w*\\b|\\(signed|\\(blank:|is all of it|second set|the jurisdiction's"));
        for (const QString &page : pages) {
            const QRegularExpressionMatch m = codes.match(page);
            QVERIFY2(!m.hasMatch(), qPrintable(m.captured() + QStringLiteral(" printed in:\n") + page));
        }
        // A family that never answers the citizenship question is not printed as answering it.
        if (!json.contains("\"citizen\""))
            QVERIFY(!pages.join(QLatin1Char(' ')).contains(QLatin1String("Are you a Canadian citizen?")));
        const QString page = pageWith(pages, form);
        QVERIFY2(!page.isEmpty(), qPrintable(form));
        const QString part = page.mid(page.indexOf(form));
        for (const QString &s : present)
            QVERIFY2(part.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + part));
        for (const QString &s : absent)
            QVERIFY2(!part.contains(s), qPrintable(s + QStringLiteral(" printed in:\n") + part));
    }

    void pages_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("absent");
        // The return's own summary form is not a form of the return the client reads.
        QTest::newRow("whole return: the empty Schedule 5 and the one-province T2203 left out") << 0 << 28
            << QStringList{"Client letter", "T1 General", "T183", "T4 - Statement", "Summary of the 2020 return",
                           "Invoice"}
            << QStringList{"Schedule 5", "T1 Return Summary", "T2203"};
        QTest::newRow("the T2203 of one province printed alone") << 107 << 0 << QStringList{"T2203"}
                                                                 << QStringList{"T1 General"};
        QTest::newRow("the empty Schedule 5 printed alone") << 101 << 0 << QStringList{"Schedule 5"}
                                                           << QStringList{"T1 General", "Summary of the"};
        QTest::newRow("the T183 alone") << 102 << 28 << QStringList{"T183"}
                                         << QStringList{"T1 General", "Client letter", "Invoice"};
    }
    // Every page carries the client's name and "Page n of m"; the forms print in order, each from
    // a page of its own, and an empty form only when asked for alone.
    void pages()
    {
        QFETCH(int, form);
        QFETCH(int, flags);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, absent);
        QString pdf;
        QCOMPARE(print(false, 0, form, flags, QString(), pdf), 0);
        const QStringList pages = pageTexts(pdf);
        QVERIFY(!pages.isEmpty());
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY2(pages.at(i).endsWith(QStringLiteral("Zoë Côté – 2020 income tax and benefit return Page %1 of %2")
                                              .arg(i + 1).arg(pages.size())),
                     qPrintable(pages.at(i)));
        }
        int at = -1;
        for (const QString &t : titles) {
            int found = -1;
            for (int i = at + 1; i < pages.size() && found < 0; ++i)
                if (pages.at(i).contains(t))
                    found = i;
            QVERIFY2(found > at, qPrintable(t));
            at = found;
        }
        const QString all = pages.join(QLatin1Char(' '));
        for (const QString &t : absent)
            QVERIFY2(!all.contains(t), qPrintable(t));
    }

    // The document's title names the client and the year; the producer our engine and PDFBox.
    void metadata()
    {
        QString pdf;
        QCOMPARE(print(false, 0, 0, 0, QString(), pdf), 0);
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title: +Zoë Côté – 2020 income tax and benefit return\n"))),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Producer: +Quorvane print engine \\(Apache PDFBox 2\\.\\d+\\.\\d+\\)\n"))),
                 qPrintable(info));
    }

    // The letter and the invoice say which of the preparer's details and the fee are not set (no
    // application here: the preferences are empty).
    void letterAndInvoiceWithoutPreferences()
    {
        QString pdf;
        QCOMPARE(print(false, 0, 0, 12, QString(), pdf), 0);
        const QStringList pages = pageTexts(pdf);
        const QString letter = pageWith(pages, QStringLiteral("Client letter"));
        QVERIFY2(letter.contains(QStringLiteral("Not set in the preferences: the preparer's business name, address, "
                                                "city, province and postal code, telephone number.")),
                 qPrintable(letter));
        QVERIFY(letter.contains(QStringLiteral("Dear Zoë Côté,")));
        QVERIFY(letter.contains(QStringLiteral("Zoë Côté 12 rue des Érables, app. 4 Ottawa ON K1A 0B1")));
        const QString invoice = pageWith(pages, QStringLiteral("Invoice"));
        QVERIFY(invoice.contains(QStringLiteral("Bill to Zoë Côté")));
        QVERIFY2(invoice.contains(QStringLiteral("Total due not set")), qPrintable(invoice));
        QVERIFY(invoice.contains(QStringLiteral("the preferences hold no fee")));
    }

    // The letter gives the day the balance is due: April 30, 2021, or for a person who died after
    // October 2020 six months after the death.
    void letterDueDate_data()
    {
        QTest::addColumn<QString>("death");
        QTest::addColumn<QString>("due");
        QTest::newRow("living") << "" << "April 30, 2021";
        QTest::newRow("died in October") << "2020-10-31" << "April 30, 2021";
        QTest::newRow("died in November") << "2020-11-01" << "May 1, 2021";
        QTest::newRow("died in December") << "2020-12-10" << "June 10, 2021";
    }
    void letterDueDate()
    {
        QFETCH(QString, death);
        QFETCH(QString, due);
        QJsonObject t1{{"firstName", "Al"}, {"lastName", "Fry"}, {"sin", "046454286"}, {"birthDate", "1950-01-01"},
                       {"provinceOfResidence", 9}, {"mailingAddress", "1 Main St"}, {"city", "Ottawa"},
                       {"mailingProvince", 9}, {"postalCode", "K1A 0B1"}, {"deathDate", death}};
        const QJsonObject family{
            {"taxpayer",
             QJsonObject{{"province", 9}, {"maritalStatus", 5},
                         {"forms", QJsonArray{QJsonObject{{"type", 1}, {"fields", t1}}}},
                         {"slips", QJsonArray{QJsonObject{
                                       {"type", 2}, {"fields", QJsonObject{{"issuer", "Plan"}, {"box016", 40000}}}}}}}}};
        const QString file = calculated(QJsonDocument(family).toJson(), QStringLiteral("due.r20"));
        QVERIFY(!file.isEmpty());
        QString pdf;
        QCOMPARE(print(false, 0, 0, 4, QString(), pdf, file), 0);
        const QString letter = pageWith(pageTexts(pdf), QStringLiteral("Client letter"));
        QVERIFY2(letter.contains(QStringLiteral("Balance owing: $")), qPrintable(letter));
        QVERIFY2(letter.contains(QStringLiteral("The balance owing is due by %1.").arg(due)), qPrintable(letter));
    }

    void spouseAndModes_data()
    {
        QTest::addColumn<bool>("spouse");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("spouse") << true << 0 << 0 << "lee family_spouse.pdf"
            << QStringList{"Sam Lee", "*** *** 544", "Balance owing: $410.25", "30,000.00"}
            << QStringList{"Zoë"};
        QTest::newRow("one form") << false << 0 << 100 << "lee family_form100.pdf"
            << QStringList{"Zoë Côté", "Total income"} << QStringList{"Summary of the"};
        QTest::newRow("condensed") << false << 1 << 0 << "lee family_condensed.pdf"
            << QStringList{"Condensed return", "15000 52,000.00", "23600 50,150.50"}
            // The spouse's net income is no line of the filer's: 23600 stands once, the filer's own.
            << QStringList{"Summary of the", "23600 29,000.00"};
    }
    void spouseAndModes()
    {
        QFETCH(bool, spouse);
        QFETCH(int, mode);
        QFETCH(int, form);
        QFETCH(QString, fileName);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QString pdf;
        QCOMPARE(print(spouse, mode, form, 0, QString(), pdf), 0);
        QCOMPARE(QFileInfo(pdf).fileName(), fileName);
        const QString text = pdfText(pdf).simplified();
        for (const QString &s : present)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + text));
        for (const QString &s : absent)
            QVERIFY2(!text.contains(s), qPrintable(s));
    }

    // A section 216 return prints its T1159 with the SIN of that form, covered, in the header too,
    // and its tax line by line to the refund that the summary states. Worked by hand: net rent
    // 12,000 - 6,500 expenses = 5,500; tax 15% = 825.00; surtax 48% of it = 396.00; payable
    // 1,221.00; withheld 3,000.00: refund 1,779.00.
    void section216()
    {
        QFile json(QStringLiteral(QV_CORPUS_DIR "/section216.json"));
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QString file = calculated(json.readAll(), QStringLiteral("dunn.r20"));
        QVERIFY(!file.isEmpty());
        QString pdf;
        QCOMPARE(print(false, 0, 0, 0, QString(), pdf, file), 0);
        const QStringList pages = pageTexts(pdf);
        const QString text = pages.join(QLatin1Char(' '));
        QVERIFY2(text.contains(QStringLiteral("Oli Dunn SIN *** *** 286")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Non-resident account number or SIN *** *** 286")));
        QVERIFY(!text.contains(QStringLiteral("046454286")));
        const QString t1159 = pageWith(pages, QStringLiteral("T1159"));
        for (const char *line : {"Net rental income 5,500.00", "Federal tax on taxable income 825.00",
                                 "Non-resident surtax + 396.00", "Total payable = 1,221.00",
                                 "Non-resident tax withheld 3,000.00", "Total payable – 1,221.00", "Refund = 1,779.00"})
            QVERIFY2(t1159.contains(QString::fromUtf8(line)), qPrintable(QString::fromUtf8(line) + QLatin1Char('\n') + t1159));
        QVERIFY2(!text.contains(QStringLiteral("Balance (positive owing")), qPrintable(text));
        QMap<QString, double> found;
        const QString faults = addUp(pdfText(pdf).split(QLatin1Char('\f')).value(pages.indexOf(t1159)), found);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        const QString summary = pageWith(pages, QStringLiteral("Summary of the 2020 return"));
        QVERIFY2(summary.contains(QStringLiteral("Non-resident surtax 396.00"))
                     && summary.contains(QStringLiteral("Refund: $1,779.00")),
                 qPrintable(summary));
    }

    // The business statement prints its classes as the page shows them, with the rate and the CCA worked for
    // each, and line 9936 is their sum: class 8 (UCC 10,000, additions 4,000: 12,000 x 20% =
    // 2,400) and class 50 (AII additions 1,000: 1,500 x 55% = 825): 3,225.
    void capitalCostClasses()
    {
        const QString file = calculated(R"({ "taxpayer": { "province": 9, "forms": [
            { "type": 1, "fields": { "firstName": "Ida", "lastName": "Ray", "sin": "046454286",
              "birthDate": "1980-01-01", "provinceOfResidence": 9, "mailingProvince": 9 } },
            { "type": 125, "fields": { "businessName": "Ray Design", "grossSales": 20000, "assets": [
              { "text": "8", "number": 1, "amounts": [10000, 4000] },
              { "text": "50", "number": 1, "amounts": [0, 1000, 0, 0, 0, 1000] } ] } } ] } })",
                                        QStringLiteral("ray.r20"));
        QVERIFY(!file.isEmpty());
        QString pdf;
        QCOMPARE(print(false, 0, 0, 0, QString(), pdf, file), 0);
        const QString text = pageTexts(pdf).join(QLatin1Char(' '));
        // The classes as entered (UCC, additions, AII additions, rate), then Area A's worked columns:
        // class 8: UCC 14,000, half-year adjustment 2,000, base 12,000, CCA 2,400, UCC 11,600;
        // class 50: UCC 1,000, net AII 1,000, AII adjustment 500, base 1,500, CCA 825, UCC 175.
        for (const char *s : {"9936 Capital cost allowance 3,225.00", "the worked columns",
                              "8 10,000.00 4,000.00 20.00", "50 1,000.00 1,000.00 55.00",
                              "8 14,000.00 2,000.00 12,000.00 2,400.00 11,600.00",
                              "50 1,000.00 1,000.00 500.00 1,500.00 825.00 175.00"})
            QVERIFY2(text.contains(QString::fromUtf8(s)),
                     qPrintable(QString::fromUtf8(s) + QLatin1Char('\n') + text.mid(text.indexOf(QLatin1String("Area A")))));
    }

    // A T1 whose result is nil prints it: a refund of 0.00; its lines stand in the order of the
    // return, the tax on split income before the federal tax, the preparer's part last.
    void t1Order()
    {
        const QString file = save(R"({ "taxpayer": { "province": 9, "forms": [
            { "type": 1, "fields": { "firstName": "Ida", "lastName": "Ray", "sin": "046454286",
              "efileNumber": "X1234", "childrenForLine30500": 2, "line10100": 40000, "line15000": 40000,
              "line26000": 40000, "line30000": 13229, "line30500": 4646, "line40424": 100,
              "line40400": 5200, "line42000": 3000 } } ] } })",
                                  QStringLiteral("ray.r20"));
        QVERIFY(!file.isEmpty());
        QString pdf;
        QCOMPARE(print(false, 0, 0, 0, QString(), pdf, file), 0);
        const QString text = pageTexts(pdf).join(QLatin1Char(' '));
        int at = -1;
        for (const char *part : {"Step 2 – Total income", "Step 4 – Taxable income",
                                 "Step 5 – Federal tax, Part A – Federal tax on taxable income",
                                 "Federal tax on the taxable income of line 26000 5,200.00",
                                 "Part B – Federal non-refundable tax credits", "30000 Basic personal amount",
                                 "30499 Number of children claimed for line 30500 2", "30500",
                                 "Part C – Net federal tax", "40424 Federal tax on split income + 100.00",
                                 "40400 Federal tax on taxable income and on split income = 5,300.00",
                                 "42900 Basic federal tax", "40600 Federal tax", "41700", "42000",
                                 "Step 6 – Refund or balance owing Net federal tax (line 42000)", "43500", "48200", "48400 Refund 0.00",
                                 "For professional tax preparers only 49000 EFILE number X1234"}) {
            const int found = text.indexOf(QString::fromUtf8(part), at + 1);
            QVERIFY2(found > at, qPrintable(QString::fromUtf8(part) + QLatin1Char('\n') + text));
            at = found;
        }
    }

    // Letters the fonts do not cover (a name in Chinese, a control character pasted into an
    // address) print as "?" and the rest of the return prints.
    void lettersOutsideTheFonts()
    {
        const QString file = save(R"({ "taxpayer": { "province": 9, "forms": [
            { "type": 1, "fields": { "firstName": "李", "lastName": "Wei", "sin": "046454286",
              "mailingAddress": "1 Main\u0001 St", "line15000": 1000 } } ] } })",
                                  QStringLiteral("wei.r20"));
        QVERIFY(!file.isEmpty());
        QString pdf;
        QCOMPARE(print(false, 0, 0, 0, QString(), pdf, file), 0);
        const QString text = pdfText(pdf).simplified();
        QVERIFY2(text.contains(QStringLiteral("First name ? Last name Wei")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Mailing address 1 Main? St")));
        QVERIFY(text.contains(QStringLiteral("15000 Total income 1,000.00")));
    }

    void noHeader()
    {
        m_env.printHeader = false;
        JavaPrintBridge::instance().setEnvironment(m_env);
        m_env.printHeader = true;
        QString pdf;
        QCOMPARE(print(false, 0, 0, 0, QString(), pdf), 0);
        const QString text = pdfText(pdf).simplified();
        QVERIFY(text.contains(QStringLiteral("Total income")));
        QVERIFY(!text.contains(QStringLiteral("Côté SIN")));
        QVERIFY(text.contains(QStringLiteral("Page 1 of")));
    }

    // Statuses of the main call: a missing font in the resource folder goes on (5167); a file
    // that cannot be read stops the job.
    void mainCallStatus()
    {
        JavaPrintBridge::Environment env = m_env;
        env.pdfFolder = m_dir.filePath(QStringLiteral("no-such-resources"));
        JavaPrintBridge::instance().setEnvironment(env);
        QString pdf;
        QTemporaryDir out;
        QCOMPARE(print(false, 0, 0, 0, out.path(), pdf), 0);
        QVERIFY(QFileInfo(pdf).isFile());

        CString result("unchanged");
        QCOMPARE(JavaPrintBridge::instance().printReturn(m_dir.filePath("missing.r20"), false, 0, 0, 0,
                                                         out.path(), result), -116);
        QCOMPARE(result.toQString(), QStringLiteral("unchanged"));
    }

    // A PDF that cannot be written (its name taken by a folder) gives -117 and leaves no file
    // behind; a reprint replaces the earlier PDF.
    void unwritableAndReprint()
    {
        QTemporaryDir out;
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("lee family.pdf")));
        QString pdf;
        QCOMPARE(print(false, 0, 0, 0, out.path(), pdf), -117);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);

        QTemporaryDir again;
        QCOMPARE(print(false, 0, 0, 16, again.path(), pdf), 0);
        QCOMPARE(print(false, 0, 0, 0, again.path(), pdf), 0);
        QCOMPARE(QDir(again.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lee family.pdf"});
        QVERIFY(!pdfText(pdf).contains(QStringLiteral("046454286")));
    }
};

QV_TEST_GUILESS_MAIN(TestPrintEngine)
#include "tst_printengine.moc"
