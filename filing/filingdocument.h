#pragma once
// The T1 filing document: the helpers around the writers of IndividualTaxData
// (t1returnxml.cpp) that the filing commands and the tools call.

#include <QString>

class FamilyTaxData;
class QIODevice;

// The agency's namespace base: every namespace of the documents is this followed by its path.
extern const char AgencyNamespaceBase[];

// Makes the templates of the filing documents (":/net/net/") available; safe to call often.
void initFilingResources();

// The end part of the T1 document; 0 or a NetfileResult below 0.
int writeT1PartEnd(QIODevice *out, quint8 mode);

// The current member's T1 document written whole into a file, or not at all: a refused return
// or a failed write leaves no file behind. 0, or a NetfileResult below 0 (error text when asked).
int writeT1ReturnFile(FamilyTaxData &family, const QString &path, quint8 mode,
                      QString *error = nullptr);
