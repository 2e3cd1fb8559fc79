#pragma once
// Second page of the new-return wizard, for a married or common-law filer: the spouse's names,
// SIN, birth date and jurisdiction, and whether the spouse's return is made with it (coupled).

#include "ppgwizardpage.h"

class PPgDataNewReturnBasic;
namespace Ui {
class PpgNewReturnBasic_Spouse;
}

class PpgNewReturnBasic_Spouse : public PpgWizardPage
{
    Q_OBJECT

public:
    PpgNewReturnBasic_Spouse(CWSBaseData *data, QWidget *parent = nullptr);
    ~PpgNewReturnBasic_Spouse() override;

    void bindFieldWidgets() override;
    // The spouse's jurisdiction starts as the taxpayer's.
    void initializePage() override;
    // Refused, without a message, while either spouse name is blank or no jurisdiction is chosen.
    bool validatePage() override;

private:
    Ui::PpgNewReturnBasic_Spouse *ui;
    PPgDataNewReturnBasic *m_data;
};
