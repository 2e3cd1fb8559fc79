#pragma once
// The record handed to each form's return-line writer when the filing document or the barcode
// blocks are written.

#include <QMap>
#include <QString>

class QIODevice;

struct NetfileGenObjParamStru
{
    qint8 mode = 0;                 // what is being written (the filing mode byte)
    QIODevice *out = nullptr;       // where the lines go
    int recordCount = 0;            // records written so far
    int reserved = 0;
    int m_t2209Count = 0;           // T2209 forms seen so far
    QMap<QString, QString> values;  // the document's keyed values

    // Appends one return line "line=value" (or the writer's own form of it).
    void addLine(int line, const QString &value);
    // The lines added so far, in order.
    QList<QPair<int, QString>> lines;
};
