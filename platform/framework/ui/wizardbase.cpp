#include "wizardbase.h"

#include "msgresponder.h"
#include "ppgwizardpage.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

WizardBase::WizardBase(QWidget *parent, const QString &title) : QWizard(parent)
{
    setWindowTitle(title);
    setModal(true);
}

WizardBase::~WizardBase() = default;

void WizardBase::initUI(int width, int height)
{
    resize(width, height);
}

bool WizardBase::anythingEntered() const
{
    for (int id : pageIds()) {
        const QWizardPage *p = page(id);
        if (!p)
            continue;
        for (const QLineEdit *edit : p->findChildren<QLineEdit *>())
            // A date box's own line edit shows its preset date, not an entry.
            if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) && !edit->text().trimmed().isEmpty())
                return true;
        for (const QAbstractButton *button : p->findChildren<QAbstractButton *>())
            if (button->isCheckable() && button->isChecked())
                return true;
        for (const QComboBox *box : p->findChildren<QComboBox *>())
            if (box->currentIndex() > 0)
                return true;
    }
    return false;
}

void WizardBase::reject()
{
    if (!m_discardQuestion.isEmpty() && anythingEntered()) {
        MsgRequest question;
        question.kind = MsgRequest::Question;
        question.text = m_discardQuestion;
        question.buttons = MsgButton::Yes | MsgButton::No;
        question.defaultButton = MsgButton::No;
        question.parent = this;
        if (gMsgBox(question) != MsgButton::Yes)
            return;
    }
    QWizard::reject();
}

void WizardBase::initializePage(int id)
{
    if (auto *p = qobject_cast<PpgWizardPage *>(page(id)))
        p->prepareFirstShow();
    QWizard::initializePage(id);
}
