#pragma once
// The provincial and territorial form types by jurisdiction, and the factory of their objects.
// The provincial modules ask here for the objects they hand out: the classes stay in this
// always-loaded library, so a form never depends on the module that made it.

#include <QList>

class CTaxData_Form;

// The jurisdiction's counterpart of Schedule 2 (form type 3) / Schedule 11 (form type 11); 0 for
// a code without one (0, 11, 14-16 and anything outside the table).
int ProvSchedule2Type(int jurisdiction);
int ProvSchedule11Type(int jurisdiction);

// Every form type of a jurisdiction, in its Province_Forms_Info order, then its counterparts of
// Schedules 2 and 11 when that list lacks them. Empty for a code without a module.
QList<int> ProvincialFormTypes(int jurisdiction);

// A new object of a provincial form type (the caller owns it), or null for a type that is not
// one of a jurisdiction's forms.
CTaxData_Form *NewProvincialFormObject(int formType);
// A new provincial interview-data object (type 6) for a jurisdiction; the caller owns it.
CTaxData_Form *NewProvincialWizardObject(int jurisdiction);
