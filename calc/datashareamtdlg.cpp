#include "datashareamtdlg.h"

DataShareAmtDlg::DataShareAmtDlg() = default;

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

double DataShareAmtDlg::value(const QString &key) const
{
    const int i = keys().indexOf(key);
    return i < 0 ? 0.0 : m_values[i];
}

bool DataShareAmtDlg::setValue(const QString &key, double amount)
{
    const int i = keys().indexOf(key);
    if (i < 0)
        return false;
    m_values[i] = amount;
    return true;
}

int DataShareAmtDlg::AdjustData()
{
    static const char *const pairs[2][2] = {{"fld_Donation_1", "fld_Donation_1_Claimed"},
                                            {"fld_Donation_2", "fld_Donation_2_Claimed"}};
    for (const auto &p : pairs) {
        const QString shareKey = QString::fromLatin1(p[0]);
        const double claimed = value(QString::fromLatin1(p[1]));
        if (value(shareKey) > claimed)
            setValue(shareKey, claimed);
    }
    return 0;
}
