#pragma once
// The shareable amounts of a coupled file, as the "Identify Shareable Amounts" wizard collects
// them: nineteen amounts in dollars, each under its key. _1 is the taxpayer's column, _2 the
// spouse's, _3 a jointly held amount that neither return claims yet; a _Claimed amount is what
// the return claims now, the plain amount what of it the person may hand to the other.

#include <QString>
#include <QStringList>

class DataShareAmtDlg
{
public:
    enum { FieldCount = 19 };

    DataShareAmtDlg();

    // The keys in the order of the field list.
    static const QStringList &keys();
    // 0.0 for an unknown key.
    double value(const QString &key) const;
    // false for an unknown key.
    bool setValue(const QString &key, double amount);

    // The data check after editing: a person's shareable donations are capped at the
    // donations that person claims. Answers 0.
    int AdjustData();

private:
    double m_values[FieldCount] = {};
};
