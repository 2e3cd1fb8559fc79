#pragma once
// The auto-fill wizard's options page: all of the downloaded data, or only the kinds ticked.

#include "ppgwizardpage.h"

class DataAFR;

namespace Ui {
class AFR_Option;
}

class AFR_Option : public PpgWizardPage
{
    Q_OBJECT

public:
    // Starts the options at "all tax data elements".
    AFR_Option(DataAFR *data, QWidget *parent = nullptr);
    ~AFR_Option() override;

    // Stores the page into the options; refused (without a message) unless one of the two
    // choices is made.
    bool validatePage() override;
    void bindFieldWidgets() override;

private:
    Ui::AFR_Option *ui;
    DataAFR *m_data;
};
