#pragma once
// A check box for one yes/no value of a form, an interview page or a dialog; it takes the focus
// by tab and by click like the line edits beside it.

#include <QCheckBox>

class StyledCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit StyledCheckBox(QWidget *parent = nullptr);
    explicit StyledCheckBox(const QString &text, QWidget *parent = nullptr);
    ~StyledCheckBox() override;

    // Shows a stored value without emitting stateChanged or toggled.
    void setValue(bool on);
};
