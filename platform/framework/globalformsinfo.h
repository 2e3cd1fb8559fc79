#pragma once
// The framework's tables of form, slip, interview-data and jurisdiction types, and the
// predicates over them. Every lookup by type or code is bounds-checked: an unknown type answers
// null (accessors) or false (predicates).

#include <QtGlobal>

// Form type numbers (ENUMTYPE_FORM) 0..185.
enum { Global_Forms_Num = 186, Global_Slips_Num = 26, Global_TaxWizard_Num = 7, Global_Provs_Num = 17 };

// Jurisdiction codes (ENUMTYPE_PROVINCE).
enum ENUMTYPE_PROVINCE {
    PROV_UNSET = 0, PROV_AB = 1, PROV_BC = 2, PROV_MB = 3, PROV_NB = 4, PROV_NL = 5, PROV_NS = 6,
    PROV_NT = 7, PROV_NU = 8, PROV_ON = 9, PROV_PE = 10, PROV_QC = 11, PROV_SK = 12, PROV_YT = 13,
    PROV_NONRESIDENT = 14, PROV_SECTION216 = 15, PROV_NONRESIDENT_SCHC = 16
};

struct GlobalFormInfo
{
    int type;               // the row's form type (0 for an unused row)
    const char *title;      // the form's title
    const char *shortName;  // its short name ("T1", "Schedule 5", "T2125")
    quint8 provincial;      // a provincial form: gets the dependants table
    quint8 multiple;        // several copies may exist, told apart by id
    quint8 sfd;             // a selected-financial-data (self-business) form
    quint8 sharable;        // may be shared between spouses
    int province;           // jurisdiction of a provincial form, 0 for federal forms
};

struct GlobalSlipInfo
{
    int type;
    const char *name;       // "T4", "T4A(P)"
    const char *title;      // "T4 - Statement of Remuneration Paid"
    quint8 sharable;
};

struct GlobalTaxWizardInfo
{
    int type;               // interview-data type 1..6
    const char *name;
    quint8 reserved[3];
    quint8 autoCreate;      // made whenever a return is set up or read
};

struct GlobalProvInfo
{
    int code;
    const char *name;       // as the T1 shows it ("Ontario")
    const char *nameFr;
    const char *abbrev;     // the code text of the filing documents ("ON")
    const char *libName;    // base name of the provincial module's library; empty: no module
};

struct ProvinceFormRow
{
    int type;
    quint8 mandatory;
};

struct ProvinceFormsList
{
    const ProvinceFormRow *rows;
    int count;
};

struct FederalFormRow
{
    int type;
    int condition;          // 1: always made; 0: made when the return needs it
};

extern const GlobalFormInfo Global_Forms_Info[Global_Forms_Num];
extern const GlobalSlipInfo Global_Slips_Info[Global_Slips_Num];
extern const GlobalTaxWizardInfo Global_TaxWizard_Info[Global_TaxWizard_Num];
extern const GlobalProvInfo Global_Provs_Info[Global_Provs_Num];
// Jurisdiction codes 0-13.
extern const ProvinceFormsList Province_Forms_Info[14];
extern const FederalFormRow Federal_Forms_Info[];
extern const int Federal_Forms_Num;

// Bounds-checked rows: null for a type or code outside the table or an unused row.
const GlobalFormInfo *GetFormInfo(int formType);
const GlobalSlipInfo *GetSlipInfo(int slipType);
const GlobalTaxWizardInfo *GetTaxWizardInfo(int wizardType);
const GlobalProvInfo *GetProvInfo(int code);
const ProvinceFormsList *GetProvinceForms(int code);

// Texts of a row; empty for an unknown type.
const char *GetFormTitle(int formType);
const char *GetFormShortName(int formType);
const char *GetSlipName(int slipType);
const char *GetTaxWizardName(int wizardType);
const char *GetProvName(int code);
const char *GetProvAbbrev(int code);

bool IsMultipleForm(int formType);
bool IsSFDForm(int formType);
bool IsFormSharable(int formType);
bool IsSlipSharable(int slipType);
bool IsProvincialForm(int formType);
// The return's summary form and its copies kept for a re-filed return and by an import: kept for
// the calculation and the filing, never shown or printed as a form of the return.
bool IsHiddenForm(int formType);
// Forms of earlier years that a return file read for the tax year no longer holds: the reader
// drops them.
bool IsDroppedFormType(int formType, int taxYear);
// Whether a preparer may add the form by hand: not the T1, the section 216 return or the
// summary with its copies, not a form the reader drops from every file, and not one that no
// figure of a 2020 return follows from in any jurisdiction (the T224 and the T225). The forms of
// earlier years that no factory makes any more are listed: chosen, they say why they are not
// added.
bool IsOfferedForm(int formType);
// Mandatory for the federal return (kind 1: the T1 and the summary form) or for the return's
// jurisdiction (its Province_Forms_Info rows with the mandatory byte).
bool IsFormMandatory(int kind, int province, int formType);
// True for the jurisdictions served by a provincial module (1-13).
bool IsProvinceSupported(int code);
// The jurisdiction of a provincial form type, 0 for a federal or unknown type.
int getFormProv(int formType);
// Jurisdiction code of a code text ("ON" -> 9), 0 when unknown.
int GetProvCodeFromAbbrev(const char *abbrev);
