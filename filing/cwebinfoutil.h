#pragma once
// The information page of the maker's web host: two keywords in, a code and one word out.

#include "cstring.h"

#include <QString>

class CWebInfoUtil
{
public:
    static const char kInfoPath[];

    // host: the maker's web host (may carry a port); the program's own when empty.
    explicit CWebInfoUtil(const QString &host = QString());
    virtual ~CWebInfoUtil();

    // Posts "kw1" and "kw2". The reply's leading decimal code, or -1 when it does not start with
    // one; for 199, 200 and 201 out becomes the word after it (empty when none), otherwise out is
    // left as it was.
    int queryInfo(const char *keyword1, const char *keyword2, CString &out);

    // The reading of a reply text, as queryInfo does it.
    static int readInfoReply(const QString &reply, CString &out);

private:
    QString m_host;
};
