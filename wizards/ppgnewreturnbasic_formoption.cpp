/*
 * Ties six tick boxes for schedules and forms to flags in the new-return data that the wizard's
 * pages share. The constructor casts that data once; if it is of another type, the cast gives
 * null, bindFieldWidgets ties nothing and validatePage refuses the page.
 */
#include "ppgnewreturnbasic_formoption.h"

#include "ppgdatanewreturnbasic.h"
#include "ui_ppgnewreturnbasic_formoption.h"

PpgNewReturnBasic_FormOption::PpgNewReturnBasic_FormOption(CWSBaseData *data, QWidget *parent)
    : PpgWizardPage(data, nullptr, parent), ui(new Ui::PpgNewReturnBasic_FormOption),
      m_data(dynamic_cast<PPgDataNewReturnBasic *>(data))
{
    ui->setupUi(this);
}

PpgNewReturnBasic_FormOption::~PpgNewReturnBasic_FormOption()
{
    delete ui;
}

void PpgNewReturnBasic_FormOption::bindFieldWidgets()
{
    if (!m_data)
        return;
    bindBool(ui->fld_bSch3, &m_data->fld_bSch3);
    bindBool(ui->fld_bSch4, &m_data->fld_bSch4);
    bindBool(ui->fld_bSch6, &m_data->fld_bSch6);
    bindBool(ui->fld_bSch7, &m_data->fld_bSch7);
    bindBool(ui->fld_bSch11, &m_data->fld_bSch11);
    bindBool(ui->fld_bT776, &m_data->fld_bT776);
}

bool PpgNewReturnBasic_FormOption::validatePage()
{
    // The boxes store themselves when ticked; there is nothing to check.
    return m_data != nullptr;
}
