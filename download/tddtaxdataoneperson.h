#pragma once
// One taxpayer's downloaded Auto-Fill data: identifier, summary, client information, carry-overs
// and slips. Every value is the delivered text (UTF-8); amounts become numbers only where they are
// used. Lists keep the capacities the service's data can fill and ignore what lies beyond them.

#include "taxslip.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdio>
#include <memory>
#include <vector>

class QSqlDatabase;
class TiXmlElement;

struct TDDRRSPContribution
{
    QByteArray taxYear, undeductedAmount, currentYearAmount, totalAvailableAmount,
        repaymentToHbpLlpAmount, deductedAmount, totalUnclaimedAmount;
    // True when each of the six amounts reads as 0 (an empty or non-numeric text reads as 0).
    bool IsAllZero() const;
};

struct TDDReassessment
{
    QByteArray taxYear, reassessmentDate;
};

struct TDDRefundSetoff
{
    QByteArray programCode, programNumber, amount, programText;
};

struct TDDNonCapitalLoss
{
    QByteArray taxYear, currentYearAmount, priorYearAmount, subsequentYearAmount;
};

struct TDDCapitalGainLoss
{
    QByteArray taxYear, inclusionRate, taxableCapitalGainAmount, unappliedNetLossAmount,
        priorYearNetLossAmount, subsequentYearNetLossAmount;
};

struct TDDCapitalGainDeduction
{
    QByteArray taxYear, capitalGainDeductionAmount, netCapitalGainLossAmount,
        netFarmPropertyDispositionAmount, netSmallBusinessShareDispositionAmount;
};

struct TDDTuitionCarryForward
{
    QByteArray taxYear, carryForwardAvailableAmount;
};

struct TDDSummaryInfo
{
    enum { MaxUnfiledYears = 100, MaxRrspContributions = 100 };
    QByteArray postalCodeOnFile;
    QByteArray instalmentAmount;
    std::vector<QByteArray> unfiledYears;
    std::vector<TDDRRSPContribution> rrspContributions;
    QByteArray hbpRequiredRepayment, hbpOutstandingBalance, hbpUpdateDate;
    QByteArray llpRequiredRepayment, llpOutstandingBalance, llpUpdateDate;
    QByteArray rrspUpdateDate, rrspDeductionLimit, rrspUnusedContributions;
    bool gstHstReturnsOutstanding = false;
    bool onlineMailManaged = false;
    bool returnedMail = false;
    bool foreignPropertyDeclared = false;
};

struct TDDClientInfo
{
    enum { MaxSetoffs = 40, MaxReassessments = 20, MaxInProgressYears = 20, MaxUnfiledYears = 20 };
    bool nonResidentAccountLinked = false;
    bool mayBeBankrupt = false;
    bool receivesWorkersBenefit = false;
    bool returnMayBeReviewed = false;
    QByteArray emigrationDate, immigrationDate, disabilityEligibilityCode, refundSetoffCode;
    std::vector<TDDRefundSetoff> setoffs;
    std::vector<TDDReassessment> reassessments;
    bool reassessmentInProgress = false;
    std::vector<QByteArray> inProgressYears;
    std::vector<QByteArray> unfiledYears;
};

struct TDDCarryOverInfo
{
    enum { MaxLosses = 100, MaxTuition = 20 };
    std::vector<TDDNonCapitalLoss> nonCapitalLosses;
    std::vector<TDDCapitalGainLoss> capitalGainLosses;
    std::vector<TDDCapitalGainDeduction> capitalGainDeductions;
    std::vector<TDDTuitionCarryForward> federalTuition;
    std::vector<TDDTuitionCarryForward> provincialTuition;

    // The carry-forward of the first entry of that tax year (exact text), 0 when none.
    double federalTuitionAmount(const QByteArray &taxYear) const;
    double provincialTuitionAmount(const QByteArray &taxYear) const;
};

class TDDTaxDataOnePerson
{
public:
    enum { MaxSlips = 256 };

    explicit TDDTaxDataOnePerson(int taxYear);
    virtual ~TDDTaxDataOnePerson();
    TDDTaxDataOnePerson(const TDDTaxDataOnePerson &) = delete;
    TDDTaxDataOnePerson &operator=(const TDDTaxDataOnePerson &) = delete;

    // Fills the record from one "EFileIndividualIncomeTaxDataItem" element: -1 (nothing read)
    // when it has no taxpayer identifier, else 0.
    int parseTaxDataXml(const TiXmlElement *item);
    // Fills the record from a stored item's XML text through the checked reader entry, and
    // refuses a record holding an amount that may not enter a return: StoredItemRead, or
    // StoredItemUnreadable / StoredItemRefused with why (when given) telling what was refused.
    enum { StoredItemRead = 0, StoredItemUnreadable = -1, StoredItemRefused = -2 };
    int readStoredItem(const QByteArray &itemXml, QString *why = nullptr);
    // The first amount of the record that may not enter a return (a slip's box, a summary or
    // carry-forward amount), named: "T4 slip, box 14: \"NaN\"". Empty when every amount the
    // apply step reads may be used.
    QString refusedAmount() const;
    // Adds the recognised slips of a "Slips" element, up to 256; the slip count afterwards.
    int parseSlips(const TiXmlElement *slips);
    // The HTML summary (replaces html); every downloaded value is escaped. 0.
    int makeTaxDataSummaryHtml(QString &html, const QString &sin, const QString &updateTime) const;
    // Stores the record under the SIN in one transaction (the taxpayer row, the summary and the
    // item's XML replace the taxpayer's earlier row). True when stored; on failure the earlier row
    // stays. Log lines go to log when given.
    bool saveTaxDataPerson(QSqlDatabase &db, FILE *log, const QString &sin, const QByteArray &itemXml) const;

    int slipCount() const { return int(m_slips.size()); }
    // The recognised slips beyond the 256 that the record holds, and a message that names how
    // many of each kind were left out (empty when none was).
    int leftOutSlipCount() const;
    QString leftOutSlipText() const;
    TaxSlip *slip(int i) const { return i >= 0 && i < slipCount() ? m_slips[size_t(i)].get() : nullptr; }

    int taxYear;
    QByteArray identifier;
    TDDSummaryInfo summary;
    TDDClientInfo client;
    TDDCarryOverInfo carryOver;

private:
    std::vector<std::unique_ptr<TaxSlip>> m_slips;
    QMap<int, int> m_leftOut; // slip type -> slips left out
};

// The program text (the telephone text of the refund set-off program table) of a program code;
// empty when unknown. The table is loaded once, on first use, safely from any thread.
QByteArray refundSetoffProgramText(const QByteArray &code);
// The table's entries (loading it when needed); for tests.
int refundSetoffProgramCount();
// How many times the table was loaded (0 or 1); for tests.
int refundSetoffProgramLoads();
