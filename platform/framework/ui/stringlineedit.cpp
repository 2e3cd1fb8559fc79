#include "stringlineedit.h"

StringLineEdit::StringLineEdit(QWidget *parent) : QLineEdit(parent)
{
    // Connected first, so every later receiver of editingFinished sees the trimmed text.
    connect(this, &QLineEdit::editingFinished, this, [this]() {
        const QString trimmed = text().trimmed();
        if (trimmed != text()) {
            const QSignalBlocker block(this);
            setText(trimmed);
        }
    });
}

StringLineEdit::~StringLineEdit() = default;

QString StringLineEdit::value() const
{
    return text().trimmed();
}

CString StringLineEdit::valueCString() const
{
    return CString(value());
}

void StringLineEdit::setValue(const QString &text)
{
    const QSignalBlocker block(this);
    setText(text);
}
