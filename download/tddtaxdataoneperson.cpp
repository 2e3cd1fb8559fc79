#include "tddtaxdataoneperson.h"

#include "frameworkutils.h"
#include "globalformsinfo.h"

#include <QStringList>
#include "mytixmlhandle.h"
#include "taxslip.h"

#include <tinyxml.h>

#include <cstdlib>

namespace {

// A run: the first element and every following sibling element, whatever its name, until the
// list is full.
template <class T, class Fn>
void readRun(const TiXmlElement *first, size_t capacity, std::vector<T> &list, Fn make)
{
    for (const TiXmlElement *e = first; e && list.size() < capacity; e = e->NextSiblingElement())
        list.push_back(make(e));
}

QByteArray attributeOf(const TiXmlElement *e, const char *child, const char *attribute)
{
    const TiXmlElement *c = xmlFirstChild(e, child);
    const char *a = c ? c->Attribute(attribute) : nullptr;
    return a ? QByteArray(a) : QByteArray();
}

QByteArray sub(const TiXmlElement *e, const char *name)
{
    return xmlText(xmlFirstChild(e, name));
}

double tuitionOf(const std::vector<TDDTuitionCarryForward> &list, const QByteArray &year)
{
    for (const TDDTuitionCarryForward &t : list)
        if (t.taxYear == year)
            return myStringToDouble(t.carryForwardAvailableAmount);
    return 0.0;
}

bool zero(const QByteArray &text)
{
    return std::atof(text.constData()) == 0.0;
}

} // namespace

bool TDDRRSPContribution::IsAllZero() const
{
    return zero(undeductedAmount) && zero(currentYearAmount) && zero(totalAvailableAmount)
           && zero(repaymentToHbpLlpAmount) && zero(deductedAmount) && zero(totalUnclaimedAmount);
}

double TDDCarryOverInfo::federalTuitionAmount(const QByteArray &taxYear) const
{
    return tuitionOf(federalTuition, taxYear);
}

double TDDCarryOverInfo::provincialTuitionAmount(const QByteArray &taxYear) const
{
    return tuitionOf(provincialTuition, taxYear);
}

TDDTaxDataOnePerson::TDDTaxDataOnePerson(int year) : taxYear(year) {}

TDDTaxDataOnePerson::~TDDTaxDataOnePerson() = default;

int TDDTaxDataOnePerson::leftOutSlipCount() const
{
    int n = 0;
    for (int count : m_leftOut)
        n += count;
    return n;
}

QString TDDTaxDataOnePerson::leftOutSlipText() const
{
    QStringList parts;
    for (auto it = m_leftOut.cbegin(); it != m_leftOut.cend(); ++it) {
        const GlobalSlipInfo *info = GetSlipInfo(it.key());
        const QString name = info && info->name ? QString::fromLatin1(info->name) : QString::number(it.key());
        parts << QStringLiteral("%1 %2 slip%3").arg(it.value()).arg(name, it.value() == 1 ? QString() : QStringLiteral("s"));
    }
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("The download holds more slips than the %1 the program takes for a person: %2 "
                          "left out. Enter them by hand from the paper slips.")
        .arg(int(MaxSlips))
        .arg(parts.join(QStringLiteral(", ")) + (leftOutSlipCount() == 1 ? QStringLiteral(" was") : QStringLiteral(" were")));
}

int TDDTaxDataOnePerson::parseSlips(const TiXmlElement *slips)
{
    if (!slips)
        return slipCount();
    for (const TiXmlElement *c = slips->FirstChildElement(); c; c = c->NextSiblingElement()) {
        std::unique_ptr<TaxSlip> s(createTaxSlip(c->Value()));
        if (!s)
            continue;
        // The record holds 256 slips; the ones beyond are counted, so that the person can be
        // told what the return lacks.
        if (m_slips.size() >= MaxSlips) {
            ++m_leftOut[s->slipType];
            continue;
        }
        s->readBoxes(c);
        s->parseElement(c);
        m_slips.push_back(std::move(s));
    }
    return slipCount();
}

int TDDTaxDataOnePerson::readStoredItem(const QByteArray &itemXml, QString *why)
{
    TiXmlDocument doc;
    QString reason;
    if (!parseXmlUtf8(doc, itemXml, &reason)) {
        if (why)
            *why = QStringLiteral("the stored item is not readable XML (%1)").arg(reason);
        return StoredItemUnreadable;
    }
    if (parseTaxDataXml(doc.RootElement()) != 0) {
        if (why)
            *why = QStringLiteral("the stored item has no taxpayer identifier");
        return StoredItemUnreadable;
    }
    reason = refusedAmount();
    if (!reason.isEmpty()) {
        if (why)
            *why = QStringLiteral("%1 is not an amount that can be used").arg(reason);
        return StoredItemRefused;
    }
    return StoredItemRead;
}

QString TDDTaxDataOnePerson::refusedAmount() const
{
    for (const auto &s : m_slips)
        if (s) {
            const QString r = s->refusedAmount();
            if (!r.isEmpty())
                return r;
        }
    const struct {
        const char *name;
        const QByteArray &text;
    } amounts[] = {
        {"InstalmentAmount", summary.instalmentAmount},
        {"DeductionLimitAmount", summary.rrspDeductionLimit},
        {"UnusedContributionAmount", summary.rrspUnusedContributions},
        {"HomeBuyerPlanRequiredRepaymentAmount", summary.hbpRequiredRepayment},
        {"LifeLongLearningPlanRequiredRepaymentAmount", summary.llpRequiredRepayment},
    };
    for (const auto &a : amounts)
        if (!enterableAmountText(a.text))
            return refusedAmountText(QStringLiteral("Summary, %1").arg(QLatin1String(a.name)), a.text);
    for (const auto *list : {&carryOver.federalTuition, &carryOver.provincialTuition})
        for (const TDDTuitionCarryForward &t : *list)
            if (!enterableAmountText(t.carryForwardAvailableAmount))
                return refusedAmountText(QStringLiteral("CarryOver, tuition of %1").arg(QString::fromUtf8(t.taxYear.left(8))),
                                         t.carryForwardAvailableAmount);
    return QString();
}

int TDDTaxDataOnePerson::parseTaxDataXml(const TiXmlElement *item)
{
    const TiXmlElement *idElement = xmlFirstChild(item, "IndividualTaxpayerIdentifier");
    if (!idElement)
        return -1;
    identifier = xmlText(idElement);

    if (const TiXmlElement *s = xmlFirstChild(item, "Summary")) {
        TDDSummaryInfo &m = summary;
        m.postalCodeOnFile = sub(s, "PostalCodeOnFile");
        m.instalmentAmount = sub(s, "InstalmentAmount");
        readRun(MyTiXmlHandle(s).FirstChildElement("UnfiledReturn").FirstChildElement("TaxYear").ToElement(),
                TDDSummaryInfo::MaxUnfiledYears, m.unfiledYears, [](const TiXmlElement *e) { return xmlText(e); });
        readRun(MyTiXmlHandle(s).FirstChildElement("RRSPContributionHistory").FirstChildElement("RRSPContribution").ToElement(),
                TDDSummaryInfo::MaxRrspContributions, m.rrspContributions, [](const TiXmlElement *e) {
                    return TDDRRSPContribution{sub(e, "TaxYear"),
                                               sub(e, "UndeductedContributionsAmount"),
                                               sub(e, "CurrentYearContributionsAmount"),
                                               sub(e, "TotalAvailableContributionsAmount"),
                                               sub(e, "RepaymentToHBPorLLPAmount"),
                                               sub(e, "ContributionsDeductedAmount"),
                                               sub(e, "TotalUnclaimedRRSPContributionsAmount")};
                });
        m.gstHstReturnsOutstanding = getElementSubEleStringAsBool(s, "GSTHSTReturnIndicator", false);
        m.onlineMailManaged = getElementSubEleStringAsBool(s, "ManageOnlineMailIndicator", false);
        m.returnedMail = getElementSubEleStringAsBool(s, "ReturnedMailIndicator", false);
        m.foreignPropertyDeclared = getElementSubEleStringAsBool(s, "ForeignPropertyDeclaredIndicator", false);

        const TiXmlElement *h = xmlFirstChild(s, "HomeBuyerPlan");
        m.hbpOutstandingBalance = sub(h, "HomeBuyerPlanOutstandingBalanceAmount");
        m.hbpRequiredRepayment = sub(h, "HomeBuyerPlanRequiredRepaymentAmount");
        if (!m.hbpRequiredRepayment.isEmpty())
            m.hbpUpdateDate = attributeOf(h, "HomeBuyerPlanRequiredRepaymentAmount", "updatedDate");
        const TiXmlElement *l = xmlFirstChild(s, "LifeLongLearningPlan");
        m.llpOutstandingBalance = sub(l, "LifeLongLearningPlanOutstandingBalanceAmount");
        m.llpRequiredRepayment = sub(l, "LifeLongLearningPlanRequiredRepaymentAmount");
        if (!m.llpRequiredRepayment.isEmpty())
            m.llpUpdateDate = attributeOf(l, "LifeLongLearningPlanRequiredRepaymentAmount", "updatedDate");
        if (const TiXmlElement *r = xmlFirstChild(s, "RegisteredRetirementSavingsPlan")) {
            m.rrspUpdateDate = attributeOf(s, "RegisteredRetirementSavingsPlan", "updatedDate");
            m.rrspDeductionLimit = sub(r, "DeductionLimitAmount");
            m.rrspUnusedContributions = sub(r, "UnusedContributionAmount");
        }
    }

    if (const TiXmlElement *k = xmlFirstChild(item, "Client")) {
        TDDClientInfo &c = client;
        c.nonResidentAccountLinked = getElementSubEleStringAsBool(k, "NonResidentSourceDeductionIndicator", false);
        c.mayBeBankrupt = getElementSubEleStringAsBool(k, "BankruptIndicator", false);
        c.receivesWorkersBenefit = getElementSubEleStringAsBool(k, "CanadaWorkersBenefitIndicator", false);
        c.returnMayBeReviewed = getElementSubEleStringAsBool(k, "RefundExaminationIndicator", false);
        c.emigrationDate = sub(k, "EmigrationDate");
        c.immigrationDate = sub(k, "ImmigrationDate");
        if (const TiXmlElement *d = xmlFirstChild(k, "DisabilityEligibilities"))
            c.disabilityEligibilityCode = sub(d, "DisabilityAmountEligibilityCode");
        readRun(MyTiXmlHandle(k).FirstChildElement("Reassessments").FirstChildElement().ToElement(),
                TDDClientInfo::MaxReassessments, c.reassessments, [](const TiXmlElement *e) {
                    return TDDReassessment{sub(e, "TaxYear"), sub(e, "ReassessmentDate")};
                });
        c.refundSetoffCode = sub(k, "RefundSetoffCode");
        readRun(MyTiXmlHandle(k).FirstChildElement("RefundSetOffs").FirstChildElement("RefundSetoff").ToElement(),
                TDDClientInfo::MaxSetoffs, c.setoffs, [](const TiXmlElement *e) {
                    TDDRefundSetoff s{sub(e, "RefundSetoffProgramCode"), sub(e, "RefundSetoffProgramNumber"),
                                      sub(e, "RefundSetoffProgramAmount"), QByteArray()};
                    s.programText = refundSetoffProgramText(s.programCode);
                    return s;
                });
        if (const TiXmlElement *p = xmlFirstChild(k, "ReassessmentInProgress"))
            c.reassessmentInProgress = getElementSubEleStringAsBool(p, "ReassessmentInProgressIndicator", false);
        readRun(MyTiXmlHandle(k).FirstChildElement("ReassessmentInProgress").FirstChildElement("ReassessmentTaxYear").ToElement(),
                TDDClientInfo::MaxInProgressYears, c.inProgressYears, [](const TiXmlElement *e) { return xmlText(e); });
        readRun(MyTiXmlHandle(k).FirstChildElement("UnfiledReturn").FirstChildElement("TaxYear").ToElement(),
                TDDClientInfo::MaxUnfiledYears, c.unfiledYears, [](const TiXmlElement *e) { return xmlText(e); });
    }

    if (const TiXmlElement *o = xmlFirstChild(item, "CarryOver")) {
        TDDCarryOverInfo &co = carryOver;
        auto first = [o](const char *block) { return MyTiXmlHandle(o).FirstChildElement(block).FirstChildElement().ToElement(); };
        readRun(first("NonCapitalLosses"), TDDCarryOverInfo::MaxLosses, co.nonCapitalLosses, [](const TiXmlElement *e) {
            return TDDNonCapitalLoss{sub(e, "TaxYear"), sub(e, "CurrentYearNonCapitalLossAmount"),
                                     sub(e, "PriorYearNonCapitalLossAmount"), sub(e, "SubsequentYearNonCapitalLossAmount")};
        });
        readRun(first("CapitalGainLosses"), TDDCarryOverInfo::MaxLosses, co.capitalGainLosses, [](const TiXmlElement *e) {
            return TDDCapitalGainLoss{sub(e, "TaxYear"), sub(e, "InclusionRate"), sub(e, "TaxableCapitalGainAmount"),
                                      sub(e, "UnappliedNetLossAmount"), sub(e, "PriorYearNetLossAmount"),
                                      sub(e, "SubsequentYearNetLossAmount")};
        });
        readRun(first("CapitalGainDeductions"), TDDCarryOverInfo::MaxLosses, co.capitalGainDeductions,
                [](const TiXmlElement *e) {
                    return TDDCapitalGainDeduction{sub(e, "TaxYear"), sub(e, "CapitalGainDeductionAmount"),
                                                   sub(e, "NetCapitalGainLossAmount"),
                                                   sub(e, "NetFarmPropertyDispositionAmount"),
                                                   sub(e, "NetSmallBusinessShareDispositionAmount")};
                });
        auto tuition = [](const TiXmlElement *e) {
            return TDDTuitionCarryForward{sub(e, "TaxYear"), sub(e, "CarryForwardAvailableAmount")};
        };
        readRun(first("FederalTuitionEducationTextBookAmounts"), TDDCarryOverInfo::MaxTuition, co.federalTuition, tuition);
        readRun(first("ProvincialTuitionEducationTextBookAmounts"), TDDCarryOverInfo::MaxTuition, co.provincialTuition,
                tuition);
    }

    if (const TiXmlElement *slips = xmlFirstChild(item, "Slips"))
        parseSlips(slips);
    return 0;
}
