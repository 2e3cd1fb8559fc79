#pragma once
// The agency's tax-data service as the download uses it. This part holds the readers of the
// service's replies: each delivered item is matched to a SIN the user asked for and stored in the
// local database (Auto-Fill records, or notices of assessment with their pages). Progress codes go
// to a progress interface; the network steps come on top of these.

#include "noataxdataoneperson.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <string>

class TiXmlDocument;

// Receives the download's progress codes (80 reading, 81 parsed, 85 item, 90 storing, ...).
class TddProgress
{
public:
    virtual ~TddProgress();
    virtual void setStatus(int code, int detail) = 0;
};

class TddWebService
{
public:
    enum { NotXml = -2, NoDataElement = -5 };

    explicit TddWebService(TddProgress *progress = nullptr);

    // Reports a progress code to the progress interface, when there is one.
    void setStatus(int code, int detail = 0);

    // Auto-Fill reply: the number of persons stored, NotXml or NoDataElement.
    int parseAndSaveTaxData(FILE *log, const std::string &reply);
    // Express NOA reply: the number of notices stored, NotXml or NoDataElement.
    int parseAndSaveNoa(FILE *log, const std::string &reply);

    // The lower-case hexadecimal SHA-256 of each SIN of sinList, to that SIN.
    QMap<QByteArray, QString> sinMap() const;

    // The SINs asked for.
    QStringList sinList;
    // Express NOA: the message of each stored notice without a T1 notice, by SIN.
    QMap<QString, QString> noaMessages;
    // Express NOA: why the page of a notice could not be had, by SIN (the user is to be told).
    QMap<QString, QString> noaPageErrors;
    int taxYear = 2020;
    // The application database and the NOA folder; empty: the application object's.
    QString databasePath;
    QString noaFolder;
    // The pause before a reply is read (the service's data settles); tests shorten it.
    int readerWaitMs = 1000;
    // How a notice's page is fetched; by default the notice-page service over the web client.
    NoaPageRequest noaPageRequest;

private:
    // The common start of both readers: the log lines, progress 80, the wait, the parse and
    // progress 81. False when the reply is not XML.
    bool openReply(FILE *log, const std::string &reply, TiXmlDocument &doc);
    QString effectiveDatabasePath() const;
    QString effectiveNoaFolder() const;

    TddProgress *m_progress;
};
