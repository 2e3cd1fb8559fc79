#pragma once
// The text the print engine draws from: one saved return file's member read by the program's own
// return-file reader and laid out as tab-separated records, one a line. The engine lays them out;
// the words and the order are decided here.
//   NAME <tab> full name          SIN <tab> the member's SIN      YEAR <tab> tax year
//   DATE <tab> today, as the letter and the invoice are dated
//   CLIENT <tab> one line of the member's mailing address
//   ESTATE <tab> the legal representative's name, or empty   the return of a person who died: the
//                                    letter and the invoice go to the estate's representative
//   PREPARER <tab> key <tab> value   the preparer's details of the settings (key: name, address,
//                                    place, phone, efile; an empty value is a detail not set)
//   FORM <tab> id <tab> title <tab> form number      SLIP <tab> id <tab> title <tab> slip name
//   then the section's records, in the order they print:
//     HEAD <tab> heading
//     ROW <tab> line or box number <tab> label <tab> value    (amounts with separators, 2 decimals)
//         [<tab> sign]   on a form worked line by line: + added, - taken away, = the total of the
//                        lines since the last line without a sign, which starts the figure anew;
//                        i: a line the label of the line after it names, with its figure (the
//                        condensed return lists it, the client copy reads it there)
//     TEXT <tab> label <tab> value        SINTEXT <tab> label <tab> SIN (covered by the engine)
//     PARA <tab> running text             SIGN <tab> whose signature (a line to sign, and the date)
//     COLS <tab> kinds <tab> header ...   a table's columns; kinds has a letter a column: T text,
//                                         F a figure (right-aligned), S a SIN (covered by the engine)
//     CELLS <tab> cell ...                one row of the table above
//   SUMMARY <tab> line <tab> label <tab> amount   key figures for the letter
//   RESULT <tab> label <tab> amount               (refund or balance owing)
//   DUE <tab> date                                the balance's due date when it is not April 30
//                                                 of the next year (a deceased person's)
//   BARCODE <tab> one barcode block, Base64       (whole return only; none when not eligible)
// A form or slip with nothing entered or computed is left out of the whole return; printed alone,
// it prints. The figures are those the file holds; nothing is computed.

#include <QString>

// 0 and the text in out, or the reader's result code (ReturnFileResult), or 2 when the member
// has no return, or 3 when the form instance is not in it.
int BuildPrintDocument(const QString &path, bool spouse, int formInstance, QString &out);

// The entry point the engine's native reader finds in the running program (one copy of the
// return-data and form libraries in the process). The text is malloc'ed UTF-8; free it with
// qv_print_document_free.
extern "C" int qv_print_document(const char *path, int spouse, int formInstance, char **out);
extern "C" void qv_print_document_free(char *text);
