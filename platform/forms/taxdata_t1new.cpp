#include "taxdata_t1new.h"
#include "taxdata_t691new.h"
#include "formerlayouts.h"

#include "mydatastream.h"
#include "tax2020params.h"
#include "tax2020federal.h"
#include "tax2020benefits.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// Orders of earlier versions past the first 333 fields (two working values of theirs are gone).
const FormerLayout formerT1New[] = {
    {343, 343, 333, "spouseEntryDate rdspRepayment spouseSplitIncome spouseSplitIncome2 spousalPlanAdjustment "
                    "spousalPlanPension Amount:spousalPlanOtherIncome daysInCanada daysInYear spouseSch6Answer"},
    {344, 344, 333, "spouseEntryDate rdspRepayment spouseSplitIncome spouseSplitIncome2 spousalPlanAdjustment "
                    "spousalPlanPension Amount:spousalPlanOtherIncome Amount:foreclosure daysInCanada daysInYear "
                    "spouseSch6Answer"},
};

} // namespace

QV_DEFINE_SCHEMA(TaxData_T1New, QV_FIELDS_TaxData_T1New)
QV_FORMER_LAYOUTS(TaxData_T1New, formerT1New)

TaxData_T1New::TaxData_T1New() : CTaxData_Form(1)
{
    line30500FromCount = 1;
    // The jurisdictions' residence and identification questions keep the choice index (0 yes,
    // 1 no) and start unanswered: a return says nothing the person has not said.
    for (CIntField *answer : {&firstNation, &settlementLand, &tlichoLand, &delineLand, &landResidence2,
                              &landResidence5, &identification2, &identification7})
        *answer = 2;
    // Nor is the person a citizen or not until someone says so: the filed return and the printed
    // copy would otherwise state "not a Canadian citizen" for every client nobody asked.
    citizen = -1;
}

#include "globalformsinfo.h"
#include "netfilegenobjparamstru.h"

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

QString TaxData_T1New::GetStreetText() const
{
    // The mailing-address line, then the second address text and the rural route, each behind
    // one blank.
    QString street = mailingAddress.value();
    auto addPart = [&street](const QString &part) {
        while (!street.isEmpty() && street.at(street.size() - 1).isSpace())
            street.chop(1);
        if (!street.isEmpty())
            street += QLatin1Char(' ');
        street += part;
    };
    if (!poBox.value().isEmpty())
        addPart(poBox.value());
    if (!ruralRoute.value().isEmpty())
        addPart(QStringLiteral("RR ") + ruralRoute.value());
    return street;
}

QString TaxData_T1New::GetFullAddressWithoutPostcode(int withPostcode) const
{
    if (withPostcode == StreetOnly)
        return GetStreetText();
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

// ---- calculation steps ----

void TaxData_T1New::CalculateTotalIncome(bool)
{
    line14700 = line14400 + line14500 + line14600;
    line15000 = line10100 + line10400 + line11300 + line11400 + line11500 + line11600 + line11700
                + line11900 + line12000 + line12100 + line12200 + line12500 + line12600 + line12700
                + line12800 + line12900 + line13000 + line13010 + line13500 + line13700 + line13900
                + line14100 + line14300 + line14700;
}

void TaxData_T1New::CalculateLine213ByWorkSheet()
{
}

void TaxData_T1New::CalculateNetIncomeBeforeCCT()
{
    line23300 = line20700 + line20800 + line21000 + line21200 + line21300 + line21400
                + line21500 + line21700 + line21900 + line22000 + line22100 + line22200 + line22215
                + line22300 + line22400 + line22900 + line23100 + otherDeductionsTotal() + line23210
                + deductionAccumulator;
    // Net income is never below nil: a loss of the year is carried by its own forms (T1A and
    // the loss balances), not by a negative line 23400 or 23600.
    line23400 = qMax(0.0, line15000 - line23300);
    // The EI benefit and Canada recovery benefit repayments, then the OAS recovery, on the net
    // income before adjustments (line 23500, repaid on line 42200).
    tax2020::RepaymentInput rin;
    rin.netIncomeBeforeAdjustments = line23400;
    rin.oasPension = line11300;
    rin.eiRegularBenefits = qMin(qMax(0.0, double(eiRegularBenefits)), qMax(0.0, double(line11900)));
    rin.crbReceived = qMin(qMax(0.0, double(crbReceived)), qMax(0.0, double(line13000)));
    tax2020::RepaymentResult rep;
    tax2020::computeSocialBenefitRepayment(rin, rep);
    crbRepayment = rep.crbRepayment;
    line23500 = rep.total;
    line42200 = rep.total;
    line23600 = qMax(0.0, line23400 - line23500);
}

void TaxData_T1New::CalculateNetIncomeAfterCCT(bool)
{
    CalculateNetIncomeBeforeCCT();
}

void TaxData_T1New::CalculateTaxableIncome(bool)
{
    line25700 = line24400 + line24900 + line25000 + line25100 + line25200 + line25300 + line25400
                + line25500 + additionalDeductionsTotal();
    const double taxable = line23600 - line25700;
    line26000 = taxable > 0.0 ? taxable : 0.0;
}

void TaxData_T1New::CalculateLine314ByWorkSheet()
{
    line31400 = qMin(double(eligiblePension), tax2020::federal().pensionAmountMax);
}

double TaxData_T1New::CalculateAgeAmount(bool age65, double netIncome) const
{
    if (!age65)
        return 0.0;
    return tax2020::ageAmount(tax2020::federal().seniorAge, netIncome);
}

double TaxData_T1New::CreditsBeforeTuition() const
{
    return line30000 + line30100 + line30300 + line30400 + line30425 + line30450 + line30500
           + line30800 + line31000 + line31200 + line31205 + line31210 + line31217 + line31220 + line31240 + line31260
           + line31270 + line31285 + line31300 + line31350 + line31400 + line31600 + line31800
           + line31900;
}

void TaxData_T1New::CalculateField350AndField410_414()
{
    const tax2020::FederalParams &fp = tax2020::federal();
    // A newcomer or an emigrant claims the personal amounts for the days resident in Canada.
    const double share = residenceShare();
    line30000 = tax2020::cents(tax2020::basicPersonalAmount(line23600) * share);
    line30100 = tax2020::cents(tax2020::ageAmount(GetAge(), line23600) * share);
    line31260 = qMin(double(line10100 + line10400), fp.canadaEmploymentAmount);
    // The care expenses that reduce the supplement under 18 are not on the T1: the full amount.
    line31600 = disabilityCredit != 0 ? tax2020::cents(tax2020::disabilityAmount(GetAge(), 0.0) * share) : 0.0;
    // Medical expenses over the lesser of 3% of net income and the year's floor, with the
    // allowable amount for other dependants.
    line33200 = tax2020::cents(tax2020::allowableMedical(qMax(0.0, medicalExpensesTotal()), line23600, fp.medicalFloor)
                               + qMax(0.0, double(line33199)));
    line33500 = CreditsBeforeTuition() + line32300 + line32400 + line32600 + line33200;
    // Each line in cents, as the return shows it: the total of line 35000 is their sum.
    line33800 = tax2020::cents(line33500 * fp.creditRate);
    line35000 = line33800 + line34900;
}

void TaxData_T1New::CalculateFedTax1stStep()
{
    line40400 = tax2020::federalTaxOnIncome(line26000);
}

void TaxData_T1New::CalculateField404()
{
    const tax2020::FederalParams &fp = tax2020::federal();
    const double eligible = line12000 - line12010;
    line40425 = eligible * fp.eligibleDtcRate + line12010 * fp.otherDtcRate;
}

int TaxData_T1New::Serialize(quint32 version, const CString &text, MyDataStream &ar)
{
    const int rc = CTaxData_Form::Serialize(version, text, ar);
    if (!ar.IsStoring() && rc == 0 && !lastReadHeld(QStringLiteral("homeBuyersAmount")))
        homeBuyersAmount = double(line31270);
    if (!ar.IsStoring() && rc == 0 && !lastReadHeld(QStringLiteral("adoptionExpenses")))
        adoptionExpenses = double(line31300);
    // A file of a version where line 30500 was typed holds its amount without the count of line
    // 30499 that now makes it: the count is the amount's number of children.
    if (!ar.IsStoring() && rc == 0 && !lastReadHeld(QStringLiteral("line30500FromCount"))) {
        if (childrenForLine30500 <= 0 && line30500 >= 0.005)
            childrenForLine30500 = std::max(1, int(std::lround(line30500 / tax2020::federal().infirmAddition)));
        line30500FromCount = 1;
    }
    return rc;
}

void TaxData_T1New::collectFilingWarnings(QStringList &warnings)
{
    if (qvExceeds(adoptionExpenses, line31300))
        warnings << QStringLiteral("Adoption expenses: the %1 entered are more than the amount for one child; line 31300 "
                                   "claims %2. If the expenses are for more than one child, each child's "
                                   "expenses are claimable up to that amount. Please confirm.")
                        .arg(double(adoptionExpenses), 0, 'f', 2)
                        .arg(double(line31300), 0, 'f', 2);
    // Lines 31800 and 32400 are typed as totals: over what one dependant or one child can
    // transfer, they are claimed as typed for several.
    const tax2020::FederalParams &fp = tax2020::federal();
    const double disabilityMost = fp.disabilityAmount + fp.disabilitySupplement;
    if (qvExceeds(line31800, disabilityMost))
        warnings << QStringLiteral("Line 31800: the %1 of disability amount transferred from a dependant is more than "
                                   "one dependant can transfer (%2 with the supplement for a child under 18); it is "
                                   "claimed as entered. Please confirm it is the amounts of more than one dependant.")
                        .arg(double(line31800), 0, 'f', 2)
                        .arg(disabilityMost, 0, 'f', 2);
    if (qvExceeds(line32400, fp.tuitionTransferMax))
        warnings << QStringLiteral("Line 32400: the %1 of tuition transferred from a child is more than one child can "
                                   "transfer (%2); it is claimed as entered. Please confirm it is the amounts of more "
                                   "than one child.")
                        .arg(double(line32400), 0, 'f', 2)
                        .arg(fp.tuitionTransferMax, 0, 'f', 2);
}

int TaxData_T1New::validateForm(qint8 filingMode, QStringList &messages)
{
    Q_UNUSED(filingMode)
    const int before = messages.size();
    if (qvPresent(line21699) && !qvPresent(line21700))
        messages << QCoreApplication::translate("T1", "T1: the business investment loss of line 21699 counts for nothing "
                                                      "while its allowable deduction (line 21700) is blank.");
    // The allowable part of a business investment loss is its taxable share (the capital gains
    // inclusion rate), less any capital gains deduction of earlier years: never more.
    const tax2020::FederalParams &fp = tax2020::federal();
    const double allowableMost = tax2020::cents(std::max(0.0, double(line21699)) * fp.capitalGainsInclusion);
    if (qvPresent(line21699) && qvExceeds(line21700, allowableMost))
        messages << QCoreApplication::translate("T1", "T1: the allowable business investment loss (line 21700) is at most "
                                                      "%2, half of the gross loss of line 21699; %1 is entered.")
                        .arg(double(line21700), 0, 'f', 2)
                        .arg(allowableMost, 0, 'f', 2);
    // Line 22000 is the deductible part of the support payments of line 21999.
    if (qvPresent(line21999) && qvExceeds(line22000, line21999))
        messages << QCoreApplication::translate("T1", "T1: the deductible support payments (line 22000) are more than "
                                                      "the support payments made (line 21999, %2); %1 is entered.")
                        .arg(double(line22000), 0, 'f', 2)
                        .arg(double(line21999), 0, 'f', 2);
    // Line 12800 is the taxable part of the support payments of line 12799.
    if (qvPresent(line12799) && qvExceeds(line12800, line12799))
        messages << QCoreApplication::translate("T1", "T1: the taxable support payments received (line 12800) are more "
                                                      "than the support payments received (line 12799, %2); %1 is entered.")
                        .arg(double(line12800), 0, 'f', 2)
                        .arg(double(line12799), 0, 'f', 2);
    // The credit amounts typed on their own lines are claimed as typed: one over the year's
    // amount, or both volunteer amounts, would be claimed as such.
    const struct
    {
        double amount, limit;
        const char *text;
    } limited[] = {
        {line31220, fp.volunteerFirefighterAmount,
         QT_TRANSLATE_NOOP("T1", "T1: the volunteer firefighters' amount (line 31220) is %2; %1 is entered.")},
        {line31240, fp.searchRescueAmount,
         QT_TRANSLATE_NOOP("T1", "T1: the search and rescue volunteers' amount (line 31240) is %2; %1 is entered.")},
        {line31350, fp.digitalNewsMax,
         QT_TRANSLATE_NOOP("T1", "T1: line 31350 claims at most %2 of digital news subscription expenses; %1 is entered.")},
    };
    for (const auto &l : limited)
        if (qvExceeds(l.amount, l.limit))
            messages << QCoreApplication::translate("T1", l.text).arg(l.amount, 0, 'f', 2).arg(l.limit, 0, 'f', 2);
    if (qvPresent(line31220) && qvPresent(line31240))
        messages << QCoreApplication::translate("T1", "T1: the volunteer firefighters' amount (line 31220) and the search "
                                                      "and rescue volunteers' amount (line 31240) cannot both be claimed; "
                                                      "claim one of them.");
    return messages.size() > before ? 1 : 0;
}

double TaxData_T1New::residenceShare() const
{
    return tax2020::residenceShare(daysInCanada, daysInYear);
}

bool TaxData_T1New::ClaimsSpouseAmount() const
{
    if (!HasSpouse())
        return true;
    const double spouse = qMax(0.0, double(spouseNetIncome));
    const bool tie = std::abs(spouse - double(line23600)) < 0.005;
    return (spouse < line23600 && !tie) || (tie && secondOfCouple == 0);
}

double TaxData_T1New::RegularBasicFederalTax() const
{
    // In cents part by part, as line 42900 is worked.
    return qMax(0.0, filedLine40400() - tax2020::cents(line35000) - tax2020::cents(line40425));
}

double TaxData_T1New::minimumTaxAddBacks(const TaxData_T691New *t691) const
{
    const struct
    {
        CFloatField TaxData_T691New::*entered;
        CFloatField TaxData_T1New::*worked;
    } lines[] = {{&TaxData_T691New::line67650, &TaxData_T1New::supporting67650},
                 {&TaxData_T691New::line67820, &TaxData_T1New::supporting67820},
                 {&TaxData_T691New::line67830, &TaxData_T1New::supporting67830},
                 {&TaxData_T691New::line67840, &TaxData_T1New::supporting67840},
                 {&TaxData_T691New::line67860, &TaxData_T1New::supporting67860}};
    double total = 0.0;
    for (const auto &l : lines)
        total += std::max({0.0, double(this->*l.worked), t691 ? double(t691->*l.entered) : 0.0});
    return total;
}

tax2020::MinimumTaxWork TaxData_T1New::minimumTaxWork(const TaxData_T691New *t691) const
{
    const tax2020::FederalParams &fp = tax2020::federal();
    tax2020::MinimumTaxBase base;
    base.taxableIncome = line26000;
    base.taxableCapitalGains = line12700;
    // The dividend gross-up comes out of the adjusted taxable income.
    const double eligible = qMax(0.0, line12000 - line12010);
    base.dividendGrossUp = eligible * fp.eligibleGrossUp / (1.0 + fp.eligibleGrossUp)
                           + qMax(0.0, double(line12010)) * fp.otherGrossUp / (1.0 + fp.otherGrossUp);
    base.addBacks = minimumTaxAddBacks(t691);
    base.securityOptionsDeduction = line24900;
    base.businessInvestmentLoss = line21700;
    base.totalCredits = line35000;
    base.creditAmountsLeftOut = line31400 + line31800 + line32400 + line32600;
    return tax2020::workMinimumTax(base);
}

void TaxData_T1New::CalculateMinimumTax(const TaxData_T691New *t691)
{
    const double regular = RegularBasicFederalTax();
    minimumTaxAmount = !IsDeceased() && !IsBankrupt() ? minimumTaxWork(t691).minimumAmount : 0.0;
    if (minimumTaxAmount > regular + 0.005) {
        minimumTaxAdditional = tax2020::cents(minimumTaxAmount - regular);
        line40427 = 0.0;
    } else {
        minimumTaxAdditional = 0.0;
        line40427 = tax2020::cents(qMin(qMax(0.0, double(cfMinimumTax)), qMax(0.0, regular - minimumTaxAmount)));
    }
}

void TaxData_T1New::CalculateField429AndNonResiSurTax(double outsideProvinceShare)
{
    // Each part as the return shows it, in cents, so that the printed lines add up.
    const double basic = filedLine40400() - tax2020::cents(line35000) - tax2020::cents(line40425)
                         - tax2020::cents(line40427);
    line42900 = basic > 0.0 ? basic : 0.0;
    // A non-resident's income that no province taxes bears the federal surtax in its place, as
    // part of the net federal tax (line 42000): 48% of the basic federal tax, the additional tax
    // for minimum tax included, times the share of the income not earned in a province.
    nonResidentSurtax = 0.0;
    const int prov = getMainTaxProvince();
    if (prov == 14 || prov == 16) {
        const double share = qBound(0.0, outsideProvinceShare, 1.0);
        nonResidentSurtax = tax2020::cents((line42900 + qMax(0.0, double(minimumTaxAdditional)))
                                           * tax2020::federal().nonResidentSurtaxRate * share);
    }
}

void TaxData_T1New::CalculateLine440ByWorkSheet()
{
    line44000 = getMainTaxProvince() == 11 ? tax2020::cents(taxBeforeAbatement * tax2020::federal().quebecAbatementRate) : 0.0;
}

void TaxData_T1New::CalculateField406()
{
    line41000 = tax2020::politicalContributionCredit(tax2020::federal().political, line40900);
    const double federal = line42900 + nonResidentSurtax - line40500;
    line40600 = federal > 0.0 ? tax2020::cents(federal) : 0.0;
    line41600 = tax2020::cents(line41000 + line41200 + line41400);
}

double TaxData_T1New::filedLine40400() const
{
    return tax2020::cents(line40400 + line40424);
}

double TaxData_T1New::federalTaxAfterCredits() const
{
    return qMax(0.0, line42900 - line40500 - line41600);
}

void TaxData_T1New::CalculateField417(bool)
{
    // The federal tax after the credits; under the minimum tax, the additional tax for minimum
    // tax purposes (what the minimum amount exceeds the regular tax) comes with it.
    line41700 = qMax(0.0, line40600 - line41600) + qMax(0.0, double(minimumTaxAdditional));
}

void TaxData_T1New::CalculateFedTax()
{
    line42000 = line41700 + line41500 + filedLine41800() + schCTax;
}

void TaxData_T1New::CalculateBeforeLine437(bool)
{
    line43500 = line42000 + line42100 + line42120 + line42200 + line42800;
}

void TaxData_T1New::CalculateBalance(bool)
{
    // The climate action incentive (line 44900) is a refundable credit of its own. Line 43700
    // already holds the tax deducted that follows a pension split.
    CalculateMedicalExpenseSupplement();
    line48200 = line43700 + line43800 + line44000 + line44800 + line45000 + line45200 + line45300
                + line45350 + line45400 + line45600 + line45700 + line46900 + line47600 + line47900
                + schedule14Credit;
    line48300 = line43500 - line48200;
    balance = line48300;
    line48400 = line48300 < 0.0 ? -line48300 : 0.0;
    line48500 = line48300 > 0.0 ? double(line48300) : 0.0;
}

void TaxData_T1New::CalculateMedicalExpenseSupplement()
{
    if (!tax2020::isResidentProvince(getMainTaxProvince())) {
        line45200 = 0.0;
        return;
    }
    const double selfEmployment[5] = {line13500, line13700, line13900, line14100, line14300};
    const double earned = tax2020::medicalSupplementEarnedIncome(line10100 + line10400, line20700, line21200,
                                                                 line22900, line23100, selfEmployment);
    const double family = line23600 + (HasSpouse() ? qMax(0.0, double(spouseNetIncome)) : 0.0);
    line45200 = tax2020::medicalExpenseSupplement(line33200, line21500, earned, family, GetAge());
}

void TaxData_T1New::GetIncomeThresholds(QList<double> &thresholds) const
{
    const tax2020::Brackets &b = tax2020::federal().brackets;
    for (int i = 1; i < b.count && i < 8; ++i)
        thresholds.append(b.lower[i]);
}

int TaxData_T1New::WriteFreeData(qint8 mode, NetfileGenObjParamStru &param)
{
    Q_UNUSED(mode)
    static const int passCodes[] = {12599, 12600, 13499, 13500, 14299, 14300, 14099, 14100,
                                    13899, 13900, 13699, 13700, 12700, 9915,  55290, 55220,
                                    57730, 50339, 50340, 55320, 55300, 67650, 67820, 67830,
                                    67840, 67860, 67890, 68080, 68100, 68110, 5365,  54950,
                                    49000, 20700, 23200, 25600, 33099, 40400, 41800};
    int rc = writeLinesFromTable(param, passCodes, int(sizeof passCodes / sizeof passCodes[0]));
    // The lines that carry the slips' and the other forms' amounts with the person's own.
    for (const int code : {20700, 23200, 25600, 33099, 40400, 41800}) {
        double amount = 0.0;
        if (rc == 0 && filedAmountOf(code, amount))
            rc = writeNetfileAmountLine(param, code, amount, NetfileRule::Rounded);
    }
    return rc;
}

bool TaxData_T1New::filedAmountOf(int code, double &amount) const
{
    switch (code) {
    case 20700:
        amount = filedLine20700();
        return true;
    case 23200:
        amount = filedLine23200();
        return true;
    case 25600:
        amount = additionalDeductionsTotal();
        return true;
    case 33099:
        amount = medicalExpensesTotal();
        return true;
    case 40400:
        amount = filedLine40400();
        return true;
    case 41800:
        amount = filedLine41800();
        return true;
    default:
        return false;
    }
}
