// The return file: one family, written and read by one code path per part.
//
//   taxpayer's person block, spouse's person block, dependants table, int32 1, int32 1,
//   personal settings (int32 1, then five int32)
//
// Every object payload is framed by an int32 byte count, so that a damaged or unknown object is
// detected where it stands instead of misleading every later read. A read that fails stops and
// reports its code; the family it was reading is never handed out as a normal open.

#include "familytaxdata.h"
#include "individualtaxdata.h"
#include "returnfile.h"

#include "appcore.h"
#include "csetcoupledflagobj.h"
#include "frameworkutils.h"
#include "formschema.h"
#include "globalformsinfo.h"
#include "mydatastream.h"
#include "savecopyfile.h"
#include "taxdata_t1ksnew.h"
#include "taxdata_t1mnew.h"
#include "taxdata_taxnote.h"
#include "taxamount.h"
#include "taxhelpers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include <xxhash.h>

namespace {

const quint32 FileVersion = 0x00010211;
const qint32 FileTaxYear = 2020;
// The text handed to every payload of a written person block (slot 2 of its reserved area).
const char SerializerText[] = "5831tax47206913";

// Versions from which a person block carries each optional part.
const quint32 WithConstant = 0x000101C4;        // the int32 1 after the tax year
const quint32 WithSetting = 0x00010149;
const quint32 WithReservedText = 0x000101F1;    // slot 1 kept (emptied at or below)
const quint32 WithFormIds = 0x0001013F;
const quint32 WithSlipLinks = 0x00010140;
const quint32 WithNotes = 0x000100B3;
const quint32 WithBarcode = 0x000100F0;
const quint32 WithExactBarcode = 0x0001020F;    // the archive is read over exactly

// Slot 3 of the reserved area: the instance ids of the forms the calculation made, one blank
// between them, written only when there are any. A block without it (an older file) reads as
// before: every form in it is taken for the person's own.
const int MadeByCalculationSlot = 3;

const int LeadLength = 8;
const char LeadByte = 0x62;

const int HighestProvince = 16;

// The largest return file read whole into memory before it is taken apart.
const qint64 WholeReadLimit = 16 * 1024 * 1024;
const qint32 HighestNextId = 0x40000000;

// The smallest record of each list, in bytes: a count larger than the rest of the device can
// hold is damage, not a reason to loop.
const int MinFormRecord = 4 + 4;        // type and payload length (old blocks have no ids)
const int MinSlipRecord = 4 + 4 + 4;
const int MinNoteRecord = 4 + 4 + 4;

// Ids come from the return's counter, which never goes past HighestNextId; 0 is "none".
bool storableId(qint32 id)
{
    return id >= 0 && id <= HighestNextId;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("ReturnFile", text);
}

// Writes the payload of one object framed by its byte count.
bool writePayload(CTaxData_Form *object, quint32 version, const CString &text, MyDataStream &ar,
                  QByteArray &scratch)
{
    scratch.resize(0);
    {
        QBuffer buf(&scratch);
        buf.open(QIODevice::WriteOnly);
        MyDataStream sub(&buf, true);
        if (object->Serialize(version, text, sub) < 0 || !sub.ok()) {
            // The file is not written at all (the save checks the stream).
            ar.setStatus(QDataStream::WriteFailed);
            return false;
        }
    }
    ar << qint32(scratch.size());
    ar.writeRawData(scratch.constData(), scratch.size());
    return ar.ok();
}

// Reads one framed payload into the object (or over it when there is no object).
int readPayload(CTaxData_Form *object, quint32 version, const CString &text, MyDataStream &ar,
                QByteArray &scratch)
{
    const qint32 len = ar.readInt32();
    if (!ar.ok())
        return ReturnFileDamaged;
    if (len < 0)
        return ReturnFileDamagedObject;
    if (qint64(len) > ar.bytesLeft())
        return ReturnFileDamaged;
    scratch.resize(len);
    if (ar.readRawData(scratch.data(), len) != len)
        return ReturnFileDamaged;
    if (!object)
        return 0;
    MyDataStream sub(scratch);
    if (object->Serialize(version, text, sub) < 0 || !sub.ok() || !sub.atEnd())
        return ReturnFileDamagedObject;
    return 0;
}

// A form read only to be dropped: offered to the provincial modules and destroyed when the
// record is done, whatever way the read leaves it.
struct LooseForm
{
    IndividualTaxData *owner;
    FormEntry *entry = nullptr;
    ~LooseForm()
    {
        if (entry) {
            owner->RemoveForm(entry->form, false);
            delete entry;
        }
    }
};

void writeLead(MyDataStream &ar)
{
    for (int i = 0; i < LeadLength; ++i)
        ar << qint8(LeadByte);
}

// Reads a barcode lead-in or lead-out; false when the eight bytes are not all 'b'.
bool readLead(MyDataStream &ar)
{
    bool all = true;
    for (int i = 0; i < LeadLength; ++i) {
        qint8 b = 0;
        ar >> b;
        all = all && b == LeadByte;
    }
    return all && ar.ok();
}

} // namespace

// ---- person block ----

int IndividualTaxData::Serialize(qint8 mode, MyDataStream &ar)
{
    QByteArray scratch;
    if (ar.IsStoring()) {
        MoveSummaryFormFirst();
        if (!forms.isEmpty() && forms.first()->formType == 93) {
            if (auto *summary = dynamic_cast<TaxData_T1KSNew *>(forms.first()->form))
                summary->taxYearText = QString::number(FileTaxYear);
        }
        version = FileVersion;
        taxYear = FileTaxYear;
        const CString text(SerializerText);
        ar << qint32(version) << qint32(taxYear) << qint32(1) << qint32(setting);
        reservedArea.setText(1, reservedText);
        reservedArea.setText(2, text);
        QStringList made;
        for (const FormEntry *e : forms)
            if (e->form && madeByCalculation.contains(e->id))
                made << QString::number(e->id);
        if (made.isEmpty())
            reservedArea.removeText(MadeByCalculationSlot);
        else
            reservedArea.setText(MadeByCalculationSlot, CString(made.join(QLatin1Char(' '))));
        reservedAreaBegin = ar.pos();
        reservedArea.writeToArchive(ar);
        reservedAreaEnd = ar.pos();
        ar << qint32(nextId) << qint32(province);

        qint32 n = 0;
        for (const FormEntry *e : forms)
            n += e->form ? 1 : 0;
        ar << n;
        for (FormEntry *e : forms) {
            if (!e->form)
                continue;
            ar << qint32(e->formType) << qint32(e->id) << qint32(e->linkId);
            if (!writePayload(e->form, version, text, ar, scratch))
                return ReturnFileWriteFailed;
        }
        n = 0;
        for (const SlipEntry *e : slips)
            n += e->slip ? 1 : 0;
        ar << n;
        for (SlipEntry *e : slips) {
            if (!e->slip)
                continue;
            ar << qint32(e->slipType) << qint32(e->id) << qint32(e->linkId);
            if (!writePayload(e->slip, version, text, ar, scratch))
                return ReturnFileWriteFailed;
        }
        n = 0;
        for (const TaxNoteEntry *e : notes)
            n += e->note ? 1 : 0;
        ar << n;
        for (TaxNoteEntry *e : notes) {
            if (!e->note)
                continue;
            ar << qint32(1) << qint32(e->noteType);
            if (!writePayload(e->note, version, text, ar, scratch))
                return ReturnFileWriteFailed;
        }
        writeLead(ar);
        writeBarcodeArchive(ar);
        writeLead(ar);
        return ar.ok() ? int(version) : ReturnFileWriteFailed;
    }

    // Reading.
    qint32 v = 0;
    qint32 year = 0;
    ar >> v >> year;
    if (!ar.ok())
        return ReturnFileDamaged;
    version = quint32(v);
    taxYear = year;
    if ((version & 0xFFFF0000u) != 0x00010000u)
        return ReturnFileRefused;
    if (version > FileVersion)
        return ReturnFileRefused;
    if (version > WithConstant)
        ar.readInt32();
    setting = version > WithSetting ? ar.readInt32() : -100;
    reservedAreaBegin = ar.pos();
    if (!reservedArea.readFromArchive(ar))
        return ReturnFileDamaged;
    reservedAreaEnd = ar.pos();
    reservedText = reservedArea.getText(1);
    if (version <= WithReservedText)
        reservedText.Empty();
    const CString text = reservedArea.getText(2);
    const qint32 storedNextId = ar.readInt32();
    const qint32 prov = ar.readInt32();
    if (!ar.ok())
        return ReturnFileDamaged;
    // Ids are handed out one by one from here on: a counter near the top of the range is damage.
    if (storedNextId < 0 || storedNextId > HighestNextId || prov < 0 || prov > HighestProvince)
        return ReturnFileDamaged;
    nextId = storedNextId;
    province = prov;
    provinceManager.setCurrentProvince(prov);
    provinceManager.loadProvinceTaxManager(prov, true);

    // Forms.
    qint32 count = ar.readInt32();
    if (!ar.ok())
        return ReturnFileDamaged;
    if (count < 0 || qint64(count) * MinFormRecord > ar.bytesLeft())
        return ReturnFileDamaged;
    bool summarySeen = false;
    for (qint32 i = 0; i < count; ++i) {
        qint32 type = ar.readInt32();
        qint32 id = 0;
        qint32 linkId = 0;
        if (version > WithFormIds) {
            id = ar.readInt32();
            linkId = ar.readInt32();
        }
        if (!ar.ok())
            return ReturnFileDamaged;
        if (!storableId(id) || !storableId(linkId))
            return ReturnFileDamagedObject;
        if (version <= WithFormIds)
            id = NewId();
        bool dropped = IsDroppedFormType(type, taxYear);
        if (type == 93) {
            dropped = dropped || summarySeen;
            summarySeen = true;
        }
        FormEntry *existing = nullptr;
        if (!dropped && !IsMultipleForm(type)) {
            for (FormEntry *e : forms) {
                if (e->formType == type) {
                    existing = e;
                    break;
                }
            }
        }
        LooseForm loose{this};
        CTaxData_Form *form = nullptr;
        if (existing) {
            form = existing->form;
        } else {
            FormEntry *entry = AddFormEntry(type, id, !dropped, linkId, false);
            if (!entry && !dropped)
                return ReturnFileUnknownForm;
            if (dropped)
                loose.entry = entry;
            form = entry ? entry->form : nullptr;
        }
        // A dropped form that nothing can make any more is read over.
        const int r = readPayload(form, version, text, ar, scratch);
        if (r == 0 && type == 102) {
            if (auto *t1m = dynamic_cast<TaxData_T1MNew *>(form))
                t1mAmount = t1m->carryForward;
        }
        if (r != 0) {
            // A form the damage reached is not kept half read.
            if (form && !existing && !dropped)
                RemoveForm(form, true);
            return r;
        }
    }

    // The forms the calculation made, among those read; a word that names none is passed over.
    madeByCalculation.clear();
    const QStringList made = reservedArea.getText(MadeByCalculationSlot).toQString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : made) {
        bool ok = false;
        const int id = word.toInt(&ok);
        if (!ok || id <= 0)
            continue;
        for (const FormEntry *e : qAsConst(forms))
            if (e->id == id && e->form)
                madeByCalculation.insert(id);
    }

    // Slips.
    count = ar.readInt32();
    if (!ar.ok())
        return ReturnFileDamaged;
    if (count < 0 || qint64(count) * MinSlipRecord > ar.bytesLeft())
        return ReturnFileDamaged;
    for (qint32 i = 0; i < count; ++i) {
        const qint32 type = ar.readInt32();
        const qint32 id = ar.readInt32();
        const qint32 linkId = version > WithSlipLinks ? ar.readInt32() : 0;
        if (!ar.ok())
            return ReturnFileDamaged;
        if (!storableId(id) || !storableId(linkId))
            return ReturnFileDamagedObject;
        SlipEntry *entry = AddSlipEntry(type, id, linkId);
        if (!entry)
            return ReturnFileUnknownSlip;
        const int r = readPayload(entry->slip, version, text, ar, scratch);
        if (r != 0) {
            RemoveSlip(entry->slip);
            return r;
        }
    }

    // Notes and the barcode part.
    if (version > WithNotes) {
        count = ar.readInt32();
        if (!ar.ok())
            return ReturnFileDamaged;
        if (count < 0 || qint64(count) * MinNoteRecord > ar.bytesLeft())
            return ReturnFileDamaged;
        for (qint32 i = 0; i < count; ++i) {
            ar.readInt32();
            const qint32 type = ar.readInt32();
            if (!ar.ok())
                return ReturnFileDamaged;
            TaxNoteEntry *entry = AddTaxNote(type);
            if (!entry)
                return ReturnFileUnknownNote;
            const int r = readPayload(entry->note, version, text, ar, scratch);
            if (r != 0) {
                RemoveTaxNote(entry->note);
                return r;
            }
        }
        if (version > WithBarcode) {
            // The archive's bytes are thrown away; its markers are checked where the
            // archive's length is exact.
            const bool leadIn = readLead(ar);
            if (!ar.ok())
                return ReturnFileDamaged;
            skipBarcodeArchive(ar);
            if (ar.status() == QDataStream::ReadCorruptData)
                return ReturnFileBadArchive;
            const bool leadOut = readLead(ar);
            if (!ar.ok())
                return ReturnFileDamaged;
            if (version > WithExactBarcode && !(leadIn && leadOut))
                return ReturnFileBadArchive;
        }
    }

    FixUpAfterLoad(mode);
    return int(version);
}

// ---- family ----

void FamilyTaxData::FixUpAfterLoad(qint8 mode)
{
    self->FixUpAfterLoad(mode);
    spouse->FixUpAfterLoad(mode);
    if (dependants.GetCount() < DependantInfoStruct::FamilySlots)
        dependants.AllocData(DependantInfoStruct::FamilySlots);
    // A dependant's number is held without the blanks and hyphens typed between its groups.
    for (int i = 0; i < dependants.GetCount(); ++i) {
        DependantRecord *d = dependants.GetAt(i);
        if (!d)
            continue;
        const QByteArray typed = QByteArray(d->sin, int(qstrnlen(d->sin, DependantRecord::TextSize)));
        const QByteArray digits = RemoveSinSeparators(QString::fromUtf8(typed)).toUtf8();
        if (digits.size() != typed.size())
            DependantRecord::setText(d->sin, DependantRecord::TextSize, digits);
    }
}

namespace {

// The coupled state (the spouse's return holds a T1), pushed into every form of both returns.
void settleCoupledState(FamilyTaxData &family)
{
    bool coupled = family.IsCoupled();
    CSetCoupledFlagObj setCoupled;
    family.self->EnumForms(&setCoupled, &coupled);
    family.spouse->EnumForms(&setCoupled, &coupled);
    family.self->coupled = coupled;
    family.spouse->coupled = coupled;
}

} // namespace

int FamilyTaxData::Serialize(qint8 mode, MyDataStream &ar)
{
    auto parts = [&]() -> int {
        int result = self->Serialize(mode, ar);
        if (result < 0)
            return result;
        if (self->province == 0)
            return ReturnFileRefused;
        result = spouse->Serialize(mode, ar);
        if (result < 0)
            return result;
        if (!dependants.serilize(self->version, ar))
            return ar.IsStoring() ? ReturnFileWriteFailed : ReturnFileDamaged;

        if (ar.IsLoading())
            FixUpAfterLoad(mode);
        settleCoupledState(*this);
        return SerializeSettings(mode, ar);
    };
    // A failure deep inside (a device or an allocation) ends the read or write here, reported
    // as such: what was read so far is not a family.
    try {
        return parts();
    } catch (...) {
        return ar.IsStoring() ? ReturnFileWriteFailed : ReturnFileReadFailed;
    }
}

int FamilyTaxData::SerializeSettings(qint8 mode, MyDataStream &ar)
{
    Q_UNUSED(mode)
    if (ar.IsStoring()) {
        ar << qint32(1) << qint32(1);
    } else {
        ar.readInt32();
        ar.readInt32();
    }
    settings.Serialize(ar);
    if (!ar.ok())
        return ar.IsStoring() ? ReturnFileWriteFailed : ReturnFileDamaged;
    return 0;
}

void CPersonalSettings::Serialize(MyDataStream &ar)
{
    if (ar.IsStoring()) {
        ar << qint32(1) << qint32(shownSpouse) << qint32(selKindSelf) << qint32(selKindSpouse)
           << qint32(selIdSelf) << qint32(selIdSpouse);
        return;
    }
    ar.readInt32();
    qint32 v[5] = {};
    for (qint32 &x : v)
        ar >> x;
    if (!ar.ok())
        return;
    shownSpouse = v[0];
    selKindSelf = v[1];
    selKindSpouse = v[2];
    selIdSelf = v[3];
    selIdSpouse = v[4];
}

// ---- files ----

namespace {

// Every file written ends with a checksum: eight marker bytes, then the XXH3 (64 bits) of every
// byte before it, the marker included, big-endian. Slot 5 of the taxpayer's reserved area says
// that the file ends so: a file that says it but does not end with a checksum was cut or damaged.
// Both are taken out of the return when it is read: they belong to the file, not to the data.
const char ChecksumMarker[] = "qvxxh3:\n";
const int MarkerLength = 8;
const int DigestLength = 8;
const int TrailerLength = MarkerLength + DigestLength;
const int ChecksumFlagSlot = 5;
const char ChecksumFlag[] = "xxh3";

// Files of the version before: slot 4 of the taxpayer's reserved area holds the SHA-256 of the
// whole file as 64 hexadecimal digits, taken with those digits all '0'.
const int Sha256Slot = 4;
const int Sha256Length = 64;
// Where those digits are looked for when the reserved area itself cannot be read.
const int Sha256SearchLength = 4096;

// The file's bytes are hashed in pieces of this size when the file is not read whole.
const qint64 HashPiece = 1024 * 1024;

QByteArray bigEndian64(quint64 v)
{
    QByteArray b(8, '\0');
    qToBigEndian<quint64>(v, b.data());
    return b;
}

// What the file's own checksum says of its bytes.
enum class Checksum { None, Good, Bad };

// The checksum of the end of the file, over the bytes read whole or from the file.
Checksum trailerChecksum(const QByteArray &bytes)
{
    if (bytes.size() < TrailerLength || !bytes.mid(bytes.size() - TrailerLength).startsWith(ChecksumMarker))
        return Checksum::None;
    const qint64 covered = bytes.size() - DigestLength;
    const quint64 stored = qFromBigEndian<quint64>(bytes.constData() + covered);
    return XXH3_64bits(bytes.constData(), size_t(covered)) == stored ? Checksum::Good : Checksum::Bad;
}

// The XXH3 of the file's first length bytes, read in pieces; false when they cannot be read.
bool hashOfFile(QFile &file, qint64 length, quint64 &digest)
{
    std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), &XXH3_freeState);
    if (!state || XXH3_64bits_reset(state.get()) != XXH_OK || !file.seek(0))
        return false;
    qint64 left = length;
    QByteArray piece;
    while (left > 0) {
        piece = file.read(qMin(left, HashPiece));
        if (piece.isEmpty())
            return false;
        XXH3_64bits_update(state.get(), piece.constData(), size_t(piece.size()));
        left -= piece.size();
    }
    digest = XXH3_64bits_digest(state.get());
    return true;
}

Checksum trailerChecksum(QFile &file)
{
    const qint64 size = file.size();
    if (size < TrailerLength || !file.seek(size - TrailerLength))
        return Checksum::None;
    const QByteArray tail = file.read(TrailerLength);
    if (tail.size() != TrailerLength || !tail.startsWith(ChecksumMarker))
        return Checksum::None;
    quint64 digest = 0;
    if (!hashOfFile(file, size - DigestLength, digest))
        return Checksum::Bad;
    const quint64 stored = qFromBigEndian<quint64>(tail.constData() + MarkerLength);
    return digest == stored ? Checksum::Good : Checksum::Bad;
}

// Where the SHA-256 digits of a file of the version before stand: as a text of 64 hexadecimal
// digits (with its int32 byte count) within the bytes from begin to end; -1 when there is none.
// They are found by what they are, not by their slot, so that a changed slot number is still
// checked (and then fails).
qint64 sha256Offset(const QByteArray &head, qint64 begin, qint64 end)
{
    QByteArray count(4, '\0');
    qToBigEndian<qint32>(Sha256Length, count.data());
    end = qMin<qint64>(end, head.size());
    for (qint64 at = head.indexOf(count, int(begin)); at >= 0 && at + 4 + Sha256Length <= end;
         at = head.indexOf(count, int(at + 1))) {
        const QByteArray digits = head.mid(int(at + 4), Sha256Length);
        bool hex = true;
        for (char c : digits)
            hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        if (hex)
            return at + 4;
    }
    return -1;
}

// The SHA-256 checksum of a file of the version before, with the digits at offset taken as all
// '0', over the bytes read whole or from the file.
Checksum sha256Checksum(const QByteArray &bytes, QFile *file, qint64 offset)
{
    if (offset < 0)
        return Checksum::None;
    const QByteArray stored = bytes.mid(int(offset), Sha256Length);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file) {
        hash.addData(bytes.constData(), int(offset));
        hash.addData(QByteArray(Sha256Length, '0'));
        hash.addData(bytes.constData() + offset + Sha256Length, int(bytes.size() - offset - Sha256Length));
    } else {
        if (!file->seek(0))
            return Checksum::Bad;
        hash.addData(file->read(offset));
        hash.addData(QByteArray(Sha256Length, '0'));
        if (!file->seek(offset + Sha256Length))
            return Checksum::Bad;
        QByteArray piece;
        while (!(piece = file->read(HashPiece)).isEmpty())
            hash.addData(piece);
    }
    return hash.result().toHex() == stored ? Checksum::Good : Checksum::Bad;
}

// Takes the file's own slots out of the taxpayer's reserved area: they belong to the file, not
// to the data. True when the file said that it ends with a checksum.
bool takeFileSlots(IndividualTaxData &taxpayer)
{
    CReservedArea &area = taxpayer.reservedArea;
    const bool flagged = area.getText(ChecksumFlagSlot).toQString() == QLatin1String(ChecksumFlag);
    if (flagged)
        area.removeText(ChecksumFlagSlot);
    if (area.getText(Sha256Slot).GetLength() == Sha256Length)
        area.removeText(Sha256Slot);
    return flagged;
}

// Whether what is left of the taxpayer's reserved area (within head, the file's bytes from its
// start) still tells of a checksum: the flag's slot holding another text, or the flag's text under
// another slot number. No version wrote either. The text is found by what it is, as the SHA-256
// digits are.
bool damagedFlagSlot(const IndividualTaxData &taxpayer, const QByteArray &head)
{
    if (taxpayer.reservedArea.hasText(ChecksumFlagSlot))
        return true;
    if (taxpayer.reservedAreaEnd <= 0)
        return false;
    QByteArray flag(4, '\0');
    qToBigEndian<qint32>(qint32(sizeof(ChecksumFlag) - 1), flag.data());
    flag.append(ChecksumFlag);
    const qint64 at = head.indexOf(flag, int(taxpayer.reservedAreaBegin));
    return at >= 0 && at + flag.size() <= taxpayer.reservedAreaEnd;
}

QString damagedVersionText()
{
    return tr("The file is not a tax return file that this version of Quorvane reads, or it is damaged. "
              "The file cannot be opened.");
}

QString laterVersionText()
{
    return tr("The tax return file is prepared by a much later version of Quorvane. Please use the "
              "right version of Quorvane to open the tax return file.");
}

// Which refusal a -1 was: the first return read whose version or province is out of place.
QString refusalText(const FamilyTaxData *family)
{
    if (!family)
        return damagedVersionText();
    auto *fam = const_cast<FamilyTaxData *>(family);
    for (int member : {-2, -1}) {
        const IndividualTaxData *r = fam->GetMember(member);
        if (!r)
            continue;
        if ((r->version & 0xFFFF0000u) != 0x00010000u)
            return damagedVersionText();
        if (r->version > FileVersion)
            return laterVersionText();
        if (member == -2 && r->province == 0)
            return tr("The tax return file is damaged: the taxpayer's return has no province or "
                      "territory of residence. The file cannot be opened.");
    }
    return damagedVersionText();
}

// True when a return of the family was written with a block version above this program's.
bool fromLaterVersion(FamilyTaxData &family)
{
    for (int member : {-2, -1}) {
        const IndividualTaxData *r = family.GetMember(member);
        if (r && (r->version & 0xFFFF0000u) == 0x00010000u && r->version > FileVersion)
            return true;
    }
    return false;
}

} // namespace

QString ReturnFileErrorText(int code, const FamilyTaxData *family)
{
    switch (code) {
    case ReturnFileOk:
        return QString();
    case ReturnFileRefused:
        return refusalText(family);
    case ReturnFileLaterVersion:
        return laterVersionText();
    case ReturnFileUnknownForm:
        return tr("The tax return file holds a form that this version of Quorvane does not know. "
                  "The file cannot be opened.");
    case ReturnFileUnknownSlip:
        return tr("The tax return file holds a slip that this version of Quorvane does not know. "
                  "The file cannot be opened.");
    case ReturnFileUnknownNote:
        return tr("The tax return file holds a tax note that cannot be read. The file cannot be "
                  "opened.");
    case ReturnFileDamagedObject:
        return tr("The tax return file is damaged: the data of a form, slip or note cannot be "
                  "read. The file cannot be opened.");
    case ReturnFileDamaged:
        return tr("The tax return file is damaged or incomplete. The file cannot be opened.");
    case ReturnFileBadArchive:
        return tr("The tax return file is damaged: its stored barcode data does not end where it "
                  "should. The file cannot be opened.");
    case ReturnFileReadFailed:
        return tr("The tax return file could not be read. The file cannot be opened.");
    case ReturnFileCannotOpen:
        return tr("The tax return file cannot be opened for reading.");
    case ReturnFileCannotWrite:
        return tr("The tax return file cannot be written. Please check that the folder exists and "
                  "that you may write to it.");
    case ReturnFileWriteFailed:
        return tr("Writing the tax return file failed; the file on disk was left as it was.");
    case ReturnFileUnstorable:
        return tr("The return holds an amount that is not a number or is too large to be saved. "
                  "The file on disk was left as it was.");
    case ReturnFileContentsChanged:
        return tr("The tax return file is damaged: its contents changed after it was saved.");
    default:
        return tr("The tax return file is damaged. The file cannot be opened.");
    }
}

ReturnFileRead::ReturnFileRead() = default;
ReturnFileRead::ReturnFileRead(ReturnFileRead &&) noexcept = default;
ReturnFileRead &ReturnFileRead::operator=(ReturnFileRead &&) noexcept = default;
ReturnFileRead::~ReturnFileRead() = default;

ReturnFileRead ReadReturnFile(const QString &path)
{
    ReturnFileRead read;
    // Only a regular file: a folder, a device or a FIFO is refused at once instead of being
    // waited on or read without end.
    QFile file(path);
    if (!openRegularFile(file, QIODevice::ReadOnly)) {
        read.error = ReturnFileCannotOpen;
        read.text = ReturnFileErrorText(read.error);
        return read;
    }
    auto family = std::make_unique<FamilyTaxData>(0);
    // A return file is small: read whole, checked and taken apart in memory. One too large for
    // that is checked and read from the device in pieces.
    const bool whole = file.size() <= WholeReadLimit;
    QByteArray bytes;
    Checksum checksum = Checksum::None;
    // Where the data read ends: the checksum begins there, or the file ends.
    qint64 dataEnd = -1;
    const qint64 fileSize = file.size();
    if (whole) {
        bytes = file.readAll();
        read.stamp.exists = true;
        read.stamp.digest = XXH3_64bits(bytes.constData(), size_t(bytes.size()));
        checksum = trailerChecksum(bytes);
        MyDataStream ar(bytes);
        read.error = family->Serialize(qint8(gProductType), ar);
        dataEnd = ar.pos();
    } else {
        checksum = trailerChecksum(file);
        if (file.seek(0)) {
            MyDataStream ar(&file, false);
            read.error = family->Serialize(qint8(gProductType), ar);
            dataEnd = ar.pos();
        } else {
            read.error = ReturnFileReadFailed;
        }
    }
    IndividualTaxData *taxpayer = family->GetMember(FamilyTaxData::SelfIndex);
    const bool flagged = takeFileSlots(*taxpayer);
    // Only a file this version or a later one wrote ends with a checksum.
    const bool asSavedByLater = checksum == Checksum::Good && read.error != 0;
    if (checksum == Checksum::None) {
        // A file of the version before carries the SHA-256 within its taxpayer's reserved area,
        // or near its head when that could not be read; a file without either is older still.
        qint64 end = taxpayer->reservedAreaEnd > 0 ? taxpayer->reservedAreaEnd : Sha256SearchLength;
        qint64 begin = taxpayer->reservedAreaEnd > 0 ? taxpayer->reservedAreaBegin : 0;
        if (!whole && file.seek(0))
            bytes = file.read(qMax<qint64>(end, Sha256SearchLength));
        const qint64 offset = sha256Offset(bytes, begin, end);
        checksum = sha256Checksum(bytes, whole ? nullptr : &file, offset);
        // Said to end with a checksum, and without one: cut or damaged there. The slot alone is
        // not trusted: a file of an earlier version ends where its data ends and no slot of it
        // tells of a checksum, so bytes after the data (a checksum whose marker was damaged) or a
        // damaged flag name the file as damaged too.
        const bool endsAtData = read.error != 0 || dataEnd == fileSize;
        if (checksum == Checksum::None && (flagged || !endsAtData || damagedFlagSlot(*taxpayer, bytes)))
            checksum = Checksum::Bad;
    }
    file.close();
    if (!whole)
        read.stamp = ReturnFileStampOf(path);

    read.contentsChanged = checksum == Checksum::Bad;
    // A file as it was saved that this version cannot read, or one whose returns say a later
    // version wrote them, is named as from a later version, not as damaged.
    if (read.error != 0 && !read.contentsChanged && (asSavedByLater || fromLaterVersion(*family))) {
        read.error = ReturnFileLaterVersion;
        read.laterVersion = true;
    }
    read.text = read.contentsChanged ? ReturnFileChangedText(path) : ReturnFileErrorText(read.error, family.get());
    if (read.error == 0) {
        read.family = std::move(family);
    } else if (!read.laterVersion && taxpayer->province != 0 && (taxpayer->GetT1() || taxpayer->GetT1159())) {
        // What could be read before the damage, for a look that saves nothing over the file.
        family->FixUpAfterLoad(qint8(gProductType));
        settleCoupledState(*family);
        read.family = std::move(family);
        read.partial = true;
    }
    return read;
}

FamilyTaxData *LoadFamilyTaxData(const QString &path, int &error, QString *errorText, bool *contentsChanged)
{
    ReturnFileRead read = ReadReturnFile(path);
    error = read.error;
    if (errorText)
        *errorText = read.text;
    if (contentsChanged)
        *contentsChanged = read.contentsChanged;
    // Named as changed, whether or not the rest could still be read: a caller that asks is
    // handed what could be read and offers the backup copy; without one, the file is refused.
    if (read.contentsChanged && !contentsChanged && error == 0)
        error = ReturnFileContentsChanged;
    if (error != 0)
        return nullptr;
    return read.family.release();
}

ReturnFileStamp ReturnFileStampOf(const QString &path)
{
    ReturnFileStamp stamp;
    QFile file(path);
    if (openRegularFile(file, QIODevice::ReadOnly))
        stamp.exists = hashOfFile(file, file.size(), stamp.digest);
    return stamp;
}

QString ReturnFileChangedText(const QString &path)
{
    return tr("%1 is damaged: its contents changed after it was saved.").arg(QDir::toNativeSeparators(path));
}

namespace {

// A form's field by its line, a slip's by its box.
QString fieldName(const CTaxData_Form &object, int index, bool slip)
{
    const FieldDesc &d = object.schema().at(index);
    const QString label = QString::fromUtf8(d.label ? d.label : d.key);
    if (d.line <= 0)
        return QStringLiteral("\"%1\"").arg(label);
    return (slip ? tr("box %1 (%2)") : tr("line %1 (%2)")).arg(d.line).arg(label);
}

// Where a value of the return sits: "box 14 (Employment income) of a T4 slip".
struct ValuePlace
{
    const CTaxData_Form *object = nullptr;
    int field = -1;
    QString owner;
    bool slip = false;
};

QString placeText(const ValuePlace &p)
{
    return tr("%1 of %2").arg(fieldName(*p.object, p.field, p.slip), p.owner);
}

// Every form, slip and note of the return with the words that name it.
template<typename Visit>
void forEachObject(const IndividualTaxData &r, Visit visit)
{
    for (const FormEntry *e : r.forms)
        if (e->form)
            visit(e->form, tr("the %1").arg(QString::fromUtf8(GetFormShortName(e->formType))), false);
    for (const SlipEntry *e : r.slips)
        if (e->slip)
            visit(e->slip, tr("a %1 slip").arg(QString::fromUtf8(GetSlipName(e->slipType))), true);
    for (const TaxNoteEntry *e : r.notes)
        if (e->note)
            visit(e->note, tr("a tax note"), false);
}

// The first amount of an object, not one the calculation makes, that could not have been
// entered and that the filter takes; -1 when none.
template<typename Filter>
int amountBeyondEntry(const CTaxData_Form &object, Filter take)
{
    const FormSchema &s = object.schema();
    for (int i = 0; i < s.count(); ++i) {
        const FieldDesc &f = s.at(i);
        if (f.kind != FieldKind::Amount || (f.flags & (FF_Calc | FF_Internal)))
            continue;
        const double v = object.fieldValue(QString::fromLatin1(f.key)).toDouble();
        if (!qvEnterableAmount(v) && take(v))
            return i;
    }
    return -1;
}

// The summary form: the return's totals, made by the calculation.
constexpr int SummaryFormType = 93;

// Where a total beyond what a return holds comes from when no amount entered is beyond entry by
// itself: the entered amounts that add up to the most (of the slips only, when asked, and then
// only when they add up beyond one entry), each box or line of one kind of slip or form taken
// together, slips first on a tie ("box 14 (Employment income) of 12,000 T4 slips,
// 1,200,000,000,000,000.00 in all").
QString largestSources(const IndividualTaxData &r, bool slipsOnly)
{
    struct Source
    {
        const CTaxData_Form *object;
        int field;
        QString kind;
        bool slip;
        int count;
        double sum;
    };
    QVector<Source> sources;
    QHash<QPair<const FormSchema *, int>, int> at;
    auto add = [&](const CTaxData_Form *object, const QString &kind, bool slip) {
        const FormSchema &s = object->schema();
        for (int i = 0; i < s.count(); ++i) {
            const FieldDesc &f = s.at(i);
            if (f.kind != FieldKind::Amount || (f.flags & (FF_Calc | FF_Internal | FF_Spouse)))
                continue;
            // What is beyond entry was made by the calculation (or is named on its own).
            const double v = std::fabs(static_cast<const CFloatField *>(object->fieldPtr(i))->value());
            if (!qvPresent(v) || !qvEnterableAmount(v))
                continue;
            const auto key = qMakePair(&s, i);
            const auto found = at.constFind(key);
            if (found == at.constEnd()) {
                at.insert(key, sources.size());
                sources.append({object, i, kind, slip, 1, v});
            } else {
                Source &src = sources[found.value()];
                ++src.count;
                src.sum += v;
            }
        }
    };
    for (const SlipEntry *e : r.slips)
        if (e->slip)
            add(e->slip, QString::fromUtf8(GetSlipName(e->slipType)), true);
    if (!slipsOnly)
        for (const FormEntry *e : r.forms)
            if (e->form && e->formType != SummaryFormType)
                add(e->form, QString::fromUtf8(GetFormShortName(e->formType)), false);
    if (sources.isEmpty())
        return QString();
    std::stable_sort(sources.begin(), sources.end(), [](const Source &a, const Source &b) { return a.sum > b.sum; });
    // Slips alone are the cause when they add up beyond what one entry can be.
    if (slipsOnly && sources.first().sum <= qvMaxEnteredAmount)
        return QString();
    const QLocale amounts(QLocale::English, QLocale::Canada);
    QStringList named;
    for (const Source &src : qAsConst(sources)) {
        // Those that make most of it: what is a hundredth of the largest or less is not the cause.
        if (named.size() == 3 || src.sum < sources.first().sum / 100)
            break;
        const QString field = fieldName(*src.object, src.field, src.slip);
        if (src.count == 1) {
            CString description;
            src.object->getDescription(description);
            const QString desc = description.toQString().trimmed();
            const QString owner = src.slip ? (desc.isEmpty() ? tr("a %1 slip").arg(src.kind)
                                                             : tr("the %1 slip \"%2\"").arg(src.kind, desc))
                                           : tr("the %1").arg(src.kind);
            named << tr("%1 of %2 (%3)").arg(field, owner, amounts.toString(src.sum, 'f', 2));
        } else {
            named << (src.slip ? tr("%1 of %2 %3 slips (%4 in all)") : tr("%1 of %2 %3 forms (%4 in all)"))
                         .arg(field, amounts.toString(src.count), src.kind, amounts.toString(src.sum, 'f', 2));
        }
    }
    if (named.size() == 1)
        return named.first();
    const QString last = named.takeLast();
    return tr("%1 and %2").arg(named.join(tr(", ")), last);
}

QString unstorableInReturn(const IndividualTaxData &r)
{
    QString who = r.GetFirstName().trimmed();
    who = who.isEmpty() ? tr("the return") : tr("%1's return").arg(who);
    // A slip's amount is named first: the totals made from it are then unstorable too.
    ValuePlace bad;
    forEachObject(r, [&](const CTaxData_Form *object, const QString &owner, bool slip) {
        if (bad.object && (bad.slip || !slip))
            return;
        const int i = object->unstorableField();
        if (i >= 0)
            bad = {object, i, owner, slip};
    });
    if (!bad.object)
        return QString();
    if (bad.slip)
        return tr("%1 in %2").arg(placeText(bad), who);
    // Most likely a total beyond what a return holds: the amounts it comes from are what to
    // correct. First a slip's amount that could never have been entered; then the slips'
    // amounts that together are beyond any one entry; then a form's amount beyond entry (not the
    // summary's, which holds the totals); then the largest amounts of all.
    auto beyondEntry = [&r](bool slips) {
        ValuePlace found;
        forEachObject(r, [&](const CTaxData_Form *object, const QString &owner, bool slip) {
            if (found.object || slip != slips || (!slip && object->formType() == SummaryFormType))
                return;
            const int i = amountBeyondEntry(*object, [](double v) { return qvStorableAmount(v); });
            if (i >= 0)
                found = {object, i, owner, slip};
        });
        return found;
    };
    ValuePlace source = beyondEntry(true);
    if (!source.object) {
        const QString fromSlips = largestSources(r, true);
        if (!fromSlips.isEmpty())
            return tr("%1, made in %2 from %3,").arg(placeText(bad), who, fromSlips);
        source = beyondEntry(false);
    }
    if (!source.object) {
        // Every amount could have been entered, but together they make more than a return holds.
        const QString sources = largestSources(r, false);
        if (sources.isEmpty())
            return tr("%1 in %2").arg(placeText(bad), who);
        return tr("%1, made in %2 from %3,").arg(placeText(bad), who, sources);
    }
    return tr("%1 in %2, a total made from %3, an amount beyond what may be entered")
        .arg(placeText(bad), who, placeText(source));
}

} // namespace

QString UnstorableValueText(const FamilyTaxData &family)
{
    for (int member : {-2, -1}) {
        const IndividualTaxData *r = family.GetMember(member);
        const QString where = r ? unstorableInReturn(*r) : QString();
        if (!where.isEmpty())
            return where;
    }
    const DependantInfoStruct &dependants = family.dependants;
    for (int i = 0; i < dependants.GetCount(); ++i) {
        const DependantRecord *d = dependants.GetAt(i);
        if (d && !(qvStorableAmount(d->netIncome) && qvStorableAmount(d->monthsLivedWith)))
            return tr("the net income of dependant %1").arg(i + 1);
    }
    return QString();
}

int SaveFamilyTaxData(FamilyTaxData &family, const QString &path, QString *errorText)
{
    return SaveFamilyTaxData(family, path, errorText, nullptr);
}

int SaveFamilyTaxData(FamilyTaxData &family, const QString &path, QString *errorText, ReturnFileStamp *written)
{
    auto fail = [errorText](int code) {
        if (errorText)
            *errorText = ReturnFileErrorText(code);
        return code;
    };
    if (family.GetMember(-2)->province == 0) {
        if (errorText)
            *errorText = tr("The taxpayer's province or territory of residence is not set, so the "
                            "return cannot be saved.");
        return ReturnFileRefused;
    }
    // A value the reader would refuse makes the whole file unreadable: it is named, and the file
    // on disk is not touched.
    const QString unstorable = UnstorableValueText(family);
    if (!unstorable.isEmpty()) {
        if (errorText)
            *errorText = tr("The return cannot be saved: %1 holds an amount that is not a number or is "
                            "beyond what a return can hold. Please correct it; the file on disk was left "
                            "as it was.").arg(unstorable);
        return ReturnFileUnstorable;
    }
    // Made in memory first, then closed by its checksum; the taxpayer's reserved area says that
    // the file ends with one.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        IndividualTaxData *taxpayer = family.GetMember(FamilyTaxData::SelfIndex);
        taxpayer->reservedArea.setText(ChecksumFlagSlot, CString(QLatin1String(ChecksumFlag)));
        MyDataStream ar(&buffer, true);
        const int r = family.Serialize(qint8(gProductType), ar);
        taxpayer->reservedArea.removeText(ChecksumFlagSlot);
        if (r != 0 || !ar.ok())
            return fail(ReturnFileWriteFailed);
    }
    bytes.append(ChecksumMarker, MarkerLength);
    bytes.append(bigEndian64(XXH3_64bits(bytes.constData(), size_t(bytes.size()))));
    switch (SaveCopyFile::write(path, bytes)) {
    case SaveCopyFile::Written: break;
    case SaveCopyFile::NotCreated: return fail(ReturnFileCannotWrite);
    case SaveCopyFile::WriteFailed: return fail(ReturnFileWriteFailed);
    }
    if (errorText)
        errorText->clear();
    if (written) {
        written->exists = true;
        written->digest = XXH3_64bits(bytes.constData(), size_t(bytes.size()));
    }
    return 0;
}
