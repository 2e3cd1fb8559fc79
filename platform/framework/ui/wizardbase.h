#pragma once
// The frame of every interview wizard: a modal QWizard with the caller's title. Before a page is
// first shown it binds that page's widgets to the data object and fills them (PpgWizardPage).

#include <QWizard>

class WizardBase : public QWizard
{
    Q_OBJECT

public:
    WizardBase(QWidget *parent, const QString &title);
    ~WizardBase() override;

    // Sizes the wizard; called once, after the pages are added and before exec().
    void initUI(int width, int height);

protected:
    void initializePage(int id) override;
};
