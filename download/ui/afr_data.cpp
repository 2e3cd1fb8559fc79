#include "afr_data.h"
#include "ui_afr_data.h"

#include <QTextCursor>

AFR_Data::AFR_Data(const QString *summaryHtml, QWidget *parent)
    : PpgWizardPage(nullptr, nullptr, parent), ui(new Ui::AFR_Data), m_summaryHtml(summaryHtml)
{
    ui->setupUi(this);
    if (m_summaryHtml)
        ui->txtTaxData->appendHtml(*m_summaryHtml);
    ui->txtTaxData->moveCursor(QTextCursor::Start); // read from the top
}

AFR_Data::~AFR_Data()
{
    delete ui;
}

void AFR_Data::setNote(const QString &text)
{
    ui->TopupInfo->setText(text);
}
