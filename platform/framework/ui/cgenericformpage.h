#pragma once
// The page of a form that has no page of its own: one row per field of its field table, an
// editor named "fld_" plus the field's key. Amounts, integers, texts and dates are typed in a
// line edit, flags ticked; computed fields are shown read-only; repeating parts and amounts by
// jurisdiction are shown as a summary. A value that does not convert to its field is refused:
// the editor shows the stored value again and nothing changes.

#include <QHash>
#include <QWidget>

class CTaxData_Form;
class QCheckBox;
class QLineEdit;

namespace Ui {
class CGenericFormPage;
}

class CGenericFormPage : public QWidget
{
    Q_OBJECT

public:
    CGenericFormPage(CTaxData_Form *form, const QString &title, QWidget *parent = nullptr);
    ~CGenericFormPage() override;

    CTaxData_Form *form() const { return m_form; }
    // Shows the form's current values (after a recalculation).
    void refresh();
    // The editor of a field, null when the key is unknown.
    QWidget *editorFor(const QString &key) const;

    // Makes the generic page the default page of every form (CTaxData_Form::createPages).
    static void install();

signals:
    // A field took a new value from the user.
    void fieldChanged(const QString &key);

private:
    void buildRows();
    void showValue(int index);
    void takeText(int index);
    void takeFlag(int index, bool on);

    Ui::CGenericFormPage *ui;
    CTaxData_Form *m_form;
    QHash<int, QWidget *> m_editors;
};
