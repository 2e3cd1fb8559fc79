#pragma once
// Visitor bases over the four lists of a return. Derive from one, override EnumItem (and, for
// forms and slips, BeginEnum/EndEnum when needed) and hand it to IndividualTaxData::EnumForms,
// EnumSlips, EnumNotes or EnumWizardData. The context pointer is passed on unchanged. The
// default item operation counts the entries. A visitor must not change the lists it walks.

struct FormEntry;
struct SlipEntry;
struct TaxNoteEntry;
struct WizardDataEntry;

class CEnumTaxFormObj
{
public:
    virtual ~CEnumTaxFormObj() = default;
    // false stops the walk (EndEnum still runs).
    virtual bool EnumItem(FormEntry *entry, void *context);
    virtual bool BeginEnum(void *context);
    virtual bool EndEnum(void *context);

    int count = 0;
};

class CEnumTaxSlipObj
{
public:
    virtual ~CEnumTaxSlipObj() = default;
    virtual bool EnumItem(SlipEntry *entry, void *context);
    virtual bool BeginEnum(void *context);
    virtual bool EndEnum(void *context);

    int count = 0;
};

class CEnumTaxNoteObj
{
public:
    virtual ~CEnumTaxNoteObj() = default;
    virtual bool EnumItem(TaxNoteEntry *entry, void *context);

    int count = 0;
};

class CEnumTaxWizardObj
{
public:
    virtual ~CEnumTaxWizardObj() = default;
    // The answer is not used: the walk visits every entry.
    virtual bool EnumItem(WizardDataEntry *entry, void *context);

    int count = 0;
};
