#include "creservedarea.h"

#include "mydatastream.h"

void CReservedArea::setText(int slot, const CString &text)
{
    m_texts.insert(slot, text);
}

bool CReservedArea::writeToArchive(MyDataStream &ar) const
{
    ar << qint32(m_texts.size());
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        ar << qint32(it.key());
        ar.writeString(it.value());
    }
    return ar.ok();
}

bool CReservedArea::readFromArchive(MyDataStream &ar)
{
    m_texts.clear();
    qint32 n = ar.readInt32();
    // Each slot takes at least eight bytes: a larger count than the rest of the device holds
    // is damage, not a reason to loop.
    if (!ar.ok() || n < 0 || qint64(n) * 8 > ar.bytesLeft()) {
        ar.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    for (qint32 i = 0; i < n; ++i) {
        const qint32 slot = ar.readInt32();
        QString text;
        if (!ar.readString(text)) {
            m_texts.clear();
            return false;
        }
        m_texts.insert(slot, text);
    }
    return true;
}
