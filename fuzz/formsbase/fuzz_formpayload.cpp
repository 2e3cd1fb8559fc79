// Reads damaged or hostile bytes as the framework's stored parts: a form payload (the T1, a
// slip, Schedule 3 with its repeating parts), the dependants table and the reserved area. The
// first byte picks the reader; the rest is the stream. Nothing may crash, leak or allocate
// more than the bytes can hold.

#include "creservedarea.h"
#include "ctaxdata_schedule_3.h"
#include "cslipdata_t4.h"
#include "dependantinfostruct.h"
#include "mydatastream.h"
#include "taxdata_t1new.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int which = data[0] % 5;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    MyDataStream ar(&buf);
    const CString text("5831tax47206913");
    switch (which) {
    case 0: {
        TaxData_T1New t1;
        t1.Serialize(0x00010211, text, ar);
        break;
    }
    case 1: {
        CSlipData_T4 t4;
        t4.Serialize(0x00010211, text, ar);
        break;
    }
    case 2: {
        CTaxData_Schedule_3 s3;
        s3.Serialize(0x00010211, text, ar);
        break;
    }
    case 3: {
        DependantInfoStruct d;
        d.serilize(0x00010211, ar);
        break;
    }
    default: {
        CReservedArea area;
        area.readFromArchive(ar);
        break;
    }
    }
    return 0;
}
