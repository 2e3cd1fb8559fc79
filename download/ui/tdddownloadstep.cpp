#include "tdddownloadstep.h"

#include "appcore.h"
#include "tddwebservice.h"

#include <QFile>
#include <QStringList>

TddDownloadOutcome runTddDownload(TddServiceType type, const QList<QByteArray> &sins, QWidget *)
{
    TddDownloadOutcome outcome;
    AppCore *app = appInstance();
    if (!app)
        return outcome;
    // A stored reply named by the configuration is read in place of the agency's.
    QFile stored(app->config.TDDDataFile.toQString());
    if (stored.fileName().isEmpty() || !stored.open(QIODevice::ReadOnly))
        return outcome;
    const QByteArray reply = stored.readAll();
    TddWebService service;
    service.readerWaitMs = 0;
    for (const QByteArray &sin : sins)
        service.sinList.append(QString::fromLatin1(sin));
    const std::string text(reply.constData(), size_t(reply.size()));
    const int n = type == 1 ? service.parseAndSaveTaxData(nullptr, text) : service.parseAndSaveNoa(nullptr, text);
    outcome.savedCount = n > 0 ? n : 0;
    outcome.noaMessages = service.noaMessages;
    outcome.noaPageErrors = service.noaPageErrors;
    return outcome;
}
