#include "dlgfilingresult.h"
#include "ui_dlgfilingresult.h"

#include <QUrl>

DlgFilingResult::DlgFilingResult(const QString &title, QWidget *parent)
    : BaseDialog(parent), ui(new Ui::DlgFilingResult)
{
    ui->setupUi(this);
    setWindowTitle(title);
}

DlgFilingResult::~DlgFilingResult()
{
    delete ui;
}

void DlgFilingResult::setResult(const QString &overview, const QString &details, const QString &bottom,
                                const QString &filePath)
{
    ui->lblOverview->setText(overview);
    ui->pteDetails->setPlainText(details);
    ui->lblBottom->setText(bottom);
    // A proper file URL (the path may hold blanks, '#' or '%'), its text escaped for the label.
    const QString target = filePath.isEmpty() ? QStringLiteral("file:///")
                                              : QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded);
    ui->lblLink->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), filePath.toHtmlEscaped()));
    ui->lblLink->setTextFormat(Qt::RichText);
    ui->lblLink->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                         | Qt::LinksAccessibleByKeyboard);
    ui->lblLink->setOpenExternalLinks(true);
}

QString DlgFilingResult::overview() const
{
    return ui->lblOverview->text();
}

QString DlgFilingResult::details() const
{
    return ui->pteDetails->toPlainText();
}

QString DlgFilingResult::bottom() const
{
    return ui->lblBottom->text();
}

QString DlgFilingResult::linkHtml() const
{
    return ui->lblLink->text();
}
