#include "styleddateedit.h"

StyledDateEdit::StyledDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setMinimumDate(noDate());
    setMaximumDate(QDate(2099, 12, 31));
    setSpecialValueText(QStringLiteral(" "));
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    QDateEdit::setDate(noDate());
}

StyledDateEdit::~StyledDateEdit() = default;

QDate StyledDateEdit::dateValue() const
{
    const QDate d = date();
    return d == noDate() ? QDate() : d;
}

void StyledDateEdit::setDateValue(const QDate &date)
{
    const QSignalBlocker block(this);
    setDate(date.isValid() && date > noDate() ? date : noDate());
}
