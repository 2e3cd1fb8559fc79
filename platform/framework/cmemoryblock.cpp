#include "cmemoryblock.h"

#include "mydatastream.h"

bool CMemoryBlock::WriteToT1BarcodeArchive(MyDataStream &ar) const
{
    ar << qint32(m_data.size());
    if (!m_data.isEmpty())
        ar.writeRawData(m_data.constData(), m_data.size());
    return ar.ok();
}
