#pragma once
// What the clients of the agency's services share: the submission log of the run folder
// ("efileresult.txt", emptied or appended to), the test-mode switch and the service addresses.

#include "ct1appconfig.h"
#include "cstring.h"

#include <QByteArray>
#include <QFile>

extern const char kSoapContentType[];

// The submission log; not open when it cannot be written (nothing is logged then).
class ResultLog
{
public:
    explicit ResultLog(bool append);
    QIODevice *device() { return m_file.isOpen() ? &m_file : nullptr; }
    void write(const QByteArray &text);
    void close() { m_file.close(); }

private:
    QFile m_file;
};

// True when the configuration asks for the agency's certification test.
bool filingTestMode();
// A configured host, empty without an application.
CString configuredHost(CString CT1AppConfig::*member);
// "https://", the host and the path.
QByteArray serviceAddress(const CString &host, const char *path);
