#pragma once
// A date edit for one date of a form, an interview page or a dialog. A date field may be unset:
// the edit then shows a blank (its lowest date, 1900-01-01, stands for "no date") and answers an
// invalid QDate from dateValue().

#include <QDateEdit>

class StyledDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit StyledDateEdit(QWidget *parent = nullptr);
    ~StyledDateEdit() override;

    // The shown date; invalid while the edit shows no date.
    QDate dateValue() const;
    // Shows a date (an invalid one as blank) without emitting dateChanged.
    void setDateValue(const QDate &date);

    static QDate noDate() { return QDate(1900, 1, 1); }
};
