#pragma once
// A form's or slip's payload as a return file holds it: written to bytes and read back.

#include "ctaxdata_form.h"
#include "mydatastream.h"

#include <QBuffer>
#include <QByteArray>

namespace formpayload {

// The form written as the current version writes it; empty when writing fails.
inline QByteArray store(CTaxData_Form *f)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    MyDataStream ar(&buf);
    return f->Serialize(0x00010211, CString("5831tax47206913"), ar) == 0 ? bytes : QByteArray();
}

// Reads the bytes into the form; the reader's answer (0: read).
inline int load(CTaxData_Form *f, const QByteArray &bytes)
{
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    MyDataStream ar(&buf);
    return f->Serialize(0x00010211, CString("5831tax47206913"), ar);
}

// The form written as an earlier version without the field `key` and those after it wrote it
// (the count of fields in front stops there).
inline QByteArray storeBefore(CTaxData_Form *f, const QString &key)
{
    QByteArray bytes = store(f);
    const int index = f->schema().indexOf(key);
    bytes[1] = char(quint16(index) >> 8);
    bytes[2] = char(quint16(index) & 0xFF);
    return bytes;
}

} // namespace formpayload
