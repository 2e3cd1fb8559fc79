#pragma once
// The T1 filing document: the helpers around the writers of IndividualTaxData
// (t1returnxml.cpp) that the filing commands and the tools call.

#include <QString>

class FamilyTaxData;
class QIODevice;

// The agency's namespace base: every namespace of the documents is this followed by its path.
extern const char AgencyNamespaceBase[];

// The certified software identifier and its revision date of the edition (EFILE or NETFILE),
// from the settings, with their defaults.
struct SoftwareIds
{
    QString code;
    QString date;
};
SoftwareIds softwareIds(bool efile);

// Makes the templates of the filing documents (":/net/net/") available; safe to call often.
void initFilingResources();

// The head and the end of the T1013 and T1135 documents: the expansion's result (0 on success).
int writeT1013Part1(QIODevice *out);
int writeT1013PartEnd(QIODevice *out);
int writeT1135Part1(QIODevice *out);
int writeT1135PartEnd(QIODevice *out);

// The end part of the T1 document; 0 or a NetfileResult below 0.
int writeT1PartEnd(QIODevice *out, quint8 mode);

// The current member's T1 document written whole into a file, or not at all: a refused return
// or a failed write leaves no file behind. 0, or a NetfileResult below 0 (error text when asked).
int writeT1ReturnFile(FamilyTaxData &family, const QString &path, quint8 mode,
                      QString *error = nullptr);
