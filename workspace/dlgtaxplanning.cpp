#include "dlgtaxplanning.h"
#include "ui_dlgtaxplanning.h"

#include "appcore.h"
#include "familytaxdata.h"
#include "waitcursor.h"

namespace {

QString whole(double v) { return QStringLiteral("%1").arg(v, 0, 'f', 0); }

QString line(const QString &name, const QString &result)
{
    return QStringLiteral("%1 - %2").arg(name, result);
}

} // namespace

DlgTaxPlanning::DlgTaxPlanning(FamilyTaxData *family, QWidget *parent)
    : QDialog(parent), ui(new Ui::DlgTaxPlanning), m_family(family)
{
    ui->setupUi(this);
    setWindowTitle(tr("Tax Planning"));
    for (QLineEdit *e : {ui->edtRRSPMax, ui->edtDonationMax, ui->edtIncomeMax, ui->edtDeductionMax})
        connect(e, &QLineEdit::editingFinished, this, &DlgTaxPlanning::onLineEditFinished);
    connect(ui->sldRRSP, &QSlider::valueChanged, this, &DlgTaxPlanning::onSliderRRSPChanged);
    connect(ui->sldDonation, &QSlider::valueChanged, this, &DlgTaxPlanning::onSliderDonationChanged);
    connect(ui->sldIncome, &QSlider::valueChanged, this, &DlgTaxPlanning::onSliderIncomeChanged);
    connect(ui->sldDeduction, &QSlider::valueChanged, this,
            &DlgTaxPlanning::onSliderDeductionChanged);
    fillFromReturn();
    onLineEditFinished();
}

DlgTaxPlanning::~DlgTaxPlanning()
{
    delete ui;
}

void DlgTaxPlanning::fillFromReturn()
{
    m_coupled = m_family->IsCoupled();
    IndividualTaxData *member = m_family->GetCurrentMember();
    IndividualTaxData *partner = m_coupled ? m_family->GetPartnerOfCurrent() : nullptr;
    if (member)
        member->GetT1Text(17, m_memberName);
    if (partner)
        partner->GetT1Text(17, m_partnerName);

    ui->lblResult1_2->setText(line(m_memberName, member ? member->GetResultsLine() : QString()));
    if (m_coupled && partner) {
        ui->lblResult2_2->setText(line(m_partnerName, partner->GetResultsLine()));
        ui->lblResult3_2->setText(line(tr("Family Result"), m_family->GetResultsLine()));
    } else {
        ui->lblResult2_2->clear();
        ui->lblResult3_2->clear();
    }
    readTaxPlanningStart(*m_family, m_amounts);
    ui->edtRRSPMax->setText(whole(m_amounts.rrspMax));
    ui->edtDonationMax->setText(whole(m_amounts.donationMax));
    refreshAfter();
}

void DlgTaxPlanning::takeMaximum(QLineEdit *edit, QSlider *slider, double &maximum,
                                 double &amount)
{
    maximum = parsePlanningMaximum(edit->text());
    edit->setText(whole(maximum));
    if (amount > maximum)
        amount = maximum;
    // Moving the slider runs its slot, which applies the what-if.
    slider->setRange(0, int(maximum));
    slider->setValue(int(amount));
}

void DlgTaxPlanning::onLineEditFinished()
{
    takeMaximum(ui->edtRRSPMax, ui->sldRRSP, m_amounts.rrspMax, m_amounts.rrsp);
    takeMaximum(ui->edtDonationMax, ui->sldDonation, m_amounts.donationMax, m_amounts.donation);
    takeMaximum(ui->edtIncomeMax, ui->sldIncome, m_amounts.incomeMax, m_amounts.income);
    takeMaximum(ui->edtDeductionMax, ui->sldDeduction, m_amounts.deductionMax,
                m_amounts.deduction);
}

void DlgTaxPlanning::onSliderRRSPChanged(int value)
{
    m_amounts.rrsp = value;
    ui->lblCurRRSP->setText(whole(value));
    apply();
}

void DlgTaxPlanning::onSliderDonationChanged(int value)
{
    m_amounts.donation = value;
    ui->lblCurDonation->setText(whole(value));
    apply();
}

void DlgTaxPlanning::onSliderIncomeChanged(int value)
{
    m_amounts.income = value;
    ui->lblCurIncome->setText(whole(value));
    apply();
}

void DlgTaxPlanning::onSliderDeductionChanged(int value)
{
    m_amounts.deduction = value;
    ui->lblCurDeduction->setText(whole(value));
    apply();
}

void DlgTaxPlanning::apply()
{
    WaitCursor wait;
    applyTaxPlanning(*m_family, m_amounts);
    refreshAfter();
}

void DlgTaxPlanning::refreshAfter()
{
    IndividualTaxData *member = m_family->GetCurrentMember();
    IndividualTaxData *partner = m_coupled ? m_family->GetPartnerOfCurrent() : nullptr;
    ui->lblResult1_1->setText(line(m_memberName, member ? member->GetResultsLine() : QString()));
    if (m_coupled && partner) {
        ui->lblResult2_1->setText(line(m_partnerName, partner->GetResultsLine()));
        ui->lblResult3_1->setText(line(tr("Family Result"), m_family->GetResultsLine()));
    } else {
        ui->lblResult2_1->clear();
        ui->lblResult3_1->clear();
    }
}
