// Reads damaged or hostile bytes as a return file: the whole family (both person blocks with
// their forms, slips, notes and barcode archive, the dependants table and the settings) into a
// family just constructed, as opening a file does. Nothing may crash, hang, leak or allocate
// more than the bytes can hold.

#include "familytaxdata.h"
#include "mydatastream.h"

#include <QBuffer>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The provincial-module manager looks for modules beside the program.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    MyDataStream ar(&buf, false);
    FamilyTaxData family(0);
    family.Serialize(1, ar);
    return 0;
}
