#include "cwebinfoutil.h"

#include "ct1appconfig.h"
#include "qwebclient.h"
#include "signatureservice.h"

#include <QRegularExpression>

const char CWebInfoUtil::kInfoPath[] = "/phpproj/pelko/info/quorvaneinfo.php";

CWebInfoUtil::CWebInfoUtil(const QString &host)
    : m_host(host.isEmpty() ? QString::fromLatin1(CT1AppConfig::kMakerWebHost) : host)
{
}

CWebInfoUtil::~CWebInfoUtil() = default;

int CWebInfoUtil::queryInfo(const char *keyword1, const char *keyword2, CString &out)
{
    QWebClient client(httpsAddress(m_host, QString::fromLatin1(kInfoPath)), false);
    client.addQueryItem(QStringLiteral("kw1"), QString::fromUtf8(keyword1 ? keyword1 : ""));
    client.addQueryItem(QStringLiteral("kw2"), QString::fromUtf8(keyword2 ? keyword2 : ""));
    QByteArray reply;
    client.post(reply); // a failed post leaves the reply empty, which reads as no code
    return readInfoReply(QString::fromUtf8(reply), out);
}

int CWebInfoUtil::readInfoReply(const QString &reply, CString &out)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d{1,9})(?:\\s*(\\S+))?"));
    const QRegularExpressionMatch m = re.match(reply);
    if (!m.hasMatch())
        return -1;
    const int code = m.captured(1).toInt();
    if (code >= 199 && code <= 201)
        out = m.captured(2);
    return code;
}
