#pragma once
// The clients of the agency's services for a form filed on its own: the T1013 authorisation
// (E-Auth) and the pre-authorised debit (PAD) share one SOAP request shape and one reply record;
// the T1135 travels in the EFILE envelope. Each takes the working file the filing command wrote,
// posts it and keeps its log in "efileresult.txt" (emptied at the start of each submission).
// Synchronous; the caller shows the wait cursor.

#include "cstring.h"
#include "filingenvelope.h"
#include "formfilingreplies.h"

extern const char kEAuthServicePath[];
extern const char kPadServicePath[];
extern const char kT1135ServicePath[];

// The working file is read in chunks of this size.
enum { kWorkingFileChunk = 8092 };

// The T1013 (isT1013) or debit request: the first template, the working file's content with every
// CR and LF removed, the end template. 0 with the request appended to request; the expansion's
// code when a template fails; -100 when the working file cannot be read. request is left as it
// was on failure. Every character of a T1013 request outside ASCII goes as a numeric character
// reference, so its bytes read the same as ISO-8859-1 (its declaration) and as UTF-8 (its
// content type).
int makeEAuthPadEnvelope(bool isT1013, const EnvelopeKeys &values, const char *filePath, CString &request);

// Posts the request and reads the reply into reply. 0: a reply was read (the record tells the
// outcome); -1: the request was not built ("request creation failed."); -10: the post failed
// ("web service failed."); -100: the reply is not XML ("response parse failed.").
int submitEAuthOrPad(bool isT1013, const EnvelopeKeys &values, const char *filePath, FormFilingReply *reply);

// Posts the T1135 statement of the working file in the EFILE envelope ("origip" set here). 0: the
// reply was read and summarised; -1: the request was not built; -10: the post failed; otherwise the reply reader's result (1 not XML, -2 nothing known).
int submitT1135(EnvelopeKeys &values, const char *filePath, T1135FilingSummary *summary);
