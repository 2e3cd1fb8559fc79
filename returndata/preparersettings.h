#pragma once
// The tax preparer's data of the user settings, as the return set-up and the T1 read them. Taken
// from the application object's configuration; every value is empty (integers -1) when no
// application object exists, so the return data model works without a running application.

#include <QString>

struct PreparerSettings
{
    QString businessName;      // "BusinessName"
    QString businessAddr;      // "BusinessAddr"
    QString businessCity;      // "BusinessCity"
    QString businessProv;      // "BusinessProv"
    QString businessPostcode;  // "BusinessPostcode"
    QString businessPhone;     // "BusinessPhone"
    QString businessEFileNum;  // "BusinessEFileNum"
    QString discounterCode;    // "DiscounterCode"
    int preAssessment = -1;    // "PreAssessment"
    int postAssessment = -1;   // "PostAssessment"

    // The current values.
    static PreparerSettings current();
};
