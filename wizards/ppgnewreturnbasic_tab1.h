#pragma once
// First page of the new-return wizard: the taxpayer's names, SIN, birth date, tax jurisdiction
// and marital status. A married or common-law filer goes on to the spouse page, anyone else
// straight to the forms page.

#include "ppgwizardpage.h"

class PPgDataNewReturnBasic;
namespace Ui {
class PpgNewReturnBasic_tab1;
}

class PpgNewReturnBasic_tab1 : public PpgWizardPage
{
    Q_OBJECT

public:
    enum { SpousePageId = 1, FormOptionPageId = 2 };

    PpgNewReturnBasic_tab1(CWSBaseData *data, QWidget *parent = nullptr);
    ~PpgNewReturnBasic_tab1() override;

    void bindFieldWidgets() override;
    // Refused, without a message, while either name is blank or no jurisdiction is chosen.
    bool validatePage() override;
    int nextId() const override;

private:
    Ui::PpgNewReturnBasic_tab1 *ui;
    PPgDataNewReturnBasic *m_data;
};
