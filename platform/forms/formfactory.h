#pragma once
// The factories of the form, slip, tax-note and interview-data objects, by type number. Each
// answers a new object that the caller owns, or null for a type it does not make (provincial
// forms are made by the provincial modules; interview type 6 by the module too).

class CTaxData_Form;
class TaxData_TaxNote;

// Form types (ENUMTYPE_FORM): the federal forms.
CTaxData_Form *NewFormObject(int formType);
// Slip types (ENUMTYPE_SLIP) 1-25 except 12, 19 and 20.
CTaxData_Form *NewSlipObject(int slipType);
// Interview-data types 1-5 (6 is the provincial module's).
CTaxData_Form *NewWizardDataObject(int wizardType);
// A tax note; the note type is the entry's.
TaxData_TaxNote *NewTaxNoteObject();
