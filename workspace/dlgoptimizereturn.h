#pragma once
// The optimiser's result on the working copy of the family: the user tries other pension splits
// and donation divisions with two sliders; accepting keeps the optimiser's pension split.

#include <QDialog>

class DataShareAmtDlg;
class FamilyTaxData;

namespace Ui {
class DlgOptimizeReturn;
}

class DlgOptimizeReturn : public QDialog
{
    Q_OBJECT

public:
    DlgOptimizeReturn(FamilyTaxData *family, DataShareAmtDlg *data, QWidget *parent = nullptr);
    ~DlgOptimizeReturn() override;

    // The optimiser's split: what the caller writes into the open return on acceptance.
    double bestPensionSplit() const { return m_bestPensionSplit; }
    double pensionSplit() const { return m_pensionSplit; }
    double taxpayerDonation() const { return m_taxpayerDonation; }
    double bestTaxpayerDonation() const { return m_bestTaxpayerDonation; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_btnOptimize_clicked();
    void on_btnClose_clicked();
    void on_btnReCalc();
    void onSliderPensionChanged(int position);
    void onSliderDonationChanged(int position);

private:
    void apply();
    void refresh();
    double shareValue(const char *key) const;

    Ui::DlgOptimizeReturn *ui = nullptr;
    FamilyTaxData *m_family = nullptr;
    DataShareAmtDlg *m_data = nullptr;
    double m_maxPensionSplit = 0.0;
    double m_totalDonations = 0.0;
    double m_pensionSplit = 0.0;
    double m_taxpayerDonation = 0.0;
    double m_bestPensionSplit = 0.0;
    double m_bestTaxpayerDonation = 0.0;
    bool m_filled = false;
};
