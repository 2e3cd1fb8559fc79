#pragma once
// The shareable amounts of a coupled file, as the "Identify Shareable Amounts" wizard collects
// them: nineteen amounts in dollars, each under its key. _1 is the taxpayer's column, _2 the
// spouse's, _3 a jointly held amount that neither return claims yet; a _Claimed amount is what
// the return claims now, the plain amount what of it the person may hand to the other.

#include "cwsbasedata.h"

#include <QString>
#include <QStringList>

class DataShareAmtDlg : public CWSBaseData
{
public:
    enum { FieldCount = 19 };

    DataShareAmtDlg();

    // The keys in the order of the field list.
    static const QStringList &keys();
    // Whether the person edits the amount of a key (the shares and the unclaimed amounts); the
    // claimed amounts and the pension split are shown only.
    static bool isEditable(const QString &key);
    // 0.0 for an unknown key.
    double value(const QString &key) const;
    // false for an unknown key.
    bool setValue(const QString &key, double amount);

    // The data check after editing: a person's shareable donations are capped at the donations
    // that person claims, and no share is below 0. Answers 0.
    int AdjustData() override;

    // In the order of keys().
    CFloatField fld_BankInterest_1_Claimed;
    CFloatField fld_BankInterest_1;
    CFloatField fld_BankInterest_2_Claimed;
    CFloatField fld_BankInterest_2;
    CFloatField fld_BankInterest_3;
    CFloatField fld_Donation_1_Claimed;
    CFloatField fld_Donation_1;
    CFloatField fld_Donation_2_Claimed;
    CFloatField fld_Donation_2;
    CFloatField fld_Donation_3;
    CFloatField fld_CapGain_1_Claimed;
    CFloatField fld_CapGain_1;
    CFloatField fld_CapGain_2_Claimed;
    CFloatField fld_CapGain_2;
    CFloatField fld_CapGain_3;
    CFloatField fld_Pension_1_Claimed;
    CFloatField fld_Pension_1;
    CFloatField fld_Pension_2_Claimed;
    CFloatField fld_Pension_2;
};
