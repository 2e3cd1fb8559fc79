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
    if (m_value.size() >= m_width)
        return m_value.left(m_width);
    return m_value + QByteArray(m_width - m_value.size(), ' ');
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
