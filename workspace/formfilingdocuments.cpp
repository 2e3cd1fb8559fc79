#include "formfilingcommand.h"

// The documents and validations of the T1013, the T1135 and the debit belong to the return data.
// Until it writes them, the commands say the feature is not enabled and send nothing.
FormFilingDocuments &formFilingDocuments()
{
    static FormFilingDocuments documents{
        [](FamilyTaxData &, int, char, QList<ValidationMsgGroup *> &) { return 0; },
        [](FamilyTaxData &, int, QIODevice *, CString &) { return int(kFormDocumentUnavailable); }};
    return documents;
}
