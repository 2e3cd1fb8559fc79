#pragma once
// The "Online Email Sign-up" page: whether the filer signs up for the agency's online mail. It
// only records the answer; the e-mail address itself goes on page 1 of the T1.

#include "ppgwizardpage.h"

class DataPpgSignupEmail;
namespace Ui {
class PpgSignupEmail_tab1;
}

class PpgSignupEmail_tab1 : public PpgWizardPage
{
    Q_OBJECT

public:
    PpgSignupEmail_tab1(CWSBaseData *data, QWidget *parent = nullptr);
    ~PpgSignupEmail_tab1() override;

    void bindFieldWidgets() override;
    // Refused, without a message, until one of the two answers is chosen.
    bool validatePage() override;

private:
    Ui::PpgSignupEmail_tab1 *ui;
    DataPpgSignupEmail *m_data;
};
