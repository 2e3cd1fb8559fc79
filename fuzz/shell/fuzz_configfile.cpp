// Fuzzes the reader of "gr_path.ini" with the installation configuration's keys registered.

#include "ct1appconfig.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    CT1AppConfig config;
    config.readConfigFrom(&buffer);
    config.afterReadConfigFile();
    // Every derived value must be in place whatever the file held.
    if (!config.tddSharedSecret('J') || config.EfileSoftwareCode.IsEmpty() || config.TarvennHost.IsEmpty())
        __builtin_trap();
    return 0;
}
