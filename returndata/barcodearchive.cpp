// The barcode archive of a person block: the text of the return's two-dimensional barcode
// records, rebuilt at every write and read over at every read.
//
// Layout: int32 T1 length (0: no T1 block, and the archive ends), the T1 block's bytes, int32
// block count (0: none, and the archive ends), then per block an int32 byte count and its bytes.
// The count written always equals the blocks that follow it.

#include "individualtaxdata.h"

#include "cmemoryblock.h"
#include "ctaxdata_t5013.h"
#include "globalformsinfo.h"
#include "mydatastream.h"
#include "taxdata_t1new.h"
#include "taxhelpers.h"

#include <QIODevice>

namespace {

// Files of this version and earlier kept the selected-financial-data part in another layout.
const quint32 LastOldSfdLayoutVersion = 0x1020F;
// How far the skip of an old layout looks for the barcode lead-out.
const int OldLayoutLookAhead = 3100;
const int LeadLength = 8;
const char LeadByte = 0x62;

// The builders of the T1 block and of the selected-financial-data blocks. Until they exist an
// eligible return stores no block either: the archive then holds its leading int32 0.
bool buildT1Block(const IndividualTaxData &, CMemoryBlock &)
{
    return false;
}

// Reads and throws away len bytes; false (and the stream marked damaged) when the device holds
// fewer. Never allocates more than a small chunk.
bool discardBytes(MyDataStream &ar, qint32 len)
{
    if (len <= 0)
        return true;
    if (qint64(len) > ar.bytesLeft()) {
        ar.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    if (ar.skipRawData(len) != len) {
        ar.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    return true;
}

// The offset of the first run of eight lead bytes in data, considering offsets 0 to n - 9 (a run
// that ends exactly at the last byte seen is not taken); -1 when none.
int findLeadOut(const QByteArray &data)
{
    const int n = data.size();
    for (int i = 0; i <= n - 9; ++i) {
        int run = 0;
        while (run < LeadLength && data.at(i + run) == LeadByte)
            ++run;
        if (run == LeadLength)
            return i;
    }
    return -1;
}

} // namespace

bool IndividualTaxData::isBarcodeEligible() const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1)
        return false;
    if (t1->sin.IsEmptyIfRemoveBlank())
        return false;
    const QString sin = t1->sin.value();
    if (sin.compare(QLatin1String("000000000"), Qt::CaseInsensitive) == 0)
        return false;
    if (!CheckSIN(sin.toUtf8()))
        return false;
    if (sin.startsWith(QLatin1Char('0')))
        return false;
    return !t1->IsEmmigrant() && !t1->IsImmigrant();
}

int IndividualTaxData::countSfdBarcodeForms() const
{
    const TaxData_T1New *t1 = GetT1();
    if (!t1 || t1->IsBankrupt())
        return 0;
    int count = 0;
    for (const FormEntry *e : forms) {
        switch (e->formType) {
        case 15:
        case 109:
            break;
        case 38:
            if (const auto *t5013 = dynamic_cast<const CTaxData_T5013 *>(e->form))
                count += t5013->GetCountOfBarcodeSFDForms();
            break;
        default:
            if (IsSFDForm(e->formType))
                ++count;
            break;
        }
    }
    count -= GetFormCount(179);
    return count < 0 ? 0 : count;
}

void IndividualTaxData::writeBarcodeArchive(MyDataStream &ar)
{
    CMemoryBlock t1Block;
    if (!isBarcodeEligible() || !buildT1Block(*this, t1Block)) {
        ar << qint32(0);
        return;
    }
    t1Block.WriteToT1BarcodeArchive(ar);
    // The selected-financial-data blocks follow the T1 block once their builders exist; with
    // none built, the count is 0 and the archive ends.
    ar << qint32(0);
}

void IndividualTaxData::skipBarcodeArchive(MyDataStream &ar)
{
    const qint32 t1Length = ar.readInt32();
    if (!ar.ok() || t1Length <= 0)
        return;
    if (!discardBytes(ar, t1Length))
        return;
    const qint32 blockCount = ar.readInt32();
    if (!ar.ok() || blockCount <= 0)
        return;
    if (version > LastOldSfdLayoutVersion) {
        // Each block takes at least its byte count: a count larger than the rest of the
        // device can hold is damage, not a reason to loop.
        if (qint64(blockCount) * 4 > ar.bytesLeft()) {
            ar.setStatus(QDataStream::ReadCorruptData);
            return;
        }
        for (qint32 i = 0; i < blockCount; ++i) {
            const qint32 len = ar.readInt32();
            if (!ar.ok() || !discardBytes(ar, len))
                return;
        }
        return;
    }
    // An older layout: look ahead for the barcode lead-out and stop just before it.
    QIODevice *device = ar.device();
    if (!device)
        return;
    const QByteArray ahead = device->peek(OldLayoutLookAhead);
    const int offset = findLeadOut(ahead);
    if (offset <= 0)
        return;
    if (device->isSequential())
        discardBytes(ar, offset);
    else
        device->seek(device->pos() + offset);
}
