#pragma once
// The reserved area of a person block: numbered text slots kept across read and write. Slot 1 is
// the return's reserved text, slot 2 the serializer text handed to the payloads of the block.

#include "cstring.h"

#include <QMap>

class MyDataStream;

class CReservedArea
{
public:
    CReservedArea() = default;

    CString getText(int slot) const { return m_texts.value(slot); }
    void setText(int slot, const CString &text);
    void removeText(int slot) { m_texts.remove(slot); }
    bool hasText(int slot) const { return m_texts.contains(slot); }
    void clear() { m_texts.clear(); }
    int count() const { return m_texts.size(); }

    // int32 count, then per slot int32 index and the text. Reading replaces the slots; false on
    // a damaged area (negative or absurd count, short read), the slots then stay empty.
    bool writeToArchive(MyDataStream &ar) const;
    bool readFromArchive(MyDataStream &ar);

    friend bool operator==(const CReservedArea &a, const CReservedArea &b) { return a.m_texts == b.m_texts; }

private:
    QMap<int, CString> m_texts;
};
