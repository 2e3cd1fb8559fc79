#include "fixedbarcodeitem.h"

#include "cmemoryblock.h"

FixedBarcodeItem::FixedBarcodeItem(List_FixedBarcodeItem *list, int width, const char *defaultText)
    : m_width(width < 0 ? 0 : width), m_value(defaultText ? QByteArray(defaultText) : QByteArray())
{
    if (list)
        list->Register(this);
}

QByteArray FixedBarcodeItem::text() const
{
    if (m_value.size() == m_width)
        return m_value;
    int n = qMin(m_value.size(), m_width);
    // A longer value is cut at a character boundary (never inside a UTF-8 sequence) and the
    // bytes left over are blanks, so the item keeps its width in bytes.
    if (n < m_value.size())
        while (n > 0 && (uchar(m_value.at(n)) & 0xC0) == 0x80)
            --n;
    return m_value.left(n) + QByteArray(m_width - n, ' ');
}

void FixedBarcodeItem::SetValueLeftPadding(const QByteArray &text, char pad)
{
    m_value = text.size() >= m_width ? text : QByteArray(m_width - text.size(), pad) + text;
}

void FixedBarcodeItem::SetValueRightPadding(const QByteArray &text, char pad)
{
    m_value = text.size() >= m_width ? text : text + QByteArray(m_width - text.size(), pad);
}

int List_FixedBarcodeItem::totalWidth() const
{
    int w = 0;
    for (const FixedBarcodeItem *item : m_items)
        w += item->width();
    return w;
}

void List_FixedBarcodeItem::OutputToMemoryBlock(CMemoryBlock &block) const
{
    for (const FixedBarcodeItem *item : m_items)
        block.Append(item->text());
}
