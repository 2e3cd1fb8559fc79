#include "dlgmsgwithlink.h"
#include "ui_dlgmsgwithlink.h"

DlgMsgWithLink::DlgMsgWithLink(const QString &title, QWidget *parent)
    : BaseDialog(parent), ui(new Ui::DlgMsgWithLink)
{
    ui->setupUi(this);
    setWindowTitle(title);
    ui->lblMsg2->hide();
    ui->lblLink->hide();
}

DlgMsgWithLink::~DlgMsgWithLink()
{
    delete ui;
}

void DlgMsgWithLink::setMsg1(const QString &text)
{
    ui->lblMsg1->setText(text);
}

void DlgMsgWithLink::setMsg2(const QString &text)
{
    ui->lblMsg2->setText(text);
    ui->lblMsg2->setVisible(!text.isEmpty());
}

void DlgMsgWithLink::setLink(const QString &url)
{
    m_link = url;
    const QString escaped = url.toHtmlEscaped();
    ui->lblLink->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(escaped));
    ui->lblLink->setVisible(!url.isEmpty());
}

QString DlgMsgWithLink::msg1() const
{
    return ui->lblMsg1->text();
}

QString DlgMsgWithLink::msg2() const
{
    return ui->lblMsg2->text();
}
