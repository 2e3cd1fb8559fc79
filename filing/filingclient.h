#pragma once
// The clients of the agency's EFILE and NETFILE services: build the request, post it over HTTPS,
// read the reply into its record and keep the submission's log ("efileresult.txt" in the run
// folder). Synchronous; the caller shows the wait cursor. Hosts and test mode come from the
// application's configuration.

#include "filingenvelope.h"
#include "filingoutcome.h"
#include "filingreplies.h"

extern const char kEfileServicePath[];
extern const char kNetfileServicePath[];

// 0: a reply was read (the record tells the outcome); 1: the reply is not XML; -2: nothing known
// in it; -10: the request was not built, or the post failed. status (when given) tells which and
// why.
int submitEfile(EnvelopeKeys &keys, const QByteArray &filePath, EfileReply &reply, SubmitStatus *status = nullptr);

// 0: a reply was read (the accepted flag tells the outcome); 1: not XML; -10: the request was not
// built; -20: the post failed.
int submitNetfile(EnvelopeKeys &keys, const QByteArray &filePath, NetfileReply &reply,
                  SubmitStatus *status = nullptr);

// The NETFILE terms (first filing, or refile). 0: read; -9: request not built; -50: post failed;
// 51: no terms in the reply. reason (when given) says why.
int requestNetfileTerms(NetfileReply &reply, bool refile, QString *reason = nullptr);
