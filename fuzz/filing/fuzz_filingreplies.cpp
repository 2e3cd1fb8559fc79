// Fuzzes the readers of the agency's replies (EFILE, T1135, NETFILE, terms, T1013, debit), each fed the bytes
// as the web client hands them over: decoded from the charset they name; and the readers of the
// e-signature service's JSON replies and of the maker's information page.

#include "cwebinfoutil.h"
#include "filingreplies.h"
#include "formfilingreplies.h"
#include "jsonreply.h"
#include "webtext.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray reply = decodeReplyToUtf8(QByteArray(reinterpret_cast<const char *>(data), int(size)),
                                               QByteArrayLiteral("text/xml"));
    QBuffer log;
    log.open(QIODevice::WriteOnly);
    for (int kind : {int(kReplyT1Return), int(kReplyT1135)}) {
        EfileReply efile;
        efile.resultCode = "-100";
        const int rc = parseEfileReply(&log, reply, kind, efile);
        if (rc != 0 && rc != 1 && rc != -2)
            __builtin_trap();
        NetfileReply netfile;
        const int nrc = parseNetfileReply(&log, kind, reply, netfile);
        if (nrc != 0 && nrc != 1)
            __builtin_trap();
    }
    for (bool isT1013 : {true, false}) {
        FormFilingReply form;
        const int frc = readEAuthOrPadReply(isT1013, reply, &form);
        if (frc != 0 && frc != -100)
            __builtin_trap();
    }
    NetfileReply terms;
    const int trc = parseTermsReply(reply, terms);
    if (trc != 0 && trc != -1)
        __builtin_trap();

    const QString text = QString::fromUtf8(reply);
    JsonReply json;
    const int jrc = json.parse(text);
    if ((jrc != 0 && jrc != 99) || (jrc == 0 && text.size() > JsonReply::kMaxLength))
        __builtin_trap();
    QString value;
    int number = 0;
    for (const char *key : {"message", "sr_id", "status", "completed_at_utc", "access_token", "points"}) {
        json.getString(QString::fromLatin1(key), value);
        json.getInt(QString::fromLatin1(key), number);
    }
    CString word;
    CWebInfoUtil::readInfoReply(text, word);
    return 0;
}
