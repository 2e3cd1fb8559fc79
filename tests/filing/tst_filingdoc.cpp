// The T1 filing document and the barcode blocks: the line writer's rules, the return's own lines
// step by step, the part-1 key map, golden documents and blocks, and refused or failing writes.

#include "barcodefixeddata.h"
#include "cmemoryblock.h"
#include "documentlines.h"
#include "familyjson.h"
#include "familytaxdata.h"
#include "filingdocument.h"
#include "individualtaxdata.h"
#include "netfilegenobjparamstru.h"
#include "ppgdatanewreturnbasic.h"
#include "validation.h"
#include "scriptedmsgresponder.h"
#include "ctaxdata_t5013.h"
#include "taxdata_t1new.h"
#include "taxdata_t2203.h"
#include "templateexpansion.h"
#include "goldenfile.h"
#include "testmain.h"
#include "validationtexts.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// The folder comes from a macro that has to expand to a string literal, since QStringLiteral works
// on literals alone. The JSON fixtures are read from this folder and the golden files from its
// golden subfolder, so it must exist where the test runs.
const QString DataDir = QStringLiteral(QV_FILING_DATA_DIR);

// A device that refuses every write after the first n bytes.
class FailingDevice : public QIODevice
{
public:
    // Opens itself, so a test can hand it straight to a writer, which expects a device that is
    // already open for writing.
    explicit FailingDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    // QIODevice declares readData pure virtual, so it needs a body even on a write-only device; -1
    // reports an error to whoever tries to read.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 len) override
    {
        // A write is taken whole or refused whole, and a refused one leaves the room as it was.
        // With room 100, a write of 60 leaves 40, a following write of 50 gives -1, and a later
        // one of 30 would still pass. A writer therefore has to stop at the first failure instead
        // of relying on later writes failing too.
        if (m_room < len)
            return -1;
        m_room -= len;
        return len;
    }

private:
    qint64 m_room;
};

// One caller's side of the line writers: the output, the map of lines, the counter and the
// parameter block that ties them together. The block points at its sibling members, so they must
// stay at one address; QBuffer cannot be copied, which keeps Writer from being copied as well. Use
// a new Writer for each write, because codes left in the map are not printed again among the
// return lines.
struct Writer
{
    // Keyed by field code. Tests may fill it before a write to stand for lines already filed; such
    // entries influence the steps that look codes up but do not show in the output.
    NetfileLineMap lines;
    // Counts lines added by the writers. Entries a test puts into the map by hand are not counted,
    // so the count equals the map's size only when the map started empty.
    qint32 count = 0;
    QBuffer out;
    NetfileGenObjParamStru param;
    // Without a file the writers get a null device: the map and the count are still filled and the
    // buffer stays empty, which the RC71 case of returnLineSteps checks.
    explicit Writer(bool withFile = true)
    {
        out.open(QIODevice::WriteOnly);
        param.m_mode = 1;
        param.m_file = withFile ? &out : nullptr;
        param.m_lineCount = &count;
        param.m_lines = &lines;
    }
    // The codes printed, in order.
    QList<int> printed() const
    {
        // Codes are kept in output order and with repeats, since callers look at the first and
        // last code, at neighbours and at how often a code occurs.
        QList<int> codes;
        // The output is a run of sibling elements with no root, which is not a document by itself;
        // the added <r> makes it parseable.
        QXmlStreamReader xml(QByteArray("<r>") + out.data() + "</r>");
        // The comm prefix is declared in the document's root element, not in these fragments. With
        // namespace processing on, the reader would stop with an error at the first comm: element.
        xml.setNamespaceProcessing(false);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement
                && xml.qualifiedName() == QLatin1String("comm:FieldCode"))
                codes << xml.readElementText().toInt();
        return codes;
    }
};

// The exact bytes expected for one line, line feeds included, so comparisons also fix the layout.
// The value goes in as given, without escaping: lineText(9915, "1") is a ReturnLine with FieldCode
// 9915 and FieldValue 1.
QByteArray lineText(int code, const char *value)
{
    return QByteArray("<comm:ReturnLine>\n<comm:FieldCode>") + QByteArray::number(code)
           + "</comm:FieldCode>\n<comm:FieldValue>" + value + "</comm:FieldValue>\n</comm:ReturnLine>\n";
}

// Builds a family from a JSON fixture and calculates it. It gives null when the file cannot be
// opened or the builder refuses the content, so each caller checks the pointer first; a refusal
// also logs the builder's message.
std::unique_ptr<FamilyTaxData> familyFrom(const QString &name)
{
    QFile f(DataDir + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    auto family = std::make_unique<FamilyTaxData>(0);
    QString error;
    if (!familyjson::build(QJsonDocument::fromJson(f.readAll()).object(), *family, &error)) {
        qWarning() << name << error;
        return nullptr;
    }
    // Fix-up first, then the calculation, the same order as in the tests that build their family
    // from JSON in place. The documents are compared to the byte, so the figures must be
    // calculated before anything is written.
    family->FixUpAfterLoad(1);
    family->Recalculate(-1, nullptr);
    return family;
}

// A return holding a T1 only, in a province.
struct OneReturn
{
    FamilyTaxData family{0};
    // r and t1 point into family and are not owned here; they are usable only as long as this
    // object lives and the T1 is not removed.
    IndividualTaxData *r;
    TaxData_T1New *t1;
    // Province 9 is Ontario. No calculation is run, so the writer sees exactly the T1 values a
    // test assigns and nothing derived from them.
    explicit OneReturn(int province = 9)
    {
        r = family.GetMember(-2);
        r->province = province;
        // The T1 entry has to be added before GetT1() can hand it out. Adding a second entry of
        // type 1 later makes the return one that cannot be filed, which refusedReturns uses.
        r->AddFormEntry(1, 0, true, 0, false);
        t1 = r->GetT1();
    }
    // Writes the return's own lines only, with no part 1 and no closing tag. The mode travels as
    // an argument; w.param.m_mode keeps the 1 set by Writer.
    int write(Writer &w, int mode = 1) { return r->WriteReturnLines(mode, w.param); }
};

// Compares with the golden file of the data folder.
void compareGolden(const QByteArray &actual, const QString &name)
{
    // The qualification matters: an unqualified call would find this wrapper again and recurse
    // without end.
    qvtest::compareGolden(actual, DataDir + QStringLiteral("/golden/") + name);
}

// The shape of a T1 document: every element path in document order. A path marked Optional
// may be absent (its children go with it); one marked Repeat starts a run that can come again.
enum ShapeFlag { Required = 0, Optional = 1, Repeat = 2 };
// One row of the shape: a full path from the root, names with their prefixes, joined by '/', and a
// combination of ShapeFlag bits.
struct ShapeEntry
{
    const char *path;
    int flags;
};

// The order of the rows is the order demanded of the document, and a child must come after its
// parent, because matchShape looks for skipped parents among earlier rows only. Required counts
// within the parent: SpouseGivenName is owed only when TaxpayerSpouseData is present. A new
// element of the document needs its row at the right place here.
const ShapeEntry T1Shape[] = {
    {"t1:T1Return", Required},
    {"t1:T1Return/comm:SoftwareID", Required},
    {"t1:T1Return/comm:SoftwareRevisionDate", Required},
    {"t1:T1Return/t1:MultipleTaxYearReturnIndicator", Optional},
    {"t1:T1Return/t1:AmendedTaxReturnIndicator", Optional},
    {"t1:T1Return/t1:AutoFillData", Required},
    {"t1:T1Return/t1:AutoFillData/t1:AutoFillReturnIndicator", Required},
    {"t1:T1Return/t1:AutoFillData/t1:AutoFillRequestDate", Optional},
    {"t1:T1Return/t1:TaxpayerData", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerBasicData", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerBasicData/tp:TaxpayerSocialInsuranceNumber", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerBasicData/tp:TaxYear", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerBasicData/tp:TaxpayerBirthDate", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerBasicData/tp:TaxpayerMaritalStatusCode", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerBasicData/tp:SelfEmployedSpouseDeadlineIndicator", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerResidenceData", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerResidenceData/tp:TaxpayerYearEndResidenceProvinceCode", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerResidenceData/tp:TaxpayerCurrentResidenceProvinceCode", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerResidenceData/tp:MultipleJurisdictionIndicator", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerResidenceData/tp:FirstNationIdentificationIndicator", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerResidenceData/tp:YukonFirstNationsSettlementNumber", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerResidenceData/tp:TlichoLandResidenceIndicator", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerResidenceData/tp:DelineLandResidenceIndicator", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerResidenceData/tp:AboriginalLandResidenceIndicator", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerResidenceData/tp:ProvinceOfResidenceEffectiveDate", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerResidenceData/tp:ImmigrantEntryDate", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerSpouseData", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerSpouseData/tp:SpouseSocialInsuranceNumber", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerSpouseData/tp:SpouseGivenName", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerSpouseData/tp:SpouseNetIncomeAmount", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerSpouseData/tp:SpouseUniversalChildCareBenefitAmount", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerSpouseData/tp:SpouseUniversalChildCareRepaymentAmount", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/comm:TaxpayerName", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/comm:TaxpayerName/comm:GivenName", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/comm:TaxpayerName/comm:FamilyName", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/tp:NameChangeIndicator", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/tp:TaxpayerMailingAddress", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/tp:TaxpayerMailingAddress/comm:AddressCareOfLineText", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/tp:TaxpayerMailingAddress/comm:CanadianMailingAddress", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/tp:TaxpayerMailingAddress/comm:CanadianMailingAddress/comm:AddressStreetText", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/tp:TaxpayerMailingAddress/comm:CanadianMailingAddress/comm:AddressMunicipalityName", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/tp:TaxpayerMailingAddress/comm:CanadianMailingAddress/comm:AddressProvinceCode", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/tp:TaxpayerMailingAddress/comm:CanadianMailingAddress/comm:AddressPostalCode", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/tp:TaxpayerMailingAddress/tp:HomeAddressSameAsMailingAddressIndicator", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/tp:TaxpayerHomeTelephoneNumber", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/tp:TaxpayerHomeTelephoneNumber/comm:TelephoneAreaCode", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/tp:TaxpayerHomeTelephoneNumber/comm:TelephoneLocalNumber", Required},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/tp:TaxpayerEmailAddress", Optional},
    {"t1:T1Return/t1:TaxpayerData/tp:TaxpayerContactData/tp:CorrespondenceLanguageCode", Required},
    {"t1:T1Return/t1:RelatedProgramData", Required},
    {"t1:T1Return/t1:RelatedProgramData/t1:CanadianCitizenshipIndicator", Required},
    {"t1:T1Return/t1:RelatedProgramData/t1:ElectionsCanadaAuthorizationIndicator", Optional},
    {"t1:T1Return/t1:RelatedProgramData/t1:IncomeTaxExemptIndianActIndicator", Required},
    {"t1:T1Return/t1:DeceasedData", Optional},
    {"t1:T1Return/t1:DeceasedData/t1:DeceasedIndicator", Required},
    {"t1:T1Return/t1:DeceasedData/t1:DeathDate", Required},
    {"t1:T1Return/t1:DeceasedData/t1:ElectionToTaxDeceasedBeneficiaryIndicator", Optional},
    {"t1:T1Return/t1:BankruptcyData", Optional},
    {"t1:T1Return/t1:BankruptcyData/t1:BankruptcyIndicator", Required},
    {"t1:T1Return/t1:BankruptcyData/t1:PostBankruptcyNetIncomeAmount", Required},
    {"t1:T1Return/t1:BankruptcyData/t1:PostBankruptcyAdjustedNetIncomeAmount", Required},
    {"t1:T1Return/comm:ReturnLine", Optional | Repeat},
    {"t1:T1Return/comm:ReturnLine/comm:FieldCode", Required},
    {"t1:T1Return/comm:ReturnLine/comm:FieldValue", Required},
    {"t1:T1Return/t1:SelectedFinancialDataRecordCount", Optional},
    {"t1:T1Return/sfd:SelectedFinancialData", Optional | Repeat},
    {"t1:T1Return/sfd:SelectedFinancialData/comm:ReturnLine", Optional | Repeat},
    {"t1:T1Return/sfd:SelectedFinancialData/comm:ReturnLine/comm:FieldCode", Required},
    {"t1:T1Return/sfd:SelectedFinancialData/comm:ReturnLine/comm:FieldValue", Required},
};

// Matches the element paths of a document against the shape; an empty text when they agree,
// else what went wrong. An entry may be passed over when it is optional or when an entry it
// sits in was passed over.
QString matchShape(const QStringList &paths)
{
    // Walks the document's paths with a cursor on the shape. Each path is first sought from the
    // cursor onward, where passing an owed required row is an error, then backward among the
    // Repeat rows. After a second ReturnLine the cursor goes back to just behind that row, so its
    // FieldCode and FieldValue are expected again.
    const int n = int(std::size(T1Shape));
    QVector<bool> seen(n, false);
    // True when an ancestor of row i, at whatever depth, has not been seen. The added '/' makes
    // the prefix end at a whole element name. With no DeceasedData in the document, its required
    // DeathDate is excused this way.
    auto parentSkipped = [&](int i) {
        const QString p = QLatin1String(T1Shape[i].path);
        for (int k = 0; k < i; ++k)
            if (!seen[k] && p.startsWith(QLatin1String(T1Shape[k].path) + QLatin1Char('/')))
                return true;
        return false;
    };
    int pos = 0;
    for (const QString &path : paths) {
        int found = -1;
        for (int i = pos; i < n && found < 0; ++i) {
            // The match is tested before the complaint, so a required row that is the path itself
            // is taken, not reported. Optional rows and rows under a skipped parent are passed
            // over silently.
            if (path == QLatin1String(T1Shape[i].path))
                found = i;
            else if (!(T1Shape[i].flags & Optional) && !seen[i] && !parentSkipped(i))
                return QStringLiteral("%1 missing before %2").arg(QLatin1String(T1Shape[i].path), path);
        }
        // A run that starts again: back to its first entry.
        for (int i = pos - 1; i >= 0 && found < 0; --i)
            if ((T1Shape[i].flags & Repeat) && path == QLatin1String(T1Shape[i].path))
                found = i;
        // Neither ahead nor the start of a run: the element is unknown to the shape, comes too
        // late, or repeats without being marked Repeat.
        if (found < 0)
            return QStringLiteral("%1 out of place").arg(path);
        // Without this reset the marks of the first run would stay set, and a second ReturnLine
        // lacking its FieldValue would pass. Nested runs are cleared too, so in a new
        // SelectedFinancialData record an absent ReturnLine again excuses its FieldCode.
        for (int i = found + 1; i < n; ++i)
            if (QLatin1String(T1Shape[i].path).startsWith(path + QLatin1Char('/')))
                seen[i] = false; // a new run: its children are owed again
        seen[found] = true;
        pos = found + 1;
    }
    // Required rows behind the last element are not met by the loop above, so they are checked
    // here; an empty document fails on t1:T1Return.
    for (int i = pos; i < n; ++i)
        if (!(T1Shape[i].flags & Optional) && !seen[i] && !parentSkipped(i))
            return QStringLiteral("%1 missing at the end").arg(QLatin1String(T1Shape[i].path));
    return QString();
}

} // namespace

// QtTest runs the slots in the order declared, and a slot with a _data partner once per row of its
// table. The tests go from the single line writers over a bare T1 (OneReturn) to whole families
// read from JSON, whose documents and barcode blocks are compared with golden files. The tests
// build their own returns and writers, so no figures pass from one row to the next.
class TstFilingDoc : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once ahead of the other slots, so the filing resources are
    // initialised before the first document or block is made.
    void initTestCase() { initFilingResources(); }
    void amountRules_data();
    void amountRules();
    void codesOnceAmongReturnLines();
    void barcodeKinds_data();
    void barcodeKinds();
    void returnLineSteps();
    void flagGroups_data();
    void flagGroups();
    void part1Keys_data();
    void part1Keys();
    void spouseElements();
    void bankruptcyRounding_data();
    void bankruptcyRounding();
    void refusedReturns();
    void failingDevice();
    void goldenDocuments_data();
    void goldenDocuments();
    void barcodeBlocks_data();
    void barcodeBlocks();
    void barcodeArchiveRoundTrip();
    void controlCharactersLeaveBarcodeToo();
    void wizardMadeReturnDocument_data();
    void wizardMadeReturnDocument();
    void deductionsOfOtherForms_data();
    void deductionsOfOtherForms();
    void documentStepsChecked_data();
    void documentStepsChecked();
    void summariesAreNotFiled();
    void statementRows_data();
    void statementRows();

private:
    ScriptedMsgResponder m_answers;
};

void TstFilingDoc::amountRules_data()
{
    // Each row gives an amount, a rule, the text printed and the value left in the map. The two
    // results differ on purpose: a printed line is rounded or cut, while the map keeps the amount
    // with its cents (1234.5 prints 1235), except where the rule puts 1 in its place.
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("rule");
    QTest::addColumn<QByteArray>("printed"); // empty: no line
    QTest::addColumn<double>("mapValue");
    // The rules are passed as int because a test column needs a type known to Qt's meta-type
    // system; amountRules casts them back.
    const int R = int(NetfileRule::Rounded), R1 = int(NetfileRule::RoundedOr1);
    const int C = int(NetfileRule::Cut), C1 = int(NetfileRule::CutOr1);
    QTest::newRow("rounded half up") << 1234.5 << R << QByteArray("1235") << 1234.5;
    QTest::newRow("rounded half away below zero") << -1234.5 << R << QByteArray("-1235") << -1234.5;
    // The limit is tested on the amount itself and not on the rounded figure: 0.99 would round to
    // 1 but gives no line.
    QTest::newRow("rounded below one") << 0.99 << R << QByteArray() << 0.0;
    QTest::newRow("rounded 1234.9999999") << 1234.9999999 << R << QByteArray("1235") << 1234.9999999;
    // The Or1 rules replace an amount too small for a line by 1, in the output and in the map.
    // They serve lines that must be present even when there is nothing to report.
    QTest::newRow("rounded or 1 of zero") << 0.0 << R1 << QByteArray("1") << 1.0;
    QTest::newRow("rounded or 1 of -0.5") << -0.5 << R1 << QByteArray("1") << 1.0;
    QTest::newRow("rounded or 1 of 12.5") << 12.5 << R1 << QByteArray("13") << 12.5;
    QTest::newRow("cut drops cents") << 1234.99 << C << QByteArray("1234") << 1234.99;
    QTest::newRow("cut of a half") << 0.5 << C << QByteArray() << 0.0;
    QTest::newRow("cut negative") << -1234.99 << C << QByteArray("-1234") << -1234.99;
    // An amount a hair under a whole number counts as that number, so the tiny errors of binary
    // arithmetic do not cost a dollar. 1234.99 is really short of 1235 and is cut to 1234.
    QTest::newRow("cut 1234.9999999") << 1234.9999999 << C << QByteArray("1235") << 1234.9999999;
    QTest::newRow("cut or 1 of 0.5") << 0.5 << C1 << QByteArray("1") << 1.0;
    QTest::newRow("cut or 1 of 7.8") << 7.8 << C1 << QByteArray("7") << 7.8;
    // 5,000,000,000 is above 4,294,967,295, the largest unsigned 32-bit value, so the conversion
    // has to go through a 64-bit integer.
    QTest::newRow("beyond 32 bits") << 5000000000.4 << R << QByteArray("5000000000") << 5000000000.4;
}

void TstFilingDoc::amountRules()
{
    QFETCH(double, x);
    QFETCH(int, rule);
    QFETCH(QByteArray, printed);
    QFETCH(double, mapValue);
    Writer w;
    // Returning 0 means no failure, not that a line was written: the rows that print nothing
    // return 0 as well.
    QCOMPARE(writeNetfileAmountLine(w.param, 10100, x, NetfileRule(rule)), 0);
    // Leaving a line out must leave no trace: no bytes, no map entry and no count. Later steps
    // look codes up in the map and would otherwise act on a line that is not in the document.
    if (printed.isEmpty()) {
        QVERIFY(w.out.data().isEmpty());
        QVERIFY(w.lines.isEmpty());
        QCOMPARE(w.count, 0);
        return;
    }
    QCOMPARE(w.out.data(), lineText(10100, printed.constData()));
    QCOMPARE(w.lines.value(10100).kind, qint32(NetfileLineValue::Amount));
    QCOMPARE(w.lines.value(10100).amount, mapValue);
    QCOMPARE(w.count, 1);

    // The whole-number flag.
    Writer flag;
    // A whole-number line is stored with its own kind, so the barcode prints its integer and does
    // not treat it as an amount. These checks do not depend on the row and run for those that
    // print a line.
    QCOMPARE(writeNetfileWholeLine(flag.param, 9915, 1), 0);
    QCOMPARE(flag.out.data(), lineText(9915, "1"));
    QCOMPARE(flag.lines.value(9915).kind, qint32(NetfileLineValue::Whole));
}

void TstFilingDoc::codesOnceAmongReturnLines()
{
    Writer w;
    // The first value of a code wins. The second write returns 0 and is dropped without an error,
    // even though its rule would force a line, so callers need not check whether a code has been
    // filed, but their order decides which value is.
    QCOMPARE(writeNetfileAmountLine(w.param, 12600, 100.0, NetfileRule::Rounded), 0);
    QCOMPARE(writeNetfileAmountLine(w.param, 12600, 300.0, NetfileRule::RoundedOr1), 0);
    QCOMPARE(w.printed(), QList<int>{12600});
    QCOMPARE(w.lines.value(12600).amount, 100.0);
    QCOMPARE(w.count, 1);
    // Inside a record every line is printed; the map keeps the first value.
    w.param.m_purpose = NetfilePurposeRecord;
    // The purpose set above lifts the once-only check, since a record may carry a code that also
    // stands among the return lines. The map is not overwritten, so lookups still see 100 and not
    // 300.
    QCOMPARE(writeNetfileAmountLine(w.param, 12600, 300.0, NetfileRule::Rounded), 0);
    QCOMPARE(w.printed(), (QList<int>{12600, 12600}));
    QCOMPARE(w.lines.value(12600).amount, 100.0);
    // A device that refuses: the line is not added.
    FailingDevice failing(0);
    w.param.m_file = &failing;
    // The map entry must follow a successful write. If it came first, a failed line would count as
    // filed for the steps and the barcode that read the map.
    QCOMPARE(writeNetfileOneLine(w.param, 50340), -1);
    QVERIFY(!w.lines.contains(50340));
}

void TstFilingDoc::barcodeKinds_data()
{
    // An entry is the code directly followed by its value: 12000 and 1234 give 120001234. Kind 1
    // is an amount in whole dollars, kind 2 an amount in cents and kind 3 a whole number.
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("whole");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("kind 1 cuts cents") << 1 << 1234.56 << 0 << QByteArray("120001234");
    // A negative value is marked with '&', because '-' already separates entries. Cents are
    // dropped toward zero, so -12.5 becomes &12.
    QTest::newRow("kind 1 negative") << 1 << -12.5 << 0 << QByteArray("12000&12");
    QTest::newRow("kind 2 negative cents") << 2 << -3.5 << 0 << QByteArray("12000&350");
    // In binary, 0.29 times 100 is slightly under 29; plain truncation would print 28 cents.
    QTest::newRow("kind 2 of 0.29 is 29 cents") << 2 << 0.29 << 0 << QByteArray("1200029");
    QTest::newRow("kind 2 of 1234.9999999") << 2 << 1234.9999999 << 0 << QByteArray("12000123500");
    QTest::newRow("kind 3") << 3 << 0.0 << 7 << QByteArray("120007");
    QTest::newRow("kind 1 beyond 32 bits") << 1 << 5000000000.0 << 0 << QByteArray("120005000000000");
}

void TstFilingDoc::barcodeKinds()
{
    QFETCH(int, kind);
    QFETCH(double, amount);
    QFETCH(int, whole);
    QFETCH(QByteArray, expected);
    NetfileLineMap lines;
    // The kind goes in with the amount, so the same value can print as dollars or as cents;
    // fromWhole sets its own kind.
    NetfileLineValue v = kind == 3 ? NetfileLineValue::fromWhole(whole) : NetfileLineValue::fromAmount(amount, kind);
    lines.insert(12000, v);
    CMemoryBlock block;
    IndividualTaxData::writeBarcodeLines(lines, block);
    QCOMPARE(block.GetData(), expected);

    // Several entries are joined by '-', in code order; a text is cut at 31 bytes on a
    // character boundary; an unknown kind is left out; an empty map writes nothing.
    NetfileLineMap more;
    // 48900 goes in before 300 and an entry of unknown kind sits between them. The expected
    // 3001-48900ABCDE shows the order by code and that the skipped entry leaves no extra '-'
    // behind.
    more.insert(48900, NetfileLineValue::fromText(QString::fromUtf8("ABCDE").toUtf8()));
    more.insert(300, NetfileLineValue::fromWhole(1));
    NetfileLineValue odd;
    odd.kind = 9;
    more.insert(500, odd);
    CMemoryBlock b2;
    IndividualTaxData::writeBarcodeLines(more, b2);
    QCOMPARE(b2.GetData(), QByteArray("3001-48900ABCDE"));
    const QByteArray accents = QString(QStringLiteral("é")).repeated(20).toUtf8();
    // Each é takes two bytes in UTF-8, so 31 bytes would end in the middle of the sixteenth. The
    // cut falls back to 15 letters, 30 bytes. It happens when the value is made, so the map
    // already holds the short text.
    QCOMPARE(NetfileLineValue::fromText(accents).text.size(), 30);
    CMemoryBlock empty;
    IndividualTaxData::writeBarcodeLines(NetfileLineMap(), empty);
    QVERIFY(empty.GetData().isEmpty());
}

void TstFilingDoc::returnLineSteps()
{
    {   // An empty return: no income (9915), line 49000 last; mode 3 leaves 49000 out.
        // Each block below makes its own return, and a quiet case beside the main one shows that
        // the tested condition is what brings the line.
        OneReturn one;
        Writer w;
        QCOMPARE(one.write(w), 0);
        // value(0) gives 0 on an empty list, so a return that prints nothing fails the comparison
        // here and does not trip an assertion.
        QCOMPARE(w.printed().value(0), 9915);
        QCOMPARE(w.printed().last(), 49000);
        QCOMPARE(w.lines.value(49000).whole, 1);
        Writer w3;
        QCOMPARE(one.write(w3, 3), 0);
        QVERIFY(!w3.lines.contains(49000));
        // Each line added raises the count once, so with a map that started empty the two must
        // agree.
        QCOMPARE(w3.count, w3.lines.size());
    }
    {   // Employment income written by the T1: no 9915; 50340 and 50339 without Schedule 8.
        OneReturn one;
        one.t1->line10100 = 52000;
        one.t1->line15000 = 52000;
        Writer w;
        QCOMPARE(one.write(w), 0);
        QVERIFY(!w.lines.contains(9915));
        const QList<int> codes = w.printed();
        // The first half is needed: were 50340 absent, indexOf would give -1, and -1 + 1 would
        // match a 50339 standing at position 0.
        QVERIFY(codes.indexOf(50340) >= 0 && codes.indexOf(50340) + 1 == codes.indexOf(50339));
        // Form type 150 is Schedule 8. The return is otherwise unchanged, so its presence alone
        // explains why 50340 is gone from the second write.
        one.r->AddFormEntry(150, 0, true, 0, false);
        Writer with8;
        QCOMPARE(one.write(with8), 0);
        QVERIFY(!with8.lines.contains(50340));
    }
    {   // Rental income: 12599 of 0 is written as 1, 12600 rounded.
        OneReturn one;
        one.r->AddFormEntry(12, 0, true, 0, false);
        one.t1->line12600 = -1234.5;
        Writer w;
        // The half is rounded away from zero, so -1234.5 is filed as -1235. The gross rent was not
        // set and still gives a line, because 12599 is written with at least 1.
        QCOMPARE(one.write(w), 0);
        QVERIFY(w.out.data().contains(lineText(12599, "1")));
        QVERIFY(w.out.data().contains(lineText(12600, "-1235")));
        QCOMPARE(w.printed().count(12600), 1);
    }
    {   // Without a spouse, 58120 among the lines gives 55220 once; 32600 gives 57730.
        OneReturn one;
        one.t1->maritalStatus = TaxData_T1New::Widowed;
        Writer w;
        // These two codes are only in the map, as if forms had filed them. That is enough for the
        // steps, which look at the map and not at the output.
        w.lines.insert(58120, NetfileLineValue::fromAmount(1));
        w.lines.insert(32600, NetfileLineValue::fromAmount(1));
        one.r->AddFormEntry(119, 0, true, 0, false);
        // Schedule 6 marked as filed is a second reason for 55220, as a later block shows alone.
        // With both reasons present the line must still be printed once.
        one.r->GetFormData(119)->setFieldValue(QStringLiteral("inNetfile"), 1);
        QCOMPARE(one.write(w), 0);
        QCOMPARE(w.printed().count(55220), 1);
        QVERIFY(w.lines.contains(57730));
        // The nearest quiet case: a spouse, and no 30400 or 58160.
        OneReturn married;
        married.t1->maritalStatus = TaxData_T1New::Married;
        Writer q;
        q.lines.insert(58120, NetfileLineValue::fromAmount(1));
        QCOMPARE(married.write(q), 0);
        QVERIFY(!q.lines.contains(55220));
        QVERIFY(!q.lines.contains(55290));
        married.t1->spouseClaim = 1;
        Writer s;
        s.lines.insert(58160, NetfileLineValue::fromAmount(1));
        QCOMPARE(married.write(s), 0);
        QCOMPARE(s.lines.value(55290).whole, 1);
    }
    {   // Schedule 6 of a widowed taxpayer without other reasons: 55220.
        OneReturn one;
        one.t1->maritalStatus = TaxData_T1New::Widowed;
        one.r->AddFormEntry(119, 0, true, 0, false);
        Writer quiet;
        QCOMPARE(one.write(quiet), 0);
        QVERIFY(!quiet.lines.contains(55220));
        // A Schedule 6 attached to the return is not enough; its inNetfile field has to be set
        // before it counts as a reason for 55220.
        one.r->GetFormData(119)->setFieldValue(QStringLiteral("inNetfile"), 1);
        Writer w;
        QCOMPARE(one.write(w), 0);
        QCOMPARE(w.lines.value(55220).whole, 1);
    }
    {   // Taxable capital gains of the T1; working income 55320; 67650 to 68110.
        OneReturn one;
        one.t1->line12700 = 0.5;
        one.t1->line45200 = 100;
        one.t1->workingIncome = 8000.75;
        one.t1->supporting67650 = 1234.99;
        one.t1->line22100 = 50;
        Writer w;
        QCOMPARE(one.write(w), 0);
        QVERIFY(w.out.data().contains(lineText(12700, "1")));
        QVERIFY(w.out.data().contains(lineText(55320, "8000")));
        QVERIFY(w.out.data().contains(lineText(67650, "1234")));
        QVERIFY(w.out.data().contains(lineText(67820, "1")));
        QVERIFY(!w.lines.contains(67830));
        one.r->AddFormEntry(55, 0, true, 0, false); // a T5004 writes 67650 itself
        one.r->AddFormEntry(31, 0, true, 0, false); // a T691 the minimum tax lines
        // The amounts on the T1 are the same as before, so the absent lines can come only from the
        // two forms just added.
        Writer quiet;
        QCOMPARE(one.write(quiet), 0);
        QVERIFY(!quiet.lines.contains(67650));
        QVERIFY(!quiet.lines.contains(67820));
    }
    {   // Restricted farm loss: -1500.75 gives 1500; -0.5 nothing.
        OneReturn one;
        one.r->AddFormEntry(21, 0, true, 0, false);
        one.t1->restrictedFarmLoss = 1;
        // The loss is filed as a positive figure with its cents cut. Unlike an ordinary amount
        // line, the map also gets the cut figure, 1500 and not 1500.75. A loss of 0.5 is cut to 0
        // and leaves no line.
        one.t1->farmingTotal = -1500.75;
        Writer w;
        QCOMPARE(one.write(w), 0);
        QVERIFY(w.out.data().contains(lineText(54950, "1500")));
        QCOMPARE(w.lines.value(54950).amount, 1500.0);
        one.t1->farmingTotal = -0.5;
        Writer quiet;
        QCOMPARE(one.write(quiet), 0);
        QVERIFY(!quiet.lines.contains(54950));
    }
    {   // An RC71 makes line 49000 3; with no file the map is still filled and counted.
        OneReturn one;
        one.r->AddFormEntry(53, 0, true, 0, false);
        Writer w(false);
        QCOMPARE(one.write(w), 0);
        QCOMPARE(w.lines.value(49000).whole, 3);
        QVERIFY(w.out.data().isEmpty());
        QCOMPARE(w.count, w.lines.size());
    }
}

void TstFilingDoc::flagGroups_data()
{
    // present holds codes put into the map before the write; expected holds the flag lines in the
    // order printed. The quiet rows each take away one condition: the T2203, a code of the group,
    // or residence in a province.
    QTest::addColumn<int>("province");
    QTest::addColumn<bool>("t2203");
    QTest::addColumn<QList<int>>("present");
    QTest::addColumn<QList<int>>("expected"); // flag lines written
    QTest::newRow("group 3 present, Ontario and Alberta active") << 9 << true << QList<int>{5639}
                                                                  << QList<int>{318, 5641};
    QTest::newRow("no T2203") << 9 << false << QList<int>{5639} << QList<int>{};
    QTest::newRow("no code of a group present") << 9 << true << QList<int>{} << QList<int>{};
    QTest::newRow("non-resident") << 14 << true << QList<int>{5639} << QList<int>{};
    QTest::newRow("section 216") << 15 << true << QList<int>{5639} << QList<int>{};
}

void TstFilingDoc::flagGroups()
{
    QFETCH(int, province);
    QFETCH(bool, t2203);
    QFETCH(QList<int>, present);
    QFETCH(QList<int>, expected);
    OneReturn one(province);
    if (t2203) {
        one.r->AddFormEntry(156, 0, true, 0, false);
        // The cast proves that form type 156 is the T2203, whose allocation by province is set
        // next. Index 1 is Alberta in the province numbering used here.
        auto *f = dynamic_cast<TaxData_T2203 *>(one.r->GetFormData(156));
        QVERIFY(f);
        f->busiIncByProv.set(1, 5000.0); // business income in Alberta
    }
    Writer w;
    // A seeded code is in the map only. 5639 lies inside the range filtered below, yet it does not
    // turn up in the result, because printed() reads the output.
    for (int code : present)
        w.lines.insert(code, NetfileLineValue::fromAmount(1));
    QCOMPARE(one.write(w), 0);
    QList<int> flags;
    // Flag codes fall in 5600 to 5999, apart from 318 and 324, which need naming. The other lines
    // of the return, such as 9915 and 49000, are ignored.
    for (int code : w.printed())
        if ((code >= 5600 && code < 6000) || code == 318 || code == 324)
            flags << code;
    QCOMPARE(flags, expected);
}

void TstFilingDoc::part1Keys_data()
{
    // A row sets T1 fields by name and lists the template keys to check. Keys not listed are not
    // checked, so a row stays valid when other keys are added.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("province");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QVariantMap>("expected"); // key -> value, or null QVariant for absent
    // An invalid QVariant stands for a key that must not be there. This differs from an empty
    // text: the blank given name is expected present and empty, since the shape requires its
    // element, while the blank e-mail must be absent.
    const QVariant absent;
    QTest::newRow("efile, not a re-file")
        << 1 << 9 << QVariantMap{}
        << QVariantMap{{"swcode", "095F"}, {"amended", absent}, {"AFRFlag", "0"}, {"AFRDate", absent},
                       {"multijuris", "1"}, {"taxyear", "2020"}, {"isIndian", "0"}, {"namechanged", "2"}};
    // The mode picks the last letter of the software code: F for mode 1, S for mode 0. The amended
    // key is present only for a re-file.
    QTest::newRow("netfile re-file")
        << 0 << 9 << QVariantMap{{"refile", 1}}
        << QVariantMap{{"swcode", "095S"}, {"amended", "1"}};
    QTest::newRow("auto-fill")
        << 1 << 9 << QVariantMap{{"autoFill", 1}, {"autoFillDate", "2021-02-03"}}
        << QVariantMap{{"AFRFlag", "1"}, {"AFRDate", "2021-02-03"}};
    QTest::newRow("married, deadline flag clear")
        << 1 << 9 << QVariantMap{{"maritalStatus", 0}}
        << QVariantMap{{"spouseselfemp", "0"}, {"marital", "1"}};
    QTest::newRow("single, deadline flag set")
        << 1 << 9 << QVariantMap{{"maritalStatus", 5}, {"selfEmployedDeadline", 1}}
        << QVariantMap{{"spouseselfemp", "0"}, {"tpTaxpayerSpouseData", absent}};
    // The T1 stores these answers as 0 yes, 1 no and 2 unanswered, while the document says 1 yes
    // and 2 no. So delineLand 0 gives "1", identification7 1 gives "2", and tlichoLand 2 gives no
    // key.
    QTest::newRow("NT: Tlicho unset, Deline 0")
        << 1 << 7 << QVariantMap{{"tlichoLand", 2}, {"delineLand", 0}, {"identification7", 1}}
        << QVariantMap{{"tlicho", absent}, {"deline", "1"}, {"firstnationIDInd", "2"}, {"AborLandResidence", absent}};
    QTest::newRow("YT settlement land")
        << 1 << 13 << QVariantMap{{"settlementLand", 0}, {"settlementNumber", "A&1"}, {"firstNation", 1}}
        << QVariantMap{{"AborLandResidence", "1"}, {"ytfirstnation", "A&1"}, {"firstnationIDInd", "2"}};
    // A new return leaves the question unanswered: none of its elements.
    QTest::newRow("YT unanswered") << 1 << 13 << QVariantMap{}
                                   << QVariantMap{{"AborLandResidence", absent}, {"ytfirstnation", absent},
                                                  {"firstnationIDInd", absent}};
    QTest::newRow("YT settlement land, no number")
        << 1 << 13 << QVariantMap{{"settlementLand", 0}, {"settlementNumber", "  "}}
        << QVariantMap{{"AborLandResidence", "1"}, {"ytfirstnation", absent}};
    // A number left over from an earlier answer is not filed: the 7 is dropped because the answer
    // is no.
    QTest::newRow("YT not on settlement land")
        << 1 << 13 << QVariantMap{{"settlementLand", 1}, {"settlementNumber", "7"}}
        << QVariantMap{{"AborLandResidence", "2"}, {"ytfirstnation", absent}};
    // The tax year is 2020. A move in the year before it is left out, one in the year after is
    // filed.
    QTest::newRow("moving date in 2019") << 1 << 9 << QVariantMap{{"moveDate", "2019-06-01"}}
                                         << QVariantMap{{"dateofmove", absent}};
    QTest::newRow("moving date in 2021") << 1 << 9 << QVariantMap{{"moveDate", "2021-06-01"}}
                                         << QVariantMap{{"dateofmove", "2021-06-01"}};
    // The elections answer counts only for a citizen; the yes stored here must not reach the
    // document.
    QTest::newRow("not a citizen") << 1 << 9 << QVariantMap{{"citizen", 0}, {"electionsCanada", 1}}
                                   << QVariantMap{{"citizen", "2"}, {"elecanauth", absent}};
    QTest::newRow("citizen, elections yes") << 1 << 9 << QVariantMap{{"citizen", 1}, {"electionsCanada", 1}}
                                            << QVariantMap{{"citizen", "1"}, {"elecanauth", "01"}};
    QTest::newRow("citizenship unanswered") << 1 << 9 << QVariantMap{{"citizen", -1}}
                                            << QVariantMap{{"citizen", "0"}};
    // A new return has not been told the person is not a citizen.
    QTest::newRow("citizenship never asked") << 1 << 9 << QVariantMap{}
                                             << QVariantMap{{"citizen", "0"}, {"elecanauth", absent}};
    // Punctuation is ignored and a leading 1 is dropped from eleven digits: 16135550199 splits
    // into 613 and 5550199. Seven digits hold no area code, so the next row expects neither part.
    QTest::newRow("eleven-digit phone") << 1 << 9 << QVariantMap{{"phone", "1-613-555-0199"}}
                                        << QVariantMap{{"areacode", "613"}, {"phone", "5550199"}};
    QTest::newRow("short phone") << 1 << 9 << QVariantMap{{"phone", "555-0199"}}
                                 << QVariantMap{{"areacode", absent}, {"phone", absent}};
    // The limits count characters and not bytes: 26 accented letters are 52 bytes in UTF-8 and are
    // all kept, while the xyz behind them goes.
    QTest::newRow("texts cut by characters")
        << 1 << 9 << QVariantMap{{"careOf", QString(26, QChar(0xE9)) + "xyz"}, {"city", QString(60, 'c')}}
        << QVariantMap{{"careof", QString(26, QChar(0xE9))}, {"city", QString(50, 'c')}};
    QTest::newRow("home address answers") << 1 << 9 << QVariantMap{{"homeIsMailing", 0}}
                                          << QVariantMap{{"homeaddrsamemailaddr", "2"}};
    // The year-end residence is the return's tax province, whatever the T1 field was left
    // holding; the current province is written as it is.
    QTest::newRow("year-end province of another jurisdiction")
        << 1 << 9 << QVariantMap{{"provinceOfResidence", 2}, {"currentProvince", 2}}
        << QVariantMap{{"taxprov", "ON"}, {"resprov", "BC"}};
    QTest::newRow("year-end province unset") << 1 << 12 << QVariantMap{{"provinceOfResidence", 0}}
                                             << QVariantMap{{"taxprov", "SK"}, {"resprov", absent}};
    QTest::newRow("blank given name") << 1 << 9 << QVariantMap{{"firstName", "   "}, {"email", "  "}}
                                      << QVariantMap{{"firstname", ""}, {"email", absent}};
}

void TstFilingDoc::part1Keys()
{
    QFETCH(int, mode);
    QFETCH(int, province);
    QFETCH(QVariantMap, fields);
    QFETCH(QVariantMap, expected);
    OneReturn one(province);
    // Set before the row's fields, so a row that names maritalStatus overrides it and the others
    // start from a single person.
    one.t1->maritalStatus = TaxData_T1New::Single;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        QVariant v = it.value();
        // The tables give dates as ISO text. The type the field holds now decides whether the text
        // is turned into a QDate, so a row needs no special column for dates.
        if (one.t1->fieldValue(it.key()).type() == QVariant::Date)
            v = QDate::fromString(v.toString(), Qt::ISODate);
        // A misspelt field name in a table stops the row here. Otherwise the row would test an
        // unchanged return and might pass.
        QVERIFY2(one.t1->setFieldValue(it.key(), v), qPrintable(it.key()));
    }
    TemplateKeys keys;
    one.r->FillT1Part1Keys(quint8(mode), keys);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QByteArray key = it.key().toUtf8();
        if (!it.value().isValid()) {
            QVERIFY2(!keys.contains(key), key.constData());
        } else {
            // Presence is checked apart from the text, so a row that expects an empty text cannot
            // be met by an absent key.
            QVERIFY2(keys.contains(key), key.constData());
            QCOMPARE(keys.text(key), it.value().toString());
        }
    }
}

void TstFilingDoc::spouseElements()
{
    OneReturn one;
    one.t1->maritalStatus = TaxData_T1New::Married;
    // Holds a blank to be removed and a '<' to be escaped, so both treatments are seen in one
    // text.
    one.t1->spouseSin = QStringLiteral("130 692<544");
    one.t1->spouseFirstName = QStringLiteral("Bartholomew");
    one.t1->spouseNetIncome = 0.4;
    // The two amounts follow different rules: the benefit is cut, 250.99 to 250, while the net
    // income is rounded, 1500.5 to 1501. A net income of 0.4 or below zero gives no element.
    one.t1->spouseUccb = 250.99;
    CString text;
    one.r->GetSpouseDataXml(text);
    // The blank typed between the groups is not written; what is left is escaped.
    QCOMPARE(text.toQString(),
             QStringLiteral("<tp:SpouseSocialInsuranceNumber>130692&lt;544</tp:SpouseSocialInsuranceNumber>"
                            "<tp:SpouseGivenName>Bart</tp:SpouseGivenName>"
                            "<tp:SpouseUniversalChildCareBenefitAmount>250</tp:SpouseUniversalChildCareBenefitAmount>"));
    one.t1->spouseNetIncome = 1500.5;
    // The name is shortened to four characters before it is escaped. In the other order A&amp;B
    // would be cut to A&am, which is not valid XML.
    one.t1->spouseFirstName = QStringLiteral("A&B");
    one.r->GetSpouseDataXml(text);
    QVERIFY(text.toQString().contains(QLatin1String("<tp:SpouseGivenName>A&amp;B</tp:SpouseGivenName>")));
    QVERIFY(text.toQString().contains(QLatin1String("<tp:SpouseNetIncomeAmount>1501</tp:SpouseNetIncomeAmount>")));
    one.t1->spouseNetIncome = -3.2;
    // The text still holds the element with 1501 from the call before. The check that follows
    // passes only because GetSpouseDataXml replaces the text and does not append to it.
    one.r->GetSpouseDataXml(text);
    QVERIFY(!text.toQString().contains(QLatin1String("NetIncome")));
}

void TstFilingDoc::bankruptcyRounding_data()
{
    // The result is the amount rounded with halves away from zero, except that an amount of less
    // than one dollar either way gives 1.
    QTest::addColumn<double>("x");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("0") << 0.0 << qint64(1);
    QTest::newRow("0.4") << 0.4 << qint64(1);
    QTest::newRow("1.5") << 1.5 << qint64(2);
    // Plain rounding would give -1 here. The amount is smaller than one dollar, so it becomes 1,
    // while -2.5 keeps its sign.
    QTest::newRow("-0.505") << -0.505 << qint64(1);
    QTest::newRow("-2.5") << -2.5 << qint64(-3);
    QTest::newRow("-12.50") << -12.5 << qint64(-13);
}

void TstFilingDoc::bankruptcyRounding()
{
    QFETCH(double, x);
    QFETCH(qint64, expected);
    QCOMPARE(atLeastOneRounding(x), expected);
}

void TstFilingDoc::refusedReturns()
{
    QTemporaryDir dir;
    {   // No T1.
        FamilyTaxData family(0);
        family.GetMember(-2)->province = 9;
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        // One code covers both having no T1 and having several. The refusal comes before the first
        // byte, so the device stays empty.
        QCOMPARE(family.WriteT1ReturnXml(&b, 1), int(NetfileNoSingleT1));
        QVERIFY(b.data().isEmpty());
    }
    {   // Two T1s.
        OneReturn one;
        one.r->AddFormEntry(1, 0, true, 0, false);
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        QCOMPARE(one.r->WriteT1ReturnXml(&b, 1), int(NetfileNoSingleT1));
        QVERIFY(b.data().isEmpty());
    }
    {   // A section 216 return: refused, and no file is left behind.
        OneReturn one(15);
        const QString path = dir.filePath(QStringLiteral("s216_2020.xml"));
        // Province 15 marks a section 216 return. This goes through the file function, since a
        // refused return must leave no partial file that could be taken for a finished one.
        QCOMPARE(writeT1ReturnFile(one.family, path, 1), int(NetfileRefusedReturn));
        QVERIFY(!QFile::exists(path));
    }
}

void TstFilingDoc::failingDevice()
{
    auto family = familyFrom(QStringLiteral("married.json"));
    QVERIFY(family);
    QBuffer whole;
    // The complete document is needed first: its size gives the three points of failure below, and
    // its bytes are compared with the file at the end.
    whole.open(QIODevice::WriteOnly);
    QCOMPARE(family->WriteT1ReturnXml(&whole, 1), 0);
    // A device that fails in part 1, in the return lines, and in the records: each a failure.
    for (qint64 room : {qint64(100), qint64(whole.data().size() / 2), qint64(whole.data().size() - 30)}) {
        FailingDevice failing(room);
        // Only the sign is checked: a device error is negative, whichever stage it arises in.
        QVERIFY2(family->WriteT1ReturnXml(&failing, 1) < 0, qPrintable(QString::number(room)));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/doc.xml"));
    QVERIFY(writeT1ReturnFile(*family, path, 1) < 0);
    const QString good = dir.filePath(QStringLiteral("doc_2020.xml"));
    QCOMPARE(writeT1ReturnFile(*family, good, 1), 0);
    QFile f(good);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file must hold the same bytes as the buffer, so no line ending may be changed on the way
    // to disk.
    QCOMPARE(f.readAll(), whole.data());
}

void TstFilingDoc::goldenDocuments_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<int>("records");      // selected-financial-data records
    // These records are added to the number of record elements found but not to the figure in the
    // count line, so they have a column of their own.
    QTest::addColumn<int>("t2091Records");
    QTest::newRow("married EFILE") << "married.json" << -2 << 1 << "married_efile.xml" << 5 << 0;
    QTest::newRow("married NETFILE") << "married.json" << -2 << 0 << "married_netfile.xml" << 5 << 0;
    // Bankrupt: no selected-financial-data section. Its two T2091 forms give no lines, so they
    // write no record (an empty record would be refused).
    QTest::newRow("deceased and bankrupt EFILE") << "deceased.json" << -2 << 1 << "deceased_efile.xml" << 0 << 0;
    QTest::newRow("minimal EFILE") << "minimal.json" << -2 << 1 << "minimal_efile.xml" << 0 << 0;
}

void TstFilingDoc::goldenDocuments()
{
    QFETCH(QString, fixture);
    QFETCH(int, member);
    QFETCH(int, mode);
    QFETCH(QString, golden);
    QFETCH(int, records);
    QFETCH(int, t2091Records);
    auto family = familyFrom(fixture);
    QVERIFY(family);
    // WriteT1ReturnXml on the family has no argument for the member, so the member is chosen
    // beforehand.
    family->SetCurrentMember(member);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QCOMPARE(family->WriteT1ReturnXml(&out, quint8(mode)), 0);
    const QByteArray doc = out.data();

    // Well-formed, with namespaces; return lines hold each code once; the count line states
    // the records that follow.
    QXmlStreamReader xml(doc);
    // Unlike the fragments in Writer, a whole document declares its prefixes, so here an
    // undeclared one has to show up as an error.
    xml.setNamespaceProcessing(true);
    // A stack of the open elements. Its joined form is recorded at each start tag and gives
    // matchShape its input.
    QStringList path;
    QStringList elementPaths;
    QSet<int> returnCodes;
    int recordCount = 0;
    int countLine = -1;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            path << xml.qualifiedName().toString();
            elementPaths << path.join(QLatin1Char('/'));
            QVERIFY2(!xml.namespaceUri().isEmpty(), qPrintable(path.join('/')));
            if (xml.qualifiedName() == QLatin1String("sfd:SelectedFinancialData"))
                ++recordCount;
            if (xml.qualifiedName() == QLatin1String("t1:SelectedFinancialDataRecordCount")) {
                countLine = xml.readElementText().toInt();
                // readElementText has already consumed the end tag, so the EndElement branch will
                // not see it and the name is removed here. Otherwise the following paths would be
                // recorded one level too deep.
                path.removeLast();
            } else if (xml.qualifiedName() == QLatin1String("comm:FieldCode")) {
                const int code = xml.readElementText().toInt();
                path.removeLast();
                // With FieldCode removed, two names are left for a line of the return and three
                // for a line inside a record. Only the former must be unique; records may repeat
                // codes.
                if (path.size() == 2) { // t1:T1Return/comm:ReturnLine
                    QVERIFY2(!returnCodes.contains(code), qPrintable(QString::number(code)));
                    returnCodes.insert(code);
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            path.removeLast();
        }
    }
    // atEnd() is also true after a parse error, so a broken document simply ends the loop. It has
    // to be caught here, before the shape of a half-read document is judged.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    const QString shapeError = matchShape(elementPaths);
    QVERIFY2(shapeError.isEmpty(), qPrintable(shapeError));
    QCOMPARE(recordCount, records + t2091Records);
    // -1 means the count line was not met. A return without records must leave the element out and
    // not state 0.
    QCOMPARE(countLine, records == 0 ? -1 : records);
    if (mode & 1)
        QVERIFY(doc.contains("<comm:FieldCode>49000</comm:FieldCode>\n<comm:FieldValue>"));
    // Bit 0 of the mode decides the ending: with it the root tag is followed by CR LF, without it
    // by three spaces and then CR LF.
    QVERIFY(doc.endsWith((mode & 1) ? "</t1:T1Return>\r\n" : "</t1:T1Return>   \r\n"));
    // The golden file comes last, so a fault of structure is reported by a check that names it and
    // not as a plain difference in bytes.
    compareGolden(doc, golden);
}

void TstFilingDoc::barcodeBlocks_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<int>("sfdBlocks");
    QTest::newRow("married") << "married.json" << "married_barcode.txt" << 5;
    QTest::newRow("deceased and bankrupt") << "deceased.json" << "deceased_barcode.txt" << 0;
    QTest::newRow("minimal") << "minimal.json" << "minimal_barcode.txt" << 0;
}

void TstFilingDoc::barcodeBlocks()
{
    QFETCH(QString, fixture);
    QFETCH(QString, golden);
    QFETCH(int, sfdBlocks);
    auto family = familyFrom(fixture);
    QVERIFY(family);
    QByteArray all;
    IndividualTaxData *r = family->GetMember(-2);
    const TaxData_T1New *t1 = r->GetT1();
    // A copy taken beforehand. t1 points into the live return, so a change made while building the
    // blocks would show in the comparison below.
    const QString spouseSin = t1->spouseSin.value();
    QByteArray t1Block;
    QList<QByteArray> blocks;
    r->buildBarcodeBlocks(t1Block, blocks);
    QVERIFY(t1Block.startsWith("012020"));
    // The fixed part takes 478 bytes. When no lines follow it, the end mark stands directly at
    // offset 478.
    QVERIFY(t1Block.endsWith("-EOD") || t1Block.mid(478) == "-EOD");
    QCOMPARE(blocks.size(), sfdBlocks);
    for (int i = 0; i < blocks.size(); ++i) {
        // Statement blocks open with 03 and a two-digit number counted from 1: the first starts
        // with 0301, the tenth would start with 0310.
        QVERIFY(blocks.at(i).startsWith("03" + QByteArray::number(i + 1).rightJustified(2, '0')));
        QVERIFY(blocks.at(i).endsWith("-EOD"));
    }
    // Building the blocks never changes the return.
    QCOMPARE(t1->spouseSin.value(), spouseSin);
    // A line feed after each block keeps the golden file readable; it is not part of the block.
    all += t1Block + '\n';
    for (const QByteArray &b : qAsConst(blocks))
        all += b + '\n';
    compareGolden(all, golden);

    // The fixed parts keep their widths in bytes, accents and long texts included.
    T1ReturnBarcodeFixedData fixed(QStringLiteral("095"), CString());
    QCOMPARE(fixed.count(), int(T1ReturnBarcodeFixedData::Items));
    QCOMPARE(fixed.totalWidth(), int(T1ReturnBarcodeFixedData::Width));
    r->fillT1BarcodeFixedData(fixed);
    // 40 accented letters make 80 bytes. It is set after the filling, which would otherwise
    // overwrite it, and the total must still be 478.
    fixed.firstName.SetValueRightPadding(QString(40, QChar(0xE9)), ' ');
    CMemoryBlock m;
    fixed.OutputToMemoryBlock(m);
    QCOMPARE(m.GetSize(), 478);
    SFDBarcodeFixedData sfd;
    QCOMPARE(sfd.count(), int(SFDBarcodeFixedData::Items));
    sfd.name.SetValueRightPadding(QString::fromUtf8("Érable & Fils ltée, très longue raison sociale"), ' ');
    CMemoryBlock m2;
    sfd.OutputToMemoryBlock(m2);
    QCOMPARE(m2.GetSize(), 564);
    // Decoding half a character yields a replacement character, which encodes to other bytes.
    // Equality after the round trip therefore shows that the shortened name ends on a whole
    // character.
    QVERIFY(QString::fromUtf8(m2.GetData()).toUtf8() == m2.GetData()); // never cut inside a character
}

void TstFilingDoc::barcodeArchiveRoundTrip()
{
    // A return with two selected-financial-data forms stores the T1 block and two blocks; the
    // reader steps over them and the rest of the file reads.
    auto family = familyFrom(QStringLiteral("minimal.json"));
    QVERIFY(family);
    IndividualTaxData *r = family->GetMember(-2);
    // Three statement forms are added to a return that has none, so three blocks are expected.
    r->AddFormEntry(12, 0, true, 0, false);
    r->AddFormEntry(59, 0, true, 0, false);
    r->AddFormEntry(147, 0, true, 0, false);
    QByteArray t1Block;
    QList<QByteArray> blocks;
    r->buildBarcodeBlocks(t1Block, blocks);
    QCOMPARE(blocks.size(), 3);
    r->RemoveForm(r->GetFormData(147), true);
    // The same variables are used again: the builder must replace the list's content, since
    // appending would give five blocks and not two.
    r->buildBarcodeBlocks(t1Block, blocks);
    QCOMPARE(blocks.size(), 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.r20"));
    QString error;
    QCOMPARE(SaveFamilyTaxData(*family, path, &error), 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The blocks lie in the file byte for byte, so they can be found by searching its content.
    QVERIFY(bytes.contains(t1Block));
    QVERIFY(bytes.contains(blocks.at(0)));
    QVERIFY(bytes.contains(blocks.at(1)));
    int code = 0;
    // The loader returns a bare pointer that the caller has to delete; the unique_ptr takes it
    // over at once. On failure it is null and the error text says why.
    std::unique_ptr<FamilyTaxData> back(LoadFamilyTaxData(path, code, &error));
    QVERIFY2(back, qPrintable(error));
    // Reading past the blocks at the wrong length would spoil what follows; finding the one form
    // of type 12 shows that the reader kept its place.
    QCOMPARE(back->GetMember(-2)->CountFormsOfType(12), 1);
}

// The statement lines a preparer entered as rows go into the form's own record: one line per
// code (amounts of a code added), never a code the form's fields or the partnership's six amounts
// carry, and a T5013's rows only in the record of their part.
void TstFilingDoc::statementRows_data()
{
    QTest::addColumn<int>("formType");
    // The meaning depends on the form: for a T2121 or T2042 the number is the line code and column
    // 0 the amount; for a T5013 the number is the part, column 0 the code and column 1 the amount.
    QTest::addColumn<QList<int>>("rowNumbers");
    QTest::addColumn<QList<double>>("rowCodesOrAmounts");  // column 0
    QTest::addColumn<QList<double>>("rowAmounts");         // column 1 (T5013 only)
    QTest::addColumn<QByteArray>("record");                // the lines inside the first record
    const QByteArray grossT2121 = lineText(8299, "1000");
    // Both rows of 8000 are added before rounding: 500.4 + 99.6 = 600. The 8299 row yields to the
    // form's own gross income of 1000, code 0 is dropped, and -20.5 is rounded to -21.
    QTest::newRow("T2121 codes added, own field and code 0 left out")
        << 51 << QList<int>{8000, 8000, 0, 8299, 9270} << QList<double>{500.4, 99.6, 7.0, 55.0, -20.5}
        << QList<double>{} << grossT2121 + lineText(8000, "600") + lineText(9270, "-21");
    QTest::newRow("T2042 rows") << 21 << QList<int>{9600} << QList<double>{1234.5} << QList<double>{}
                                << lineText(9659, "1000") + lineText(9600, "1235");
    // The two rows of 8520 in part 1 give 1200.4 + 99.6 = 1300. The 8810 row belongs to part 2.
    // The 9369 row is dropped as one of the six amounts, although only the gross income was set.
    QTest::newRow("T5013 rows of its part only; the six amounts win")
        << 38 << QList<int>{1, 1, 2, 1} << QList<double>{8520, 8520, 8810, 9369}
        << QList<double>{1200.4, 99.6, 50, 77} << lineText(8299, "3000") + lineText(8520, "1300");
}

void TstFilingDoc::statementRows()
{
    QFETCH(int, formType);
    QFETCH(QList<int>, rowNumbers);
    QFETCH(QList<double>, rowCodesOrAmounts);
    QFETCH(QList<double>, rowAmounts);
    QFETCH(QByteArray, record);
    OneReturn one;
    one.r->AddFormEntry(formType, 0, true, 0, false);
    CTaxData_Form *form = one.r->FindFormEntry(formType, false)->form;
    CRowListField *rows = nullptr;
    // The T5013 has typed members for its first record and its rows; the other forms are reached
    // through their field names, so one test body serves all.
    if (auto *t5013 = dynamic_cast<CTaxData_T5013 *>(form)) {
        t5013->record1Kind = 0;
        t5013->record1GrossIncome = 3000.0;
        rows = &t5013->sfdLines;
    } else {
        form->setFieldValue(QStringLiteral("grossIncome"), 1000.0);
        rows = static_cast<CRowListField *>(form->fieldPtr(form->schema().indexOf(QStringLiteral("lines"))));
    }
    for (int i = 0; i < rowNumbers.size(); ++i) {
        CFormRow &row = rows->append();
        row.number = rowNumbers.at(i);
        row.amount[0] = rowCodesOrAmounts.at(i);
        // value(i) gives 0 where the list is shorter, so forms that use one column can pass an
        // empty list.
        row.amount[1] = rowAmounts.value(i);
    }
    Writer w;
    // The return value is the number of records written, not a status.
    QCOMPARE(one.r->WriteSfdSection(1, w.param), 1);
    const QByteArray doc = w.out.data();
    // 28 is the length of the opening tag with its line feed, so the cut starts at the first line
    // of the record. The match is exact: an extra line in the record fails the test.
    const int start = doc.indexOf("<sfd:SelectedFinancialData>\n") + 28;
    QCOMPARE(doc.mid(start, doc.indexOf("</sfd:SelectedFinancialData>") - start), record);
}


void TstFilingDoc::controlCharactersLeaveBarcodeToo()
{
    // A control character typed into a name or the address leaves the document; the barcode
    // carries the same texts as the document.
    auto family = familyFrom(QStringLiteral("minimal.json"));
    QVERIFY(family);
    IndividualTaxData *r = family->GetMember(-2);
    TaxData_T1New *t1 = r->GetT1();
    t1->firstName = QStringLiteral("An\x01n");
    // The literal is split because a hex escape takes every hex digit after it: \x1be would be
    // read as one character. The n and o after the other two escapes are not hex digits.
    t1->lastName = QStringLiteral("Le\x1b" "e");
    t1->city = QStringLiteral("Tor\x07onto");
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QCOMPARE(family->WriteT1ReturnXml(&out, 1), 0);
    QVERIFY(out.data().contains("<comm:GivenName>Ann</comm:GivenName>"));
    QVERIFY(out.data().contains("<comm:FamilyName>Lee</comm:FamilyName>"));
    QByteArray t1Block;
    QList<QByteArray> blocks;
    r->buildBarcodeBlocks(t1Block, blocks);
    for (char c : {'\x01', '\x1b', '\x07'})
        QVERIFY2(!t1Block.contains(c), t1Block.constData());
    // The blank after the name is the padding of the fixed-width field. It shows that the letters
    // closed up and that the freed place was filled at the end.
    QVERIFY(t1Block.contains("Ann "));
    QVERIFY(t1Block.contains("Lee "));
    QVERIFY(t1Block.contains("Toronto"));
}

void TstFilingDoc::deductionsOfOtherForms_data()
{
    QTest::addColumn<int>("formType");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("line");   // where the form's deduction is filed
    // Contributions to foreign and US pension plans are deducted on line 20700; the excess RRSP
    // contributions withdrawn (T746) on line 23200.
    QTest::newRow("RC267") << 136 << "contributions" << 20700;
    QTest::newRow("RC268") << 137 << "contributions" << 20700;
    QTest::newRow("RC269") << 138 << "contributions" << 20700;
    QTest::newRow("T746") << 105 << "refund" << 23200;
}

// A deduction another form brings to line 23300 is filed on its own line, so that the
// document's deductions add up to line 23300.
// The summaries copy a T1's lines: last year's (165) and the one kept as first filed (159) hold
// another return's figures, and none of them is a form of this return's document. An employee
// who owes files no refund, whatever last year's summary held.
void TstFilingDoc::summariesAreNotFiled()
{
    QJsonArray forms{QJsonObject{{"type", 1}, {"fields", QJsonObject{{"firstName", "Ann"}, {"lastName", "Lee"},
                                                                     {"sin", "046454286"}, {"birthDate", "1980-05-01"}}}}};
    const QJsonObject lastYear{{"refund", 750}, {"gst370Rebate", 120}, {"t2222Deduction", 900}};
    forms.append(QJsonObject{{"type", 165}, {"fields", lastYear}});
    forms.append(QJsonObject{{"type", 159}, {"fields", lastYear}});
    const QJsonObject t4{{"type", 1}, {"fields", QJsonObject{{"province", 9}, {"box14", 50000}}}};
    const QJsonObject doc{{"taxpayer", QJsonObject{{"province", 9}, {"maritalStatus", 5}, {"forms", forms},
                                                   {"slips", QJsonArray{t4}}}}};
    FamilyTaxData family(0);
    QString error;
    QVERIFY2(familyjson::build(doc, family, &error), qPrintable(error));
    family.FixUpAfterLoad(1);
    family.Recalculate(-1, nullptr);
    // Makes sure that the summary survived the building and the calculation. Without it, the
    // absence of its figures below would prove nothing.
    QVERIFY(family.self->GetFormData(165, false));
    QVERIFY(family.self->GetT1()->line48500 > 0.0);

    QList<int> repeated;
    // repeated receives codes found more than once; it has to stay empty, as each code may be
    // filed once.
    const QMap<int, qint64> lines = documentlines::of(family, false, &repeated);
    for (int code : {48400, 45700, 25500})
        QVERIFY2(!lines.contains(code), qPrintable(QStringLiteral("line %1 filed").arg(code)));
    // The document carries whole dollars, so the calculated balance is rounded, halves away from
    // zero, before the two are compared.
    QCOMPARE(lines.value(48500), qint64(std::llround(family.self->GetT1()->line48500)));
    QCOMPARE(repeated, QList<int>());
    QCOMPARE(documentlines::faults(lines), QStringList());
}

void TstFilingDoc::deductionsOfOtherForms()
{
    QFETCH(int, formType);
    QFETCH(QString, field);
    QFETCH(int, line);
    // Builds the same employee with or without the extra form, so that a difference between the
    // two families can come only from that form. A failed build gives null, written as a typed
    // pointer because the returns of a lambda must agree on one type.
    auto familyWith = [&](double amount) {
        QJsonArray forms{QJsonObject{{"type", 1}, {"fields", QJsonObject{{"firstName", "Ann"}, {"lastName", "Lee"},
                                                                         {"sin", "046454286"}, {"birthDate", "1980-05-01"}}}}};
        if (amount > 0)
            forms.append(QJsonObject{{"type", formType}, {"fields", QJsonObject{{field, amount}}}});
        const QJsonObject t4{{"type", 1}, {"fields", QJsonObject{{"province", 9}, {"box14", 50000}, {"box20", 1000}}}};
        const QJsonObject doc{{"taxpayer", QJsonObject{{"province", 9}, {"maritalStatus", 5}, {"forms", forms},
                                                       {"slips", QJsonArray{t4}}}}};
        auto family = std::make_unique<FamilyTaxData>(0);
        QString error;
        if (!familyjson::build(doc, *family, &error))
            return std::unique_ptr<FamilyTaxData>();
        family->FixUpAfterLoad(1);
        family->Recalculate(-1, nullptr);
        return family;
    };
    auto without = familyWith(0);
    auto with = familyWith(1200);
    QVERIFY(without && with);
    // 1,200 more on line 23300 (50,000 of employment, 1,000 of RPP contributions on line 20700).
    QCOMPARE(double(with->self->GetT1()->line23300) - double(without->self->GetT1()->line23300), 1200.0);
    const QMap<int, qint64> a = documentlines::of(*without);
    const QMap<int, qint64> b = documentlines::of(*with);
    QCOMPARE(b.value(23300) - a.value(23300), qint64(1200));
    // value() gives 0 for a line that is not filed, so the difference also works for 23200, which
    // the family without the form need not have.
    QCOMPARE(b.value(line) - a.value(line), qint64(1200));
    QCOMPARE(documentlines::faults(a), QStringList());
    QCOMPARE(documentlines::faults(b), QStringList());
}

// The check the document tests share names a step from one total to the next that does not hold:
// an Alberta employee of 50,000 (22215 140, credits 2,635, federal tax 4,917, Alberta 2,728),
// 8,000 deducted, 355 refunded; each row puts one line 5 dollars off.
void TstFilingDoc::documentStepsChecked_data()
{
    // The line to put out of step; 0 leaves the figures as they are and shows that the check
    // accepts a consistent document.
    QTest::addColumn<int>("line");
    QTest::newRow("adds up") << 0;
    for (int line : {23400, 23600, 26000, 33800, 35000, 42000, 43500, 48400})
        QTest::addRow("%d off", line) << line;
}

void TstFilingDoc::documentStepsChecked()
{
    QFETCH(int, line);
    // The figures follow from each other: 50,000 - 140 = 49,860; the credit amounts 13,229 + 2,302
    // + 790 + 1,245 = 17,566, of which 15% is 2,635; 7,552 - 2,635 = 4,917; with 2,728 of
    // provincial tax 7,645; and 8,000 - 7,645 = 355. Changing one figure means carrying it through
    // the later ones.
    QMap<int, qint64> lines{{10100, 50000}, {15000, 50000}, {22215, 140},  {23300, 140},  {23400, 49860},
                            {23600, 49860}, {26000, 49860}, {30000, 13229}, {30800, 2302}, {31200, 790},
                            {31260, 1245},  {33500, 17566}, {33800, 2635},  {35000, 2635}, {40400, 7552},
                            {42900, 4917},  {40600, 4917},  {41700, 4917},  {42000, 4917}, {42800, 2728},
                            {43500, 7645},  {43700, 8000},  {48200, 8000},  {48400, 355}};
    // The lines named in the table are all in this map. Another code would be created by
    // operator[] with a value of 5 and would test something else.
    if (line != 0)
        lines[line] += 5;
    const QStringList faults = documentlines::faults(lines);
    if (line == 0) {
        QCOMPARE(faults, QStringList());
        return;
    }
    // The message has to name the changed line, but other messages may stand beside it: a total
    // that is off also breaks the step that starts from it.
    QVERIFY2(!faults.filter(QString::number(line)).isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstFilingDoc::wizardMadeReturnDocument_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("settlementLand");  // Yukon's answer: 0 yes, 1 no, 2 as the wizard leaves it
    // Messages expected in addition to the four about the mailing address; they must come after
    // those, since the lists are compared in order.
    QTest::addColumn<QStringList>("own");   // what the jurisdiction's own answers leave to say
    QTest::newRow("Ontario") << 9 << "ON" << 2 << QStringList();
    QTest::newRow("Alberta") << 1 << "AB" << 2 << QStringList();
    QTest::newRow("Quebec") << 11 << "QC" << 2 << QStringList();
    QTest::newRow("Saskatchewan") << 12 << "SK" << 2 << QStringList();
    QTest::newRow("Yukon") << 13 << "YT" << 2 << QStringList();
    QTest::newRow("Yukon, not on settlement land") << 13 << "YT" << 1 << QStringList();
    // Yes without the number: named, and completed below with it.
    QTest::newRow("Yukon, on settlement land")
        << 13 << "YT" << 0
        << QStringList{QStringLiteral("The Yukon First Nation settlement number is missing on the T1 (you "
                                      "answered that you lived on settlement land).")};
}

void TstFilingDoc::wizardMadeReturnDocument()
{
    QFETCH(int, province);
    QFETCH(QString, code);
    QFETCH(int, settlementLand);
    QFETCH(QStringList, own);
    // A return made by the new-return wizard, completed with what the wizard does not ask (the
    // mailing address): its document carries the year-end province, and no required element is
    // left empty.
    PPgDataNewReturnBasic data;
    data.fld_TaxPronv = province;
    data.fld_FirstName = "Anne";
    data.fld_LastName = "Roy";
    data.fld_sin = "046454286";
    data.fld_dob = QDate(1980, 1, 1);
    data.fld_MaritalStatus = 5;
    FamilyTaxData f(1);
    f.ApplyNewReturnWizard(data);
    TaxData_T1New *t1 = f.self->GetT1();
    QCOMPARE(int(t1->provinceOfResidence), province);
    // The wizard does not ask about settlement land and must leave it unanswered. The row's answer
    // is set only after this check.
    QCOMPARE(int(t1->settlementLand), 2);
    t1->settlementLand = settlementLand;

    const QStringList texts = validationTexts(f);
    // The lists must agree exactly, so a message too many fails like one too few: apart from the
    // address and the row's own answers, the wizard leaves nothing open.
    QCOMPARE(texts, (QStringList{QStringLiteral("The mailing address (street, PO box or rural route) is missing on the T1."),
                                 QStringLiteral("The city of the mailing address is missing on the T1."),
                                 QStringLiteral("The province or territory of the mailing address is missing on the T1."),
                                 QStringLiteral("The postal code of the mailing address is missing on the T1.")}
                     + own));
    // Only the row that answered yes owes a settlement number; giving it here clears the last
    // message before the return is validated again.
    if (settlementLand == 0)
        t1->settlementNumber = QStringLiteral("12");
    t1->mailingAddress = QStringLiteral("12 Elm Street");
    t1->city = QStringLiteral("Whitehorse");
    t1->mailingProvince = province;
    t1->postalCode = QStringLiteral("Y1A 2C6");
    // The fields were changed directly, so the return is calculated again before it is validated
    // and written.
    f.Recalculate(-1, nullptr);
    QList<ValidationMsgGroup *> groups;
    QString name;
    f.ValidateReturn(0, groups, name, false);
    QCOMPARE(CountGroupsWithText(groups), 0);
    // ValidateReturn fills the list with pointers that belong to the caller, who has to free them
    // through this function.
    FreeValidationGroups(groups);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QCOMPARE(f.WriteT1ReturnXml(&out, 1), 0);
    const QByteArray doc = out.data();
    QVERIFY2(doc.contains(QStringLiteral("<tp:TaxpayerYearEndResidenceProvinceCode>%1</tp:TaxpayerYearEndResidenceProvinceCode>")
                              .arg(code).toUtf8()),
             doc.constData());
    // Every element holds a value or other elements.
    QXmlStreamReader xml(doc);
    QStringList empty;
    // The element opened last, as long as nothing has closed since. For <a><b>x</b></a>, b has
    // content, its end clears the name, and the end of a is then not taken for an empty element.
    QString open;
    bool hasContent = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            open = xml.qualifiedName().toString();
            hasContent = false;
        } else if (token == QXmlStreamReader::Characters && !xml.isWhitespace()) {
            hasContent = true;
        } else if (token == QXmlStreamReader::EndElement) {
            if (!open.isEmpty() && !hasContent)
                empty << open;
            open.clear();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Joining the names makes a failure show which elements are empty and not just how many.
    QCOMPARE(empty.join(QLatin1Char(' ')), QString());
}

// Makes the program's main function without a GUI, so the tests need no display. The moc file is
// included after it because the class with Q_OBJECT is defined in this source file and its
// generated code needs the full definition.
QV_TEST_GUILESS_MAIN(TstFilingDoc)
#include "tst_filingdoc.moc"
