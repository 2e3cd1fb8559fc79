/*
 * Routes a form's kind to the matching validation or XML writer of FamilyTaxData and hands its
 * result code back unchanged.
 */
#include "formfilingcommand.h"

#include "familytaxdata.h"

// The return's own documents and validations of the T1013, the T1135 and the debit.
FormFilingDocuments &formFilingDocuments()
{
    // Built on the first call and returned by reference, so a function replaced here stays
    // replaced for every later caller.
    static FormFilingDocuments documents{
        [](FamilyTaxData &family, int kind, char mode, QList<ValidationMsgGroup *> &groups) {
            switch (kind) {
            case 117: return family.ValidateT1013(quint8(mode), groups);
            case 101: return family.ValidateT1135(quint8(mode), groups);
            case 181: return family.ValidatePad(quint8(mode), groups);
            // An unlisted kind reports no errors here; it is the writer below that refuses it,
            // with -200.
            default: return 0;
            }
        },
        [](FamilyTaxData &family, int kind, QIODevice *out, CString &note) {
            switch (kind) {
            case 117: return family.WriteT1013Xml(out);
            case 101: return family.WriteT1135Xml(out);
            case 181: {
                QString text;
                const int rc = family.WritePadXml(out, text);
                // Copied whatever rc is; the other kinds leave the caller's note untouched.
                note = CString(text);
                return rc;
            }
            default: return int(kFormDocumentUnavailable);
            }
        }};
    return documents;
}
