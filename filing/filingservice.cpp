/*
 * Keeps the submission log and reads the host and test-mode settings through the application
 * object. Without an application the host is empty, test mode is off and the log stays closed, so
 * writes to it do nothing.
 */
#include "filingservice.h"

#include "appcore.h"

const char kSoapContentType[] = "text/xml; charset=UTF-8";

ResultLog::ResultLog(bool append)
{
    QString path;
    if (AppCore *app = appInstance())
        app->efileLogPath(path, true);
    if (!path.isEmpty()) {
        m_file.setFileName(path);
        m_file.open(QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate));
    }
}

void ResultLog::write(const QByteArray &text)
{
    if (m_file.isOpen()) {
        m_file.write(text);
        // Flushed after each write, so the text does not wait in the buffer if the submission
        // stops midway.
        m_file.flush();
    }
}

bool filingTestMode()
{
    AppCore *app = appInstance();
    return app && app->config.MODEDEBUG;
}

CString configuredHost(CString CT1AppConfig::*member)
{
    AppCore *app = appInstance();
    return app ? app->config.*member : CString();
}

QByteArray serviceAddress(const CString &host, const char *path)
{
    return "https://" + host.toUtf8().trimmed() + path;
}
