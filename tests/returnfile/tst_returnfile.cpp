// The return file: what the writer puts down, what the reader makes of it (older versions,
// dropped and doubled forms, the barcode archive's older layout), and how it refuses damaged,
// truncated or hostile files without handing out a half-read family.

#include "familyjson.h"
#include "globalformsinfo.h"
#include "appcore.h"
#include "testmain.h"

#include "creservedarea.h"
#include "ctaxdata_form.h"
#include "dependantinfostruct.h"
#include "familytaxdata.h"
#include "formfactory.h"
#include "individualtaxdata.h"
#include "mydatastream.h"
#include "returnfile.h"
#include "taxdata_sch9.h"
#include "taxdata_slip_t4a.h"
#include "taxdata_t1new.h"
#include "taxdata_taxnote.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <QElapsedTimer>

#include <cmath>
#include <memory>

#include <xxhash.h>
#include <csignal>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>
#include <stdexcept>

namespace {

// The version the writer stamps on a block and the highest the reader accepts: the cases below use
// 0x00010212, one above it, as a later version.
const quint32 Current = 0x00010211;
// One string serves both payloadOf, which hands it to Serialize, and RawBlock::bytes, which stores
// it in slot 2 of the reserved area, so a hand-built block and the payloads inside it agree.
const char Text[] = "5831tax47206913";

// ---- bytes written by hand, independent of the writer under test ----

QByteArray int32(qint32 v)
{
    // The four bytes come from MyDataStream itself, so searching a file for int32(v) finds the
    // value as the stream stores it. The stream's second argument is true for writing here and
    // false where readBytes reads from a device.
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    MyDataStream ar(&buf, true);
    ar << v;
    return b;
}

// The payload of an object as its own serializer writes it (without the frame).
QByteArray payloadOf(CTaxData_Form &object, quint32 version = Current)
{
    // The helpers below leave the version at Current, so even a block stamped 0x0001013F carries
    // payloads in today's object layout. A case that needs an older layout of the object itself
    // has to pass the version here.
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    MyDataStream ar(&buf, true);
    object.Serialize(version, CString(Text), ar);
    return b;
}

// Makes a form of the type, sets the given fields by name and returns its bytes. The result of
// setFieldValue is not looked at, so the keys have to match the form's schema exactly.
QByteArray formPayload(int type, const QVariantMap &fields = {})
{
    std::unique_ptr<CTaxData_Form> f(NewFormObject(type));
    // The factory can return null for a type. A form 4 then lends its bytes, so the record still
    // has a well-formed payload with a matching length, and the type number alone decides what the
    // reader does.
    if (!f)
        f.reset(NewFormObject(4));  // any payload: the type is never made
    for (auto it = fields.begin(); it != fields.end(); ++it)
        f->setFieldValue(it.key(), it.value());
    return payloadOf(*f);
}

// The same for slips: a type the slip factory does not make borrows the bytes of slip type 1.
QByteArray slipPayload(int type)
{
    std::unique_ptr<CTaxData_Form> f(NewSlipObject(type));
    if (!f)
        f.reset(NewSlipObject(1));
    return payloadOf(*f);
}

// Notes come from a single factory call without a type; the type number is written beside the
// payload by RawBlock::bytes.
QByteArray notePayload()
{
    std::unique_ptr<CTaxData_Form> f(NewTaxNoteObject());
    return payloadOf(*f);
}

// Eight of these bytes stand on each side of the barcode archive. The reader checks both runs, and
// older layouts are searched for the closing one.
const QByteArray Lead(8, 'b');

// A form, slip or note as a block stores it. The length is not a member: bytes() takes it from the
// payload, so a case can swap or lengthen the payload and still have a record that frames it
// correctly.
struct RawRecord
{
    int type;
    int id;
    // The id of the spouse's matching object, or 0 for none: in CoupledFamily form 400 links to
    // 401 and form 401 links back to 400.
    int linkId;
    QByteArray payload;
};

// One person block, in the layout of its version.
struct RawBlock
{
    // bytes() compares this with a series of thresholds to decide which fields to write. At
    // 0x0001013F, for example, the setting, the forms' ids and link ids and the slips' link ids
    // are all left out.
    quint32 version = Current;
    qint32 taxYear = 2020;
    // Also the value a member is left with when its block is too old to store a setting, which
    // oldBlockWithoutIdsTakesIdsFromCounter checks.
    qint32 setting = -100;
    // The block's id counter. Records of versions that store no ids are numbered from here, so in
    // a block that does store them it should lie above the highest id in use.
    qint32 nextId = 100;
    // 9 is Ontario. The reader refuses a taxpayer whose province is 0, so a block needs some value
    // here to be read.
    qint32 province = 9;
    QString reservedText;       // slot 1 of the reserved area
    QList<RawRecord> forms;
    QList<RawRecord> slips;
    QList<RawRecord> notes;     // type and payload
    QByteArray leadIn = Lead;
    // The archive starts with the length of its T1 part. A length of zero ends it at once: no T1
    // bytes and no block count follow, and the lead-out comes next.
    QByteArray archive = int32(0);
    QByteArray leadOut = Lead;

    // Writes the fields in the order the reader takes them. Counts and lengths are taken from the
    // lists and payloads and so are right by construction; a case that needs a false one patches
    // the finished bytes.
    QByteArray bytes() const
    {
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        MyDataStream ar(&buf, true);
        // The version has to come first, because it determines which of the later fields are
        // present.
        ar << qint32(version) << taxYear;
        // Versions after 0x000101C4 carry a constant 1 behind the tax year.
        // writtenFileBeginsWithVersionYearAndConstant checks that the real writer does the same.
        if (version > 0x000101C4)
            ar << qint32(1);
        if (version > 0x00010149)
            ar << setting;
        // The reserved area holds texts by slot number. Slot 1 is set when there is a text for it,
        // slot 2 in any case; saved files use slot 5 as well, to say that a checksum closes the
        // file.
        CReservedArea area;
        if (!reservedText.isEmpty())
            area.setText(1, CString(reservedText));
        area.setText(2, CString(Text));
        area.writeToArchive(ar);
        // The form count directly precedes the first record's type. readErrors_data finds the
        // count by searching for those two numbers side by side, so a field put between them would
        // break that search.
        ar << nextId << province << qint32(forms.size());
        for (const RawRecord &r : forms) {
            ar << qint32(r.type);
            // Forms and slips gained their link ids one version apart. At 0x00010140 a form has an
            // id and a link id, while a slip has its id and no link id yet.
            if (version > 0x0001013F)
                ar << qint32(r.id) << qint32(r.linkId);
            // The payload goes out as raw bytes behind its own length, which lets a reader step
            // over a record of a type it drops without knowing the object.
            ar << qint32(r.payload.size());
            ar.writeRawData(r.payload.constData(), r.payload.size());
        }
        ar << qint32(slips.size());
        for (const RawRecord &r : slips) {
            ar << qint32(r.type) << qint32(r.id);
            if (version > 0x00010140)
                ar << qint32(r.linkId);
            ar << qint32(r.payload.size());
            ar.writeRawData(r.payload.constData(), r.payload.size());
        }
        // The archive's threshold lies above that of the notes, so nesting the two tests is
        // enough: a block with an archive also has a note list, even if that list is empty.
        if (version > 0x000100B3) {
            ar << qint32(notes.size());
            for (const RawRecord &r : notes) {
                // A note record opens with a constant 1 ahead of its type and has no ids; the id
                // and linkId of its RawRecord are not written.
                ar << qint32(1) << qint32(r.type) << qint32(r.payload.size());
                ar.writeRawData(r.payload.constData(), r.payload.size());
            }
            if (version > 0x000100F0) {
                // No total length is written for the archive. The reader has to arrive at the
                // lead-out by walking the lengths inside it, or in older layouts by looking for
                // the lead-out bytes.
                ar.writeRawData(leadIn.constData(), leadIn.size());
                ar.writeRawData(archive.constData(), archive.size());
                ar.writeRawData(leadOut.constData(), leadOut.size());
            }
        }
        return b;
    }
};

// What follows the two person blocks: the dependants table and eight int32 settings. The record
// count is adjustable because the reader grows a short table to twelve.
QByteArray tail(int dependants = 3)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    MyDataStream ar(&buf, true);
    DependantInfoStruct table;
    // The records have to be allocated before GetAt can reach them. Each gets a name and a year of
    // birth, so it can be told from the unused records a read adds.
    table.AllocData(dependants);
    for (int i = 0; i < dependants; ++i) {
        DependantRecord::setText(table.GetAt(i)->firstName, DependantRecord::NameSize, "Kid");
        table.GetAt(i)->birthYear = 2010 + i;
    }
    // The table opens with its record count and comes before the settings. The case with a count
    // of -3 relies on that, writing the bad count straight after the second block.
    table.serilize(Current, ar);
    ar << qint32(1) << qint32(1) << qint32(1) << qint32(1) << qint32(0) << qint32(1)
       << qint32(100) << qint32(0);
    return b;
}

// The smallest block the cases start from. They rely on its order: forms[0] is the summary form 93
// with id 100, and forms[1] is the T1 with id 101.
RawBlock simpleBlock()
{
    RawBlock b;
    b.forms = {{93, 100, 0, formPayload(93)}, {1, 101, 0, formPayload(1)}};
    // One above the last id used, as a writer would leave the counter.
    b.nextId = 102;
    return b;
}

// The parts follow each other with no separator or total length, so a wrong length in the
// taxpayer's block shifts everything after it, the spouse's block included.
QByteArray rawFamily(const RawBlock &self, const RawBlock &spouse, int dependants = 3)
{
    return self.bytes() + spouse.bytes() + tail(dependants);
}

// The bytes with the first stored copy of a marker value (a double or an int32, big-endian)
// replaced by another value: a damaged figure where a real one stood.
QByteArray patched(QByteArray bytes, double marker, double value)
{
    // A plain QDataStream writes a double as eight big-endian bytes, the form in which amounts
    // stand in the payloads. The first match is the one replaced, so the marker has to be a figure
    // that does not occur earlier in the file.
    QByteArray from, to;
    QDataStream a(&from, QIODevice::WriteOnly), b(&to, QIODevice::WriteOnly);
    a << marker;
    b << value;
    const int at = bytes.indexOf(from);
    // Stops the whole run. Returning the bytes unpatched would make the case look at an undamaged
    // file and blame the reader.
    if (at < 0)
        qFatal("fixture: marker %g not found", marker);
    // Eight bytes replace eight, so the lengths and counts around the figure stay true and the
    // value is the one thing wrong.
    return bytes.replace(at, 8, to);
}

// Finds an int32 by the bytes in front of it. Small ids and zeros occur in many places, so the
// marker alone would not identify the field; with the record's type before it, it does.
QByteArray patchedInt(QByteArray bytes, const QByteArray &before, qint32 marker, qint32 value)
{
    const int at = bytes.indexOf(before + int32(marker));
    if (at < 0)
        qFatal("fixture: marker %d not found", marker);
    // Skips the context bytes and overwrites the four bytes of the marker, leaving the file's
    // length unchanged.
    return bytes.replace(at + before.size(), 4, int32(value));
}

// ---- the reader and writer under test ----

struct ReadResult
{
    // The family is kept even when the code is not 0, so that a case can look at how far a refused
    // read got. LoadFamilyTaxData, by contrast, hands out no family then.
    int code = 0;
    std::unique_ptr<FamilyTaxData> family;
};

// The family read from memory, as a return file is read; read from a device as well, which must
// come to the same end.
ReadResult readBytes(const QByteArray &bytes)
{
    // Runs the same bytes through two kinds of stream and compares the codes; the family returned
    // is the one read from memory.
    ReadResult out;
    MyDataStream ar(bytes);
    out.family = std::make_unique<FamilyTaxData>(0);
    // The stream sets the direction: the same call with a stream opened for writing is what
    // writeBytes uses. It returns 0 on success and otherwise one of the ReturnFile codes.
    out.code = out.family->Serialize(1, ar);

    // QBuffer takes a pointer to an array it may change, which a const reference cannot give,
    // hence the copy.
    QByteArray copy = bytes;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    MyDataStream device(&buf, false);
    FamilyTaxData fromDevice(0);
    const int code = fromDevice.Serialize(1, device);
    // QCOMPARE and QFAIL end with a bare return and so do not compile in a function that returns a
    // value. qFail records the failure for the running test and lets the function go on.
    if (code != out.code)
        QTest::qFail(qPrintable(QStringLiteral("read from memory: %1, from a device: %2").arg(out.code).arg(code)),
                     __FILE__, __LINE__);
    return out;
}

// Gives the family's bytes as Serialize writes them, without the checksum that SaveFamilyTaxData
// puts after them. Such bytes also stand for a file of a version that wrote no checksum.
QByteArray writeBytes(FamilyTaxData &family, int *code = nullptr)
{
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    MyDataStream ar(&buf, true);
    const int r = family.Serialize(1, ar);
    if (code)
        *code = r;
    return b;
}

// A file that cannot be opened and an empty file both give an empty array, so callers compare the
// result with known contents or check that it is not empty.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write counts as failure, so no case goes on with half of its fixture on disk.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Quebec: the only jurisdiction without forms of its own that a read adds, so that without the
// provincial modules a read changes nothing (not even the id counter).
const char CoupledFamily[] = R"({
  "taxpayer": {
    "province": 11, "maritalStatus": 0, "reservedText": "kept",
    "forms": [
      {"type": 1, "fields": {"firstName": "Ann", "lastName": "Lee", "sin": "046454286",
                              "birthDate": "1980-05-01", "maritalStatus": 0}},
      {"type": 93},
      {"type": 125, "id": 300, "linkId": 0, "fields": {"businessName": "Lee Consulting",
                                                        "grossSales": 12000.5}},
      {"type": 125, "id": 301, "fields": {"businessName": "Second", "grossSales": 10.01}},
      {"type": 118, "id": 400, "linkId": 401}
    ],
    "slips": [
      {"type": 1, "fields": {"issuer": "Acme", "box14": 52000.25}},
      {"type": 8, "id": 500, "linkId": 501}
    ],
    "notes": [ {"type": 2, "fields": {"title": "RRSP", "text": "Ask for the receipt"}} ]
  },
  "spouse": {
    "province": 11,
    "forms": [
      {"type": 1, "fields": {"firstName": "Bo", "lastName": "Lee", "sin": "130692544",
                              "maritalStatus": 0}},
      {"type": 93},
      {"type": 118, "id": 401, "linkId": 400}
    ],
    "slips": [ {"type": 8, "id": 501, "linkId": 500} ]
  },
  "dependants": [
    {"firstName": "Max", "lastName": "Lee", "relationship": 0, "birthYear": 2012,
     "birthMonth": 4, "netIncome": 0, "monthsLivedWith": 12},
    {"firstName": "Zoë", "lastName": "Lee", "relationship": 0, "birthYear": 2015,
     "birthMonth": 9, "infirm": 1}
  ],
  "settings": {"shownSpouse": 1, "selKindTaxpayer": 1, "selKindSpouse": 0,
               "selIdTaxpayer": 500, "selIdSpouse": 401}
})";

// A coupled family that a read leaves as it is: the forms a read adds are already there and the
// dependants table has its twelve records.
std::unique_ptr<FamilyTaxData> coupledFamily()
{
    // Builds the family from the JSON by the same familyjson::build that the tool's validation
    // case uses, then brings it to the state a read would leave it in.
    auto family = std::make_unique<FamilyTaxData>(0);
    QString error;
    const QJsonObject doc = QJsonDocument::fromJson(CoupledFamily).object();
    if (!familyjson::build(doc, *family, &error))
        qFatal("fixture: %s", qPrintable(error));
    // GetMember(-2) is the taxpayer and GetMember(-1) the spouse throughout. Without these calls
    // the first read would add forms that the original lacks, and the round-trip comparisons would
    // differ.
    family->GetMember(-2)->FixUpAfterLoad(1);
    family->GetMember(-1)->FixUpAfterLoad(1);
    // The JSON names two dependants, but a read grows the table to twelve, so the original needs
    // that size too before the two can be compared.
    family->dependants.AllocData(12);
    return family;
}

// The bytes opened from a file as the workspace opens one: refused with the code and its text,
// and no family handed out.
void verifyLoadRefused(const QByteArray &bytes, int code, const QString &text)
{
    // A failed check in here returns from this helper and not from its caller. The callers make it
    // their last statement, so nothing runs on after a failure.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.r20"));
    QVERIFY(writeFile(path, bytes));
    // Starts at 0, the code of success, so the expected code can only have come from the load.
    int error = 0;
    QString message;
    std::unique_ptr<FamilyTaxData> family(LoadFamilyTaxData(path, error, &message));
    QVERIFY(!family);
    QCOMPARE(error, code);
    QCOMPARE(message, text);
}

// A reading device that fails hard part-way.
class ThrowingDevice : public QIODevice
{
public:
    // failAt is an offset from the start of the device. The throw comes with the first request
    // that reaches past it, and QIODevice may ask for more than the caller wanted in order to fill
    // its buffer, so the failure can come before the stream itself gets that far.
    ThrowingDevice(const QByteArray &bytes, qint64 failAt) : m_bytes(bytes), m_failAt(failAt) {}
    // pos() follows the reading on a random-access device only; a sequential one reports 0, and
    // readData would then serve the first bytes again and again.
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 p = pos();
        if (p + maxSize > m_failAt)
            throw std::runtime_error("device failure");
        // Near the end of the bytes a request can be larger than what is left, so the count is cut
        // to the remainder before the copy.
        const qint64 n = qMin(maxSize, qint64(m_bytes.size()) - p);
        memcpy(data, m_bytes.constData() + p, size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_failAt;
};

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot of the same name. Each case makes its own families and temporary folders,
// so none depends on another having run.
class TestReturnFile : public QObject
{
    Q_OBJECT

private slots:
    void writtenFileBeginsWithVersionYearAndConstant();
    void roundTripKeepsEveryValue();
    void writeReadWriteIsByteIdentical();
    void olderBlockWrittenBackAsCurrent();

    void readErrors_data();
    void readErrors();
    void truncatedAtEveryLengthIsRefused();
    void damagedValuesAreRefused_data();
    void damagedValuesAreRefused();
    void onlyRegularFilesAreOpened_data();
    void onlyRegularFilesAreOpened();
    void exceptionDuringReadIsReported();
    void loadReportsCodeAndTextWithoutFamily_data();
    void loadReportsCodeAndTextWithoutFamily();

    void oldBlockWithoutIdsTakesIdsFromCounter();
    void droppedFormsLeaveTheRestOfTheList();
    void droppedFormTypesByTaxYear_data();
    void droppedFormTypesByTaxYear();
    void everyOfferedFormIsKept();
    void secondSummaryFormIsDropped();
    void twoRecordsOfSingleFormTypeKeepTheSecond();
    void fewerThanTwelveDependantsGrowToTwelve();

    void archiveOfCurrentVersionSkippedExactly();
    void archiveOfOlderLayoutLandsOnLeadOut_data();
    void archiveOfOlderLayoutLandsOnLeadOut();
    void barcodeEligibility_data();
    void barcodeEligibility();
    void sfdBlockCount_data();
    void sfdBlockCount();

    void saveRefusesTaxpayerWithoutProvince();
    void saveIntoUnwritableFolderKeepsOldFile();
    void saveAndLoadThroughFiles();
    void changedContentsAreNamed();
    void everyDamageIsNamed_data();
    void everyDamageIsNamed();
    void largeFilesAreChecked();
    void filesOfThePreviousVersion();
    void laterVersionIsNamed();

    void toolMakesAndDumps();
    void toolRefusesImpossibleValues_data();
    void toolRefusesImpossibleValues();
    void toolRefusesImpossibleRows_data();
    void toolRefusesImpossibleRows();
    void toolValidationNamesImpossibleValues();
    void toolOverflowNamesTheSlips_data();
    void toolOverflowNamesTheSlips();
    void toolReportsReadErrors();
};

void TestReturnFile::writtenFileBeginsWithVersionYearAndConstant()
{
    auto family = coupledFamily();
    const QByteArray b = writeBytes(*family);
    // The version is spelt out and not taken from Current, so a change of the version the writer
    // stamps shows up here and has to be made on purpose.
    QCOMPARE(b.left(12), int32(0x00010211) + int32(2020) + int32(1));
}

void TestReturnFile::roundTripKeepsEveryValue()
{
    auto family = coupledFamily();
    // Starts at a value that is not 0, so the 0 checked below must have come from the writer.
    int code = -100;
    const QByteArray bytes = writeBytes(*family, &code);
    QCOMPARE(code, 0);
    // Makes sure the fixture does have a spouse. Without one, the comparisons below would pass
    // while saying nothing about the second block.
    QVERIFY(family->IsCoupled());

    ReadResult read = readBytes(bytes);
    QCOMPARE(read.code, 0);
    QVERIFY(read.family->IsCoupled());
    QVERIFY(*read.family == *family);
    // Every value, id, link, note, dependant and setting, as the tool prints them.
    QCOMPARE(QJsonDocument(familyjson::dump(*read.family)).toJson(),
             QJsonDocument(familyjson::dump(*family)).toJson());
    // Compared with the literal from the JSON and not with the original family, so a text lost
    // before the write cannot pass as two equal empty texts.
    QCOMPARE(read.family->GetMember(-2)->reservedText.toQString(), QStringLiteral("kept"));
}

void TestReturnFile::writeReadWriteIsByteIdentical()
{
    // This works because coupledFamily is already as a read leaves it. A form added by the read
    // would make the second set of bytes longer than the first.
    auto family = coupledFamily();
    const QByteArray first = writeBytes(*family);
    ReadResult read = readBytes(first);
    QCOMPARE(read.code, 0);
    const QByteArray second = writeBytes(*read.family);
    // The sizes are compared first because QCOMPARE prints both numbers, which tells more than the
    // bare true or false of the check after it.
    QCOMPARE(second.size(), first.size());
    QVERIFY(second == first);
}

void TestReturnFile::olderBlockWrittenBackAsCurrent()
{
    // The two blocks use neighbouring versions. Up to 0x000101F1 the reader drops the text of slot
    // 1, and from 0x000101F2 it keeps it.
    RawBlock old = simpleBlock();
    old.version = 0x000101F1;
    old.taxYear = 2019;
    old.reservedText = QStringLiteral("dropped at this version");
    // Form 102 is the T1M. Its carryForward has to come out in the member's t1mAmount.
    old.forms.append({102, 300, 0, formPayload(102, {{"carryForward", 1234.5}})});
    RawBlock newer = old;
    // The copy takes over the forms and the tax year as well, so the version and the text are all
    // that differ between the two blocks.
    newer.version = 0x000101F2;
    newer.reservedText = QStringLiteral("kept");
    ReadResult read = readBytes(rawFamily(old, newer));
    QCOMPARE(read.code, 0);
    // Reading leaves the block's own version and year on the member. They become current only when
    // the family is written.
    QCOMPARE(read.family->GetMember(-2)->version, quint32(0x000101F1));
    QCOMPARE(read.family->GetMember(-2)->taxYear, 2019);
    QCOMPARE(read.family->GetMember(-2)->reservedText.toQString(), QString());
    QCOMPARE(read.family->GetMember(-1)->reservedText.toQString(), QStringLiteral("kept"));
    // The T1M's carry-forward is kept for the prior-year import.
    QCOMPARE(read.family->GetMember(-2)->t1mAmount, 1234.5);
    const QByteArray back = writeBytes(*read.family);
    // The first eight bytes are the taxpayer's version and year. The spouse's stand at an offset
    // that depends on the first block, so they are checked by reading the bytes again.
    QCOMPARE(back.left(8), int32(0x00010211) + int32(2020));
    ReadResult again = readBytes(back);
    QCOMPARE(again.code, 0);
    for (int m : {-2, -1}) {
        QCOMPARE(again.family->GetMember(m)->version, quint32(0x00010211));
        QCOMPARE(again.family->GetMember(m)->taxYear, 2020);
    }
}

void TestReturnFile::readErrors_data()
{
    // Apart from the empty file, a row changes one thing in a family that otherwise reads, so the
    // code can be put down to that change. The codes are cast to int because the column holds
    // plain ints.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");

    const RawBlock good = simpleBlock();
    QTest::newRow("empty file") << QByteArray() << int(ReturnFileDamaged);

    RawBlock b = good;
    b.version = 0x00020000;
    QTest::newRow("damaged version") << rawFamily(b, good) << int(ReturnFileRefused);
    // Serialize gives the same code for a damaged version and a later one. LoadFamilyTaxData tells
    // them apart: the row for this version in loadReportsCodeAndTextWithoutFamily_data expects
    // ReturnFileLaterVersion.
    b.version = 0x00010212;
    QTest::newRow("later version") << rawFamily(b, good) << int(ReturnFileRefused);
    QTest::newRow("spouse block of a later version") << rawFamily(good, b) << int(ReturnFileRefused);

    b = good;
    b.province = 0;
    QTest::newRow("taxpayer without province") << rawFamily(b, good) << int(ReturnFileRefused);
    // Zero means that no province was chosen and gives ReturnFileRefused; a number outside the
    // range counts as damage and gives ReturnFileDamaged.
    b.province = 4000;
    QTest::newRow("province out of range") << rawFamily(b, good) << int(ReturnFileDamaged);

    b = good;
    // The payload is a sound form 4 with a correct length, so the type number 999 is the only
    // cause of the refusal.
    b.forms.append({999, 200, 0, formPayload(4)});
    QTest::newRow("unknown form type") << rawFamily(b, good) << int(ReturnFileUnknownForm);
    QTest::newRow("unknown form type in the spouse's block")
        << rawFamily(good, b) << int(ReturnFileUnknownForm);
    b = good;
    // Slip type 19 gets the payload of a slip 1 for the same reason, and shows that forms and
    // slips have separate codes for an unknown type.
    b.slips.append({19, 200, 0, slipPayload(1)});
    QTest::newRow("unknown slip type") << rawFamily(b, good) << int(ReturnFileUnknownSlip);
    // Every note type makes a note, so a note record only fails by its payload.
    b = good;
    // The length 3 has to be given, because the first byte is zero and the array would otherwise
    // end before it.
    b.notes.append({-7, 0, 0, QByteArray("\x00\x7f\xff", 3)});
    QTest::newRow("damaged note payload") << rawFamily(b, good) << int(ReturnFileDamagedObject);

    b = good;
    b.forms[1].payload = QByteArray("\x00\xff\xff", 3);
    QTest::newRow("damaged form payload") << rawFamily(b, good) << int(ReturnFileDamagedObject);
    b = good;
    // The record's length counts the extra byte too, so the framing is right and the object ends
    // one byte early. A reader that checked only for too few bytes would accept this.
    b.forms[1].payload += 'x';
    QTest::newRow("payload longer than the object")
        << rawFamily(b, good) << int(ReturnFileDamagedObject);
    b = good;
    b.forms[1].payload = formPayload(93);   // a summary's payload in a T1
    QTest::newRow("payload of another class")
        << rawFamily(b, good) << int(ReturnFileDamagedObject);
    b = good;
    b.slips.append({1, 200, 0, formPayload(1)});
    QTest::newRow("damaged slip payload") << rawFamily(b, good) << int(ReturnFileDamagedObject);

    // Lengths and counts that the rest of the file cannot hold.
    QByteArray bytes = rawFamily(good, good);
    // The form count 2 followed by the first form's type 93 marks the place in the block. The
    // taxpayer's block comes first, so the offset holds for the whole file as well.
    const int formCountAt = good.bytes().indexOf(int32(2) + int32(93));
    QVERIFY(formCountAt > 0);
    // -1 and the int32 maximum are impossible in themselves. 100000 is a possible number, refused
    // because the bytes left cannot hold so many records.
    for (qint32 count : {-1, 0x7fffffff, 100000}) {
        QByteArray bad = bytes;
        bad.replace(formCountAt, 4, int32(count));
        QTest::newRow(qPrintable(QStringLiteral("form count %1").arg(count)))
            << bad << int(ReturnFileDamaged);
    }
    // Behind the count come the first record's type, id and link id, twelve bytes in all, so its
    // payload length stands 4 + 12 = 16 bytes after the start of the count.
    const int payloadLengthAt = formCountAt + 4 + 12;
    // The large length is chosen near the int32 maximum: with 16 or more added to it, as in a sum
    // with a file position, it no longer fits an int32. The two lengths also end in different
    // codes.
    for (qint32 len : {-5, 0x7ffffff0}) {
        QByteArray bad = bytes;
        bad.replace(payloadLengthAt, 4, int32(len));
        QTest::newRow(qPrintable(QStringLiteral("payload length %1").arg(len)))
            << bad << int(len < 0 ? ReturnFileDamagedObject : ReturnFileDamaged);
    }

    // The barcode archive.
    b = good;
    b.leadOut = QByteArray(8, 'x');
    QTest::newRow("lead-out missing") << rawFamily(b, good) << int(ReturnFileBadArchive);
    b = good;
    b.leadIn = QByteArray(8, 'x');
    QTest::newRow("lead-in missing") << rawFamily(b, good) << int(ReturnFileBadArchive);
    b = good;
    // The T1 part is "abc", two blocks are announced and one is given, "z" of length 1. A reader
    // taking the next int32 as the second length gets it from the lead-out, "bbbb" or 0x62626262,
    // far more than the file holds.
    b.archive = int32(3) + "abc" + int32(2) + int32(1) + "z";   // one block short
    QTest::newRow("fewer blocks than counted") << rawFamily(b, good) << int(ReturnFileBadArchive);
    // The T1 part is sound here, so the count is what must be refused, before any memory or loop
    // is sized by it.
    b.archive = int32(3) + "abc" + int32(0x7fffffff);
    QTest::newRow("absurd block count") << rawFamily(b, good) << int(ReturnFileBadArchive);
    b.archive = int32(0x7fffffff);
    QTest::newRow("absurd T1 length") << rawFamily(b, good) << int(ReturnFileBadArchive);
    b.archive = int32(-4) + int32(0);
    QTest::newRow("negative T1 length") << rawFamily(b, good) << int(ReturnFileBadArchive);

    // The dependants table and the settings at the end.
    bytes = rawFamily(good, good);
    // Four bytes are the last of the eight settings. Everything before it is whole, so a reader
    // that did not check the end of the file would accept this.
    QTest::newRow("settings cut short") << bytes.left(bytes.size() - 4) << int(ReturnFileDamaged);
    // The count of the table takes the place of the whole tail, so nothing stands after it.
    QByteArray bad = good.bytes() + good.bytes() + int32(-3);
    QTest::newRow("dependants count negative") << bad << int(ReturnFileDamaged);
}

void TestReturnFile::readErrors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    ReadResult read = readBytes(bytes);
    QCOMPARE(read.code, code);
    // Nothing is read past the taxpayer's block that was refused.
    if (QByteArray(QTest::currentDataTag()).startsWith("taxpayer without province"))
        QVERIFY(read.family->GetMember(-1)->forms.isEmpty());
}

void TestReturnFile::truncatedAtEveryLengthIsRefused()
{
    // A slip, a note and an archive with a T1 part and one block are added, so that cuts fall
    // inside each kind of record and not only among the forms.
    RawBlock b = simpleBlock();
    b.slips.append({1, 200, 0, slipPayload(1)});
    b.notes.append({2, 0, 0, notePayload()});
    b.archive = int32(2) + "ab" + int32(1) + int32(1) + "c";
    const QByteArray bytes = rawFamily(b, simpleBlock());
    // The uncut bytes have to read, or the refusals below would prove nothing about the cuts.
    QCOMPARE(readBytes(bytes).code, 0);
    // Every length up to 256 is tried, then every seventh. Seven shares no factor with 4 or 8, so
    // the later cuts still fall at changing places within the int32s and doubles.
    for (int n = 0; n < bytes.size(); n += (n < 256 ? 1 : 7)) {
        const int code = readBytes(bytes.left(n)).code;
        if (code == 0)
            QFAIL(qPrintable(QStringLiteral("a file cut at %1 of %2 bytes was read").arg(n).arg(bytes.size())));
    }
}

void TestReturnFile::damagedValuesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");

    // The figure the rows look for and replace. The T4 below is given the same number, and patched
    // stops the run if the two ever differ.
    const double marker = 52000.25;
    RawBlock b = simpleBlock();
    b.slips.append({1, 200, 0, []() {
                        std::unique_ptr<CTaxData_Form> t4(NewSlipObject(1));
                        t4->setFieldValue(QStringLiteral("box14"), 52000.25);
                        return payloadOf(*t4);
                    }()});
    const QByteArray good = rawFamily(b, simpleBlock());
    // A control: with the true figures in place the file reads, so a refusal in a row comes from
    // the value patched in.
    QCOMPARE(readBytes(good).code, 0);

    // Amounts: what a flipped bit makes of a figure is refused, never calculated.
    QTest::newRow("amount not a number")
        << patched(good, marker, qQNaN()) << int(ReturnFileDamagedObject);
    QTest::newRow("amount infinite")
        << patched(good, marker, -qInf()) << int(ReturnFileDamagedObject);
    // The exponent field of 52000.25 holds 1023 + 15 = 1038, in which the bit worth 512 is clear.
    // Multiplying by 2 to the power 512 sets just that bit and gives about 7e158: finite and a
    // valid double, so only a limit on size can catch it.
    QTest::newRow("amount of a flipped exponent bit")
        << patched(good, marker, marker * std::ldexp(1.0, 512)) << int(ReturnFileDamagedObject);
    // An amount of 1e15 in size, with either sign in principle, is still taken; this row guards
    // against a limit set too low.
    QTest::newRow("largest amount kept") << patched(good, marker, -1e15) << 0;

    // Ids out of the counter's range.
    const QByteArray slipRecord = int32(1);  // the slip's type, before its id
    // Type 1 followed by id 200 identifies the slip added above, as no form in the block has that
    // id.
    QTest::newRow("slip id negative")
        << patchedInt(good, slipRecord, 200, -200) << int(ReturnFileDamagedObject);
    QTest::newRow("slip id past the counter's range")
        << patchedInt(good, slipRecord, 200, 0x40000001) << int(ReturnFileDamagedObject);
    // Type 93 and id 100 open the first form record, so the zero right after them is that form's
    // link id. The first match lies in the taxpayer's block.
    QTest::newRow("form link id negative")
        << patchedInt(good, int32(93) + int32(100), 0, -1) << int(ReturnFileDamagedObject);

    // Dates and the object's state byte: values no writer makes.
    std::unique_ptr<CTaxData_Form> t1(NewFormObject(1));
    // The date gives the payload a known run of bytes that the rows below can find and replace.
    t1->setFieldValue(QStringLiteral("birthDate"), QDate(1980, 5, 1));
    const QByteArray t1Good = payloadOf(*t1);
    // A date is stored as two int32s, its Julian day and the milliseconds since midnight. A day
    // has 24 x 60 x 60 x 1000 = 86400000 of them, so the last valid value is 86399999 and the row
    // below uses the first one past it.
    const QByteArray jd = int32(qint32(QDate(1980, 5, 1).toJulianDay())) + int32(0);
    // The first two rows keep one half of the date's eight bytes valid or plausible in form and
    // damage the other. If the run were not found, the payload would stay sound and the row would
    // fail by being read.
    struct { const char *tag; QByteArray payload; } t1Rows[] = {
        {"date far in the future", QByteArray(t1Good).replace(jd, int32(qint32(QDate(9999, 1, 1).toJulianDay())) + int32(0))},
        {"date with a time past midnight", QByteArray(t1Good).replace(jd, jd.left(4) + int32(86400000))},
        {"unknown state flag", QByteArray(t1Good).replace(0, 1, "\x80", 1)},
    };
    for (const auto &row : t1Rows) {
        RawBlock d = simpleBlock();
        // forms[1] is the T1 of simpleBlock, so the replacement payload belongs to the class that
        // the record names.
        d.forms[1].payload = row.payload;
        QTest::newRow(row.tag) << rawFamily(d, simpleBlock()) << int(ReturnFileDamagedObject);
    }

    // The dependants table.
    QByteArray deps = rawFamily(simpleBlock(), simpleBlock(), 0);
    // Takes a family without dependants and cuts its tail off again, leaving the two blocks. A new
    // tail is built by hand because tail() sets no net income.
    deps.chop(tail(0).size());
    {
        QBuffer buf(&deps);
        // Append puts the new table behind the blocks; opening for plain writing would empty the
        // array.
        buf.open(QIODevice::Append);
        MyDataStream ar(&buf, true);
        DependantInfoStruct table;
        table.AllocData(1);
        DependantRecord::setText(table.GetAt(0)->firstName, DependantRecord::NameSize, "Kid");
        // The marker for the row below. It differs from the other figures in the file, so patched
        // finds this one.
        table.GetAt(0)->netIncome = 777.5;
        table.serilize(Current, ar);
        // The same eight settings that tail() writes. With a different number of them the control
        // read below would fail.
        ar << qint32(1) << qint32(1) << qint32(1) << qint32(1) << qint32(0) << qint32(1)
           << qint32(100) << qint32(0);
    }
    QCOMPARE(readBytes(deps).code, 0);
    // The table is not a form, slip or note record with a payload of its own, so damage in it
    // gives ReturnFileDamaged and not ReturnFileDamagedObject.
    QTest::newRow("dependant's income not a number")
        << patched(deps, 777.5, qQNaN()) << int(ReturnFileDamaged);
}

void TestReturnFile::damagedValuesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    // readBytes compares reading from memory and from a device, so this line covers both; the
    // check after it goes through a file on disk as well.
    QCOMPARE(readBytes(bytes).code, code);
    // Opened from a file, the damage is reported with its code and text and no family.
    if (code != 0)
        verifyLoadRefused(bytes, code, ReturnFileErrorText(code));
}

void TestReturnFile::onlyRegularFilesAreOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("folder") << "folder";
    QTest::newRow("device") << "device";
}

void TestReturnFile::onlyRegularFilesAreOpened()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("x.r20"));
    // The FIFO and the folder bear the extension of a return file, so their names give no hint.
    // /dev/zero opens without trouble and has no end, so a read up to its end would not return.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else
        path = QStringLiteral("/dev/zero");
    // A FIFO without a writer would hold the open for ever: the read must not wait for one.
    QElapsedTimer timer;
    timer.start();
    int error = 0;
    QString message;
    std::unique_ptr<FamilyTaxData> family(LoadFamilyTaxData(path, error, &message));
    QVERIFY(!family);
    QCOMPARE(error, int(ReturnFileCannotOpen));
    QCOMPARE(message, ReturnFileErrorText(ReturnFileCannotOpen));
    // The limit catches a wait that ends by itself, such as a retry with a timeout. An open that
    // blocks for good would hang in the load before this line is reached.
    QVERIFY(timer.elapsed() < 5000);
}

void TestReturnFile::exceptionDuringReadIsReported()
{
    const QByteArray bytes = rawFamily(simpleBlock(), simpleBlock());
    // Halfway puts the failure past the header, after the reader has started to build the family.
    ThrowingDevice device(bytes, bytes.size() / 2);
    device.open(QIODevice::ReadOnly);
    MyDataStream ar(&device, false);
    FamilyTaxData family(0);
    // The exception must not leave Serialize: it is caught and turned into a code of its own,
    // distinct from the codes for damage, since the bytes were sound.
    QCOMPARE(family.Serialize(1, ar), int(ReturnFileReadFailed));
}

void TestReturnFile::loadReportsCodeAndTextWithoutFamily_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    const RawBlock good = simpleBlock();
    RawBlock b = good;
    b.version = 0x00020000;
    // The messages of the first two rows are spelt out in full, so a change of wording shows here.
    // The third is taken from ReturnFileErrorText and checks only that the load passes that text
    // on.
    QTest::newRow("damaged version") << rawFamily(b, good) << int(ReturnFileRefused)
        << QStringLiteral("The file is not a tax return file that this version of Quorvane reads, or it is "
                          "damaged. The file cannot be opened.");
    b.version = 0x00010212;
    // The taxpayer's block is current here, and the file is still named as a later version's:
    // either block can decide it.
    QTest::newRow("later version in the spouse's block") << rawFamily(good, b) << int(ReturnFileLaterVersion)
        << QStringLiteral("The tax return file is prepared by a much later version of Quorvane. "
                          "Please use the right version of Quorvane to open the tax return file.");
    b = good;
    b.slips.append({19, 200, 0, slipPayload(1)});
    QTest::newRow("unknown slip") << rawFamily(b, good) << int(ReturnFileUnknownSlip)
                                  << ReturnFileErrorText(ReturnFileUnknownSlip);
}

void TestReturnFile::loadReportsCodeAndTextWithoutFamily()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QString, text);
    verifyLoadRefused(bytes, code, text);
}

void TestReturnFile::oldBlockWithoutIdsTakesIdsFromCounter()
{
    RawBlock b = simpleBlock();
    // The last version that stores no form ids. The ids and link ids given in the records are
    // therefore not written at all.
    b.version = 0x0001013F;
    // The counter starts at a number no fixture id uses. The four forms must take 57 to 60 in file
    // order: the summary 57, the T1 58 and the two forms 125 get 59 and 60.
    b.nextId = 57;
    b.forms.append({125, 0, 0, formPayload(125, {{"businessName", "A"}})});
    b.forms.append({125, 0, 0, formPayload(125, {{"businessName", "B"}})});
    ReadResult read = readBytes(rawFamily(b, simpleBlock()));
    QCOMPARE(read.code, 0);
    IndividualTaxData *r = read.family->GetMember(-2);
    QList<int> ids;
    for (const FormEntry *e : r->forms) {
        // A read may add forms of its own, with ids from the same counter, so only the types put
        // in the block are collected.
        if (e->formType == 93 || e->formType == 1 || e->formType == 125) {
            ids.append(e->id);
            QCOMPARE(e->linkId, 0);
        }
    }
    QCOMPARE(ids, (QList<int>{57, 58, 59, 60}));
    // This version stores no setting, so the member keeps its default.
    QCOMPARE(r->setting, -100);
}

void TestReturnFile::droppedFormsLeaveTheRestOfTheList()
{
    RawBlock b = simpleBlock();
    // After the insertions the order is 93, 2, 34, 1, 4, 151, 9: dropped forms stand before,
    // between and after kept ones, so a payload skipped by the wrong number of bytes would upset a
    // form that follows.
    b.forms.insert(1, {2, 150, 0, formPayload(2)});
    b.forms.insert(2, {34, 151, 0, formPayload(4)});   // dropped, and nothing makes it
    b.forms.append({4, 152, 0, formPayload(4)});
    b.forms.append({151, 153, 0, formPayload(151)});
    b.forms.append({9, 154, 0, formPayload(9)});
    ReadResult read = readBytes(rawFamily(b, simpleBlock()));
    QCOMPARE(read.code, 0);
    IndividualTaxData *r = read.family->GetMember(-2);
    QVERIFY(!r->HasForm(2));
    QVERIFY(!r->HasForm(34));
    QVERIFY(!r->HasForm(151));
    // The kept forms are looked up by type and id together, which shows that each record was read
    // in its place and that its id was not renumbered.
    QVERIFY(r->FindForm(4, 152));
    QVERIFY(r->FindForm(9, 154));
    QVERIFY(r->FindForm(1, 101));
}

void TestReturnFile::droppedFormTypesByTaxYear_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("taxYear");
    QTest::addColumn<int>("code");
    // Kept in 2007, these types are asked of the factories, which make none of them now.
    for (int type : {19, 22, 33}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 in 2007").arg(type)))
            << type << 2007 << int(ReturnFileUnknownForm);
        // In a 2008 block the reader drops the type before asking a factory for it, so the same
        // record that stops a 2007 file is passed over here.
        QTest::newRow(qPrintable(QStringLiteral("%1 in 2008").arg(type))) << type << 2008 << 0;
    }
}

void TestReturnFile::droppedFormTypesByTaxYear()
{
    QFETCH(int, type);
    QFETCH(int, taxYear);
    QFETCH(int, code);
    RawBlock b = simpleBlock();
    b.taxYear = taxYear;
    // The payload is that of a form 4, because the factories make nothing for these types.
    b.forms.append({type, 200, 0, formPayload(4)});
    // A form placed after the dropped one shows that the reader found the start of the next
    // record.
    b.forms.append({9, 201, 0, formPayload(9)});
    ReadResult read = readBytes(rawFamily(b, simpleBlock()));
    QCOMPARE(read.code, code);
    if (code == 0) {
        QVERIFY(!read.family->GetMember(-2)->HasForm(type));
        QVERIFY(read.family->GetMember(-2)->FindForm(9, 201));
    }
}

// Every federal form a preparer may add is still in the return after a save and a read: the
// add-form list offers no form that the reader drops.
void TestReturnFile::everyOfferedFormIsKept()
{
    QStringList lost;
    int offered = 0;
    for (int type = 1; type < Global_Forms_Num; ++type) {
        // The table can have no entry for a number, and provincial forms are left out along with
        // those not offered to preparers.
        const GlobalFormInfo *info = GetFormInfo(type);
        if (!info || info->provincial || !IsOfferedForm(type))
            continue;
        // A new family for each type, so that forms added earlier in the loop cannot affect
        // whether this one survives.
        auto family = coupledFamily();
        IndividualTaxData *self = family->GetMember(-2);
        // The second argument true makes the form when the return has none, while false only looks
        // for it. A null result means that no factory makes the type.
        if (!self->HasForm(type) && !self->GetFormData(type, true))
            continue; // not made by the factories of this edition
        ++offered;
        ReadResult read = readBytes(writeBytes(*family));
        QCOMPARE(read.code, 0);
        // Names are collected and reported together at the end, so one failing run lists all the
        // forms that were lost.
        if (!read.family->GetMember(-2)->HasForm(type))
            lost << QString::fromUtf8(info->shortName);
    }
    // Guards against a loop that skips nearly everything and then passes with an empty list.
    QVERIFY(offered > 50);
    QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QLatin1String(", "))));
}

void TestReturnFile::secondSummaryFormIsDropped()
{
    RawBlock b = simpleBlock();
    // The text tells the two summary forms apart. The first one is kept here, unlike the single
    // form type of twoRecordsOfSingleFormTypeKeepTheSecond.
    b.forms[0].payload = formPayload(93, {{"taxYearText", "first"}});
    b.forms.append({93, 300, 0, formPayload(93, {{"taxYearText", "second"}})});
    b.forms.append({9, 301, 0, formPayload(9)});
    ReadResult read = readBytes(rawFamily(b, simpleBlock()));
    QCOMPARE(read.code, 0);
    IndividualTaxData *r = read.family->GetMember(-2);
    QCOMPARE(r->CountFormsOfType(93), 1);
    QCOMPARE(r->GetFormData(93, false)->fieldValue("taxYearText").toString(), QStringLiteral("first"));
    QVERIFY(r->FindForm(9, 301));
}

void TestReturnFile::twoRecordsOfSingleFormTypeKeepTheSecond()
{
    RawBlock b = simpleBlock();
    // Both records have the same type, and the flag, 0 and then 1, shows which of them is left
    // after the read.
    b.forms.append({6, 200, 0, formPayload(6, {{"spouseFlag", 0}})});
    b.forms.append({6, 201, 0, formPayload(6, {{"spouseFlag", 1}})});
    ReadResult read = readBytes(rawFamily(b, simpleBlock()));
    QCOMPARE(read.code, 0);
    IndividualTaxData *r = read.family->GetMember(-2);
    QCOMPARE(r->CountFormsOfType(6), 1);
    // The form that is left is compared as a whole with a fresh one that has the flag set, so
    // anything carried over from the first record would show as well.
    std::unique_ptr<CTaxData_Form> second(NewFormObject(6));
    second->setFieldValue("spouseFlag", 1);
    QVERIFY(!r->GetFormData(6, false)->differsFrom(second.get()));
}

void TestReturnFile::fewerThanTwelveDependantsGrowToTwelve()
{
    ReadResult read = readBytes(rawFamily(simpleBlock(), simpleBlock(), 3));
    QCOMPARE(read.code, 0);
    QCOMPARE(read.family->dependants.GetCount(), 12);
    // Index 2 is the last of the three records in the file and index 3 the first one added: the
    // stored ones keep their contents and the new ones count as unused.
    QCOMPARE(QByteArray(read.family->dependants.GetAt(2)->firstName), QByteArray("Kid"));
    QVERIFY(!read.family->dependants.GetAt(3)->isUsed());
}

void TestReturnFile::archiveOfCurrentVersionSkippedExactly()
{
    // Blocks whose bytes look like lead bytes are skipped by their lengths, not searched.
    RawBlock b = simpleBlock();
    // Read by lengths: a T1 part of 9 bytes, then two blocks, one of 8 bytes and one of none. A
    // search for eight lead bytes would stop inside the T1 part and take the rest of the archive
    // for the notes' end.
    b.archive = int32(9) + QByteArray(9, 'b') + int32(2) + int32(8) + QByteArray(8, 'b')
        + int32(0);
    ReadResult read = readBytes(rawFamily(b, simpleBlock()));
    QCOMPARE(read.code, 0);

    // What the writer stores today: no T1 block, so the archive is its int32 0.
    auto family = coupledFamily();
    const QByteArray bytes = writeBytes(*family);
    // The expected bytes are the lead-in, the length 0 and the lead-out, which are also the
    // defaults of RawBlock.
    const QByteArray expected = Lead + int32(0) + Lead;
    QVERIFY(bytes.contains(expected));
}

void TestReturnFile::archiveOfOlderLayoutLandsOnLeadOut_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<int>("code");
    // A T1 part of four bytes and a count of two blocks. What follows in the older layout is not
    // framed by lengths the reader can walk, so it looks ahead for the lead-out.
    const QByteArray head = int32(4) + "T1T1" + int32(2);
    QTest::newRow("lead-out near") << head + QByteArray("old layout bytes") << 0;
    // Still within the look-ahead of 3100 bytes.
    QTest::newRow("lead-out at 3000") << head + QByteArray(3000, 'z') << 0;
    // Seven lead bytes and a z are a false start. The search has to drop that run and begin a new
    // one, since eight in a row make the lead-out.
    QTest::newRow("run of seven lead bytes first") << head + QByteArray(7, 'b') + "z" << 0;
    // Beyond the look-ahead the reader stops after the count and goes wrong later: reported,
    // never read as a family.
    QTest::newRow("lead-out beyond 3100") << head + QByteArray(3200, 'z') << int(ReturnFileRefused);
    // With a count of zero nothing lies between the count and the lead-out, so there is nothing to
    // search through.
    QTest::newRow("no block count") << int32(4) + "T1T1" + int32(0) << 0;
}

void TestReturnFile::archiveOfOlderLayoutLandsOnLeadOut()
{
    QFETCH(QByteArray, archive);
    QFETCH(int, code);
    RawBlock b = simpleBlock();
    // This version is read by the older rules; the same archive bytes under the current version
    // would be walked by their lengths.
    b.version = 0x0001020F;
    b.archive = archive;
    const RawBlock spouse = simpleBlock();
    ReadResult read = readBytes(rawFamily(b, spouse));
    if (code == 0) {
        QCOMPARE(read.code, 0);
        // The spouse's block starts right after the lead-out, so finding its T1 shows that the
        // reader resumed at exactly the right byte.
        QVERIFY(read.family->GetMember(-1)->FindForm(1, 101));
    } else {
        // What the misplaced reader meets next decides the code, so only its being other than 0 is
        // checked. The code in the row serves as a sign that the file is refused.
        QVERIFY(read.code != 0);
    }
}

void TestReturnFile::barcodeEligibility_data()
{
    QTest::addColumn<QString>("sin");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("departure");
    QTest::addColumn<bool>("eligible");
    QTest::newRow("valid") << "130692544" << "" << "" << true;
    QTest::newRow("empty") << "" << "" << "" << false;
    QTest::newRow("blanks") << "   " << "" << "" << false;
    QTest::newRow("zeros") << "000000000" << "" << "" << false;
    // The digits of the valid number, with every second one doubled and the digits of the products
    // added, sum to 40, a multiple of ten. Here the last digit is one higher, the sum is 41 and
    // the check fails.
    QTest::newRow("check digit") << "130692545" << "" << "" << false;
    // This number passes the digit check with a sum of 50, so the leading zero alone makes it
    // ineligible.
    QTest::newRow("leading zero") << "046454286" << "" << "" << false;
    // The return is for 2020. An arrival or departure in that year rules the barcode out, while an
    // arrival in 2019 does not.
    QTest::newRow("immigrant") << "130692544" << "2020-03-01" << "" << false;
    QTest::newRow("emigrant") << "130692544" << "" << "2020-08-01" << false;
    QTest::newRow("entry another year") << "130692544" << "2019-03-01" << "" << true;
}

void TestReturnFile::barcodeEligibility()
{
    QFETCH(QString, sin);
    QFETCH(QString, entry);
    QFETCH(QString, departure);
    QFETCH(bool, eligible);
    FamilyTaxData family(0);
    IndividualTaxData *r = family.GetMember(-2);
    // A new family has no T1 and so no number to check; the answer is no and not a failure.
    QVERIFY(!r->isBarcodeEligible());
    FormEntry *e = r->AddFormEntry(1, 0, true, 0, false);
    // Rows without dates pass empty texts here, which setFieldValue has to accept as well.
    QVERIFY(e->form->setFieldValue("sin", sin));
    QVERIFY(e->form->setFieldValue("entryDate", entry));
    QVERIFY(e->form->setFieldValue("departureDate", departure));
    QCOMPARE(r->isBarcodeEligible(), eligible);
}

void TestReturnFile::sfdBlockCount_data()
{
    QTest::addColumn<QList<int>>("forms");
    QTest::addColumn<bool>("bankrupt");
    QTest::addColumn<int>("count");
    QTest::newRow("no T1") << QList<int>{125, 12} << false << 0;
    QTest::newRow("T1 alone") << QList<int>{1} << false << 0;
    // The T1 itself is not counted, and two forms of the same type count as two: 125, 125 and 12
    // give 3.
    QTest::newRow("three forms") << QList<int>{1, 125, 125, 12} << false << 3;
    QTest::newRow("bankrupt") << QList<int>{1, 125} << true << 0;
    QTest::newRow("T1163 and 109 left out") << QList<int>{1, 15, 21} << false << 1;
    // Form 179 adds nothing of its own: with form 59 the count is 1, and in the next row two of
    // them alone give 0.
    QTest::newRow("T777 and forms 179") << QList<int>{1, 59, 179, 179} << false << 1;
    QTest::newRow("forms 179 alone") << QList<int>{1, 179, 179} << false << 0;
    QTest::newRow("T2091 both types") << QList<int>{1, 160, 147} << false << 2;
    // Form 38 counts by its parts. With the two record kinds set in sfdBlockCount it gives 2, and
    // a form 12 beside it makes 3.
    QTest::newRow("T5013 with two barcode parts") << QList<int>{1, 38} << false << 2;
    QTest::newRow("T5013 with its parts and a T776") << QList<int>{1, 38, 12} << false << 3;
}

void TestReturnFile::sfdBlockCount()
{
    QFETCH(QList<int>, forms);
    QFETCH(bool, bankrupt);
    QFETCH(int, count);
    FamilyTaxData family(0);
    IndividualTaxData *r = family.GetMember(-2);
    for (int type : forms) {
        FormEntry *e = r->AddFormEntry(type, 0, true, 0, false);
        // AddFormEntry can return null, and e is used right below, so the check has to come first
        // and names the type.
        QVERIFY2(e, qPrintable(QStringLiteral("form type %1").arg(type)));
        if (type == 1 && bankrupt)
            QVERIFY(e->form->setFieldValue("bankrupt", 1));
        // These two kinds give form 38 the two barcode parts its rows count on.
        if (type == 38)
            QVERIFY(e->form->setFieldValue("record1Kind", 2) && e->form->setFieldValue("record3Kind", 6));
    }
    QCOMPARE(r->countSfdBarcodeForms(), count);
}

void TestReturnFile::saveRefusesTaxpayerWithoutProvince()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("family.r20"));
    // Recognisable contents, so that an emptied, replaced or half-written file would show in the
    // comparison at the end.
    const QByteArray old("the old file");
    QVERIFY(writeFile(path, old));
    auto family = coupledFamily();
    family->GetMember(-2)->province = 0;
    QString text;
    QCOMPARE(SaveFamilyTaxData(*family, path, &text), int(ReturnFileRefused));
    QVERIFY(!text.isEmpty());
    QCOMPARE(fileBytes(path), old);
}

void TestReturnFile::saveIntoUnwritableFolderKeepsOldFile()
{
    QTemporaryDir dir;
    auto family = coupledFamily();
    QString text;

    // A folder that is a file, and a folder that does not exist.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("plain")), "a file"));
    // A path that leads through a plain file cannot be created by anyone, so this case also works
    // for a privileged user.
    QCOMPARE(SaveFamilyTaxData(*family, dir.filePath(QStringLiteral("plain/family.r20")), &text),
             int(ReturnFileCannotWrite));
    QCOMPARE(text, ReturnFileErrorText(ReturnFileCannotWrite));
    QCOMPARE(SaveFamilyTaxData(*family, dir.filePath(QStringLiteral("missing/family.r20")), &text),
             int(ReturnFileCannotWrite));

    // A folder without write permission (not for a privileged user, who writes anyway).
    const QString path = dir.filePath(QStringLiteral("family.r20"));
    const QByteArray old("the old file");
    QVERIFY(writeFile(path, old));
    if (geteuid() != 0) {
        // The folder can still be read and entered but takes no new files. The permissions are put
        // back before the checks, because a failed check returns at once and QTemporaryDir could
        // then not remove the folder.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const int code = SaveFamilyTaxData(*family, path, &text);
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner);
        QCOMPARE(code, int(ReturnFileCannotWrite));
        QCOMPARE(fileBytes(path), old);
    }

    // A write that fails part-way (the file size limit): the old file stays.
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, so an unprivileged process
    // can raise the soft one again afterwards.
    struct rlimit small = saved;
    small.rlim_cur = 512;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that the save can report.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int code = SaveFamilyTaxData(*family, path, &text);
    // The limit and the handler are restored before any check, since the log of the test run and
    // the later cases write files too.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    // A code of its own: the new file could be opened here but not completed, while in the cases
    // above it could not be opened at all.
    QCOMPARE(code, int(ReturnFileWriteFailed));
    QCOMPARE(text, ReturnFileErrorText(ReturnFileWriteFailed));
    QCOMPARE(fileBytes(path), old);
    // The two are "plain" and "family.r20". Hidden files are listed too, so a temporary file left
    // by the failed save would be counted.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);   // no leftovers
}

void TestReturnFile::saveAndLoadThroughFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("family.r20"));
    QVERIFY(writeFile(path, "the old file"));
    auto family = coupledFamily();
    // Starts with a text to show that a successful save empties it, so callers need not clear it
    // first.
    QString text = QStringLiteral("not cleared");
    QCOMPARE(SaveFamilyTaxData(*family, path, &text), 0);
    QVERIFY(text.isEmpty());
    // The file is the family's bytes closed by their checksum: the same family saved again
    // gives the same file.
    const QByteArray saved = fileBytes(path);
    // The saved file is longer than the bare bytes by the checksum and the slot that announces it.
    QVERIFY(saved.size() > writeBytes(*family).size());
    // The second save must give the same bytes, so nothing that varies from save to save, such as
    // a time, may go into the file.
    QCOMPARE(SaveFamilyTaxData(*family, path, &text), 0);
    QCOMPARE(fileBytes(path), saved);

    int error = -100;
    // Starts as true, so that the load has to set it to false itself.
    bool changed = true;
    std::unique_ptr<FamilyTaxData> read(LoadFamilyTaxData(path, error, &text, &changed));
    QCOMPARE(error, 0);
    QVERIFY(!changed);
    QVERIFY(read);
    QVERIFY(*read == *family);
    // The checksum belongs to the file, not to the return: read and saved, the same bytes.
    QCOMPARE(SaveFamilyTaxData(*read, path, &text), 0);
    QCOMPARE(fileBytes(path), saved);

    // A file of an earlier version, without a checksum, opens as before.
    QVERIFY(writeFile(path, writeBytes(*family)));
    // A file without a checksum cannot be compared with one, so it is read and reported as
    // unchanged.
    read.reset(LoadFamilyTaxData(path, error, &text, &changed));
    QCOMPARE(error, 0);
    QVERIFY(!changed);
    QVERIFY(read && *read == *family);

    read.reset(LoadFamilyTaxData(dir.filePath(QStringLiteral("none.r20")), error, &text));
    QVERIFY(!read);
    QCOMPARE(error, int(ReturnFileCannotOpen));
    QCOMPARE(text, ReturnFileErrorText(ReturnFileCannotOpen));
}

void TestReturnFile::changedContentsAreNamed()
{
    // One byte changed anywhere in a saved family is never read as the family: the read is
    // refused, or it names the change (a read that asks is handed what could be read).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("family.r20"));
    auto family = coupledFamily();
    QCOMPARE(SaveFamilyTaxData(*family, path), 0);
    const QByteArray saved = fileBytes(path);
    const QString changedText = QStringLiteral("%1 is damaged: its contents changed after it was saved.")
                                    .arg(QDir::toNativeSeparators(path));
    int named = 0;
    // The first 400 bytes are all tried, as the header and the reserved area lie near the start;
    // after that every 37th byte is enough.
    for (int at = 0; at < saved.size(); at += at < 400 ? 1 : 37) {
        QByteArray bytes = saved;
        // Inverts a single bit, so the byte is sure to differ from the saved one.
        bytes[at] = char(bytes.at(at) ^ 0x04);
        QVERIFY(writeFile(path, bytes));
        int error = 0;
        QString text;
        // Without a pointer for the change, the load refuses a changed file outright: it gives an
        // error and no family.
        std::unique_ptr<FamilyTaxData> read(LoadFamilyTaxData(path, error, &text));
        QVERIFY2(!read && error != 0, qPrintable(QStringLiteral("byte %1 changed, read as the family").arg(at)));
        bool changed = false;
        // With the pointer, the load reports the change there and may still hand out what could be
        // read, so that the caller can decide.
        read.reset(LoadFamilyTaxData(path, error, &text, &changed));
        QVERIFY2(changed || error != 0, qPrintable(QStringLiteral("byte %1 changed, not noticed").arg(at)));
        // A family is handed out in this loop exactly when the change was named and the rest could
        // be read.
        QCOMPARE(bool(read), changed && error == 0);
        if (changed) {
            QCOMPARE(text, changedText);
            ++named;
        }
    }
    // Past the versions at its head, every change is named as one.
    QVERIFY(named > saved.size() / 37);
}

namespace {

// A saved file's bytes with one kind of damage, many times over: each entry names where.
using Variants = QList<QPair<QString, QByteArray>>;

// The folder is deleted on return, but the bytes are in memory by then. A failed save gives an
// empty array, which the callers check for.
QByteArray savedCoupledFamily()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("family.r20"));
    auto family = coupledFamily();
    if (SaveFamilyTaxData(*family, path) != 0)
        return {};
    return fileBytes(path);
}

// Where the text of a reserved-area slot stands: its int32 slot number, byte count and bytes.
int slotAt(const QByteArray &bytes, qint32 slot, const QByteArray &text)
{
    return bytes.indexOf(int32(slot) + int32(text.size()) + text);
}

QByteArray withInt32(QByteArray bytes, int at, qint32 v)
{
    // Four bytes replace four, so the positions computed for the original bytes stay valid in the
    // result.
    bytes.replace(at, 4, int32(v));
    return bytes;
}

QByteArray resealed(QByteArray bytes)
{
    // The last eight bytes are the XXH3 digest, stored big-endian, of everything before them, the
    // eight-byte marker included. Recomputing it turns changed bytes into a file that looks as it
    // was saved.
    bytes.chop(8);
    QByteArray digest(8, '\0');
    qToBigEndian<quint64>(XXH3_64bits(bytes.constData(), size_t(bytes.size())), digest.data());
    return bytes + digest;
}

} // namespace

void TestReturnFile::everyDamageIsNamed_data()
{
    QTest::addColumn<Variants>("variants");
    QTest::addColumn<bool>("checksumNamesIt");  // else it may also be refused as unreadable
    const QByteArray saved = savedCoupledFamily();
    // The loops below treat the first 400 bytes more closely than the rest, so the file has to be
    // longer than that for both parts to run.
    QVERIFY(saved.size() > 400);
    QVERIFY(saved.endsWith(QByteArray()));

    Variants flips, overwrites, cuts, slot;
    for (int at = 0; at < saved.size(); at += at < 400 ? 1 : 7) {
        QByteArray b = saved;
        b[at] = char(b.at(at) ^ 0x10);
        flips.append({QStringLiteral("bit flipped at %1").arg(at), b});
    }
    for (int at = 0; at + 2 <= saved.size(); at += at < 200 ? 1 : 11) {
        QByteArray b = saved;
        // One byte goes up by one and the next down by one, so the sum of the bytes stays the same
        // modulo 256; a plain additive check would miss this.
        b[at] = char(b.at(at) + 1);
        b[at + 1] = char(b.at(at + 1) - 1);
        overwrites.append({QStringLiteral("two bytes changed at %1").arg(at), b});
    }
    for (int size = 0; size < saved.size(); size += size < 400 ? 1 : 13)
        cuts.append({QStringLiteral("cut at %1").arg(size), saved.left(size)});
    // The slot that says the file ends with a checksum, its number changed, or two of its bytes.
    const int flag = slotAt(saved, 5, "xxh3");
    QVERIFY(flag > 0);
    // Some of these numbers belong to other slots and -1 to none; 0x0105 keeps the low byte 5 and
    // changes just the byte above it.
    for (qint32 number : {1, 2, 3, 4, -1, 0x0105})
        slot.append({QStringLiteral("flag slot numbered %1").arg(number), withInt32(saved, flag, number)});
    QByteArray two = saved;
    // Bytes 2 and 3 are the low half of the slot number, since the most significant byte comes
    // first.
    two[flag + 2] = 'x';
    two[flag + 3] = 'y';
    slot.append({QStringLiteral("two bytes of the flag slot's number"), two});
    QByteArray text = saved;
    text[flag + 8] = 'X';
    slot.append({QStringLiteral("the flag's text"), text});
    QByteArray marker = saved;
    // The file ends with the eight-byte marker and the eight-byte digest, so the marker starts 16
    // bytes before the end and this is its fifth character.
    marker[saved.size() - 12] = '?';
    slot.append({QStringLiteral("the checksum's marker"), marker});
    // With other damage beside it: the checksum still names it.
    QByteArray both = withInt32(saved, flag, 1);
    both[saved.size() / 2] = char(both.at(saved.size() / 2) ^ 0x01);
    slot.append({QStringLiteral("slot number and a byte of the data"), both});

    // The slot, the checksum's marker (or the whole checksum) and a figure of the data damaged
    // together: neither the slot nor the marker tells of a checksum any more.
    Variants all;
    // The issuer of the T4 serves as a landmark in the taxpayer's data. It lies after the flag
    // slot, so damaging one does not move or touch the other.
    const int data = saved.indexOf("Acme");
    QVERIFY(data > flag);
    auto withData = [data](QByteArray b) {
        b[data + 2] = 'n';
        return b;
    };
    auto withMarker = [](QByteArray b) {
        b[b.size() - 12] = '?';
        return b;
    };
    // Takes off the marker and the digest together, 8 + 8 bytes, so the file ends where its data
    // ends.
    auto withoutChecksum = [](QByteArray b) {
        b.chop(16);
        return b;
    };
    // Inverts four bits in each of the last 16 bytes, so neither the marker nor the digest keeps a
    // single byte of its original.
    auto withTrailer = [](QByteArray b) {
        for (int i = b.size() - 16; i < b.size(); ++i)
            b[i] = char(b.at(i) ^ 0x5a);
        return b;
    };
    QByteArray flagText = saved;
    flagText[flag + 8] = 'X';
    // Each number is combined with three ways of spoiling the end of the file, always with a
    // damaged figure, because a change to the slot and the end alone would leave the return's data
    // right.
    for (qint32 number : {1, 2, 3, 4, 6, 7, -1, 0x0105}) {
        const QByteArray moved = withInt32(saved, flag, number);
        all.append({QStringLiteral("slot numbered %1, marker, data").arg(number), withData(withMarker(moved))});
        all.append({QStringLiteral("slot numbered %1, whole checksum, data").arg(number), withData(withTrailer(moved))});
        all.append({QStringLiteral("slot numbered %1, checksum cut, data").arg(number), withData(withoutChecksum(moved))});
    }
    all.append({QStringLiteral("flag's text, marker, data"), withData(withMarker(flagText))});
    all.append({QStringLiteral("flag's text, checksum cut, data"), withData(withoutChecksum(flagText))});
    // Cuts eight bytes, the digest, and leaves the marker at the very end with nothing behind it.
    all.append({QStringLiteral("flag's text, half the checksum cut, data"), withData(flagText.left(flagText.size() - 8))});

    QTest::newRow("bit flips") << flips << true;
    QTest::newRow("overwrites") << overwrites << true;
    QTest::newRow("slot damage") << slot << true;
    QTest::newRow("slot, marker and data damage") << all << true;
    // A cut file may end in the middle of a record and be refused as unreadable before any
    // checksum is looked at, so for cuts either answer will do.
    QTest::newRow("cuts") << cuts << false;
}

// Whatever damage a saved file took is named: never opened as if it were whole, never named as
// written by a later version, so that the backup copy is offered.
void TestReturnFile::everyDamageIsNamed()
{
    QFETCH(Variants, variants);
    QFETCH(bool, checksumNamesIt);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("family.r20"));
    // Faults are gathered over all the variants, since stopping at the first would hide how
    // widespread a failure is.
    QStringList faults;
    for (const auto &v : variants) {
        if (!writeFile(path, v.second))
            QFAIL("cannot write");
        // ReadReturnFile reports the error, the change and the later version side by side, which
        // lets the test tell how the damage was named and not merely that it was.
        const ReturnFileRead read = ReadReturnFile(path);
        // A variant fails if nothing was reported, if it was taken for a later version's file, or
        // if the checksum should have named it and did not.
        if (!(read.contentsChanged || read.error != 0) || read.laterVersion
            || (checksumNamesIt && !read.contentsChanged))
            faults << QStringLiteral("%1: error %2, changed %3, later %4")
                          .arg(v.first).arg(read.error).arg(read.contentsChanged).arg(read.laterVersion);
        int error = 0;
        // The plain load must refuse whatever ReadReturnFile found, so a caller that does not ask
        // about changes gets no family.
        std::unique_ptr<FamilyTaxData> family(LoadFamilyTaxData(path, error));
        if (family || error == 0)
            faults << v.first + QStringLiteral(": opened as whole");
    }
    // The first twenty are enough to see a pattern; thousands of variants could otherwise fill the
    // log.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(QLatin1Char('\n'))));
}

// A file of any size is checked: one past the size read whole is read in pieces.
void TestReturnFile::largeFilesAreChecked()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.r20"));
    auto family = coupledFamily();
    TaxNoteEntry *note = family->GetMember(-2)->AddTaxNote(2);
    QVERIFY(note && note->note);
    // A note of 17 x 1024 x 1024 characters takes the file past the 16 MB checked below, the size
    // from which it is read in pieces.
    note->note->setFieldValue(QStringLiteral("text"), QString(17 * 1024 * 1024, QLatin1Char('n')));
    QCOMPARE(SaveFamilyTaxData(*family, path), 0);
    QByteArray bytes = fileBytes(path);
    QVERIFY(bytes.size() > 16 * 1024 * 1024);
    ReturnFileRead read = ReadReturnFile(path);
    QCOMPARE(read.error, 0);
    QVERIFY(!read.contentsChanged);
    // One figure changed in the middle of the file: box 14 of the T4 slip.
    const int at = bytes.indexOf(QByteArray::fromRawData("Acme", 4));
    QVERIFY(at > 0);
    bytes[bytes.size() / 2] = 'm';
    QVERIFY(writeFile(path, bytes));
    read = ReadReturnFile(path);
    QVERIFY(read.contentsChanged);
    int error = 0;
    // The temporary pointer owns the result, so a family returned by mistake is freed even though
    // the check fails.
    QVERIFY(!std::unique_ptr<FamilyTaxData>(LoadFamilyTaxData(path, error)));
    QCOMPARE(error, int(ReturnFileContentsChanged));
}

// Files of the version before carry a SHA-256 in slot 4: they read, and damage to them, their
// slot number included, is named.
void TestReturnFile::filesOfThePreviousVersion()
{
    // A file saved by the earlier version itself and kept with the legacy data, since this
    // version's writer no longer produces that kind of checksum.
    const QString legacy = QStringLiteral(QV_LEGACY_DIR "/previous/ab_pensioners.r20");
    const QByteArray saved = fileBytes(legacy);
    QVERIFY(!saved.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("previous.r20"));
    QVERIFY(writeFile(path, saved));
    ReturnFileRead read = ReadReturnFile(path);
    QCOMPARE(read.error, 0);
    QVERIFY(!read.contentsChanged);
    // Written again, it ends with this version's checksum and reads the same.
    QCOMPARE(SaveFamilyTaxData(*read.family, path), 0);
    // The last 16 bytes are this version's marker and digest, so the save replaced the older form
    // of checksum.
    QVERIFY(fileBytes(path).right(16).startsWith("qvxxh3:\n"));
    ReturnFileRead again = ReadReturnFile(path);
    QCOMPARE(again.error, 0);
    QVERIFY(!again.contentsChanged);
    QVERIFY(*again.family == *read.family);

    // Finds the slot of the older checksum by its length: a SHA-256 has 256 bits, which makes 64
    // hexadecimal digits. The search is held to the first 400 bytes, where the reserved area lies.
    int digits = -1;
    for (int at = saved.indexOf(int32(64)); at >= 0; at = saved.indexOf(int32(64), at + 1))
        if (at < 400) {
            digits = at;
            break;
        }
    // The slot number stands in the four bytes before the length, so there has to be room for it.
    QVERIFY(digits > 4);
    QList<QByteArray> damaged;
    for (qint32 number : {1, 2, 3, -1})
        damaged << withInt32(saved, digits - 4, number);
    QByteArray figure = saved;
    figure[saved.size() / 2] = char(figure.at(saved.size() / 2) ^ 0x20);
    damaged << figure;
    for (const QByteArray &bytes : damaged) {
        QVERIFY(writeFile(path, bytes));
        read = ReadReturnFile(path);
        // Either answer is accepted for these files: the change named, or the file refused as
        // unreadable.
        QVERIFY(read.contentsChanged || read.error != 0);
        QVERIFY(!read.laterVersion);
    }
}

// A file a later version wrote, as it was saved, is named as such, not as damaged.
void TestReturnFile::laterVersionIsNamed()
{
    QByteArray bytes = savedCoupledFamily();
    QVERIFY(!bytes.isEmpty());
    // The first four bytes are the taxpayer's version. Only that block is changed; the spouse's
    // stays current.
    bytes.replace(0, 4, int32(0x00010212));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("later.r20"));
    // The checksum has to match the new version number, otherwise the file would count as damaged
    // before its version meant anything.
    QVERIFY(writeFile(path, resealed(bytes)));
    const ReturnFileRead read = ReadReturnFile(path);
    QCOMPARE(read.error, int(ReturnFileLaterVersion));
    QVERIFY(read.laterVersion);
    QVERIFY(!read.contentsChanged);
    QVERIFY(!read.family);
    QVERIFY2(read.text.contains(QStringLiteral("later version")), qPrintable(read.text));
    // The same bytes not as saved: damaged.
    QVERIFY(writeFile(path, bytes));
    // Here the checksum is still that of the unchanged bytes, and the change outranks the later
    // version number: a damaged version field must not send the user looking for another program.
    QVERIFY(ReadReturnFile(path).contentsChanged);
}

namespace {

int runTool(const QStringList &args, QByteArray *out = nullptr, QByteArray *err = nullptr)
{
    QProcess p;
    // The folder of the built tool comes from the environment, so QV_TEST_BIN has to be set when
    // these cases run.
    p.start(qEnvironmentVariable("QV_TEST_BIN") + QStringLiteral("/r20tool"), args);
    // A tool that fails to start, runs longer than a minute or crashes gives -1000, which no case
    // expects as an exit code.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1000;
    if (out)
        *out = p.readAllStandardOutput();
    if (err)
        *err = p.readAllStandardError();
    return p.exitCode();
}

// An Ontario taxpayer with the given T1 fields and slips (JSON texts).
QByteArray oneReturn(const QByteArray &t1Fields, const QByteArray &slips, const QByteArray &moreForms = QByteArray())
{
    // The parts are joined as text, so the callers have to keep the JSON valid: t1Fields follows a
    // comma and must not be empty, and moreForms has to start with a comma of its own.
    return R"({"taxpayer": {"province": 9, "forms": [{"type": 1, "fields": {"firstName": "Ann", "lastName": "Lee", )"
           R"("sin": "046454286", "maritalStatus": 5, )" + t1Fields + R"(}})" + moreForms + R"(], "slips": [)" + slips + "]}}";
}

} // namespace

void TestReturnFile::toolMakesAndDumps()
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("family.json"));
    const QString r20 = dir.filePath(QStringLiteral("family.r20"));
    QVERIFY(writeFile(json, CoupledFamily));
    QCOMPARE(runTool({QStringLiteral("make"), json, r20}), 0);
    const QByteArray made = fileBytes(r20);
    QCOMPARE(made.left(12), int32(0x00010211) + int32(2020) + int32(1));

    QByteArray out;
    QCOMPARE(runTool({QStringLiteral("dump"), r20}, &out), 0);
    const QJsonObject doc = QJsonDocument::fromJson(out).object();
    const QJsonArray forms = doc.value("taxpayer").toObject().value("forms").toArray();
    bool found = false;
    for (const QJsonValue &v : forms) {
        const QJsonObject f = v.toObject();
        // The id 300 was given in the JSON, so finding it shows that make keeps the ids it is
        // given.
        if (f.value("type").toInt() == 125 && f.value("id").toInt() == 300) {
            QCOMPARE(f.value("fields").toObject().value("businessName").toString(),
                     QStringLiteral("Lee Consulting"));
            QCOMPARE(f.value("fields").toObject().value("grossSales").toDouble(), 12000.5);
            found = true;
        }
    }
    QVERIFY(found);
    // The JSON lists two dependants; the file holds the full table of twelve.
    QCOMPARE(doc.value("dependants").toArray().size(), 12);

    // What dump prints, make writes back unchanged.
    const QString again = dir.filePath(QStringLiteral("again.json"));
    const QString r20again = dir.filePath(QStringLiteral("again.r20"));
    QVERIFY(writeFile(again, out));
    QCOMPARE(runTool({QStringLiteral("make"), again, r20again}), 0);
    // A family is saved as the program holds it (its mandatory forms made, texts never unset),
    // so read and written again it gives the same bytes.
    QCOMPARE(fileBytes(r20again), made);
    QByteArray outAgain;
    QCOMPARE(runTool({QStringLiteral("dump"), r20again}, &outAgain), 0);
    QCOMPARE(outAgain, out);

    // A field name the form does not have is a mistake in the input: make exits with 2, and the
    // file made earlier at the same path stays as it was.
    QVERIFY(writeFile(json, R"({"taxpayer": {"province": 9, "forms": [{"type": 1, "fields": {"nope": 1}}]}})"));
    QCOMPARE(runTool({QStringLiteral("make"), json, r20}), 2);
    QCOMPARE(fileBytes(r20), made);
}

void TestReturnFile::toolRefusesImpossibleValues_data()
{
    QTest::addColumn<QByteArray>("t1Fields");
    QTest::addColumn<QByteArray>("slips");
    QTest::addColumn<QString>("refusal"); // empty: made

    // A date of birth that is accepted, used by the rows whose slip is in question.
    const QByteArray born = R"("birthDate": "1980-05-01")";
    QTest::newRow("employment income below zero")
        << born << QByteArray(R"({"type": 1, "fields": {"box14": -52000, "box22": 100}})")
        << R"(taxpayer slip 0 (type 1): -52000 refused for "box14": an amount here cannot be negative)";
    QTest::newRow("tax deducted below zero")
        << born << QByteArray(R"({"type": 1, "fields": {"box14": 52000, "box22": -9000}})")
        << R"(taxpayer slip 0 (type 1): -9000 refused for "box22": an amount here cannot be negative)";
    // One cent below zero, the smallest negative amount, shows that the limit is zero itself.
    QTest::newRow("interest below zero") << born << QByteArray(R"({"type": 8, "fields": {"box13": -0.01}})")
                                         << R"(-0.01 refused for "box13": an amount here cannot be negative)";
    QTest::newRow("born after the tax year") << QByteArray(R"("birthDate": "2021-06-01")") << QByteArray()
                                             << R"(2021-06-01 refused for "birthDate": the date cannot be after 2020)";
    // What the forms show below zero, and the last day of the year.
    QTest::newRow("partnership business loss") << born << QByteArray(R"({"type": 13, "fields": {"box116": -1000}})")
                                               << QString();
    QTest::newRow("T4PS capital loss") << born << QByteArray(R"({"type": 14, "fields": {"box34": -250}})") << QString();
    // The last day allowed. Together with the row for 2021-06-01 it shows that the limit is the
    // end of the tax year.
    QTest::newRow("born on the last day") << QByteArray(R"("birthDate": "2020-12-31")") << QByteArray() << QString();
}

namespace {

// r20tool make over a family's JSON: made, or refused with the text and nothing written.
void verifyToolMake(const QByteArray &family, const QString &refusal)
{
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("family.json"));
    const QString r20 = dir.filePath(QStringLiteral("family.r20"));
    QVERIFY(writeFile(json, family));
    QByteArray err;
    // The tool's error output is passed as the message of the checks below, so a failure shows
    // what the tool said.
    const int code = runTool({QStringLiteral("make"), json, r20}, nullptr, &err);
    if (refusal.isEmpty()) {
        QVERIFY2(code == 0, err.constData());
        QVERIFY(QFileInfo::exists(r20));
    } else {
        // Exit code 2 and the text must come together with no output file, so a refused family
        // leaves nothing behind that could be opened.
        QCOMPARE(code, 2);
        QVERIFY2(err.contains(refusal.toUtf8()), err.constData());
        QVERIFY(!QFileInfo::exists(r20));
    }
}

} // namespace

void TestReturnFile::toolRefusesImpossibleValues()
{
    QFETCH(QByteArray, t1Fields);
    QFETCH(QByteArray, slips);
    QFETCH(QString, refusal);
    verifyToolMake(oneReturn(t1Fields, slips), refusal);
}

void TestReturnFile::toolRefusesImpossibleRows_data()
{
    QTest::addColumn<QByteArray>("slips");
    QTest::addColumn<QByteArray>("forms");
    QTest::addColumn<QString>("refusal"); // empty: made
    // The message counts slips and forms from 0, as in the JSON, and rows from 1: "slip 0" and
    // "row 1" are both the first.
    QTest::newRow("CERB below zero")
        << QByteArray(R"({"type": 2, "fields": {"otherInfo": [{"number": 197, "amounts": [-2000]}]}})") << QByteArray()
        << R"(taxpayer slip 0 (type 2): -2000.00 refused for "otherInfo", row 1, "Amount": an amount here cannot be negative)";
    // The T1 made by oneReturn is form 0, so the added Schedule 9 is form 1. The sound first
    // receipt shows that the row named is the faulty one.
    QTest::newRow("second receipt below zero")
        << QByteArray()
        << QByteArray(R"(, {"type": 9, "fields": {"receipts": [{"text": "Food bank", "amounts": [500]}, )"
                      R"({"text": "Shelter", "amounts": [-2000]}]}})")
        << R"(taxpayer form 1 (type 9): -2000.00 refused for "receipts", row 2, "Amount": an amount here cannot be negative)";
    // The expected text leaves out the start of the message; the check looks for it anywhere in
    // the error output.
    QTest::newRow("proceeds below zero")
        << QByteArray() << QByteArray(R"(, {"type": 4, "fields": {"equity": [{"text": "ACME", "amounts": [-2000, 1000]}]}})")
        << R"(refused for "equity", row 1, "Proceeds": an amount here cannot be negative)";
    // A year is no sum of money, so the message speaks of a number and not of an amount.
    QTest::newRow("child's year of birth below zero")
        << QByteArray() << QByteArray(R"(, {"type": 13, "fields": {"children": [{"text": "Bo", "amounts": [-2015, 800]}]}})")
        << R"(refused for "children", row 1, "Year of birth": a number here cannot be negative)";
    // Losses: a disposition's loss (its gain column, the calculation's), a foreign property's
    // income, a line revised downward.
    QTest::newRow("capital loss") << QByteArray()
                                  << QByteArray(R"(, {"type": 4, "fields": {"equity": [{"text": "ACME", "amounts": [1000, 3000, 0, -2000]}]}})")
                                  << QString();
    QTest::newRow("foreign property loss") << QByteArray()
                                           << QByteArray(R"(, {"type": 101, "fields": {"properties": [{"text": "Fund", "amounts": [150000, -300, -1250]}]}})")
                                           << QString();
    QTest::newRow("line revised downward") << QByteArray()
                                           << QByteArray(R"(, {"type": 116, "fields": {"changes": [{"number": 12600, "amounts": [-500, -1500]}]}})")
                                           << QString();
}

// r20tool make takes a row as the page does: an impossible amount is refused, with its row and
// column named, and nothing is written.
void TestReturnFile::toolRefusesImpossibleRows()
{
    QFETCH(QByteArray, slips);
    QFETCH(QByteArray, forms);
    QFETCH(QString, refusal);
    verifyToolMake(oneReturn(R"("birthDate": "1980-05-01")", slips, forms), refusal);
}

void TestReturnFile::toolValidationNamesImpossibleValues()
{
    // A file written before such values were refused: validation names each with its slip or
    // form, its box or line and the value.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.r20"));
    FamilyTaxData family(0);
    QString error;
    // The family is built with permitted values, because build refuses the others. The impossible
    // ones are put in afterwards, past those checks.
    QVERIFY2(familyjson::build(QJsonDocument::fromJson(oneReturn(
                                   R"("birthDate": "1980-05-01")",
                                   R"({"type": 1, "fields": {"issuer": "Acme", "box14": 52000, "box22": 9000}},)"
                                   R"({"type": 13, "fields": {"box116": -1000}},)"
                                   R"({"type": 2, "fields": {"issuer": "Canada", "otherInfo": [{"number": 197, "amounts": [2000]}]}})",
                                   R"(, {"type": 9, "fields": {"receipts": [{"text": "Food bank", "amounts": [500]}]}})"
                                   R"(, {"type": 4, "fields": {"equity": [{"text": "ACME", "amounts": [1000, 3000]}]}})")).object(),
                               family, &error),
             qPrintable(error));
    // Done before the figures are changed, so the forms a load would add are present and the
    // family is saved as the program would hold it.
    family.FixUpAfterLoad(gProductType);
    IndividualTaxData *r = family.GetMember(-2);
    // The T4 is the first slip in the JSON, and its place in the list is relied on here.
    CTaxData_Form *t4 = r->slips.first()->slip;
    // Writes straight into the field's storage and so goes round the checks of setFieldValue. The
    // key has to be in the schema and name a CFloatField, since neither is checked.
    auto put = [](CTaxData_Form *form, const char *key, double v) {
        *static_cast<CFloatField *>(form->fieldPtr(form->schema().indexOf(QLatin1String(key)))) = v;
    };
    put(t4, "box14", -52000);
    put(t4, "box22", -9000);
    // A CERB and a gift below zero in their rows; the shares sold at a loss are no fault.
    for (const SlipEntry *e : r->slips)
        if (e->slipType == 2)
            static_cast<TaxData_Slip_T4A *>(e->slip)->otherInfo.rowAt(0)->amount[0] = -2000;
    static_cast<TaxData_Sch9 *>(r->GetFormData(9, false))->receipts.rowAt(0)->amount[0] = -2000;
    // A dependant whose net income went in below zero.
    family.dependants.AllocData(1);
    DependantRecord *child = family.dependants.GetAt(0);
    // Empties the record before its fields are filled, so that it holds nothing but what is set
    // here.
    child->clear();
    DependantRecord::setText(child->firstName, DependantRecord::NameSize, "Bo");
    DependantRecord::setText(child->lastName, DependantRecord::NameSize, "Lee");
    child->birthYear = 2008;
    child->netIncome = -2000;
    CTaxData_Form *t1 = r->GetFormData(1, false);
    *static_cast<CDateField *>(t1->fieldPtr(t1->schema().indexOf(QStringLiteral("birthDate")))) = QDate(2021, 6, 1);
    QCOMPARE(SaveFamilyTaxData(family, path, &error), 0);

    QByteArray out;
    // Exit code 1 says that validation found faults; the file itself was read without error.
    QCOMPARE(runTool({QStringLiteral("validate"), path}, &out), 1);
    const QByteArrayList lines = out.split('\n');
    // Each line is looked up among all those printed, so their order does not matter and other
    // findings may stand between them.
    const QByteArrayList expected = {
        "taxpayer\t1\t1\tT4 slip \"Acme\", box 14 (Employment income): -52,000.00 cannot be negative on the 2020 "
        "form. Correct the amount.",
        "taxpayer\t1\t1\tT4 slip \"Acme\", box 22 (Income tax deducted): -9,000.00 cannot be negative on the 2020 "
        "form. Correct the amount.",
        "taxpayer\t2\t1\tT1, \"Date of birth\": 2021-06-01 is after the tax year 2020. Correct the date.",
        "taxpayer\t1\t2\tT4A slip \"Canada\", \"Other information (box code, amount)\", row 1, \"Amount\": -2,000.00 "
        "cannot be negative on the 2020 form. Correct the amount.",
        "taxpayer\t2\t9\tSchedule 9, \"Receipts (charity; amount)\", row 1, \"Amount\": -2,000.00 cannot be "
        "negative on the 2020 form. Correct the amount.",
        "taxpayer\t4\t0\tDependant 1 (Bo Lee), \"Net income\": -2,000.00 cannot be negative on the 2020 form. "
        "Correct the amount."};
    for (const QByteArray &line : expected)
        QVERIFY2(lines.contains(line), out.constData());
    // The partnership's loss is no fault, nor the totals made from the T4's amounts, nor the loss
    // on the shares.
    QCOMPARE(out.count("cannot be negative"), 5);
}

void TestReturnFile::toolOverflowNamesTheSlips_data()
{
    // Each amount may be entered, but together they make a total beyond what a return holds: the
    // refusal names the slips' amounts, which the preparer can correct, beside the total.
    QTest::addColumn<QByteArray>("slips");
    QTest::addColumn<QString>("named");
    QByteArrayList t4s;
    // 10,000 slips at 99,999,999,999.99 come to 999,999,999,999,900.00, still under the limit of
    // 1e15. One more makes 1,000,099,999,999,899.99, which is over it and begins with the digits
    // expected below.
    for (int i = 0; i < 10001; ++i)
        t4s << R"({"type": 1, "fields": {"province": 9, "box14": 99999999999.99}})";
    QTest::newRow("ten thousand T4s at the largest amount")
        << t4s.join(',') << "made in Ann's return from box 14 (Employment income) of 10,001 T4 slips (1,000,0";
    // A billion percent is a factor of 10,000,000, so interest of 1e10 becomes 1e17. Two entries
    // make this total, and the message has to name both.
    QTest::newRow("a joint T5 at a share of a billion percent")
        << QByteArray(R"({"type": 8, "fields": {"issuer": "Bank", "share": 1e9, "box13": 1e10}})")
        << "made in Ann's return from box 13 (Interest from Canadian sources) of the T5 slip \"Bank\" "
           "(10,000,000,000.00) and \"Your share of a joint slip (percent)\" of the T5 slip \"Bank\" "
           "(1,000,000,000.00), holds";
}

void TestReturnFile::toolOverflowNamesTheSlips()
{
    QFETCH(QByteArray, slips);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("family.json"));
    const QString r20 = dir.filePath(QStringLiteral("family.r20"));
    const QString out = dir.filePath(QStringLiteral("out.r20"));
    QVERIFY(writeFile(json, oneReturn(R"("birthDate": "1980-05-01")", slips)));
    // make accepts the slips because each amount is allowed by itself. The total is formed when
    // the province command works the return.
    QCOMPARE(runTool({QStringLiteral("make"), json, r20}), 0);
    QByteArray err;
    QCOMPARE(runTool({QStringLiteral("province"), r20, QStringLiteral("9"), out}, nullptr, &err), 110);
    QVERIFY2(err.contains(named.toUtf8()), err.constData());
    // No output file may be left, since it would hold a return whose totals could not be worked
    // out.
    QVERIFY(!QFileInfo::exists(out));
}

void TestReturnFile::toolReportsReadErrors()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.r20"));
    RawBlock b = simpleBlock();
    b.forms.append({999, 200, 0, formPayload(4)});
    QVERIFY(writeFile(path, rawFamily(b, simpleBlock())));
    // dump passes different failures on as different exit codes: 3 for a form type it does not
    // know, 107 for a file that cannot be opened. An unknown command gives 2, like bad input to
    // make.
    QCOMPARE(runTool({QStringLiteral("dump"), path}), 3);
    QCOMPARE(runTool({QStringLiteral("dump"), dir.filePath(QStringLiteral("none.r20"))}), 107);
    QCOMPARE(runTool({QStringLiteral("frobnicate")}), 2);
}

// The class with Q_OBJECT stands in this source file and not in a header, so its generated moc
// code has to be included here, after the class definition.
QV_TEST_GUILESS_MAIN(TestReturnFile)
#include "tst_returnfile.moc"
