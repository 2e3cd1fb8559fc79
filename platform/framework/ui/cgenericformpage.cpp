#include "cgenericformpage.h"
#include "ui_cgenericformpage.h"

#include "ctaxdata_form.h"
#include "globalformsinfo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

int makeGenericPage(CTaxData_Form *form, QWidget *parent, QList<QWidget *> &pages)
{
    if (!form)
        return 0;
    const QString title = QString::fromUtf8(GetFormTitle(form->formType()));
    pages.append(new CGenericFormPage(form, title, parent));
    return 1;
}

QString summaryOf(const CTaxData_Form *form, const FieldDesc &d, int index)
{
    if (d.kind == FieldKind::Rows) {
        const auto *rows = static_cast<const CRowListField *>(form->fieldPtr(index));
        return CGenericFormPage::tr("%n row(s)", nullptr, rows->count());
    }
    const auto *amounts = static_cast<const CJurisdictionAmounts *>(form->fieldPtr(index));
    return QString::number(amounts->total(), 'f', 2);
}

} // namespace

CGenericFormPage::CGenericFormPage(CTaxData_Form *form, const QString &title, QWidget *parent)
    : QWidget(parent), ui(new Ui::CGenericFormPage), m_form(form)
{
    ui->setupUi(this);
    ui->lblTitle->setText(title);
    buildRows();
    refresh();
}

CGenericFormPage::~CGenericFormPage()
{
    delete ui;
}

void CGenericFormPage::install()
{
    CTaxData_Form::setPageFactory(makeGenericPage);
}

void CGenericFormPage::buildRows()
{
    if (!m_form)
        return;
    const FormSchema &s = m_form->schema();
    for (int i = 0; i < s.count(); ++i) {
        const FieldDesc &d = s.at(i);
        if (d.flags & FF_Internal)
            continue;
        QString label = tr(d.label);
        if (d.line > 0)
            label = QStringLiteral("%1 (%2)").arg(label).arg(d.line);
        QWidget *editor = nullptr;
        if (d.kind == FieldKind::Bool) {
            auto *box = new QCheckBox(ui->fieldsHost);
            connect(box, &QCheckBox::toggled, this, [this, i](bool on) { takeFlag(i, on); });
            editor = box;
        } else {
            auto *edit = new QLineEdit(ui->fieldsHost);
            const bool readOnly = (d.flags & (FF_Calc | FF_Spouse)) || d.kind == FieldKind::Rows
                || d.kind == FieldKind::ProvAmounts;
            edit->setReadOnly(readOnly);
            if (d.kind == FieldKind::Amount || d.kind == FieldKind::Int || d.kind == FieldKind::ProvAmounts)
                edit->setAlignment(Qt::AlignRight);
            if (d.kind == FieldKind::Date)
                edit->setPlaceholderText(QStringLiteral("yyyy-MM-dd"));
            if (!readOnly)
                connect(edit, &QLineEdit::editingFinished, this, [this, i]() { takeText(i); });
            editor = edit;
        }
        editor->setObjectName(QStringLiteral("fld_") + QString::fromLatin1(d.key));
        if (d.flags & (FF_Calc | FF_Spouse))
            editor->setEnabled(d.kind != FieldKind::Bool);
        ui->formLayout->addRow(label, editor);
        m_editors.insert(i, editor);
    }
}

QWidget *CGenericFormPage::editorFor(const QString &key) const
{
    if (!m_form)
        return nullptr;
    return m_editors.value(m_form->schema().indexOf(key), nullptr);
}

void CGenericFormPage::refresh()
{
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
        showValue(it.key());
}

void CGenericFormPage::showValue(int index)
{
    QWidget *w = m_editors.value(index);
    if (!w || !m_form)
        return;
    const FieldDesc &d = m_form->schema().at(index);
    if (auto *box = qobject_cast<QCheckBox *>(w)) {
        const QSignalBlocker block(box);
        box->setChecked(static_cast<const CBoolField *>(m_form->fieldPtr(index))->value());
        return;
    }
    auto *edit = static_cast<QLineEdit *>(w);
    QString text;
    switch (d.kind) {
    case FieldKind::Rows:
    case FieldKind::ProvAmounts:
        text = summaryOf(m_form, d, index);
        break;
    case FieldKind::Date: {
        const QDate date = static_cast<const CDateField *>(m_form->fieldPtr(index))->date();
        text = date.isValid() ? date.toString(Qt::ISODate) : QString();
        break;
    }
    default:
        text = m_form->fieldText(index);
        break;
    }
    const QSignalBlocker block(edit);
    edit->setText(text);
}

void CGenericFormPage::takeText(int index)
{
    auto *edit = qobject_cast<QLineEdit *>(m_editors.value(index));
    if (!edit || !m_form)
        return;
    const FieldDesc &d = m_form->schema().at(index);
    const QString key = QString::fromLatin1(d.key);
    const QString before = m_form->fieldValue(key).toString();
    QString typed = edit->text().trimmed();
    QVariant value = typed;
    if (d.kind == FieldKind::Amount || d.kind == FieldKind::Int) {
        // Thousands separators and a dollar sign are accepted; an empty amount is 0.
        typed.remove(QLatin1Char(',')).remove(QLatin1Char('$')).remove(QLatin1Char(' '));
        value = typed.isEmpty() ? QStringLiteral("0") : typed;
    }
    if (!m_form->setFieldValue(key, value)) {
        edit->setToolTip(tr("\"%1\" is not a valid value for this field.").arg(edit->text()));
        showValue(index);
        return;
    }
    edit->setToolTip(QString());
    showValue(index);
    if (m_form->fieldValue(key).toString() != before)
        emit fieldChanged(key);
}

void CGenericFormPage::takeFlag(int index, bool on)
{
    if (!m_form)
        return;
    const QString key = QString::fromLatin1(m_form->schema().at(index).key);
    if (m_form->setFieldValue(key, on))
        emit fieldChanged(key);
}
