#pragma once
// The page of the "Change Tax Province" wizard: the new jurisdiction and, for a coupled file,
// whether both returns change.

#include "ppgwizardpage.h"

class DataDlgChangeProv;
namespace Ui {
class DlgChangeProv_tab1;
}

class DlgChangeProv_tab1 : public PpgWizardPage
{
    Q_OBJECT

public:
    DlgChangeProv_tab1(CWSBaseData *data, QWidget *parent = nullptr);
    ~DlgChangeProv_tab1() override;

    void bindFieldWidgets() override;
    // Refused, without a message, while no jurisdiction is chosen.
    bool validatePage() override;

private:
    Ui::DlgChangeProv_tab1 *ui;
    DataDlgChangeProv *m_data;
};
