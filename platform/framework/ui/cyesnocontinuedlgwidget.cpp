#include "cyesnocontinuedlgwidget.h"
#include "ui_cyesnocontinuedlgwidget.h"

#include "cyesnocontinuedlg.h"
#include "dialogrunner.h"

#include <QLabel>

CYesNoContinueDlgWidget::CYesNoContinueDlgWidget(const CYesNoContinueDlg &box, QWidget *parent)
    : BaseDialog(parent), ui(new Ui::CYesNoContinueDlgWidget)
{
    ui->setupUi(this);
    setWindowTitle(box.title());
    QLabel *labels[CYesNoContinueDlg::Lines] = {ui->lblMsg1, ui->lblMsg2, ui->lblMsg3, ui->lblMsg4};
    for (int i = 0; i < CYesNoContinueDlg::Lines; ++i) {
        const QString text = box.msg(i + 1);
        labels[i]->setVisible(!text.isEmpty());
        if (box.isLink(i + 1)) {
            labels[i]->setTextFormat(Qt::RichText);
            labels[i]->setOpenExternalLinks(true);
            labels[i]->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(text.toHtmlEscaped()));
        } else {
            labels[i]->setTextFormat(Qt::PlainText);
            labels[i]->setText(text);
        }
    }
    if (box.size().isValid())
        resize(box.size());
}

CYesNoContinueDlgWidget::~CYesNoContinueDlgWidget()
{
    delete ui;
}

int CYesNoContinueDlgWidget::run(const CYesNoContinueDlg &box)
{
    CYesNoContinueDlgWidget dlg(box, box.parent());
    return gRunDialog(&dlg) == QDialog::Accepted ? CYesNoContinueDlg::Accepted : CYesNoContinueDlg::Rejected;
}

void CYesNoContinueDlgWidget::install()
{
    CYesNoContinueDlg::installRunner(&CYesNoContinueDlgWidget::run);
}
