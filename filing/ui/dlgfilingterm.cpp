#include "dlgfilingterm.h"
#include "ui_dlgfilingterm.h"

#include "templateexpansion.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QTextCursor>
#include <QUrl>

DlgFilingTerm::DlgFilingTerm(int kind, QWidget *parent)
    : BaseDialog(parent), ui(new Ui::DlgFilingTerm), m_kind(kind)
{
    ui->setupUi(this);
    ui->lblLink->setTextFormat(Qt::RichText);
    ui->lblLink->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                         | Qt::LinksAccessibleByKeyboard);
    // The link comes from the agency's reply: only web addresses are opened.
    ui->lblLink->setOpenExternalLinks(false);
    connect(ui->lblLink, &QLabel::linkActivated, this, [](const QString &link) { openTermsLink(link); });
}

DlgFilingTerm::~DlgFilingTerm()
{
    delete ui;
}

void DlgFilingTerm::setTerms(const QString &bottomText, const QString &link, const QString &title,
                             const char *resourcePath)
{
    setWindowTitle(title);
    const QString escaped = link.toHtmlEscaped();
    ui->lblLink->setText(link.isEmpty() ? QString() : QStringLiteral("<a href=\"%1\">%2</a>").arg(escaped, escaped));
    QByteArray text;
    if (resourcePath && loadFileToString(QString::fromUtf8(resourcePath), text) == 0)
        ui->fld_term->appendHtml(QString::fromLatin1(text));
    ui->fld_term->moveCursor(QTextCursor::Start); // read from the top
    ui->lblAgree->setText(bottomText);
}

bool DlgFilingTerm::openTermsLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return false;
    return QDesktopServices::openUrl(url);
}

void DlgFilingTerm::on_buttonBox_clicked(QAbstractButton *button)
{
    const QDialogButtonBox::StandardButton which = ui->buttonBox->standardButton(button);
    if (which == QDialogButtonBox::Cancel)
        reject();
    else if (which == QDialogButtonBox::Ok && ui->fld_bAgree->isChecked())
        accept();
}

QString DlgFilingTerm::linkHtml() const
{
    return ui->lblLink->text();
}

QString DlgFilingTerm::termsText() const
{
    return ui->fld_term->toPlainText();
}

QString DlgFilingTerm::agreeText() const
{
    return ui->lblAgree->text();
}
