/*
 * Stores one radio answer in the sign-up data and lets the page pass once that answer is 0 or 1.
 */
#include "ppgsignupemail_tab1.h"

#include "datappgsignupemail.h"
#include "ui_ppgsignupemail_tab1.h"

PpgSignupEmail_tab1::PpgSignupEmail_tab1(CWSBaseData *data, QWidget *parent)
    : PpgWizardPage(data, nullptr, parent), ui(new Ui::PpgSignupEmail_tab1),
      m_data(dynamic_cast<DataPpgSignupEmail *>(data))
{
    ui->setupUi(this);
}

PpgSignupEmail_tab1::~PpgSignupEmail_tab1()
{
    delete ui;
}

void PpgSignupEmail_tab1::bindFieldWidgets()
{
    if (m_data)
        bindRadio(ui->fld_signup, &m_data->fld_signup);
}

bool PpgSignupEmail_tab1::validatePage()
{
    if (!m_data)
        return false;
    PpgWizardPage::validatePage();
    // The unsigned cast folds both bounds into one test: -1 becomes 4294967295 and is refused like
    // 2.
    return unsigned(int(m_data->fld_signup)) <= 1u;
}
