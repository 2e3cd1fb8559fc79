#pragma once
// The "CRA Online Service" page shown after a return is filed: links to the agency's online
// account (when the return gives an e-mail address), to direct deposit (for a refund) and to
// paying or arranging to pay (when money is owing). A link opens in the web browser.

#include "ppgwizardpage.h"

#include <QString>

namespace Ui {
class PpgAfterNetfile_tab1;
}

class PpgAfterNetfile_tab1 : public PpgWizardPage
{
    Q_OBJECT

public:
    // balance: negative for a refund, positive for an amount owing (dollars).
    PpgAfterNetfile_tab1(bool hasEmail, double balance, QWidget *parent = nullptr);
    ~PpgAfterNetfile_tab1() override;

    // Shows the lines that apply and makes their links.
    void bindFieldWidgets() override;
    bool validatePage() override { return true; }

    // The agency's pages the links open.
    static QString myAccountUrl();
    static QString directDepositUrl();
    static QString payNowUrl();
    static QString arrangeToPayUrl();

    const bool hasEmail;
    const double balance;

private:
    Ui::PpgAfterNetfile_tab1 *ui;
};
