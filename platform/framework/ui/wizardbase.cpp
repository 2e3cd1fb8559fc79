#include "wizardbase.h"

#include "ppgwizardpage.h"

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

void WizardBase::initializePage(int id)
{
    if (auto *p = qobject_cast<PpgWizardPage *>(page(id)))
        p->prepareFirstShow();
    QWizard::initializePage(id);
}
