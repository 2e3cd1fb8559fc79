#pragma once
// Last page of the new-return wizard: the schedules and forms to start the return with.

#include "ppgwizardpage.h"

class PPgDataNewReturnBasic;
namespace Ui {
class PpgNewReturnBasic_FormOption;
}

class PpgNewReturnBasic_FormOption : public PpgWizardPage
{
    Q_OBJECT

public:
    PpgNewReturnBasic_FormOption(CWSBaseData *data, QWidget *parent = nullptr);
    ~PpgNewReturnBasic_FormOption() override;

    void bindFieldWidgets() override;
    bool validatePage() override;

private:
    Ui::PpgNewReturnBasic_FormOption *ui;
    PPgDataNewReturnBasic *m_data;
};
