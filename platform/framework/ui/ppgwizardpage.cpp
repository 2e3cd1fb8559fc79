#include "ppgwizardpage.h"

#include "cfield.h"
#include "cwsbasedata.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace {

// The amount an amount edit's text gives; false when the text is no finite amount in range.
// Blank is 0; group separators and a leading dollar sign are allowed.
bool parseAmount(QString text, double &out)
{
    text.remove(QLatin1Char(',')).remove(QLatin1Char('$')).remove(QLatin1Char(' '));
    if (text.isEmpty()) {
        out = 0.0;
        return true;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > PpgWizardPage::MaxAmount)
        return false;
    out = v;
    return true;
}

QString amountText(double v)
{
    return QLocale::c().toString(v, 'f', 2);
}

bool amountEditShows(const QLineEdit *edit, double v)
{
    double shown = 0.0;
    return parseAmount(edit->text(), shown) && edit->text() == amountText(shown) && shown == v;
}

} // namespace

PpgWizardPage::PpgWizardPage(CWSBaseData *data, CTaxData_Form *form, QWidget *parent)
    : QWizardPage(parent), m_data(data), m_form(form)
{
}

PpgWizardPage::~PpgWizardPage() = default;

void PpgWizardPage::prepareFirstShow()
{
    if (m_prepared)
        return;
    m_prepared = true;
    bindFieldWidgets();
    GetDataFromDoc();
}

QObject *PpgWizardPage::boundWidget(FieldBindingKind kind, const QString &key) const
{
    return m_keyMap[kind].value(key);
}

void PpgWizardPage::addBinding(FieldBindingKind kind, QObject *widget, void *field)
{
    m_keyMap[kind].insert(widget->objectName(), widget);
    m_fieldMap[kind][widget] = field;
}

void *PpgWizardPage::fieldOf(FieldBindingKind kind, QObject *widget) const
{
    const auto it = m_fieldMap[kind].find(widget);
    return it == m_fieldMap[kind].end() ? nullptr : it->second;
}

void PpgWizardPage::bindAmount(QLineEdit *edit, CFloatField *field)
{
    if (!edit || !field)
        return;
    addBinding(BindAmount, edit, field);
    connect(edit, &QLineEdit::editingFinished, this, &PpgWizardPage::onFloatEditFinished);
}

void PpgWizardPage::bindAmountDisplay(QLineEdit *edit, CFloatField *field)
{
    if (!edit || !field)
        return;
    addBinding(BindAmountDisplay, edit, field);
}

void PpgWizardPage::bindBool(QCheckBox *box, CBoolField *field)
{
    if (!box || !field)
        return;
    addBinding(BindBool, box, field);
    box->setFocusPolicy(Qt::StrongFocus);
    connect(box, &QCheckBox::stateChanged, this, &PpgWizardPage::onBoolChanged);
}

void PpgWizardPage::bindRadio(QButtonGroup *group, CIntField *field)
{
    if (!group || !field)
        return;
    addBinding(BindRadio, group, field);
    connect(group, &QButtonGroup::idClicked, this, &PpgWizardPage::onRadioIdClicked);
    const QList<QAbstractButton *> buttons = group->buttons();
    for (int i = 0; i < buttons.size(); ++i)
        group->setId(buttons.at(i), i);
}

void PpgWizardPage::bindCombo(QComboBox *combo, CIntField *field)
{
    if (!combo || !field)
        return;
    addBinding(BindCombo, combo, field);
    combo->setFocusPolicy(Qt::StrongFocus);
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PpgWizardPage::onCmbCurIndexChanged);
}

void PpgWizardPage::bindDate(QDateEdit *edit, CDateField *field)
{
    if (!edit || !field)
        return;
    addBinding(BindDate, edit, field);
    edit->setCalendarPopup(true);
    connect(edit, &QDateEdit::dateChanged, this, &PpgWizardPage::onDateChanged);
}

void PpgWizardPage::bindString(QLineEdit *edit, CStringField *field)
{
    if (!edit || !field)
        return;
    addBinding(BindString, edit, field);
    connect(edit, &QLineEdit::editingFinished, this, &PpgWizardPage::onStringEditFinished);
}

void PpgWizardPage::showField(FieldBindingKind kind, QObject *widget, void *field)
{
    switch (kind) {
    case BindAmount:
    case BindAmountDisplay: {
        auto *edit = static_cast<QLineEdit *>(widget);
        const double v = *static_cast<CFloatField *>(field);
        if (!amountEditShows(edit, v))
            edit->setText(amountText(v));
        break;
    }
    case BindBool: {
        auto *box = static_cast<QCheckBox *>(widget);
        const bool on = *static_cast<CBoolField *>(field);
        if (box->isChecked() != on)
            box->setChecked(on);
        break;
    }
    case BindRadio: {
        auto *group = static_cast<QButtonGroup *>(widget);
        const int id = *static_cast<CIntField *>(field);
        QAbstractButton *button = group->button(id);
        if (button) {
            if (!button->isChecked())
                button->setChecked(true);
        } else if (group->checkedButton()) {
            // No answer: an exclusive group cannot uncheck its last button by itself.
            const bool exclusive = group->exclusive();
            group->setExclusive(false);
            group->checkedButton()->setChecked(false);
            group->setExclusive(exclusive);
        }
        break;
    }
    case BindCombo: {
        auto *combo = static_cast<QComboBox *>(widget);
        const int code = *static_cast<CIntField *>(field);
        if (combo->currentIndex() < 0 || combo->currentData().toInt() != code)
            combo->setCurrentIndex(combo->findData(code));
        break;
    }
    case BindDate: {
        auto *edit = static_cast<QDateEdit *>(widget);
        const QDate d = *static_cast<CDateField *>(field);
        if (d.isValid() && edit->date() != d)
            edit->setDate(d);
        break;
    }
    case BindString: {
        auto *edit = static_cast<QLineEdit *>(widget);
        const QString &s = *static_cast<CStringField *>(field);
        if (edit->text() != s)
            edit->setText(s);
        break;
    }
    case BindKindCount:
        break;
    }
}

void PpgWizardPage::storeWidget(FieldBindingKind kind, QObject *widget, void *field)
{
    switch (kind) {
    case BindAmount: {
        double v = 0.0;
        if (parseAmount(static_cast<QLineEdit *>(widget)->text(), v))
            *static_cast<CFloatField *>(field) = v;
        // A refused text is replaced by the stored amount when the page is shown again.
        break;
    }
    case BindBool:
        *static_cast<CBoolField *>(field) = static_cast<QCheckBox *>(widget)->isChecked();
        break;
    case BindRadio:
        *static_cast<CIntField *>(field) = static_cast<QButtonGroup *>(widget)->checkedId();
        break;
    case BindCombo: {
        auto *combo = static_cast<QComboBox *>(widget);
        *static_cast<CIntField *>(field) = combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
        break;
    }
    case BindDate:
        *static_cast<CDateField *>(field) = static_cast<QDateEdit *>(widget)->date();
        break;
    case BindString:
        *static_cast<CStringField *>(field) = static_cast<QLineEdit *>(widget)->text();
        break;
    case BindAmountDisplay:
    case BindKindCount:
        break;
    }
}

void PpgWizardPage::GetDataFromDoc()
{
    const bool was = m_filling;
    m_filling = true;
    for (int k = 0; k < BindKindCount; ++k)
        for (const auto &b : m_fieldMap[k])
            showField(FieldBindingKind(k), b.first, b.second);
    m_filling = was;
}

void PpgWizardPage::PutDataToDoc()
{
    for (int k = 0; k < BindKindCount; ++k)
        for (const auto &b : m_fieldMap[k])
            storeWidget(FieldBindingKind(k), b.first, b.second);
}

void PpgWizardPage::adjustAndShow()
{
    if (m_data)
        m_data->AdjustData();
    GetDataFromDoc();
}

bool PpgWizardPage::validatePage()
{
    PutDataToDoc();
    adjustAndShow();
    return true;
}

void PpgWizardPage::onFloatEditFinished()
{
    if (m_filling)
        return;
    QObject *w = sender();
    if (void *f = fieldOf(BindAmount, w)) {
        storeWidget(BindAmount, w, f);
        adjustAndShow();
    }
}

void PpgWizardPage::onBoolChanged(int state)
{
    Q_UNUSED(state)
    if (m_filling)
        return;
    QObject *w = sender();
    if (void *f = fieldOf(BindBool, w)) {
        storeWidget(BindBool, w, f);
        adjustAndShow();
    }
}

void PpgWizardPage::onRadioIdClicked(int id)
{
    if (m_filling)
        return;
    if (void *f = fieldOf(BindRadio, sender())) {
        *static_cast<CIntField *>(f) = id;
        adjustAndShow();
    }
}

void PpgWizardPage::onCmbCurIndexChanged(int index)
{
    Q_UNUSED(index)
    if (m_filling)
        return;
    QObject *w = sender();
    if (void *f = fieldOf(BindCombo, w)) {
        storeWidget(BindCombo, w, f);
        adjustAndShow();
    }
}

void PpgWizardPage::onDateChanged(const QDate &date)
{
    if (m_filling)
        return;
    if (void *f = fieldOf(BindDate, sender())) {
        *static_cast<CDateField *>(f) = date;
        adjustAndShow();
    }
}

void PpgWizardPage::onStringEditFinished()
{
    if (m_filling)
        return;
    QObject *w = sender();
    if (void *f = fieldOf(BindString, w)) {
        storeWidget(BindString, w, f);
        adjustAndShow();
    }
}
