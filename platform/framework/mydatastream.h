#pragma once
// The return file's stream: a QDataStream pinned to big-endian and Qt 5.15's format, that knows
// whether it stores or loads. Readers and writers take a QIODevice, so tests use a QBuffer.

#include <QDataStream>
#include <QIODevice>

class MyDataStream
{
public:
    // The stream writes when the device is open for writing only (or storing is forced), and
    // reads otherwise.
    explicit MyDataStream(QIODevice *device);
    MyDataStream(QIODevice *device, bool storing);

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }
    QIODevice *device() const { return m_ds.device(); }
    QDataStream &stream() { return m_ds; }
    // Ok while nothing went wrong; a short read or a failed write sets it.
    bool ok() const { return m_ds.status() == QDataStream::Ok; }
    QDataStream::Status status() const { return m_ds.status(); }
    void setStatus(QDataStream::Status s) { m_ds.setStatus(s); }
    void resetStatus() { m_ds.resetStatus(); }
    bool atEnd() const { return m_ds.atEnd(); }

    MyDataStream &operator<<(qint32 v) { m_ds << v; return *this; }
    MyDataStream &operator<<(quint32 v) { m_ds << v; return *this; }
    MyDataStream &operator<<(qint8 v) { m_ds << v; return *this; }
    MyDataStream &operator<<(quint8 v) { m_ds << v; return *this; }
    MyDataStream &operator<<(quint16 v) { m_ds << v; return *this; }
    MyDataStream &operator<<(double v) { m_ds << v; return *this; }
    MyDataStream &operator<<(bool v) { m_ds << v; return *this; }
    MyDataStream &operator>>(qint32 &v) { m_ds >> v; return *this; }
    MyDataStream &operator>>(quint32 &v) { m_ds >> v; return *this; }
    MyDataStream &operator>>(qint8 &v) { m_ds >> v; return *this; }
    MyDataStream &operator>>(quint8 &v) { m_ds >> v; return *this; }
    MyDataStream &operator>>(quint16 &v) { m_ds >> v; return *this; }
    MyDataStream &operator>>(double &v) { m_ds >> v; return *this; }
    MyDataStream &operator>>(bool &v) { m_ds >> v; return *this; }

    // Text as UTF-8 with a leading int32 byte count (an unset text is written empty; -1 reads as
    // an unset text). A count beyond what the device still holds marks the stream as damaged
    // instead of allocating it.
    void writeString(const QString &s);
    bool readString(QString &s);

    int writeRawData(const char *data, int len) { return m_ds.writeRawData(data, len); }
    int readRawData(char *data, int len) { return m_ds.readRawData(data, len); }
    int skipRawData(int len) { return m_ds.skipRawData(len); }
    // Reads a 32-bit count (in the stream's own encoding).
    qint32 readInt32()
    {
        qint32 v = 0;
        m_ds >> v;
        return v;
    }

    // Bytes left on the device (for sequential devices what is available now).
    qint64 bytesLeft() const;

private:
    QDataStream m_ds;
    bool m_storing;
    mutable const QIODevice *m_sizeOf = nullptr; // the read-only device whose size m_size holds
    mutable qint64 m_size = 0;
};
