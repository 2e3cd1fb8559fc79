#pragma once
// The text the print engine draws from: one saved return file's member read by the program's own
// return-file reader and laid out as tab-separated records, one a line:
//   NAME <tab> full name          SIN <tab> nine digits       YEAR <tab> tax year
//   FORM <tab> id <tab> title <tab> short name
//   LINE <tab> line number <tab> label <tab> amount          (lines of the preceding form)
//   SLIP <tab> id <tab> title     BOX <tab> label <tab> amount
//   RESULT <tab> label <tab> amount                           (refund or balance owing)
//   PREPARER <tab> one line of the preparer's details (of the settings)
//   BARCODE <tab> one barcode block, Base64       (whole return only; none when not eligible)
// The figures are those the file holds; nothing is computed.

#include <QString>

// 0 and the text in out, or the reader's result code (ReturnFileResult), or 2 when the member
// has no return, or 3 when the form instance is not in it.
int BuildPrintDocument(const QString &path, bool spouse, int formInstance, QString &out);

// The entry point the engine's native reader finds in the running program (one copy of the
// return-data and form libraries in the process). The text is malloc'ed UTF-8; free it with
// qv_print_document_free.
extern "C" int qv_print_document(const char *path, int spouse, int formInstance, char **out);
extern "C" void qv_print_document_free(char *text);
