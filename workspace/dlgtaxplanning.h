#pragma once
// What-if planning for the current member on a working copy of the family: an RRSP
// contribution, a donation, an income item and a deduction item, each bounded by a typed
// maximum, with the results before and after.

#include "taxplanning.h"

#include <QDialog>

class FamilyTaxData;
class QLineEdit;
class QSlider;

namespace Ui {
class DlgTaxPlanning;
}

class DlgTaxPlanning : public QDialog
{
    Q_OBJECT

public:
    explicit DlgTaxPlanning(FamilyTaxData *family, QWidget *parent = nullptr);
    ~DlgTaxPlanning() override;

    const TaxPlanningAmounts &amounts() const { return m_amounts; }

private slots:
    void onLineEditFinished();
    void onSliderRRSPChanged(int value);
    void onSliderDonationChanged(int value);
    void onSliderIncomeChanged(int value);
    void onSliderDeductionChanged(int value);

private:
    void fillFromReturn();
    void apply();
    void refreshAfter();
    void takeMaximum(QLineEdit *edit, QSlider *slider, double &maximum, double &amount);

    Ui::DlgTaxPlanning *ui = nullptr;
    FamilyTaxData *m_family = nullptr;
    TaxPlanningAmounts m_amounts;
    bool m_coupled = false;
    QString m_memberName;
    QString m_partnerName;
};
