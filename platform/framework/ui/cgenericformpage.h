#pragma once
// The page of a form that has no page of its own: one row per field of its field table (the line
// or box number, the label and the value), an editor named "fld_" plus the field's key. Amounts
// are typed in an amount cell, texts, integers and dates in a line edit, flags and yes/no answers
// ticked, a field with a choice list picked by name from a drop-down; computed fields are shown
// read-only; repeating parts are edited in a table of their rows (CRowTableEditor), amounts by
// jurisdiction are shown as a total.
// A value that does not convert to its field is refused: the editor shows the stored value again
// and nothing changes. Every accepted change emits fieldChanged and signalCalc.
//
// The T1 and the provincial 428 forms are long: their pages follow the sections of the return
// (pagesFor), each page showing the fields of one section.

#include "basetaxpage.h"

#include <QHash>
#include <QSet>
#include <QVector>

class CRowTableEditor;
class CTaxData_Form;
struct FieldDesc;

namespace Ui {
class CGenericFormPage;
}

class CGenericFormPage : public BaseTaxPage
{
    Q_OBJECT

public:
    // A page of every shown field of the form.
    CGenericFormPage(CTaxData_Form *form, const QString &title, QWidget *parent = nullptr);
    // A page of the listed fields (indices into the form's field table).
    CGenericFormPage(CTaxData_Form *form, const QString &title, const QVector<int> &fields,
                     QWidget *parent);
    ~CGenericFormPage() override;

    void syncData() override;
    bool storeData() override;
    void releaseForm() override;
    // Shows the form's current values (after a recalculation).
    void refresh() { syncData(); }
    // The editor of a field, null when the key is unknown or not on this page.
    QWidget *editorFor(const QString &key);
    // The rows are made when the page is first shown (or an editor is asked for): a long form
    // split into pages opens without building the pages nobody looks at.
    void ensureBuilt();

    // One section of a form: its title and the indices of its fields.
    struct Section
    {
        QString title;
        QVector<int> fields;
    };
    // The pages' sections of a form: the T1 and the 428s by the return's sections (empty
    // sections left out), any other form one section of all its shown fields.
    static QList<Section> sectionsOf(const CTaxData_Form *form);

    // Makes the generic pages the default pages of every form (CTaxData_Form::createPages).
    static void install();

    // What a refused value tells in its editor's tool tip.
    static QString refusalMessage(const QString &typed);
    // "TYPED" is refused: REASON.
    static QString refusalMessage(const QString &typed, const QString &reason);
    // What the tool tip of a read-only field tells: where its value comes from.
    static QString readOnlyReason(int formType, const FieldDesc &d, bool command);

signals:
    // A field took a new value from the user.
    void fieldChanged(const QString &key);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildRows(const QVector<int> &fields);
    // The buttons of the requests this page offers (mailing address, preparer, representative,
    // e-signature), below the rows.
    void addRequestButtons();
    void showValue(int index);
    // Takes the editor's text; true when the stored value changed.
    bool takeText(int index, bool notify);
    // Keeps a field's refusal with the form (validation names it until the field takes a
    // value); an empty reason: the field took one.
    void keepRefusal(int index, const QString &reason);
    void takeFlag(int index, bool on);
    void takeChoice(int index, const QVariant &value);
    void announce(int index);

    Ui::CGenericFormPage *ui;
    QHash<int, QWidget *> m_editors;
    QVector<CRowTableEditor *> m_tables;
    QVector<int> m_order;
    QVector<int> m_fields;
    // The totals kept beside rows: read-only while rows exist.
    QSet<int> m_rowTotals;
    // The line edits a person may type into, unless the form works the field as it stands.
    QSet<int> m_typeable;
    bool m_built = false;
};
