#include "dlgcouplereturn_tab1.h"

#include "appcore.h"
#include "dialogrunner.h"
#include "ui_dlgcouplereturn_tab1.h"

#include <QFileInfo>

DlgCoupleReturn_tab1::DlgCoupleReturn_tab1(AppCore *app, QWidget *parent)
    : PpgWizardPage(nullptr, nullptr, parent), m_app(app), ui(new Ui::DlgCoupleReturn_tab1)
{
    ui->setupUi(this);
}

DlgCoupleReturn_tab1::~DlgCoupleReturn_tab1()
{
    delete ui;
}

bool DlgCoupleReturn_tab1::browseReturnFile(QString &path)
{
    QString start;
    if (m_app) {
        start = m_app->lastOpenPath;
        if (start.isEmpty())
            start = m_app->config.RetPath;
    }
    path = gGetOpenFileName(this, tr("Open Return File"), start,
                            QStringLiteral("*.r20 Return files (*.r20);;All files (*.*)"));
    return !path.isEmpty();
}

void DlgCoupleReturn_tab1::on_btnBtn1_clicked()
{
    QString path;
    if (browseReturnFile(path))
        ui->fld_Filename1->setText(path);
}

void DlgCoupleReturn_tab1::on_btnBtn2_clicked()
{
    QString path;
    if (browseReturnFile(path))
        ui->fld_Filename2->setText(path);
}

bool DlgCoupleReturn_tab1::validatePage()
{
    firstFilePath = ui->fld_Filename1->text();
    secondFilePath = ui->fld_Filename2->text();
    const QFileInfo first(firstFilePath);
    const QFileInfo second(secondFilePath);
    if (first.isFile() && first.exists() && second.isFile() && second.exists())
        return true;
    showInformation(tr("Please make sure both return files exist in the given file path"));
    return false;
}
