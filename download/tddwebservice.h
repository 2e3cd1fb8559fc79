#pragma once
// The client of the agency's tax-data services (Auto-Fill, type 1, and Express NOA, type 2). A
// download runs in three steps: the stage request announces the SINs and gets a stage token; the
// taxpayer signs in in the browser at an address signed with the shared secret; after the browser's
// callback the get request fetches the data, and the readers store each delivered item that
// matches a SIN asked for (Auto-Fill records, or notices of assessment with their pages).
//
// Every step reports progress codes to a progress interface (the progress dialog): 5, 10, 15 the
// stage request; 20 the sign-in; 25, 30, 40 the listener; 50-76 the get attempts; 80-90 reading
// and storing; 99 stored (detail: persons stored + 1000); 1000 failure (with its reason). The
// interface may be detached at any time (a dialog closed while a worker runs): from then on the
// worker's reports are dropped and its waits end early.

#include "cstring.h"
#include "noataxdataoneperson.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>

class TiXmlDocument;

// What a finished download leaves for its caller.
struct TddResults
{
    // Persons stored.
    int savedCount = 0;
    // Express NOA: the message of each stored notice without a T1 notice, by SIN.
    QMap<QString, QString> noaMessages;
    // Express NOA: why the page of a notice could not be had, by SIN.
    QMap<QString, QString> noaPageErrors;
    // Auto-Fill: why a person's data was not stored (an amount that may not enter a return), by
    // SIN.
    QMap<QString, QString> refusals;
};

// Receives the download's progress. setStatus may be called from any thread.
class TddProgress
{
public:
    virtual ~TddProgress();
    virtual void setStatus(int code, int detail) = 0;
    // A failure in words, given just before its code 1000.
    virtual void setFailureReason(const QString &reason);
    // The results of a finished fetch, given just before its code 99.
    virtual void setResults(const TddResults &results);
};

// A reply of the service: its ReturnCode, the text of the child asked for (TokenIdentifier) and,
// when it could not be read, why.
struct TddSoapReply
{
    QByteArray returnCode;
    QByteArray value;
    QString errorText;
    // A SOAP fault was read (its faultstring in errorText).
    bool fault = false;
};

// Where the service and its sign-in page are, and the credentials (from the configuration).
struct TddEndpoint
{
    QString soapHost;      // "host" or "host:port"
    QString serviceRoot;   // "/ebci/awsc/tdd/ws/"
    QString deliveryPath;  // Auto-Fill service path
    QString noaPath;       // Express NOA service path
    QString signInHost;
    QString signInStartPath;
    QString signInScript;  // the sign-in script address (the logout page loads it)
    QByteArray softwareCode;
    QByteArray secret;     // the shared secret (the same for both service types)

    // The endpoint in force for a configuration (by default the application's).
    static TddEndpoint fromConfig();
    static TddEndpoint fromConfig(const class CT1AppConfig &config);
};

class TddWebService
{
public:
    enum { NotXml = -2, NoDataElement = -5 };
    // Results of the stage step.
    enum { StageOk = 0, NoProgress = -5, NotBuilt = -10, PostFailed = -20, PostException = -99, StageRefused = 100 };
    // Results of parseSoapReply.
    enum { ReplyRead = 0, ReplyNotXml = 1, ReplyNoResponse = 10 };
    enum { FailureCode = 1000 };

    explicit TddWebService(TddProgress *progress = nullptr);

    // The progress interface (under a lock: a dialog may detach while a worker reports).
    void setProgress(TddProgress *progress);
    bool hasProgress() const;
    // Reports a progress code to the progress interface, when there is one and the download was
    // not cancelled.
    void setStatus(int code, int detail = 0);
    // Reports a failure: its reason, then code 1000 with detail.
    void fail(int detail, const QString &reason);

    // Year and service type of the next download; the endpoint is read from the configuration.
    void setYearAndType(const char *yearText, short type);
    short serviceType() const { return m_serviceType; }
    QString taxYearText() const { return m_taxYearText; }

    // The busy flag: one worker works on a download step at a time. tryAcquireBusy sets it when it
    // was clear, in one atomic step, and then clears the cancelled state of a new download.
    bool tryAcquireBusy();
    bool isBusy() const { return m_busy.load(); }
    void clearBusy() { m_busy.store(false); }
    // Ends the current download early: later reports are dropped, waits end, no further post.
    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }

    // spID (the software code with "J" for Auto-Fill or "T" for Express NOA) and the secret.
    void getServiceCredentials(short type, QString &spID, CString &secret) const;
    // WS-Security PasswordDigest: Base64 of SHA-1(nonce bytes, created, secret).
    static QByteArray makePasswordDigest(const QByteArray &secret, const QByteArray &created,
                                         const QByteArray &nonce);
    // The stage request for the SINs (each escaped); 0, or the template expansion's failure.
    int buildStageRequest(const QString &taxYearText, short type, const QStringList &sins, QByteArray &body);
    // The get request with the token; 0, or the template expansion's failure.
    int buildGetDataRequest(const QString &taxYearText, short type, const QByteArray &token, QByteArray &body);

    // The stage step: 0 with the stage token kept, or one of the failures above (code 1000
    // reported with its reason).
    int requestStageToken();
    QByteArray stageToken() const { return m_stageToken; }

    // The address of the service for the current type. 0, PostFailed (transport, TLS, time limit,
    // size; reason set) or PostException.
    QByteArray serviceAddress() const;
    int postSoapRequest(const QByteArray &body, std::string &reply, QString *reason = nullptr);
    static int parseSoapReply(const std::string &reply, const char *responseName, const char *childName,
                              TddSoapReply &out);

    // The signed sign-in address for the stage token (kept in signInUrl), as of seconds since
    // 1970 UTC.
    QString buildSignInUrl(qint64 secondsSinceEpoch);
    // K of the address: the URL-encoded Base64 of the HMAC-SHA256 of the signed message.
    QByteArray makeSignInKey(short type, const QByteArray &timestamp, const QByteArray &encodedReturnPath,
                             const QByteArray &lang, const QByteArray &encodedTokenAndYear) const;
    static void hmacSha256(const void *message, int messageLength, const void *key, unsigned keyLength,
                           unsigned char *mac);
    QString signInUrl() const;
    // The sign-in step after a good stage step: builds the address as of now and reports 20. The
    // caller opens it once the listener runs.
    QString prepareSignIn();

    // The get step with the callback's token: up to three attempts while the data is not ready,
    // then the readers. Always ends with code 99 (read, detail persons stored + 1000) or 1000.
    int fetchData(const QByteArray &callbackToken);
    // The offline road: reads a stored reply from path instead of asking the agency; ends like
    // fetchData.
    int readStoredReply(const QString &path);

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
    // Auto-Fill: why a person's data was refused, by SIN (the user is to be told).
    QMap<QString, QString> refusals;
    int taxYear = 2020;
    // The application database and the NOA folder; empty: the application object's.
    QString databasePath;
    QString noaFolder;
    // The pause before a reply is read (the service's data settles) and between get attempts;
    // tests shorten them.
    int readerWaitMs = 1000;
    int retryWaitMs = 4000;
    // The endpoint (filled by setYearAndType from the configuration; tests may set it).
    TddEndpoint endpoint;
    // Sources of the nonce (16 random bytes) and of the current time; tests fix them.
    std::function<QByteArray()> nonceSource;
    std::function<QDateTime()> clock;
    // How a notice's page is fetched; by default the notice-page service over the web client.
    NoaPageRequest noaPageRequest;

private:
    // The keys of the WS-Security header and the tax year, shared by the stage and get requests.
    void securityKeys(short type, class TemplateKeys &keys) const;
    QDateTime now() const;
    // Waits ms, ending early on cancel. False when cancelled.
    bool pause(int ms) const;
    // Ends the get step: the reader's result n (persons stored, or a reader failure).
    int finishRead(int n);
    // Runs the reader of the service type over a reply and ends the step.
    int readAndStore(FILE *log, const std::string &reply);
    QString unreadableReply() const;
    QString logPath(bool second) const;

    // The common start of both readers: the log lines, progress 80, the wait, the parse and
    // progress 81. False when the reply is not XML.
    bool openReply(FILE *log, const std::string &reply, TiXmlDocument &doc);
    QString effectiveDatabasePath() const;
    QString effectiveNoaFolder() const;

    mutable QMutex m_progressLock;
    TddProgress *m_progress;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_cancelled{false};
    short m_serviceType = 1;
    QString m_taxYearText = QStringLiteral("2020");
    QByteArray m_stageToken;
    int m_lastHttpStatus = 0;
    mutable QMutex m_urlLock;
    QString m_signInUrl;
};
