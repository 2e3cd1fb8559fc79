#pragma once
// One person's return in memory: the ordered lists of forms, slips, tax notes and interview
// (wizard) data, the instance ids that tell copies of one type apart, the provincial modules of
// the return and the few scalar values the return file stores.

#include "cmultiprovstaxmgr.h"
#include "creservedarea.h"
#include "cstring.h"
#include "enumtaxobj.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <map>
#include <set>
#include <string>

// Every change of a return's form list must drop its index of forms by type; the sanitizer
// build, which runs every test, checks each answer of the index against the list.
#if defined(__SANITIZE_ADDRESS__)
#define QV_CHECK_FORM_INDEX
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_CHECK_FORM_INDEX
#endif
#endif

class CTaxData_Form;
class DataAFR;
class TDDTaxDataOnePerson;
class DependantInfoStruct;
class MyDataStream;
class QIODevice;
class TemplateKeys;
class CMemoryBlock;
class T1ReturnBarcodeFixedData;
class SFDBarcodeFixedData;
class TaxData_T777New;
class TaxData_TL2_New;
class TaxData_T2091;
class CTaxData_T776;
class CTaxData_T2042;
class CTaxData_T2121;
class TaxData_T2125_New;
class CTaxData_T5013;
struct NetfileLineValue;
using NetfileLineMap = QMap<int, NetfileLineValue>;
class TaxData_TaxNote;
class TaxData_T1New;
class TaxData_T1159;
struct NetfileGenObjParamStru;

// Results of the filing writers (0 on success).
enum NetfileResult {
    NetfileOk = 0,
    NetfileNoSingleT1 = -20,    // the return holds no T1, or several
    NetfileWriteFailed = -21,   // the output refused the text
    NetfileTemplateFailed = -22,// a template could not be expanded
    NetfileRefusedReturn = -23  // a return the document cannot carry (section 216)
};
struct SlipTotals;
struct ValidationMsgGroup;
struct CalcPassContext;

// A form of the return. The object is owned by the return (or, for an entry made without
// append, by the caller).
struct FormEntry
{
    qint32 formType = 0;   // ENUMTYPE_FORM
    qint32 id = 0;         // instance id
    qint32 linkId = 0;     // id of the shared copy in the other spouse's return; 0 when not shared
    CTaxData_Form *form = nullptr;
};

struct SlipEntry
{
    qint32 slipType = 0;   // ENUMTYPE_SLIP
    qint32 id = 0;
    qint32 linkId = 0;
    CTaxData_Form *slip = nullptr;
};

struct TaxNoteEntry
{
    qint32 noteType = 0;
    TaxData_TaxNote *note = nullptr;
};

struct WizardDataEntry
{
    qint32 wizardType = 0;          // 1-6; type 6 belongs to the provincial module
    CTaxData_Form *data = nullptr;
};

class IndividualTaxData
{
public:
    enum { CurrentVersion = 0x00010211, FirstId = 100, DefaultSetting = -100 };

    IndividualTaxData(int creationFlag, DependantInfoStruct *dependants);
    virtual ~IndividualTaxData();
    IndividualTaxData(const IndividualTaxData &) = delete;

    // ---- forms ----
    // A new entry of a new object (form factory, else the provincial modules); null when nobody
    // makes the type. id below 1 takes NewId. Without append the caller owns the entry.
    FormEntry *AddFormEntry(int formType, int id, bool append, int linkId, bool prefill);
    // The one entry of the type; null when none or several. With create and none, one is made
    // (appended, prefilled).
    FormEntry *FindFormEntry(int formType, bool create = false);
    CTaxData_Form *GetFormData(int formType, bool create = false)
    {
        // While the calculation runs, the index answers without a call unless a form is to be
        // made: the passes ask for forms by type hundreds of times a recalculation.
        if (const FormIndexSlot *slot = formIndexSlot(formType); slot && (slot->count > 0 || !create))
            return slot->count == 1 ? slot->entry->form : nullptr;
        FormEntry *e = FindFormEntry(formType, create);
        return e ? e->form : nullptr;
    }
    bool HasForm(int formType) const;
    int CountFormsOfType(int formType) const;
    // CountFormsOfType, or the number of all forms for 0.
    int GetFormCount(int formType = 0) const;
    CTaxData_Form *FindForm(int formType, int id) const;
    void CollectFormEntries(int formType, QList<FormEntry *> &list) const;
    int CollectT2209Forms(QList<CTaxData_Form *> &list) const;
    bool SetFormLink(const CTaxData_Form *form, int linkId);
    int GetFormId(const CTaxData_Form *form) const;
    int GetFormLink(const CTaxData_Form *form) const;
    // A further copy of a form that exists exactly once; null otherwise.
    FormEntry *AddFormCopy(int formType);
    // With unlink: the form and its provincial counterpart leave the list and are destroyed.
    // Without: the object is destroyed, and an entry of the list that holds it leaves the list.
    void RemoveForm(CTaxData_Form *form, bool unlink);
    void MoveSummaryFormFirst();
    int NewId();
    // The entry holding the object, or null.
    FormEntry *FindEntryOfForm(const CTaxData_Form *form) const;

    // ---- slips, notes, interview data ----
    SlipEntry *AddSlipEntry(int slipType, int id = 0, int linkId = 0);
    CTaxData_Form *FindSlip(int slipType, int id, bool create = false);
    void CollectSlipEntries(int slipType, QList<SlipEntry *> &list) const;
    int CountSlipsOfType(int slipType) const;
    bool SetSlipLink(const CTaxData_Form *slip, int linkId);
    int GetSlipId(const CTaxData_Form *slip) const;
    int GetSlipLink(const CTaxData_Form *slip) const;
    bool HasSharedSlip() const;
    void RemoveSlip(CTaxData_Form *slip);

    TaxNoteEntry *AddTaxNote(int noteType);
    TaxData_TaxNote *GetTaxNote(int noteType, bool create = false);
    void RemoveTaxNote(TaxData_TaxNote *note);

    WizardDataEntry *AddWizardData(int wizardType);
    CTaxData_Form *GetWizardData(int wizardType, bool create = false);

    // ---- whole return ----
    // Empties the four lists and unloads the provincial modules; the scalar members stay.
    void ClearAll();
    // An exact copy: every entry (type, id, link) and value, and the scalar members.
    IndividualTaxData &operator=(const IndividualTaxData &other);
    // Copies the values into a return of the same shape; false when the shapes differ.
    bool CopyValuesFrom(const IndividualTaxData &other);
    bool operator==(const IndividualTaxData &other) const;
    bool IsDifferentFrom(const IndividualTaxData &other) const { return !(*this == other); }
    void SetCoupled(bool on);
    bool IsCoupled() const { return coupled; }
    int GetIntValue(int code, int &value) const;
    bool IsNonProvincialReturn() const { return province > 13; }
    int GetProvincialFormType(int federalType) const;
    bool HasDependantsUnder18() const;
    void PassDependantsToModule(int formType, int unused);
    // New entries without objects (the caller's, not the return's).
    void CollectMissingProvincialForms(int prov, QList<FormEntry> &list);
    // Copies of the entries of the province's forms.
    void CollectProvinceForms(int prov, QList<FormEntry> &list) const;

    // ---- income and form-family queries ----
    bool HasRentalIncome() const;
    bool HasBusinessIncome() const;
    bool HasProfessionalIncome() const;
    bool HasCommissionIncome() const;
    bool HasFishingIncome() const;
    bool HasFarmingIncome() const;
    bool HasSelfEmploymentForms() const;
    int CountSfdForms() const;
    double GetBusinessNetIncome() const;

    // ---- visitors ----
    void EnumForms(CEnumTaxFormObj *visitor, void *context);
    void EnumSlips(CEnumTaxSlipObj *visitor, void *context);
    void EnumNotes(CEnumTaxNoteObj *visitor, void *context);
    void EnumWizardData(CEnumTaxWizardObj *visitor, void *context);
    // ---- return lines and records of the filing document (returnlines.cpp) ----
    // Every form's return lines into the record (CNetfileGenObj), then the return's own. 0, or a
    // NetfileResult below 0 (no single T1, or the output failed).
    int WriteReturnLines(int mode, NetfileGenObjParamStru &param);
    int WriteDefaultFlagLines(int mode, NetfileGenObjParamStru &param);
    int WriteFlagLines(int mode, NetfileGenObjParamStru &param, const int *codes, int count);
    // The selected-financial-data count line and records: the number of records written (no
    // count line without records), or a NetfileResult below 0.
    int WriteSfdSection(int mode, NetfileGenObjParamStru &param);
    // The T2091 records: their number, or a NetfileResult below 0.
    int WriteT2091Section(int mode, NetfileGenObjParamStru &param);
    // One selected-financial-data record: a whole form, or one partnership record of a T5013.
    struct SfdRecord
    {
        CTaxData_Form *form;
        int part; // T5013 part index 0-3; -1 for a whole form
    };
    // The records of the selected-financial-data section, in the order they are written.
    QVector<SfdRecord> SfdRecords() const;

    // ---- identity, captions and results ----
    // The T1159 of a section 216 return, else the T1; null when absent.
    CTaxData_Form *GetMainForm() const;
    TaxData_T1New *GetT1() const
    {
        // While the calculation runs, from the index without a call: nearly every step asks.
        return formIndexSlot(1) ? formIndexT1 : scanT1();
    }
    TaxData_T1159 *GetT1159() const;
    bool IsSection216Return() const { return province == 15; }
    QString GetFirstName() const;
    QString GetLastName() const;
    QString GetSIN() const;
    QDate GetBirthDate() const;
    QString GetSpouseSIN() const;
    QString GetSpouseFirstName() const;
    QString GetSpouseLastName() const;
    QDate GetSpouseBirthDate() const;
    void SplitGivenNames(QString &first, QString &rest) const;
    void GetNetfileIdentity(QString &sin, QString &firstName, QString &initial, QString &lastName,
                            QString &email, QDate &birthDate, double &balance) const;
    QString GetFilingFileBaseName() const;
    QString GetDefaultFileBaseName() const { return GetFilingFileBaseName(); }
    void GetFormCaption(bool withPrefix, const FormEntry *entry, QString &text) const;
    QString GetResultsLine() const;
    // result: 1 accepted (text: confirmation number), -1 refused (text: the agency's message).
    void SetFilingResult(int formType, int result, const QString &text);

    // ---- set-up ----
    // flags bit 0: a T183 is wanted.
    void EnsureMandatoryForms(int flags, int jurisdiction);
    void FixUpAfterLoad(qint8 flags);
    // The interview objects a return of its jurisdiction has (those the table makes at once).
    void MakeInterviewData();
    void InitNewReturn(int jurisdiction, const QString &givenNames, const QString &lastName,
                       const QString &sin, const QDate &birthDate, int maritalStatus,
                       const QString &spouseFirstName, const QString &spouseLastName,
                       const QString &spouseSin, const QDate &spouseBirthDate, int unused = 0);
    void PrefillFormFromT1(CTaxData_Form *form);
    // Last year's amounts the T1 keeps (its cf... fields) are held by their schedules. The form
    // that holds the T1's figure (1 the T1 itself, 0 none).
    int CarryForwardHolderType(const char *t1Key) const;
    // A new form takes the T1's figures it holds, where it holds none of its own.
    void CarryForwardsIntoForm(CTaxData_Form *form);
    // The T1's figures go to the forms that hold them: with replace (new figures of the
    // interview, the auto-fill or the import) over what the forms hold, else (a file read)
    // only where a form holds none. A figure that counts on its own has its form made for it.
    void PlaceCarryForwards(bool replace);
    // The T1 shows the figures its forms hold (calculation).
    void MirrorCarryForwards();
    // The T1's figures of a form the user removed go with it, once no form of the type is left.
    void ForgetCarryForwardsOf(int formType);
    void AddSchedule11();
    void AddSchedule2();
    // The six bytes of the prior-year import options: [0] keep notes, [1] include the
    // selected-financial-data forms, [2] keep forms, [3] copy all data, [4] make coupled, [5].
    void ApplyPriorYearImport(const quint8 *options);
    // Puts one person's downloaded tax data into this return with the chosen options, replacing
    // what an earlier auto-fill of the selected kinds made (defined by the download library).
    // 0; FamilyTaxData::AutoFillAmountRefused, with nothing changed, when the data holds an
    // amount that may not enter a return.
    int ImportAutoFillData(const TDDTaxDataOnePerson &data, const DataAFR &options);
    // The provincial counterpart type of a federal schedule (11 or 3) in a jurisdiction; 0 none.
    static int ScheduleCounterpart(int federalType, int jurisdiction);

    // ---- calculation helpers used by the set-up and the family ----
    bool IsFormNeeded(int formType);
    CTaxData_Form *GetProvincialCounterpart(const CTaxData_Form *form);
    void UpdateSpouseClaimFlag();
    void UpdatePreparerInfo();
    // The tax province: the forms and provincial interview data of every other jurisdiction
    // are freed, the jurisdiction's module takes part, its mandatory forms are made and the T1's
    // year-end residence takes the code. A return made there from the start looks the same.
    // Between a section 216 return (15) and a T1 return the return changes its kind: see
    // ChangeReturnKind.
    void SetTaxProvince(int prov, int flag = 0);
    // The return becomes a return of the other kind made in prov from the start: the new main
    // form (T1 or T1159) takes the identity and the address of the former one; the forms a
    // return of that kind does not hold and the interview data are freed (the rental statements
    // stay; from a section 216 return every federal form stays); slips and notes stay.
    void ChangeReturnKind(int prov);
    // The required parts of the T1 filing document that this return would leave empty, each
    // said as a preparer would fix it (identity, year-end residence, mailing address; with
    // efile set, the T183's document control number). Appended to messages; their number.
    int MissingFilingElements(bool efile, QStringList &messages) const;
    // Names of what SetTaxProvince(prov) would free although the person entered something in it.
    QStringList EntriesLostByProvinceChange(int prov) const;
    // Whether the person entered anything in a form: a field of the person's own (not computed,
    // not the spouse's copy) that differs from a new form of the type as this return fills it in
    // (or, for a type made by a provincial module, that is not zero or empty).
    bool FormHoldsEntries(const CTaxData_Form *form);
    int GetT1StateValue() const;
    void SetT1StateValue(int value);
    void PutWizardDataToForms(int wizardType);
    // Works lines 33099 and 33199 of the T1 from the medical expenses it holds (the person's,
    // the spouse's and the dependants'), on every calculation: a cleared expense clears its
    // claim. Without any expense entered the lines stay as typed.
    void WorkMedicalClaim();
    // codes: 1 SIN, 11 given name, 12 last name, 15 and 16 further identification texts,
    // 17 given name and last name, 18 e-mail address, 19 phone; other codes false.
    bool GetT1Text(int code, QString &text) const;
    bool GetT1Amount(int code, double &amount) const;
    bool SetElection(int code, int flag, double amount);
    bool SetT183Text(int code, const QString &text);

    // ---- calculation passes (calc/) ----
    // One pass (0-6) of the calculation of this return; the number of forms the pass's own rules
    // added or removed (0 for passes 2-5, a section 216 return and any pass above 6).
    int CalculatePass(qint8 interviewFlag, int changedType, unsigned pass, qint8 spouseFlag);
    // The whole calculation of a section 216 return (T776 statements into the T1159).
    void CalculateSection216();
    // Forms the data of the return requires (provincial counterparts, Schedule 14); the count.
    int AddAutomaticForms();
    // The forms that the slip totals make (Schedule 4, T2209, T936, T2204, T1172) and that
    // this run of the totals did not ask for (the types in asked): a form the calculation made
    // that holds no entries of the person is withdrawn. The count.
    int WithdrawSlipForms(const std::set<int> &asked);
    // The pension-plan form of a kind (1 Schedule 8, 2 RC381); 1 when it was created.
    int EnsureCppForm(int kind);
    // The pension-plan kind (0 none, 1 CPP: Schedule 8, 2 QPP: RC381) of a return whose slips
    // give slipKind: self-employment (or an election on the CPT20) makes it the plan of the
    // province of residence when the person contributes there for some months.
    int SettledPensionPlanKind(int slipKind, int excludedMonths);
    // Automatic forms the return no longer needs; the count removed.
    int RemoveAutomaticForms();
    void GetIncomeThresholds(QList<double> &thresholds);
    CTaxData_Form *GetSummaryForm();
    // Recalculates every slip and adds its amounts into the totals record (cleared by the
    // caller); creates the forms the totals call for and inserts their types into the set.
    void CalculateTotals(SlipTotals *totals, std::set<int> *createdTypes);

    // ---- family calculation, interview data, summary and rules (calc/) ----
    // Pulls the forms' values back into every interview object (types 3, 4, 6, 1, 2, 5).
    void GetWizardDataFromForms(int unused);
    // Refills the summary form (type 93) from the return; partner: the spouse's, null if single.
    void TransferToProvincialSummary(IndividualTaxData *partner);
    void AdjustAfterPasses();
    void TransferToModuleSummary(bool flag, IndividualTaxData *partner);
    bool AreCreditsAllUsed() const;
    double GetQppPensionableEarnings(double cap) const;
    double GetCppPensionableEarnings() const;
    bool IsDisabilityCreditEligible() const;
    bool ShouldSuggestSchedule6() const;
    bool IsEligibleForCWB() const;
    bool IsEligibleForGstCredit(const IndividualTaxData *partner) const;
    double ReduceBySelfEmploymentIncome(double amount) const;
    double GetEarnedIncomeSum() const;
    double GetT778EarnedIncome() const;
    bool IsProvinceActive(int prov) const;
    int GetCppContributionMonths(int exclude) const;
    int GetQppContributionMonths(int exclude) const;
    // Adjusted net income: net income plus the UCCB and RDSP repayments, less the UCCB and the
    // RDSP income; with the spouse figures of the T1 for spouse.
    double GetAdjustedNetIncome(bool spouse = false) const;
    // The T2209 totalling: each form's creditable foreign tax into the T1's foreign-tax total.
    int AdjustForeignTaxCredits();
    void CalculateForeignTaxCredits();
    int LinkForeignTaxCreditsToMinimumTax();
    int UpdateMultipleJurisdictions();
    // A non-resident's income earned in each province or territory (by jurisdiction code): the
    // T4s' employment income by the province of employment, and the profits of the business
    // statements whose business address is in a province (a permanent establishment there).
    // True when some province holds income.
    bool NonResidentEarnedIncome(double (&earned)[17]) const;
    void PrepareT1032();
    void ApplyPensionSplit();

    // ---- validation (calc/) ----
    // The slips' own checks, the forms' own checks and the checks across forms; the groups found
    // are appended to the list (the caller frees them). The number of groups in the list.
    int ValidateForms(quint8 filingMode, QList<ValidationMsgGroup *> &groups);
    // The warnings of this return before filing, one question at a time; false at the first No.
    bool ReviewBeforeFiling(quint8 filingMode);
    // Builds the return totals (adding the forms they call for) and puts the called-for form
    // types into the set. Installed by the calculation library; null without it.
    using FormsCalledForFn = void (*)(IndividualTaxData &, std::set<int> &);
    static FormsCalledForFn formsCalledFor;

    // ---- return file (returnfile.cpp, barcodearchive.cpp) ----
    int Serialize(qint8 mode, MyDataStream &ar);
    void writeBarcodeArchive(MyDataStream &ar);
    void skipBarcodeArchive(MyDataStream &ar);
    bool isBarcodeEligible() const;
    int countSfdBarcodeForms() const;
    // The barcode blocks (barcodeblocks.cpp). The T1 block: 0, or a NetfileResult below 0.
    int buildT1ReturnBarcode(CMemoryBlock &block);
    void fillT1BarcodeFixedData(T1ReturnBarcodeFixedData &fixed) const;
    // The variable part of a block: the map's lines in code order, "-" between them.
    static void writeBarcodeLines(const NetfileLineMap &lines, CMemoryBlock &block);
    void fillSfdBarcodeHeader(SFDBarcodeFixedData &fixed) const;
    void buildT777SfdBarcode(TaxData_T777New *form, CMemoryBlock &block, int number);
    void buildTL2SfdBarcode(TaxData_TL2_New *form, CMemoryBlock &block, int number);
    void buildT2091SfdBarcode(TaxData_T2091 *form, CMemoryBlock &block, int number);
    void buildT776SfdBarcode(CTaxData_T776 *form, CMemoryBlock &block, int number);
    void buildT2042SfdBarcode(CTaxData_T2042 *form, CMemoryBlock &block, int number);
    void buildT2121SfdBarcode(CTaxData_T2121 *form, CMemoryBlock &block, int number);
    void buildT2125SfdBarcode(int formType, TaxData_T2125_New *form, CMemoryBlock &block, int number);
    // One block per partnership record with a selected-financial-data part, appended to blocks;
    // number is raised before each.
    void buildT5013SfdBarcodes(CTaxData_T5013 *form, QList<QByteArray> &blocks, int &number);
    // Every block of the archive: the T1 block (empty when the return is not eligible) and the
    // selected-financial-data blocks in the archive's order.
    void buildBarcodeBlocks(QByteArray &t1Block, QList<QByteArray> &sfdBlocks);

    // ---- the T1 filing document (filing/t1returnxml.cpp) ----
    // The whole document of this return into the device (mode bit 0: EFILE; bit 1: no line
    // 49000). A null device writes nothing and still runs the line writers. 0, or a
    // NetfileResult below 0 (then the document is incomplete and must not be sent).
    int WriteT1ReturnXml(QIODevice *out, quint8 mode);
    int WriteT1Part1(QIODevice *out, quint8 mode);
    // The key map of part 1.
    void FillT1Part1Keys(quint8 mode, TemplateKeys &keys) const;
    // The spouse elements (markup, texts escaped).
    void GetSpouseDataXml(CString &text) const;
    int WriteDeceasedPart(QIODevice *out);
    int WriteBankruptcyPart(QIODevice *out);

    // ---- filing envelope keys (filing/envelopekeys.cpp) ----
    // The keys of the EFILE request envelope (values UTF-8, unescaped: the template expansion
    // escapes them). An existing "testid" key (test mode) is read and kept. False, with nothing
    // filled, when the return has no T1 (a section 216 return).
    bool FillEfileEnvelopeKeys(std::map<std::string, std::string> &keys);
    // The keys of the NETFILE request envelope; agreement is the terms answer, testCase the test
    // case number (used above 0). Hands back the T1's e-mail address and balance. False, with
    // nothing filled, when the return has no T1.
    bool FillNetfileEnvelopeKeys(std::map<std::string, std::string> &keys, int agreement, QString &email,
                                 double &balance, int testCase);

    // ---- filing eligibility (filing/eligibility.cpp) ----
    // Appends, in their order, the reasons why this return cannot be filed electronically in the
    // edition (1 EFILE, 2 NETFILE); the caller shows the first. Answers the provincial modules'
    // objection code (0 none). A return without a T1 (section 216) gets only the province reasons.
    int CheckNetfileEligibility(quint8 edition, QStringList &messages);
    // Appends at most one reason why this return cannot be re-filed; answers the list's length.
    int CheckRefileEligibility(quint8 edition, QStringList &messages);
    // Prepares the return for a Re-File: the summary form copied into its Re-File copy, the T1
    // marked as re-filed and amended. 0, or -1 (nothing changed) without a summary form or T1.
    int CopyT1KSForm();

    // ---- stand-alone filing documents (filing/formdocuments.cpp) ----
    // The T1013, T1135 and PAD documents of this return into the device. 0; -100 (nothing
    // written) without the form; otherwise the first non-zero result of a part (10 from the
    // T1013: an authorisation that cannot be given online).
    int WriteT1013Xml(QIODevice *out);
    int WriteT1135Xml(QIODevice *out);
    // note: the sentence about the debit that the filing dialog shows.
    int WritePadXml(QIODevice *out, QString &note);
    // 1 with the sentence asking to confirm the debit in out; 0 (out untouched) without a debit.
    int GetPadConfirmText(QString &out);
    // The form's own validation; its messages, when there are any, in one group {form, type}
    // appended to groups. The form's result; 0 without the form.
    int ValidateT1013(quint8 mode, QList<ValidationMsgGroup *> &groups);
    int ValidatePad(quint8 mode, QList<ValidationMsgGroup *> &groups);
    int ValidateT1135(quint8 mode, QList<ValidationMsgGroup *> &groups);

    // ---- data ----
    double t1mAmount = 0;
    CMultiProvsTaxMgr provinceManager;
    qint32 province = 0;
    quint32 version = CurrentVersion;
    qint32 taxYear = 0;
    qint32 setting = DefaultSetting;
    qint32 nextId = FirstId;
    QList<FormEntry *> forms;
    QList<SlipEntry *> slips;
    QList<TaxNoteEntry *> notes;
    QList<WizardDataEntry *> wizardData;
    CReservedArea reservedArea;
    CString reservedText;
    // Where the reserved area stood in the bytes the block was last read from or written to
    // (offsets from the start of the stream; -1 before any): the file's checksum lies in it.
    qint64 reservedAreaBegin = -1;
    qint64 reservedAreaEnd = -1;
    DependantInfoStruct *dependants = nullptr;
    bool coupled = false;
    int creationFlag = 0;
    // Set while the calculation runs: every form made meanwhile is marked required.
    bool calculating = false;
    // Forgets the forms by type; the family recalculation calls it when it starts and ends,
    // since the list may be changed directly in between.
    void ResetFormIndex() { formIndexValid = false; }
    // Instance ids of the forms the calculation made (kept in the return file with the forms):
    // such a form may be withdrawn again when its reason ends.
    QSet<int> madeByCalculation;

private:
    // The forms by type while the calculation runs: the calculation asks for the one form of a
    // type hundreds of times a recalculation. Built on the first question, dropped by every
    // change of the list made here; types outside the table are looked for in the list.
    enum { FormIndexSize = 186 };
    struct FormIndexSlot
    {
        FormEntry *entry;
        int count;
    };
    // The slot of a type, or null when the index does not serve (not calculating, or a type
    // outside the table).
    const FormIndexSlot *formIndexSlot(int formType) const
    {
        if (!calculating || formType < 0 || formType >= FormIndexSize)
            return nullptr;
        if (!formIndexValid)
            buildFormIndex();
#ifdef QV_CHECK_FORM_INDEX
        checkFormIndex(formType);
#endif
        return &formIndex[formType];
    }
    void buildFormIndex() const;
    // Stops the program when the slot of the type disagrees with the list.
    void checkFormIndex(int formType) const;
    // The one entry of the type by walking the list, and how many there are.
    FormEntry *scanFormEntry(int formType, int &count) const;
    // The one T1 by walking the list (null when none, several or another class).
    TaxData_T1New *scanT1() const;
    mutable FormIndexSlot formIndex[FormIndexSize];
    // The one T1 of the index as its class (null when none, several or another class): nearly
    // every step of the calculation asks for it.
    mutable TaxData_T1New *formIndexT1 = nullptr;
    mutable bool formIndexValid = false;

    void buildHeaderSfdBarcode(CTaxData_Form *form, const char *code, CMemoryBlock &block, int number);
    // Destroys a form object, unless a provincial module claims it.
    void destroyForm(CTaxData_Form *form, bool unlink);
    // Removes the entry holding the object (when any) and destroys the object once.
    void removeFormObject(CTaxData_Form *form);
};
