#pragma once
// T5013: statement of partnership income, with its selected-financial-data parts.

#include "choicelists.h"
#include "ctaxdata_form.h"

#include <QVector>

#include <array>

// clang-format off
#define QV_FIELDS_CTaxData_T5013(F) \
    F(Text, partnershipName, 0, "Partnership's name", FF_Desc|FF_Shared) \
    F(Text, partnershipAccount, 0, "Partnership's business number", FF_Shared) \
    F(Amount, partnerPercent, 0, "Your share of the partnership (percent)", FF_Shared) \
    F(Amount, rentalIncome, 0, "Rental income", FF_Shared | FF_Signed) \
    F(Amount, businessIncome, 0, "Business income", FF_Shared | FF_Signed) \
    F(Amount, professionalIncome, 0, "Professional income", FF_Shared | FF_Signed) \
    F(Amount, commissionIncome, 0, "Commission income", FF_Shared | FF_Signed) \
    F(Amount, farmingIncome, 0, "Farming income", FF_Shared | FF_Signed) \
    F(Amount, fishingIncome, 0, "Fishing income", FF_Shared | FF_Signed) \
    F(Amount, limitedLoss, 0, "Limited partnership loss", FF_Shared) \
    F(Amount, capitalGains, 0, "Capital gains", FF_Shared | FF_Signed) \
    F(Int, sfdParts, 0, "Selected-financial-data parts to file", FF_Shared | FF_Number) \
    F(Int, barcodeSfdParts, 0, "Selected-financial-data parts in the barcode", FF_Shared | FF_Number) \
    F(Rows, sfdLines, 0, "Selected financial data (part; code, amount)", FF_Shared) \
    F(Int, jurisdiction, 0, "Jurisdiction of the return", FF_Calc | FF_List(ChoiceList::Province)) \
    F(Text, ownerSin, 0, "Owner's social insurance number", FF_Calc) \
    F(Int, recordLayout, 0, "Partnership records stored (1)", FF_Keep|FF_Internal) \
    QV_T5013_RECORD(F, 1) \
    QV_T5013_RECORD(F, 2) \
    QV_T5013_RECORD(F, 3) \
    QV_T5013_RECORD(F, 4) \
    F(Int, rentalFromRecords, 0, "Rental income worked from the partnership records", FF_Calc | FF_Internal | FF_Shared) \
    F(Int, businessFromRecords, 0, "Business income worked from the partnership records", FF_Calc | FF_Internal | FF_Shared) \
    F(Int, professionalFromRecords, 0, "Professional income worked from the partnership records", FF_Calc | FF_Internal | FF_Shared) \
    F(Int, commissionFromRecords, 0, "Commission income worked from the partnership records", FF_Calc | FF_Internal | FF_Shared) \
    F(Int, farmingFromRecords, 0, "Farming income worked from the partnership records", FF_Calc | FF_Internal | FF_Shared) \
    F(Int, fishingFromRecords, 0, "Fishing income worked from the partnership records", FF_Calc | FF_Internal | FF_Shared) \

// One partnership record: its income kind (-1 not in use), its identification and six amounts.
#define QV_T5013_RECORD(F, N) \
    F(Int, record##N##Kind, 0, "Partnership " #N ": kind of income", FF_Keep|FF_Shared|FF_List(ChoiceList::PartnershipIncome)) \
    F(Int, record##N##Marker1, 0, "Partnership " #N ": first marker", FF_Keep|FF_Shared|FF_List(ChoiceList::YesNo)) \
    F(Text, record##N##IndustryCode, 0, "Partnership " #N ": industry code", FF_Keep|FF_Shared) \
    F(Text, record##N##Name, 0, "Partnership " #N ": name", FF_Keep|FF_Shared) \
    F(Text, record##N##Address, 0, "Partnership " #N ": address", FF_Keep|FF_Shared) \
    F(Text, record##N##Postcode, 0, "Partnership " #N ": postal code", FF_Keep|FF_Shared) \
    F(Date, record##N##PeriodStart, 0, "Partnership " #N ": fiscal period from", FF_Keep|FF_Shared) \
    F(Date, record##N##PeriodEnd, 0, "Partnership " #N ": fiscal period to", FF_Keep|FF_Shared) \
    F(Text, record##N##IdNumber, 0, "Partnership " #N ": partnership's filer identification number", FF_Keep|FF_Shared) \
    F(Amount, record##N##Percent, 0, "Partnership " #N ": your percentage of the partnership", FF_Keep|FF_Shared) \
    F(Text, record##N##TaxShelterId, 0, "Partnership " #N ": tax shelter identification number", FF_Keep|FF_Shared) \
    F(Int, record##N##Marker2, 0, "Partnership " #N ": second marker", FF_Keep|FF_Shared|FF_List(ChoiceList::YesNo)) \
    F(Text, record##N##BusinessNumber, 0, "Partnership " #N ": business number", FF_Keep|FF_Shared) \
    F(Amount, record##N##GrossIncome, 0, "Partnership " #N ": gross income", FF_Shared) \
    F(Amount, record##N##NetIncome, 0, "Partnership " #N ": net income (loss) of the partnership", FF_Shared | FF_Signed) \
    F(Amount, record##N##ShareOfNetIncome, 0, "Partnership " #N ": your share of the net income (loss)", FF_Shared | FF_Signed) \
    F(Amount, record##N##Cca, 0, "Partnership " #N ": capital cost allowance", FF_Shared) \
    F(Amount, record##N##HomeExpenses, 0, "Partnership " #N ": business-use-of-home expenses", FF_Shared) \
    F(Amount, record##N##OtherExpenses, 0, "Partnership " #N ": other expenses you incurred", FF_Shared) \

// clang-format on

class CTaxData_T5013 : public CTaxData_Form
{
    QV_FORM_CLASS(CTaxData_T5013)

public:
    CTaxData_T5013();
    int HaveRentalIncome() const { return qvPresent(rentalIncome) ? 1 : 0; }
    int HaveBusinessIncome() const { return qvPresent(businessIncome) ? 1 : 0; }
    int HaveProfessionalIncome() const { return qvPresent(professionalIncome) ? 1 : 0; }
    int HaveCommissionIncome() const { return qvPresent(commissionIncome) ? 1 : 0; }
    int HaveFishIncome() const { return qvPresent(fishingIncome) ? 1 : 0; }
    int HaveFarmIncome() const { return qvPresent(farmingIncome) ? 1 : 0; }
    // Selected-financial-data parts of the filing document and of the barcode.
    int GetCountOfSFDForms() const { return qMax(0, int(sfdParts)); }
    // The barcode's blocks of this form: one per record with a selected-financial-data part.
    int GetCountOfBarcodeSFDForms() const { return GetCountOfSfdRecords(); }
    // True when the record of part index 0-3 (records 1-4) has a selected-financial-data part.
    bool IsThisSFD(int part) const;
    // The lines of one part's record (index 0-3): 0, or negative when the output failed.
    int ConvertToNetfile(quint8 mode, int part, NetfileGenObjParamStru &param) const;
    // The same by record number (1-4), as the barcode builder calls it.
    int WriteFreeData(qint8 mode, int recordNumber, NetfileGenObjParamStru &param);
    using CTaxData_Form::WriteFreeData;
    // The net incomes that are not losses, added.
    double GetTotalNonLossNetIncome() const;

    // The partnership records, numbered 1 to 4. A record is in use unless its kind is -1; a
    // number out of range reads as a record not in use.
    enum { RecordCount = 4, RecordNotInUse = -1, RecordKindRental = 0, RecordKindOther = 5 };
    enum { AmountsPerRecord = 6 };
    int recordKind(int n) const;
    bool isRecordInUse(int n) const { return recordKind(n) != RecordNotInUse; }
    // Gross income, the partnership's net income, the partner's share of it, capital cost
    // allowance, business-use-of-home expenses and other expenses (all 0 out of range).
    std::array<double, AmountsPerRecord> recordAmounts(int n) const;
    // The partner's income of record n: the share of the partnership's net income less the
    // expenses the partner paid and was not repaid (capital cost allowance on the partner's own
    // property, other expenses, and business-use-of-home expenses, which cannot make or increase
    // a loss: what they exceed the income by is carried forward to next year).
    struct PartnerIncome
    {
        double income = 0;
        double homeExpenses = 0;         // claimed
        double homeExpensesCarried = 0;  // carried forward
    };
    PartnerIncome recordPartnerIncome(int n) const;
    // The review before filing names each record's business-use-of-home expenses carried
    // forward: the law carries them, so they do not stop the filing.
    void collectFilingWarnings(QStringList &warnings) override;
    double recordIncome(int n) const;
    // The records with a selected-financial-data part: in use and not of kind 5 (other).
    int GetCountOfSfdRecords() const;

    // What the markers (rentalFromRecords ... fishingFromRecords) hold for their kind's income.
    enum { IncomeTyped = 0, IncomeFromRecords = 1, IncomeKeptFromEarlierVersion = 2 };

    // The income of each kind that partnership records of that kind are in use for is the sum of
    // the records' partner's incomes (9946, as the records are filed); the other kinds' income is
    // typed. An income an earlier version counted as typed beside records that give
    // another sum stays as typed until the preparer makes it equal to their sum or clears it.
    int Calculate01();
    // Reads a payload written before the partnership records existed with all four not in use,
    // and one written before the records made the income with its typed incomes kept.
    int Serialize(quint32 version, const CString &text, MyDataStream &ar) override;

    // A typed income kept beside records of its kind that give another sum.
    struct KeptIncome
    {
        const char *kind; // "rental", "business" ...
        double typed;
        double records;
    };
    QVector<KeptIncome> incomesKeptFromEarlierVersion() const;
    // The records (1 to 4) that hold a share of the net income but are not in use for any kind
    // of income: their share makes no income.
    QVector<int> sharesWithoutKind() const;

    QV_FIELDS_CTaxData_T5013(QV_DECLARE_FIELD)
};
