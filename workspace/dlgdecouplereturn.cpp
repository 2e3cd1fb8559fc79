#include "dlgdecouplereturn.h"
#include "ui_dlgdecouplereturn.h"

#include "familytaxdata.h"

DlgDeCoupleReturn::DlgDeCoupleReturn(FamilyTaxData *family, QWidget *parent)
    : QDialog(parent), ui(new Ui::DlgDeCoupleReturn), m_family(family)
{
    ui->setupUi(this);
    for (IndividualTaxData *r : {m_family->self, m_family->spouse}) {
        QString name;
        if (r)
            r->GetT1Text(17, name);
        ui->comboBox->addItem(QIcon(), name);
    }
}

DlgDeCoupleReturn::~DlgDeCoupleReturn()
{
    delete ui;
}

void DlgDeCoupleReturn::on_buttonBox_accepted()
{
    m_family->DecoupleKeeping(ui->comboBox->currentIndex());
}
