#include "afr_option.h"
#include "ui_afr_option.h"

#include "dataafr.h"
#include "styledcheckbox.h"

AFR_Option::AFR_Option(DataAFR *data, QWidget *parent)
    : PpgWizardPage(data, nullptr, parent), ui(new Ui::AFR_Option), m_data(data)
{
    if (m_data)
        m_data->fld_iFillOption = DataAFR::FillAll;
    ui->setupUi(this);
}

AFR_Option::~AFR_Option()
{
    delete ui;
}

void AFR_Option::bindFieldWidgets()
{
    if (!m_data)
        return;
    bindRadio(ui->fld_iFillOption, &m_data->fld_iFillOption);
    for (int i = 0; i < DataAFR::FlagCount; ++i) {
        const QString key = QLatin1String(DataAFR::flagKey(i));
        bindBool(findChild<StyledCheckBox *>(key), m_data->flag(key));
    }
}

bool AFR_Option::validatePage()
{
    if (!m_data)
        return false;
    PpgWizardPage::validatePage();
    return unsigned(int(m_data->fld_iFillOption)) <= 1u;
}
