#include "dlgprintoption_info.h"
#include "ui_dlgprintoption_info.h"

#include "appcore.h"

DlgPrintOption_Info::DlgPrintOption_Info(QWidget *parent)
    : QDialog(parent), ui(new Ui::DlgPrintOption_Info)
{
    ui->setupUi(this);
    ui->fld_PrintOption_0->setChecked(true);
    // The client letter starts from the preference each time; the other boxes start unchecked.
    AppCore *app = appInstance();
    m_clientLetter = app && app->config.PrntClientLetter != 0;
    ui->fld_ClientLetter->setChecked(m_clientLetter);
}

DlgPrintOption_Info::~DlgPrintOption_Info()
{
    delete ui;
}

void DlgPrintOption_Info::on_btnPrint_clicked()
{
    m_condensed = ui->fld_PrintOption_1->isChecked();
    m_currentFormOnly = ui->fld_CurFormOnly->isChecked();
    m_clientLetter = ui->fld_ClientLetter->isChecked();
    m_fullSin = ui->fld_FullSIN->isChecked();
    m_invoice = ui->fld_Invoice->isChecked();
    accept();
}

void DlgPrintOption_Info::on_btnCancel_clicked()
{
    reject();
}
