#include "datashareamtdlg.h"

DataShareAmtDlg::DataShareAmtDlg()
{
    CFloatField *const fields[FieldCount] = {
        &fld_BankInterest_1_Claimed, &fld_BankInterest_1, &fld_BankInterest_2_Claimed,
        &fld_BankInterest_2,         &fld_BankInterest_3, &fld_Donation_1_Claimed,
        &fld_Donation_1,             &fld_Donation_2_Claimed, &fld_Donation_2,
        &fld_Donation_3,             &fld_CapGain_1_Claimed, &fld_CapGain_1,
        &fld_CapGain_2_Claimed,      &fld_CapGain_2,      &fld_CapGain_3,
        &fld_Pension_1_Claimed,      &fld_Pension_1,      &fld_Pension_2_Claimed,
        &fld_Pension_2,
    };
    const QStringList &k = keys();
    for (int i = 0; i < FieldCount; ++i)
        registerField(*fields[i], k.at(i));
}

const QStringList &DataShareAmtDlg::keys()
{
    static const QStringList k = {
        QStringLiteral("fld_BankInterest_1_Claimed"), QStringLiteral("fld_BankInterest_1"),
        QStringLiteral("fld_BankInterest_2_Claimed"), QStringLiteral("fld_BankInterest_2"),
        QStringLiteral("fld_BankInterest_3"),         QStringLiteral("fld_Donation_1_Claimed"),
        QStringLiteral("fld_Donation_1"),             QStringLiteral("fld_Donation_2_Claimed"),
        QStringLiteral("fld_Donation_2"),             QStringLiteral("fld_Donation_3"),
        QStringLiteral("fld_CapGain_1_Claimed"),      QStringLiteral("fld_CapGain_1"),
        QStringLiteral("fld_CapGain_2_Claimed"),      QStringLiteral("fld_CapGain_2"),
        QStringLiteral("fld_CapGain_3"),              QStringLiteral("fld_Pension_1_Claimed"),
        QStringLiteral("fld_Pension_1"),              QStringLiteral("fld_Pension_2_Claimed"),
        QStringLiteral("fld_Pension_2"),
    };
    return k;
}

bool DataShareAmtDlg::isEditable(const QString &key)
{
    return keys().contains(key) && !key.endsWith(QLatin1String("_Claimed"))
        && !key.startsWith(QLatin1String("fld_Pension"));
}

double DataShareAmtDlg::value(const QString &key) const
{
    const CFloatField *f = floatField(key);
    return f ? f->value() : 0.0;
}

bool DataShareAmtDlg::setValue(const QString &key, double amount)
{
    CFloatField *f = floatField(key);
    if (!f)
        return false;
    f->setValue(amount);
    return true;
}

int DataShareAmtDlg::AdjustData()
{
    // A negative share moves nothing in the optimiser: show it as the 0 that is used.
    for (const QString &key : keys())
        if (isEditable(key) && value(key) < 0.0)
            setValue(key, 0.0);
    if (fld_Donation_1 > fld_Donation_1_Claimed)
        fld_Donation_1 = fld_Donation_1_Claimed;
    if (fld_Donation_2 > fld_Donation_2_Claimed)
        fld_Donation_2 = fld_Donation_2_Claimed;
    return 0;
}
