#pragma once
// The exchanges with the e-signature and e-delivery service: the login, the account check, the
// signature and delivery requests and the status query. Each one posts, reads the JSON reply and
// hands back what the caller shows and stores; nothing here shows a message or touches a return.

#include <QByteArray>
#include <QDateTime>
#include <QString>

// "https://" + host (which may carry a port) + path, as the web client takes it.
QByteArray httpsAddress(const QString &host, const QString &path);

// The service's domain name, as the messages name it, and its web address.
extern const char kTarvennDomain[];
extern const char kTarvennWebAddress[];

// The login: 0 with token set to the reply's "access_token"; 99 when the post failed or the reply
// has no such member (a non-string member gives an empty token).
int loginTarvenn(const QString &host, const QString &email, const QString &password, QString &token);

// The account check with the e-mail and password as typed: the text to show.
QString checkTarvennPoints(const QString &host, const QString &email, const QString &password,
                           const QString &appTitle);

struct SignatureRequest
{
    bool signature = false; // e-signature; otherwise e-delivery
    int formType = 0;
    bool datePosition = false; // "date_pos" (e-signature only)
    QString email;             // the recipient
    QString sin;
    QString firstName;
    QString pdfPath;
};

struct SignatureRequestResult
{
    QString text;   // what the user is shown; never empty
    int requestId = 0; // the new request's id, 0 when none was given
};

// The document password: the last four characters of the S.I.N. text.
QString documentPassword(const QString &sin);
// The "form" item of a request for a form type.
QString signatureFormCode(int formType, bool signature);
// Posts the request with the account's Basic credentials.
SignatureRequestResult sendSignatureRequest(const QString &host, const QString &accountEmail,
                                            const QString &accountPassword, const SignatureRequest &request);

struct SignatureStatus
{
    QString text;        // what the user is shown
    bool signedNow = false; // completed with a readable time
    QDateTime signedAt;  // that time, in local time
};

// Asks the status of a request with the access token of a login.
SignatureStatus querySignatureRequest(const QString &host, const QString &token, const QString &requestId);
