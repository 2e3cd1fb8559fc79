#include "dlgchangeprov_tab1.h"

#include "datadlgchangeprov.h"
#include "ui_dlgchangeprov_tab1.h"

DlgChangeProv_tab1::DlgChangeProv_tab1(CWSBaseData *data, QWidget *parent)
    : PpgWizardPage(data, nullptr, parent), ui(new Ui::DlgChangeProv_tab1),
      m_data(dynamic_cast<DataDlgChangeProv *>(data))
{
    ui->setupUi(this);
}

DlgChangeProv_tab1::~DlgChangeProv_tab1()
{
    delete ui;
}

void DlgChangeProv_tab1::bindFieldWidgets()
{
    if (!m_data)
        return;
    ui->fld_NewTaxProv->LoadProvForNonResi();
    bindCombo(ui->fld_NewTaxProv, &m_data->fld_NewTaxProv);
    bindRadio(ui->fld_ChgBoth, &m_data->fld_ChgBoth);
}

bool DlgChangeProv_tab1::validatePage()
{
    if (!m_data)
        return false;
    PpgWizardPage::validatePage();
    return m_data->fld_NewTaxProv > 0;
}
