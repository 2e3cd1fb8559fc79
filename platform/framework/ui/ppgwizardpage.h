#pragma once
// The base of every interview wizard page. A page binds each widget of its Designer form that edits
// one value ("fld_" plus the field's name) to that field of its data object, in its override of
// bindFieldWidgets. The base then moves the values: a field to its widget before the page is first
// shown (GetDataFromDoc), a widget to its field on the widget's edit signal and for the whole page
// when the page is accepted (PutDataToDoc). After every stored edit, and when a page is accepted,
// the data object's AdjustData runs and the widgets show the adjusted values.
//
// The wizard (WizardBase) binds and fills each page once, just before the page is first shown.

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QWizardPage>

#include <map>

class CBoolField;
class CDateField;
class CFloatField;
class CIntField;
class CStringField;
class CTaxData_Form;
class CWSBaseData;
class CT1ComboBox;
class DoubleLineEdit;
class QButtonGroup;
class StringLineEdit;
class StyledCheckBox;
class StyledDateEdit;

// How a widget is bound to its field.
enum FieldBindingKind {
    BindAmount,        // an amount edit, stored when its editing finishes
    BindAmountDisplay, // an amount edit that only shows its field
    BindBool,          // a check box: non-zero when ticked
    BindRadio,         // a button group: the id of the clicked button, -1 while none is
    BindCombo,         // a combo box: the selected item's data
    BindDate,          // a date edit
    BindString,        // a line edit, stored when its editing finishes
    BindKindCount
};

class PpgWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    // data: the wizard's data object (not owned), null for a page that binds nothing. form is
    // not used by the interview wizards and may be null.
    PpgWizardPage(CWSBaseData *data, CTaxData_Form *form, QWidget *parent = nullptr);
    // Frees the binding tables; neither the data object nor the page's own form.
    ~PpgWizardPage() override;

    // Binds the page's widgets; run once by the wizard, before the page is first shown.
    virtual void bindFieldWidgets() = 0;
    // Every bound field's value into its widget.
    virtual void GetDataFromDoc();
    // Every bound widget's value into its field (the display-only amounts excepted).
    virtual void PutDataToDoc();

    // Stores the page's widgets into the data, adjusts the data and shows the result. Answers
    // true; pages that check their fields call it first.
    bool validatePage() override;

    // Binds and fills the page the first time it is called; later calls do nothing.
    void prepareFirstShow();
    bool isPrepared() const { return m_prepared; }

    CWSBaseData *baseData() const { return m_data; }
    CTaxData_Form *taxForm() const { return m_form; }
    // The widget bound under key in the given kind, null when none.
    QObject *boundWidget(FieldBindingKind kind, const QString &key) const;
    int boundCount(FieldBindingKind kind) const { return m_keyMap[kind].size(); }

protected:
    // The binding step of one widget: key and field maps of its kind, the kind's set-up, the
    // connection of its edit signal. A null widget or field binds nothing.
    void bindAmount(DoubleLineEdit *edit, CFloatField *field);
    void bindAmountDisplay(DoubleLineEdit *edit, CFloatField *field);
    void bindBool(StyledCheckBox *box, CBoolField *field);
    // Connects the group and gives the i-th button of the group the id i.
    void bindRadio(QButtonGroup *group, CIntField *field);
    void bindCombo(CT1ComboBox *combo, CIntField *field);
    void bindDate(StyledDateEdit *edit, CDateField *field);
    void bindString(StringLineEdit *edit, CStringField *field);

protected slots:
    void onFloatEditFinished();
    void onBoolChanged(int state);
    void onRadioIdClicked(int id);
    void onCmbCurIndexChanged(int index);
    void onDateChanged(const QDate &date);
    void onStringEditFinished();

private:
    void addBinding(FieldBindingKind kind, QObject *widget, void *field);
    void *fieldOf(FieldBindingKind kind, QObject *widget) const;
    // After a stored edit: the data's fix-up, then the edited widget and every field the fix-up
    // changed show what it left.
    void adjustAndShow(QObject *edited);
    static QVariant fieldValue(FieldBindingKind kind, const void *field);
    void showField(FieldBindingKind kind, QObject *widget, void *field);
    void storeWidget(FieldBindingKind kind, QObject *widget, void *field);

    CWSBaseData *m_data;
    CTaxData_Form *m_form;
    QMap<QString, QObject *> m_keyMap[BindKindCount];
    std::map<QObject *, void *> m_fieldMap[BindKindCount];
    QString m_text;
    bool m_prepared = false;
    bool m_filling = false; // widgets being filled from the data: their signals store nothing
};
