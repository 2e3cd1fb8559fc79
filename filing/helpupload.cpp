/*
 * Uploads a saved file in one post: the client is built with the file and its dated name, the text
 * items are added, and only then is it sent.
 */
#include "helpupload.h"

#include "qwebclient.h"

#include <QFileInfo>

QString helpUploadName(const QString &path, const QDateTime &now)
{
    // On 5 March at 14:07, "/tmp/home.dat" becomes "03051407-home.dat". There are no seconds, so
    // the same file sent twice within a minute gets the same name.
    return now.toString(QStringLiteral("MMddHHmm-")) + QFileInfo(path).fileName();
}

bool sendReturnFileForHelp(const QByteArray &address, const QString &path, const QString &email,
                           const QString &message, const QString &appTitle, const QDateTime &now)
{
    QWebClient client(address, path, helpUploadName(path, now), QStringLiteral("file"));
    client.addQueryItem(QStringLiteral("email"), email);
    client.addQueryItem(QStringLiteral("msg"), QStringLiteral("Quorvane 2020\n%1").arg(message));
    client.addQueryItem(QStringLiteral("path"), path);
    client.addQueryItem(QStringLiteral("uploaded"), appTitle);
    // Receives the answer's body, which is not looked at; the status alone decides.
    QByteArray reply;
    // An error page is an answer too, but the file was not taken.
    return client.post(reply) && client.httpStatus() >= 200 && client.httpStatus() <= 299;
}
