#include "textparsing.h"

#include "globalformsinfo.h"

#include <cstring>

void ParseCSV(const QByteArray &text, QList<QList<QByteArray>> &rows)
{
    QList<QByteArray> row;
    QByteArray field;
    bool quoted = false;      // inside a quoted part
    bool rowStarted = false;  // the current row has at least one character or separator
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const char c = text.at(i);
        if (quoted) {
            if (c == '"') {
                if (i + 1 < n && text.at(i + 1) == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        switch (c) {
        case '"':
            quoted = true;
            rowStarted = true;
            break;
        case ',':
            row.append(field);
            field.clear();
            rowStarted = true;
            break;
        case '\r':
        case '\n':
            if (c == '\r' && i + 1 < n && text.at(i + 1) == '\n')
                ++i;
            if (rowStarted || !field.isEmpty()) {
                row.append(field);
                rows.append(row);
            }
            row.clear();
            field.clear();
            rowStarted = false;
            break;
        default:
            field += c;
            rowStarted = true;
            break;
        }
    }
    if (rowStarted || !field.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
}

int getProvince(const QByteArray &text)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty())
        return 0;
    for (int code = 1; code <= 13; ++code) {
        const GlobalProvInfo *p = GetProvInfo(code);
        if (!p)
            continue;
        if ((p->abbrev && qstricmp(t.constData(), p->abbrev) == 0)
            || (p->name && qstricmp(t.constData(), p->name) == 0)
            || (p->nameFr && QString::fromUtf8(t).compare(QString::fromUtf8(p->nameFr), Qt::CaseInsensitive) == 0))
            return code;
    }
    return 0;
}
