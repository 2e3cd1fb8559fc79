#pragma once
// The page of the "Identify Shareable Amounts" wizard: for the taxpayer and the spouse side by
// side, what each claims now and may share of bank interest, donations, capital gains and the
// pension split, and the amounts neither claims yet.

#include "ppgwizardpage.h"

class DataShareAmtDlg;
class FamilyTaxData;
namespace Ui {
class ShareAmtDlg_tab1;
}

class ShareAmtDlg_tab1 : public PpgWizardPage
{
    Q_OBJECT

public:
    // family: the coupled file, for the two names shown over the columns.
    ShareAmtDlg_tab1(CWSBaseData *data, FamilyTaxData *family, QWidget *parent = nullptr);
    ~ShareAmtDlg_tab1() override;

    void bindFieldWidgets() override;
    bool validatePage() override;

protected:
    // The names are taken again from the family each time the page is shown.
    void showEvent(QShowEvent *event) override;

private:
    Ui::ShareAmtDlg_tab1 *ui;
    DataShareAmtDlg *m_data;
    FamilyTaxData *m_family;
};
