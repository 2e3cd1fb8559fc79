#pragma once
// The auto-fill wizard's first page: the stored summary of a downloaded record.

#include "ppgwizardpage.h"

namespace Ui {
class AFR_Data;
}

class AFR_Data : public PpgWizardPage
{
    Q_OBJECT

public:
    // summaryHtml: the record's stored summary (not owned), shown as it stands.
    AFR_Data(const QString *summaryHtml, QWidget *parent = nullptr);
    ~AFR_Data() override;

    // Replaces the line above the data (what the viewer may do with it).
    void setNote(const QString &text);

    bool validatePage() override { return true; }
    void bindFieldWidgets() override {}

private:
    Ui::AFR_Data *ui;
    const QString *m_summaryHtml;
};
