#pragma once
// A line edit for a whole number of a form (a count, a number of months, a year). Entered while
// it shows 0, it is emptied, so that the digits typed are the number wherever the click landed
// ("1" gives 1, never 10 or 01); left without typing, it shows 0 again.

#include <QLineEdit>

class NumberLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberLineEdit(QWidget *parent = nullptr);
    ~NumberLineEdit() override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The 0 shown was taken away when the edit was entered.
    bool m_zeroTaken = false;
};
