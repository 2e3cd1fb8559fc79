#pragma once
// Sending a saved return file to the maker's support: one multipart post of the file as saved,
// with the sender's e-mail, a short message, the file's path and the program's title.

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The name the file is uploaded under: "MMddHHmm-" of the moment, then the file's own name.
QString helpUploadName(const QString &path, const QDateTime &now);

// Posts the file at path to address. True only when the server took it (a 2xx answer).
bool sendReturnFileForHelp(const QByteArray &address, const QString &path, const QString &email,
                           const QString &message, const QString &appTitle, const QDateTime &now);
