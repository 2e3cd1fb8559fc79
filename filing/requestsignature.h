#pragma once
// The text whose SHA-256 digest signs each request to the e-signature service (item "msg1").

#include "cstring.h"

// out := "VRQN2020" + functionCode + "VRQN2020_" + formCode + licdata + the fixed salt.
// functionCode is one of "DOCDELI", "TARVENN", "FLNGRCD"; licdata is the masked S.I.N. the request
// also sends (empty for none).
void makeRequestSignatureText(const char *functionCode, const QString &formCode, const QString &licdata,
                              CString &out);
// The "msg1" value: the lower-case hexadecimal SHA-256 of that text's UTF-8 bytes.
QByteArray requestSignature(const char *functionCode, const QString &formCode, const QString &licdata);
