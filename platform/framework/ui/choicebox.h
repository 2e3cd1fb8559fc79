#pragma once
// The drop-down of a field with a choice list on a form page. A page shows the same list many
// times (the provinces on the identification page four times), and a QComboBox measures the text
// of every item of its list, twice, to know its size. The sizes are kept by list, font and style,
// so each list is measured once; a box whose items differ (a value outside the list shown as an
// extra item) is measured as a QComboBox measures it.

#include <QComboBox>

class ChoiceBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ChoiceBox(QWidget *parent = nullptr);
    ~ChoiceBox() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    // What the box's sizes depend on: its items, font, style and look (empty when the sizes are
    // not kept).
    QString sizeKey() const;
    QSize keptSize(bool hint) const;

    mutable QSize m_hint;
    mutable QSize m_minimum;
};
