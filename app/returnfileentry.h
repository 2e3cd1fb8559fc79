#pragma once
// One known return file: a row of tb_retfile as the start page lists it.

#include <QString>

class ReturnFileEntry
{
public:
    ReturnFileEntry(int id, const QString &names, const QString &openTime, const QString &filePath)
        : id(id), names(names), openTime(openTime), filePath(filePath)
    {
    }

    int id;            // tb_retfile row id
    QString names;     // taxpayer, or "taxpayer & spouse"
    QString openTime;  // open_time as stored
    QString filePath;  // full path of the return file
};
