#pragma once
// The auto-fill wizard's notice page: what the auto-fill leaves to the preparer.

#include "ppgwizardpage.h"

class DataAFR;

namespace Ui {
class AFR_Message;
}

class AFR_Message : public PpgWizardPage
{
    Q_OBJECT

public:
    AFR_Message(DataAFR *data, QWidget *parent = nullptr);
    ~AFR_Message() override;

    bool validatePage() override { return true; }
    void bindFieldWidgets() override {}

private:
    Ui::AFR_Message *ui;
};
