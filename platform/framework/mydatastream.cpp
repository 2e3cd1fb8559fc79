#include "mydatastream.h"

namespace {
void setup(QDataStream &ds)
{
    ds.setVersion(QDataStream::Qt_5_15);
    ds.setByteOrder(QDataStream::BigEndian);
    ds.setFloatingPointPrecision(QDataStream::DoublePrecision);
}
} // namespace

MyDataStream::MyDataStream(QIODevice *device)
    : m_ds(device),
      m_storing(device && device->isWritable() && !device->isReadable())
{
    setup(m_ds);
}

MyDataStream::MyDataStream(QIODevice *device, bool storing) : m_ds(device), m_storing(storing)
{
    setup(m_ds);
}

void MyDataStream::writeString(const QString &s)
{
    // An unset text is stored as the empty text: texts carry no meaning in the difference, and
    // a value read back and stored again must give the same bytes. Reading still takes -1.
    const QByteArray utf8 = s.toUtf8();
    m_ds << qint32(utf8.size());
    m_ds.writeRawData(utf8.constData(), utf8.size());
}

bool MyDataStream::readString(QString &s)
{
    qint32 n = 0;
    m_ds >> n;
    if (m_ds.status() != QDataStream::Ok)
        return false;
    if (n == -1) {
        s = QString();
        return true;
    }
    if (n < 0 || (n > 0 && qint64(n) > bytesLeft())) {
        m_ds.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    QByteArray buf(n, Qt::Uninitialized);
    if (m_ds.readRawData(buf.data(), n) != n) {
        m_ds.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    s = QString::fromUtf8(buf);
    return true;
}

qint64 MyDataStream::bytesLeft() const
{
    QIODevice *d = m_ds.device();
    if (!d)
        return 0;
    if (d->isSequential())
        return d->bytesAvailable();
    // A device opened for reading only keeps its size while it is read: asked once, since a
    // file's size is a system call and every object of a return file asks.
    if (d->isWritable())
        return d->size() - d->pos();
    if (m_sizeOf != d) {
        m_size = d->size();
        m_sizeOf = d;
    }
    return m_size - d->pos();
}
