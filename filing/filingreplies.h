#pragma once
// The agency's replies to an EFILE, NETFILE or terms request, read into small records. Replies
// arrive as UTF-8 (the web client decodes them from their declared charset). The readers never
// show anything; an open log (or none) gets the outcome's text.

#include "cstring.h"

#include <QByteArray>

class QIODevice;

// Filing kinds the readers know.
enum FilingReplyKind { kReplyT1Return = 1, kReplyT1135 = 101 };

// The reply of an EFILE (or T1135) submission. The caller presets the result code to "-100".
struct EfileReply
{
    CString resultCode;
    CString transmissionNumber; // the confirmation number of an accepted filing
    CString errorCodes;         // error codes of a processing error, appended
    CString cvIndicator;
    CString message;            // the readable outcome
};

// The reply of a NETFILE submission, or of the terms request.
struct NetfileReply
{
    bool accepted = false;
    CString confirmationCode; // terms: the hyperlink's text
    CString message;          // terms: the message lines
    CString result;           // result code (+ error codes); terms: the hyperlink's target
};

// True for the codes of an accepted filing: T1 "180", "182", "183", "580", "580-01", "582";
// T1135 "480", "481".
bool isAcceptedEfileCode(const QString &code, int kind);

// Reads an EFILE reply. 0: a response, fault or outage notice was read (the result code tells the
// outcome); 1: not XML (result code "-1", error codes "response error"); -2: nothing known in it.
int parseEfileReply(QIODevice *log, const QByteArray &reply, int kind, EfileReply &out);

// Reads a NETFILE reply. 0: read (the accepted flag tells the outcome; a fault or a reply without
// a return response is a refusal); 1: not XML (result "response error").
int parseNetfileReply(QIODevice *log, int kind, const QByteArray &reply, NetfileReply &out);

// Reads the terms reply. 0 when it holds the terms; -1 when it does not parse or holds none.
int parseTermsReply(const QByteArray &reply, NetfileReply &out);
