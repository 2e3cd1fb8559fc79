/*
 * Joins the codes, the masked S.I.N. and fixed texts in a set order and hashes the UTF-8 bytes; a
 * change in any part or in the order changes the signature.
 */
#include "requestsignature.h"

#include "webtext.h"

namespace {
const char kSalt[] = "p5tq8wz2mk4rj7vx9cn3hb6e";
}

void makeRequestSignatureText(const char *functionCode, const QString &formCode, const QString &licdata,
                              CString &out)
{
    // A null functionCode counts as empty text. No separator stands between formCode and licdata.
    out = QStringLiteral("VRQN2020") + QString::fromUtf8(functionCode ? functionCode : "")
          + QStringLiteral("VRQN2020_") + formCode + licdata + QLatin1String(kSalt);
}

QByteArray requestSignature(const char *functionCode, const QString &formCode, const QString &licdata)
{
    CString text;
    makeRequestSignatureText(functionCode, formCode, licdata, text);
    return SHA256()(text.toUtf8());
}
