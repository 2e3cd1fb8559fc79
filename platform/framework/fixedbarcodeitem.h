#pragma once
// Fixed-width text items of a barcode block and the ordered list they register with.

#include <QByteArray>
#include <QString>
#include <QVector>

class CMemoryBlock;
class List_FixedBarcodeItem;

class FixedBarcodeItem
{
public:
    // Registers the item at the end of the list. A null default leaves the item blank.
    FixedBarcodeItem(List_FixedBarcodeItem *list, int width, const char *defaultText = nullptr);
    FixedBarcodeItem(const FixedBarcodeItem &) = delete;
    FixedBarcodeItem &operator=(const FixedBarcodeItem &) = delete;

    int width() const { return m_width; }
    // The item's text, exactly its width in bytes: cut at a character boundary when longer,
    // blank-padded on the right.
    QByteArray text() const;
    const QByteArray &value() const { return m_value; }

    void SetValue(const QByteArray &text) { m_value = text; }
    void SetValue(const QString &text) { m_value = text.toUtf8(); }
    void SetValueLeftPadding(const QByteArray &text, char pad);
    void SetValueLeftPadding(const QString &text, char pad) { SetValueLeftPadding(text.toUtf8(), pad); }
    void SetValueRightPadding(const QByteArray &text, char pad);
    void SetValueRightPadding(const QString &text, char pad) { SetValueRightPadding(text.toUtf8(), pad); }
    void SetAllCharsTo(char c) { m_value = QByteArray(m_width, c); }

private:
    int m_width;
    QByteArray m_value;
};

class List_FixedBarcodeItem
{
public:
    List_FixedBarcodeItem() = default;
    virtual ~List_FixedBarcodeItem() = default;
    List_FixedBarcodeItem(const List_FixedBarcodeItem &) = delete;
    List_FixedBarcodeItem &operator=(const List_FixedBarcodeItem &) = delete;

    void Register(FixedBarcodeItem *item) { m_items.append(item); }
    int count() const { return m_items.size(); }
    FixedBarcodeItem *at(int i) const { return (i >= 0 && i < m_items.size()) ? m_items.at(i) : nullptr; }
    // Sum of the widths.
    int totalWidth() const;
    // Appends every item's text, exactly its width, in list order.
    void OutputToMemoryBlock(CMemoryBlock &block) const;

private:
    QVector<FixedBarcodeItem *> m_items;
};
