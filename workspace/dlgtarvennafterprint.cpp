#include "dlgtarvennafterprint.h"
#include "ui_dlgtarvennafterprint.h"

#include "frameworkutils.h"

#include <QDir>
#include <QPushButton>
#include <QUrl>

DlgTarvennAfterPrint::DlgTarvennAfterPrint(int mode, const QString &link, const QString &email, QWidget *parent)
    : QDialog(parent), email(email), ui(new Ui::DlgTarvennAfterPrint), deliveryMode(mode)
{
    ui->setupUi(this);
    ui->edtToEmail->setText(email);

    // The address comes from the PDF's path, which may hold '&', '<', '%' or quotes: the target
    // is the encoded address, the visible text the file's path as a person reads it, and both go
    // into the rich text escaped.
    const QUrl url(link);
    const QString target = QString::fromUtf8(url.toEncoded());
    const QString shown = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : link;
    ui->lblFileLink->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), shown.toHtmlEscaped()));
    ui->lblFileLink->setTextFormat(Qt::RichText);
    ui->lblFileLink->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                             | Qt::LinksAccessibleByKeyboard);
    ui->lblFileLink->setOpenExternalLinks(true);

    QPushButton *close = ui->buttonBox->button(QDialogButtonBox::Cancel);
    close->setDefault(true);
    close->setText(tr("Close"));
    ui->buttonBox->button(QDialogButtonBox::Ok)
        ->setText(deliveryMode == Delivery ? tr("E-Delivery") : tr("Request E-Signature"));
    ui->lblDelivery->setVisible(deliveryMode == Delivery);
    ui->lblSignature->setVisible(deliveryMode != Delivery);
}

DlgTarvennAfterPrint::~DlgTarvennAfterPrint()
{
    delete ui;
}

void DlgTarvennAfterPrint::accept()
{
    email = ui->edtToEmail->text();
    if (email.isEmpty() || !checkEmail(email.toUtf8()))
        return;
    QDialog::accept();
}
