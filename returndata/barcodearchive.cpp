// The barcode archive of a person block: the text of the return's two-dimensional barcode
// records, rebuilt at every write and read over at every read.
//
// Layout: int32 T1 length (0: no T1 block, and the archive ends), the T1 block's bytes, int32
// block count (0: none, and the archive ends), then per block an int32 byte count and its bytes.
// The count written always equals the blocks that follow it.

#include "individualtaxdata.h"

#include "cmemoryblock.h"
#include "ctaxdata_t2042.h"
#include "ctaxdata_t2121.h"
#include "ctaxdata_t5013.h"
#include "ctaxdata_t776.h"
#include "taxdata_t2091.h"
#include "taxdata_t2125_new.h"
#include "taxdata_t777new.h"
#include "taxdata_tl2_new.h"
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

void IndividualTaxData::buildBarcodeBlocks(QByteArray &t1Block, QList<QByteArray> &sfdBlocks)
{
    t1Block.clear();
    sfdBlocks.clear();
    CMemoryBlock t1;
    if (!isBarcodeEligible() || buildT1ReturnBarcode(t1) != 0)
        return;
    t1Block = t1.GetData();
    if (countSfdBarcodeForms() <= 0)
        return;

    // The passes over the form list, each in list order; an entry takes part when its object is
    // of the class of its type.
    int number = 0;
    CMemoryBlock block;
    auto add = [&](auto build) {
        block.Init();
        build(++number);
        sfdBlocks.append(block.GetData());
    };
    auto pass = [&](int type, auto each) {
        for (FormEntry *e : qAsConst(forms))
            if (e->formType == type && e->form)
                each(e->form);
    };
    pass(12, [&](CTaxData_Form *f) {
        if (auto *t = dynamic_cast<CTaxData_T776 *>(f))
            add([&](int n) { buildT776SfdBarcode(t, block, n); });
    });
    pass(21, [&](CTaxData_Form *f) {
        if (auto *t = dynamic_cast<CTaxData_T2042 *>(f))
            add([&](int n) { buildT2042SfdBarcode(t, block, n); });
    });
    pass(51, [&](CTaxData_Form *f) {
        if (auto *t = dynamic_cast<CTaxData_T2121 *>(f))
            add([&](int n) { buildT2121SfdBarcode(t, block, n); });
    });
    for (int type : {125, 131})
        pass(type, [&](CTaxData_Form *f) {
            if (auto *t = dynamic_cast<TaxData_T2125_New *>(f))
                add([&](int n) { buildT2125SfdBarcode(type, t, block, n); });
        });
    pass(38, [&](CTaxData_Form *f) {
        if (auto *t = dynamic_cast<CTaxData_T5013 *>(f))
            buildT5013SfdBarcodes(t, sfdBlocks, number);
    });
    pass(59, [&](CTaxData_Form *f) {
        if (auto *t = dynamic_cast<TaxData_T777New *>(f))
            add([&](int n) { buildT777SfdBarcode(t, block, n); });
    });
    pass(92, [&](CTaxData_Form *f) {
        if (auto *t = dynamic_cast<TaxData_TL2_New *>(f))
            add([&](int n) { buildTL2SfdBarcode(t, block, n); });
    });
    for (FormEntry *e : qAsConst(forms))
        if ((e->formType == 147 || e->formType == 160) && e->form)
            if (auto *t = dynamic_cast<TaxData_T2091 *>(e->form))
                add([&](int n) { buildT2091SfdBarcode(t, block, n); });
}

void IndividualTaxData::writeBarcodeArchive(MyDataStream &ar)
{
    QByteArray t1Block;
    QList<QByteArray> sfdBlocks;
    buildBarcodeBlocks(t1Block, sfdBlocks);
    if (t1Block.isEmpty()) {
        ar << qint32(0);
        return;
    }
    ar << qint32(t1Block.size());
    ar.writeRawData(t1Block.constData(), t1Block.size());
    // The count written is the number of blocks that follow; the archive stores one or two.
    const int count = sfdBlocks.size();
    if (count != 1 && count != 2) {
        ar << qint32(0);
        return;
    }
    ar << qint32(count);
    for (const QByteArray &b : qAsConst(sfdBlocks)) {
        ar << qint32(b.size());
        ar.writeRawData(b.constData(), b.size());
    }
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
    const int offset = findLeadOut(ar.peek(OldLayoutLookAhead));
    if (offset > 0)
        discardBytes(ar, offset);
}
