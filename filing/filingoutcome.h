#pragma once
// What an EFILE or NETFILE submission's result means for the preparer: the texts of the result
// dialog, the outcome kept by the submission dialog and what goes to the filing report. Headless,
// so every outcome is tested without a window.

#include "filingreplies.h"

#include <QString>

// How a submission call ended before its reply was judged.
struct SubmitStatus
{
    int code = 0;           // the submission's result (0: a reply was read)
    bool notBuilt = false;  // the request could not be built (nothing was sent)
    QString reason;         // why the request could not be built or the exchange failed
    int httpStatus = 0;     // the HTTP status of the server's answer, 0 without an answer
};

struct FilingOutcome
{
    bool replied = false;  // false: the failure box (no reply); the outcome members stay as they were
    bool accepted = false;
    QString title;
    QString overview;
    QString details;       // message lines (EFILE acceptance: with the CV notice)
    QString resultText;    // accepted: the number or code; EFILE rejection: "code=..."
    bool filingLogLink = false; // link to the filing log; otherwise to the result file
    // EFILE: the filing report is sent (status 1 on acceptance) with these texts.
    bool report = false;
    QString reportConfirmation;
    QString reportMessage;
};

// The notice a CV indicator adds ("2139" and "24", read as a number), empty for other values.
QString cvIndicatorNotice(const QString &cvIndicator);

// EFILE. dcn is the EFiler number followed by the document control number; time the time text.
FilingOutcome judgeEfileOutcome(const SubmitStatus &status, const EfileReply &reply, const QString &taxpayerName,
                                const QString &dcn, const QString &time);
// NETFILE. time is "yyyy-MM-dd HH:mm:ss".
FilingOutcome judgeNetfileOutcome(const SubmitStatus &status, const NetfileReply &reply, const QString &time);
// The bottom line of the result dialog for a filing-report result.
QString filingLogBottomText(int reportResult);
