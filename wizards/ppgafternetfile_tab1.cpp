#include "ppgafternetfile_tab1.h"

#include "ui_ppgafternetfile_tab1.h"

namespace {

const char AgencyHost[] = "https://www.canada.ca";
// Below a cent either way nothing is owed or refunded.
constexpr double Cent = 0.01 - 1e-9;

QString agencyPage(const char *path)
{
    return QString::fromLatin1(AgencyHost) + QString::fromLatin1(path);
}

void makeLink(QLabel *label, const QString &url, const QString &text)
{
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    label->setOpenExternalLinks(true);
}

void showAll(std::initializer_list<QLabel *> labels, bool on)
{
    for (QLabel *l : labels)
        l->setVisible(on);
}

} // namespace

PpgAfterNetfile_tab1::PpgAfterNetfile_tab1(bool hasEmail_, double balance_, QWidget *parent)
    : PpgWizardPage(nullptr, nullptr, parent), hasEmail(hasEmail_), balance(balance_),
      ui(new Ui::PpgAfterNetfile_tab1)
{
    ui->setupUi(this);
}

PpgAfterNetfile_tab1::~PpgAfterNetfile_tab1()
{
    delete ui;
}

QString PpgAfterNetfile_tab1::myAccountUrl()
{
    return agencyPage("/en/revenue-agency/services/e-services/e-services-individuals/account-individuals.html");
}

QString PpgAfterNetfile_tab1::directDepositUrl()
{
    return agencyPage("/en/revenue-agency/services/about-canada-revenue-agency-cra/direct-deposit.html");
}

QString PpgAfterNetfile_tab1::payNowUrl()
{
    return agencyPage("/en/revenue-agency/services/make-a-payment-canada-revenue-agency.html");
}

QString PpgAfterNetfile_tab1::arrangeToPayUrl()
{
    return agencyPage("/en/revenue-agency/services/tax/individuals/topics/about-your-tax-return/"
                      "making-payments-individuals/payment-arrangements.html");
}

void PpgAfterNetfile_tab1::bindFieldWidgets()
{
    showAll({ui->line1_1, ui->line1_2, ui->line1_myaccount}, hasEmail);
    if (hasEmail)
        makeLink(ui->line1_myaccount, myAccountUrl(), tr("My Account"));

    const bool refund = balance <= -Cent;
    showAll({ui->line2_1, ui->line2_2, ui->line2_DirDeposit}, refund);
    if (refund)
        makeLink(ui->line2_DirDeposit, directDepositUrl(), tr("Direct Deposit"));

    // Only an amount of at least a cent owing is a reason to pay.
    const bool owing = balance >= Cent;
    showAll({ui->line3_1, ui->line3_2, ui->line3_PayNow, ui->line3_4, ui->line3_Pay, ui->line3_6}, owing);
    if (owing) {
        makeLink(ui->line3_PayNow, payNowUrl(), tr("Pay Now"));
        makeLink(ui->line3_Pay, arrangeToPayUrl(), tr("Arrange to pay"));
    }
}
