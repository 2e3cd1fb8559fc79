#pragma once
// The three commands that file one form of the current member on its own (the T1013
// authorisation, the T1135 statement, the pre-authorised debit) differ only in the values of one
// row; Form_Return runs every row through the same steps.

#include "cstring.h"

#include <QList>

#include <functional>

class FamilyTaxData;
class QIODevice;
struct ValidationMsgGroup;

struct FormFilingCommand
{
    int kind;                  // the form type, also the dialog's kind
    int requiredForms[2];      // form types that must be in the return (0: none)
    const char *missingText;   // when one is missing
    const char *errorsTitle;   // the title of the validation errors' tab
    bool editionMode;          // validated with the edition byte (else with mode 1)
    bool terms;                // the terms dialog comes first
    const char *suffix;        // of the working file's name
    const char *writerName;    // in the writer-failure message
    bool saveWhenFiled;        // the return file is saved after an accepted filing
};

// The row of a kind (117, 101 or 181); null for any other.
const FormFilingCommand *formFilingCommand(int kind);

// The return's documents and checks of the three forms, as the commands call them: the form's
// validation result (above 0: errors, the groups appended) and the document writer's code (0
// written; 10 a T1013 not for online access; note: the debit's note for the dialog).
struct FormFilingDocuments
{
    std::function<int(FamilyTaxData &, int kind, char mode, QList<ValidationMsgGroup *> &)> validate;
    std::function<int(FamilyTaxData &, int kind, QIODevice *, CString &note)> write;
};

// The ones the commands use; tests may replace them.
FormFilingDocuments &formFilingDocuments();

// The writers' code for a kind that has no document.
enum { kFormDocumentUnavailable = -200 };
