#pragma once
// The filing report to the e-signature service ("/api/filing"): the outcome of each electronic
// filing, sent when the preparer has turned the report on. This is the exchange itself; whether
// to send, and the account check, are the caller's.

#include <QByteArray>
#include <QString>

class CT1AppConfig;
class FamilyTaxData;

struct FilingReportData
{
    int kind = 1;           // 1 the T1 return, 117 the T1013, or the filed form's type
    bool accepted = false;
    QString sin;            // the taxpayer's S.I.N. text as the T1 holds it
    QString name;
    QString phone;
    QString confirmation;
    QString message;
};

// "T1", "T1013", "T183PAD" (kind 96) or the form table's short name of the kind.
QString filingReportFormCode(int kind);
// The S.I.N. with its third to fifth characters replaced by "***" (shorter texts as far as they go).
QString maskedSinForReport(const QString &sin);
// The Basic authorisation value of the account: Base64 of e-mail ":" password (UTF-8).
QByteArray signatureServiceAuthorisation(const QString &email, const QString &password);

// Posts the report to host (which may carry a port). 0 when answered with a 2xx status and fewer
// than 201 characters; -99 when the answer holds 201 characters or more; -100 when the post failed
// or the service answered with another status.
int sendFilingReport(const QString &host, const QString &email, const QString &password,
                     const FilingReportData &data);

// The filing report of the family's current member as the settings want it: 0 when the report is
// off (nothing sent or shown); -1 when the e-signature account is not configured (the user is told,
// over the main window); otherwise the result of sendFilingReport, sent under the wait cursor.
int reportFiling(const FamilyTaxData *family, const CT1AppConfig &config, int kind, bool accepted,
                 const QString &confirmation, const QString &message);
