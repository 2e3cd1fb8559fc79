#pragma once
// The SOAP requests of the agency's filing services: the return (or T1135) element cut out of the
// filing document and put between a head and an end expanded from the resource templates. The
// request stays in memory.

#include "cstring.h"

#include <QByteArray>
#include <map>
#include <string>

using EnvelopeKeys = std::map<std::string, std::string>;

// The first document element of the text: "<t1:T1Return" ... "</t1:T1Return>" (isT1Return) or
// the T1135's ForeignIncomeVerificationStatement; empty when the start is missing or does not
// stand before the end.
QByteArray cutFilingElement(const QByteArray &document, bool isT1Return);

// Reads the filing file, cuts the element and wraps it. 0 when the request is complete; -1 when
// the file cannot be read or holds no element; otherwise the envelope's result. error (when
// given) says why a request was not built.
int makeEfileRequest(bool isT1Return, const EnvelopeKeys &keys, const QByteArray &filePath, CString &request,
                     QString *error = nullptr);
int makeNetfileRequest(bool isT1Return, const EnvelopeKeys &keys, const QByteArray &filePath, CString &request,
                       QString *error = nullptr);
// The same request as UTF-8 bytes, as the text one's toUtf8() gives it (the bytes that go out),
// without decoding the document into a text: the submissions post these.
int makeEfileRequest(bool isT1Return, const EnvelopeKeys &keys, const QByteArray &filePath, QByteArray &request,
                     QString *error = nullptr);
int makeNetfileRequest(bool isT1Return, const EnvelopeKeys &keys, const QByteArray &filePath, QByteArray &request,
                       QString *error = nullptr);

// Head + element + end. 0; -1 when the head is not expanded (request empty); -10 when the end is
// not expanded.
int makeEfileEnvelope(CString &request, const EnvelopeKeys &keys, const CString &element, QString *error = nullptr);
int makeNetfileEnvelope(CString &request, const EnvelopeKeys &keys, const CString &element, QString *error = nullptr);

// A request or log text with the EFiler passwords (EFILE, T1013, debit) and the NETFILE access
// code masked.
QByteArray maskFilingSecrets(const QByteArray &text);
