#include "taxdata_t1new.h"

QV_DEFINE_SCHEMA(TaxData_T1New, QV_FIELDS_TaxData_T1New)

TaxData_T1New::TaxData_T1New() : CTaxData_Form(1) {}

#include "globalformsinfo.h"

STRUCT_TAX_STAIRS_JURISDICTION TaxData_T1New::m_taxStairs = [] {
    // The five federal brackets of 2020.
    STRUCT_TAX_STAIRS_JURISDICTION s;
    s.count = 5;
    const double thresholds[] = {0.0, 48535.0, 97069.0, 150473.0, 214368.0};
    const double rates[] = {0.15, 0.205, 0.26, 0.29, 0.33};
    for (int i = 0; i < 5; ++i) {
        s.threshold[i] = thresholds[i];
        s.rate[i] = rates[i];
    }
    return s;
}();

int TaxData_T1New::GetAge() const
{
    return birthDate.IsValid() ? TaxYear - birthDate.year() : -1;
}

int TaxData_T1New::GetSpouseAge() const
{
    if (spouseBirthDate.IsValid())
        return TaxYear - spouseBirthDate.year();
    return spouseAge > 0 ? int(spouseAge) : -1;
}

bool TaxData_T1New::IsWidowedInTaxYear() const
{
    return maritalStatus == Widowed && maritalChange != 0 && maritalChangeDate.IsValid()
        && maritalChangeDate.year() == TaxYear;
}

bool TaxData_T1New::canClaimT1032() const
{
    return HasSpouse() || IsWidowedInTaxYear();
}

bool TaxData_T1New::IsDeceased() const
{
    return deceased != 0 || deathDate.IsValid();
}

bool TaxData_T1New::IsDeceasedForEfileReporting() const
{
    return deathDate.IsValid() && deathDate.year() == TaxYear;
}

int TaxData_T1New::GetBankruptDaysInTaxYear() const
{
    if (!IsBankrupt() || !bankruptDate.IsValid() || bankruptDate.year() != TaxYear)
        return 0;
    // Days of the year before the date of bankruptcy.
    return int(QDate(TaxYear, 1, 1).daysTo(bankruptDate.date()));
}

int TaxData_T1New::GetBankruptMonthsInTaxYear() const
{
    if (!IsBankrupt() || !bankruptDate.IsValid() || bankruptDate.year() != TaxYear)
        return 0;
    return bankruptDate.month() - 1;
}

bool TaxData_T1New::isEligibleForSch14() const
{
    // The climate action incentive is paid to residents of AB, SK, MB and ON on December 31.
    const int p = provinceOfResidence;
    return (p == 1 || p == 3 || p == 9 || p == 12) && !IsDeceasedForEfileReporting() && !IsEmmigrant();
}

bool TaxData_T1New::HasSelfEmploymentIncome() const
{
    return HasSelfEmploymentIncome2(0);
}

bool TaxData_T1New::HasSelfEmploymentIncome2(int kind) const
{
    switch (kind) {
    case 1: return qvPresent(line13500) || qvPresent(line13499);
    case 2: return qvPresent(line13700) || qvPresent(line13699);
    case 3: return qvPresent(line13900) || qvPresent(line13899);
    case 4: return qvPresent(line14100) || qvPresent(line14099);
    case 5: return qvPresent(line14300) || qvPresent(line14299);
    default:
        for (int k = 1; k <= 5; ++k)
            if (HasSelfEmploymentIncome2(k))
                return true;
        return false;
    }
}

double TaxData_T1New::getSelfEmploymentIncomeWithoutLoss() const
{
    double sum = 0.0;
    for (double v : {line13500.value(), line13700.value(), line13900.value(), line14100.value(),
                     line14300.value()})
        if (v > 0.0)
            sum += v;
    return sum;
}

double TaxData_T1New::getSelfEmploymentIncomeForCPP() const
{
    // Losses of one activity reduce the earnings of another; the total is not below 0.
    const double sum = line13500 + line13700 + line13900 + line14100 + line14300 + line12200;
    return sum > 0.0 ? sum : 0.0;
}

bool TaxData_T1New::IsNonRefTaxCreditAllUsed() const
{
    // All used when the federal tax before credits does not exceed the credits.
    return !qvExceeds(line40400 + line40424, line35000 + line40425);
}

QString TaxData_T1New::ConstructFullName() const
{
    const QString first = firstName.value().trimmed();
    const QString last = lastName.value().trimmed();
    if (first.isEmpty())
        return last;
    if (last.isEmpty())
        return first;
    return first + QLatin1Char(' ') + last;
}

QString TaxData_T1New::GetFullAddressWithoutPostcode(int withPostcode) const
{
    QStringList parts;
    if (!careOf.IsEmptyIfRemoveBlank())
        parts << QStringLiteral("C/O ") + careOf.value().trimmed();
    if (!mailingAddress.IsEmptyIfRemoveBlank())
        parts << mailingAddress.value().trimmed();
    if (!poBox.IsEmptyIfRemoveBlank())
        parts << QStringLiteral("PO Box ") + poBox.value().trimmed();
    if (!ruralRoute.IsEmptyIfRemoveBlank())
        parts << QStringLiteral("RR ") + ruralRoute.value().trimmed();
    if (!city.IsEmptyIfRemoveBlank())
        parts << city.value().trimmed();
    const char *prov = GetProvAbbrev(mailingProvince);
    if (prov && *prov)
        parts << QString::fromLatin1(prov);
    if (withPostcode && !postalCode.IsEmptyIfRemoveBlank())
        parts << postalCode.value().trimmed();
    return parts.join(QStringLiteral(", "));
}

void TaxData_T1New::clearSpouseInfo()
{
    spouseFirstName.clear();
    spouseLastName.clear();
    spouseSin.clear();
    spouseBirthDate.clear();
    spouseSelfEmployed.clear();
    spouseClaim.clear();
    resetFieldsWithFlags(FF_Spouse);
}

void TaxData_T1New::SyncWithSpouseMailingAddr(const TaxData_T1New *spouseT1)
{
    if (!spouseT1 || spouseT1 == this)
        return;
    careOf = spouseT1->careOf.value();
    mailingAddress = spouseT1->mailingAddress.value();
    poBox = spouseT1->poBox.value();
    ruralRoute = spouseT1->ruralRoute.value();
    city = spouseT1->city.value();
    mailingProvince = spouseT1->mailingProvince.value();
    postalCode = spouseT1->postalCode.value();
}
