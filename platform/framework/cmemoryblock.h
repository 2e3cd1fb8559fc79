#pragma once
// A growable block of bytes in which the barcode blocks are assembled.

#include <QByteArray>

class MyDataStream;

class CMemoryBlock
{
public:
    CMemoryBlock() = default;
    // Empties the block.
    void Init() { m_data.clear(); }
    void Append(const char *data, int len) { m_data.append(data, len); }
    void Append(const QByteArray &bytes) { m_data.append(bytes); }
    void Append(char c) { m_data.append(c); }
    int GetSize() const { return m_data.size(); }
    const QByteArray &GetData() const { return m_data; }
    // int32 byte count, then the bytes; false when the stream failed.
    bool WriteToT1BarcodeArchive(MyDataStream &ar) const;

private:
    QByteArray m_data;
};
