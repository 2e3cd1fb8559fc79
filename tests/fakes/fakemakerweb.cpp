#include "fakemakerweb.h"

const QByteArray FakeMakerWeb::kUploadPath = "/fileupload.php";
const QByteArray FakeMakerWeb::kInfoPath = "/phpproj/pelko/info/quorvaneinfo.php";

FakeMakerWeb::FakeMakerWeb(FakeHttpsServer *server, QObject *parent) : QObject(parent)
{
    server->setHandler(kUploadPath, [this](const FakeRequest &r) { return onUpload(r); });
    server->setHandler(kInfoPath, [this](const FakeRequest &r) { return onInfo(r); });
}

QStringList FakeMakerWeb::uploadScenarios()
{
    return {QStringLiteral("ok"), QStringLiteral("error"), QStringLiteral("slow")};
}

bool FakeMakerWeb::setUploadScenario(const QString &name)
{
    return pickScenario(uploadScenarios(), name, m_uploadScenario);
}

QStringList FakeMakerWeb::infoScenarios()
{
    return {QStringLiteral("200"), QStringLiteral("404"), QStringLiteral("letter")};
}

bool FakeMakerWeb::setInfoScenario(const QString &name)
{
    return pickScenario(infoScenarios(), name, m_infoScenario);
}

FakeAnswer FakeMakerWeb::onUpload(const FakeRequest &request)
{
    m_lastProblem.clear();
    const QStringList names = request.itemNames();
    const FakePart *file = request.filePart("file");
    if (!request.header("content-type").startsWith("multipart/form-data"))
        m_lastProblem = QStringLiteral("not a multipart post");
    else if (names != QStringList{QStringLiteral("email"), QStringLiteral("msg"), QStringLiteral("path"), QStringLiteral("uploaded")})
        m_lastProblem = QStringLiteral("items missing or out of order: %1").arg(names.join(QLatin1Char(',')));
    else if (!file)
        m_lastProblem = QStringLiteral("no file part");
    else if (!request.item(QStringLiteral("msg")).startsWith(QLatin1String("Quorvane 2020\n")))
        m_lastProblem = QStringLiteral("the message does not start with the program's line");
    if (!m_lastProblem.isEmpty())
        return FakeAnswer::withStatus(400, m_lastProblem.toUtf8(), "text/plain");
    if (m_uploadScenario == QLatin1String("error"))
        return FakeAnswer::withStatus(500, "<html><body>Internal Server Error</body></html>", "text/html");
    FakeAnswer answer = FakeAnswer::ok("File " + file->fileName + " is uploaded.", "text/plain");
    if (m_uploadScenario == QLatin1String("slow"))
        answer.delayMs = m_slowMs;
    return answer;
}

FakeAnswer FakeMakerWeb::onInfo(const FakeRequest &request)
{
    m_lastProblem.clear();
    if (request.itemNames() != QStringList{QStringLiteral("kw1"), QStringLiteral("kw2")}) {
        m_lastProblem = QStringLiteral("kw1 or kw2 missing");
        return FakeAnswer::withStatus(400, "400 keywords", "text/plain");
    }
    if (m_infoScenario == QLatin1String("404"))
        return FakeAnswer::ok("404 unknown", "text/plain");
    if (m_infoScenario == QLatin1String("letter"))
        return FakeAnswer::ok("unavailable", "text/plain");
    return FakeAnswer::ok("200 " + request.item(QStringLiteral("kw1")).toUtf8() + "-current", "text/plain");
}
