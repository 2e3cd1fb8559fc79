#include "dlgsendfileforhelp.h"
#include "ui_dlgsendfileforhelp.h"

#include "appcore.h"

#include <QRegularExpression>

DlgSendFileForHelp::DlgSendFileForHelp(QWidget *parent) : QDialog(parent), ui(new Ui::DlgSendFileForHelp)
{
    ui->setupUi(this);
}

DlgSendFileForHelp::~DlgSendFileForHelp()
{
    delete ui;
}

bool DlgSendFileForHelp::isValidAddress(const QString &text)
{
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("\\b[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,4}\\b")),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

void DlgSendFileForHelp::accept()
{
    email = ui->edtEmail->text();
    if (!isValidAddress(email)) {
        showInformation(tr("please enter a valid email address."), this);
        return;
    }
    message = ui->edtMsg->toPlainText();
    QDialog::accept();
}
