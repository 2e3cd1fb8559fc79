#include "dlgimportoption_info.h"
#include "ui_dlgimportoption_info.h"

DlgImportOption_Info::DlgImportOption_Info(quint8 *options, QWidget *parent)
    : QDialog(parent), ui(new Ui::DlgImportOption_Info), m_options(options)
{
    ui->setupUi(this);
    ui->fld_KeepForms->setChecked(m_options[2] != 0);
    ui->fld_KeepNotes->setChecked(m_options[0] != 0);
    ui->fld_bIncludeSFD->setChecked(m_options[1] != 0);
    ui->fld_bMakeCoupled->setChecked(m_options[4] != 0);
    if (m_options[3])
        ui->fld_iCopyData_1->setChecked(true);
    else
        ui->fld_iCopyData_0->setChecked(true);
}

DlgImportOption_Info::~DlgImportOption_Info()
{
    delete ui;
}

void DlgImportOption_Info::on_btnImport_clicked()
{
    m_options[2] = ui->fld_KeepForms->isChecked() ? 1 : 0;
    m_options[0] = ui->fld_KeepNotes->isChecked() ? 1 : 0;
    m_options[1] = ui->fld_bIncludeSFD->isChecked() ? 1 : 0;
    m_options[3] = ui->fld_iCopyData_1->isChecked() ? 1 : 0;
    m_options[4] = ui->fld_bMakeCoupled->isChecked() ? 1 : 0;
    accept();
}
