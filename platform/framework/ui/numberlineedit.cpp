#include "numberlineedit.h"

NumberLineEdit::NumberLineEdit(QWidget *parent) : QLineEdit(parent)
{
}

NumberLineEdit::~NumberLineEdit() = default;

void NumberLineEdit::focusInEvent(QFocusEvent *event)
{
    // Emptied before the click that brought the focus places the cursor (the press follows the
    // focus): the cursor lands in an empty text.
    if (!isReadOnly() && text().trimmed() == QLatin1String("0")) {
        const QSignalBlocker block(this);
        setText(QString());
        m_zeroTaken = true;
    }
    QLineEdit::focusInEvent(event);
}

void NumberLineEdit::focusOutEvent(QFocusEvent *event)
{
    // Whoever takes the edit's text on editingFinished reads an empty text as 0 and shows it.
    QLineEdit::focusOutEvent(event);
    if (m_zeroTaken && text().isEmpty() && !isModified()) {
        const QSignalBlocker block(this);
        setText(QStringLiteral("0"));
    }
    m_zeroTaken = false;
}
