#include "dlgoptimizereturn.h"
#include "ui_dlgoptimizereturn.h"

#include "appcore.h"
#include "datashareamtdlg.h"
#include "familytaxdata.h"
#include "taxdata_sch9.h"
#include "taxdata_t1032_new.h"
#include "waitcursor.h"

#include <QSignalBlocker>

namespace {

QString money(double v) { return QStringLiteral("%1").arg(v, 0, 'f', 2); }

// A slider position for an amount: whole dollars, within the slider's range.
int position(double amount)
{
    if (!(amount > 0.0))
        return 0;
    return amount >= 2147483647.0 ? 2147483647 : int(amount);
}

QString nameOf(const IndividualTaxData *r)
{
    QString text;
    if (r)
        r->GetT1Text(17, text);
    return text;
}

} // namespace

DlgOptimizeReturn::DlgOptimizeReturn(FamilyTaxData *family, DataShareAmtDlg *data,
                                     QWidget *parent)
    : QDialog(parent), ui(new Ui::DlgOptimizeReturn), m_family(family), m_data(data)
{
    m_maxPensionSplit = shareValue("fld_Pension_1");
    m_totalDonations =
        shareValue("fld_Donation_1") + shareValue("fld_Donation_2") + shareValue("fld_Donation_3");

    auto *pS = dynamic_cast<TaxData_T1032_New *>(m_family->self->GetFormData(118, true));
    auto *pP = dynamic_cast<TaxData_T1032_New *>(m_family->spouse->GetFormData(118, true));
    if (pS && pP)
        m_pensionSplit = m_bestPensionSplit = pS->electedAmount;
    // The division the optimiser left in the taxpayer's Schedule 9: own donations plus the
    // adjustment it settled on.
    auto *s9S = dynamic_cast<TaxData_Sch9 *>(m_family->self->GetFormData(9, true));
    auto *s9P = dynamic_cast<TaxData_Sch9 *>(m_family->spouse->GetFormData(9, true));
    if (s9S && s9P)
        m_taxpayerDonation = m_bestTaxpayerDonation =
            shareValue("fld_Donation_1") + s9S->sharedDonation;

    ui->setupUi(this);
    setWindowTitle(tr("Optimize Tax Return"));
    connect(ui->sldPensionSplit, &QSlider::valueChanged, this,
            &DlgOptimizeReturn::onSliderPensionChanged);
    connect(ui->sldDonation, &QSlider::valueChanged, this,
            &DlgOptimizeReturn::onSliderDonationChanged);
    connect(ui->btnReCalc, &QPushButton::clicked, this, &DlgOptimizeReturn::on_btnReCalc);
}

DlgOptimizeReturn::~DlgOptimizeReturn()
{
    delete ui;
}

double DlgOptimizeReturn::shareValue(const char *key) const
{
    return m_data ? m_data->value(QString::fromLatin1(key)) : 0.0;
}

void DlgOptimizeReturn::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_filled)
        return;
    m_filled = true;
    const QString n1 = nameOf(m_family->self);
    const QString n2 = nameOf(m_family->spouse);
    ui->lblName1->setText(n1);
    ui->lblFullName1->setText(n1);
    ui->lblBestFullName1->setText(n1);
    ui->lblName2->setText(n2);
    ui->lblFullName2->setText(n2);
    ui->lblBestFullName2->setText(n2);

    {
        const QSignalBlocker b1(ui->sldPensionSplit);
        const QSignalBlocker b2(ui->sldDonation);
        ui->lblMaxPension->setText(money(m_maxPensionSplit));
        ui->sldPensionSplit->setRange(0, position(m_maxPensionSplit));
        ui->lblMaxDonation->setText(money(m_totalDonations));
        ui->sldDonation->setRange(0, position(m_totalDonations));
    }
    // The working copy shows the optimiser's result as it stands: nothing is re-applied here.
    refresh();
    ui->lblBestResultTitle->setText(
        tr("Best Result: pension split = [%1]").arg(m_bestPensionSplit, 0, 'f', 2));
    ui->lblBestResult1->setText(m_family->self->GetResultsLine());
    ui->lblBestResult2->setText(m_family->spouse->GetResultsLine());
    ui->lblFamilyBest->setText(m_family->GetResultsLine());
}

void DlgOptimizeReturn::on_btnOptimize_clicked()
{
    accept();
}

void DlgOptimizeReturn::on_btnClose_clicked()
{
    reject();
}

void DlgOptimizeReturn::on_btnReCalc()
{
    WaitCursor wait;
    // Back to the optimiser's exact values, not their whole-dollar slider positions.
    m_taxpayerDonation = m_bestTaxpayerDonation;
    m_pensionSplit = m_bestPensionSplit;
    apply();
    refresh();
}

void DlgOptimizeReturn::onSliderPensionChanged(int pos)
{
    WaitCursor wait;
    m_pensionSplit = pos;
    apply();
    refresh();
}

void DlgOptimizeReturn::onSliderDonationChanged(int pos)
{
    WaitCursor wait;
    m_taxpayerDonation = pos;
    apply();
    refresh();
}

void DlgOptimizeReturn::apply()
{
    auto *s9S = dynamic_cast<TaxData_Sch9 *>(m_family->self->GetFormData(9, true));
    auto *s9P = dynamic_cast<TaxData_Sch9 *>(m_family->spouse->GetFormData(9, true));
    if (s9S)
        s9S->sharedDonation = m_taxpayerDonation - shareValue("fld_Donation_1");
    if (s9P)
        s9P->sharedDonation = m_totalDonations - m_taxpayerDonation - shareValue("fld_Donation_2");
    m_family->Recalculate(0, s9S);
    auto *pS = dynamic_cast<TaxData_T1032_New *>(m_family->self->GetFormData(118, true));
    auto *pP = dynamic_cast<TaxData_T1032_New *>(m_family->spouse->GetFormData(118, true));
    if (pS && pP) {
        pS->electedAmount = m_pensionSplit;
        pP->electedAmount = m_pensionSplit;
    }
    m_family->Recalculate(0, pS);
}

void DlgOptimizeReturn::refresh()
{
    {
        // The positions follow the values; moving them must not re-apply whole dollars.
        const QSignalBlocker b1(ui->sldPensionSplit);
        const QSignalBlocker b2(ui->sldDonation);
        ui->sldPensionSplit->setValue(position(m_pensionSplit));
        ui->sldDonation->setValue(position(m_taxpayerDonation));
    }
    ui->edtPension->setText(money(m_pensionSplit));
    ui->edtDonation1->setText(money(m_taxpayerDonation));
    ui->edtDonation2->setText(money(m_totalDonations - m_taxpayerDonation));
    ui->lblResult1->setText(m_family->self->GetResultsLine());
    ui->lblResult2->setText(m_family->spouse->GetResultsLine());
    ui->lblFamilyResult->setText(m_family->GetResultsLine());
}
