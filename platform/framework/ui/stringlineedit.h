#pragma once
// A line edit for one text value of a form, an interview page or a dialog. Surrounding blanks
// are dropped when the edit is left, so a stored name or number never carries stray spaces.

#include "cstring.h"

#include <QLineEdit>

class StringLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit StringLineEdit(QWidget *parent = nullptr);
    ~StringLineEdit() override;

    // The text as it is stored (trimmed).
    QString value() const;
    CString valueCString() const;
    // Shows a stored text without emitting an edit signal.
    void setValue(const QString &text);
};
