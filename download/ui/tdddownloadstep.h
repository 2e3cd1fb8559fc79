#pragma once
// The new-download step of the list of stored downloads: the download of one service for a
// list of SINs, with its progress shown over the parent.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

class QWidget;

// The service of a download: 1 Auto-Fill, 2 Express NOA.
typedef short TddServiceType;

struct TddDownloadOutcome
{
    // The number of taxpayers whose data was stored.
    int savedCount = 0;
    // Express NOA: by SIN, the message of each notice stored without a page, and why a notice's
    // page could not be had.
    QMap<QString, QString> noaMessages;
    QMap<QString, QString> noaPageErrors;
};

TddDownloadOutcome runTddDownload(TddServiceType type, const QList<QByteArray> &sins, QWidget *parent);
