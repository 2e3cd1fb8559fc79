#include "cappconfig.h"

#include "frameworkutils.h"

#include <QFile>

CAppConfig::CAppConfig() = default;
CAppConfig::~CAppConfig() = default;

void CAppConfig::registerText(const char *key, CString *member)
{
    m_texts[key] = member;
}

void CAppConfig::registerBool(const char *key, bool *member)
{
    m_bools[key] = member;
}

bool CAppConfig::textToBool(const QString &text)
{
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("yes")
        || t == QLatin1String("on");
}

bool CAppConfig::isPlatformWindows()
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

void CAppConfig::afterReadConfigFile()
{
}

void CAppConfig::applyLine(const QByteArray &raw)
{
    QByteArray line = raw;
    if (line.startsWith("\xEF\xBB\xBF")) // a byte-order mark on the first line
        line.remove(0, 3);
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith('#') || line.startsWith(';') || line.startsWith('['))
        return;
    const int eq = line.indexOf('=');
    if (eq <= 0)
        return;
    const std::string key = line.left(eq).trimmed().toStdString();
    QByteArray value = line.mid(eq + 1).trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);

    const auto t = m_texts.find(key);
    if (t != m_texts.end()) {
        *t->second = CString(QString::fromUtf8(value));
        return;
    }
    const auto b = m_bools.find(key);
    if (b != m_bools.end())
        *b->second = textToBool(QString::fromUtf8(value));
}

QStringList CAppConfig::takeReadNotes()
{
    QStringList notes;
    notes.swap(m_notes);
    return notes;
}

bool CAppConfig::readConfigFrom(QIODevice *device)
{
    if (!device || !device->isReadable())
        return false;
    // A configuration file is a handful of short lines: a longer line is not held in memory, and
    // none of it is taken (its tail must never pass for a line of its own).
    QString name = QStringLiteral("configuration");
    if (auto *file = qobject_cast<QFile *>(device))
        name = file->fileName();
    int lineNumber = 0;
    while (!device->atEnd()) {
        // readLine keeps one byte for a terminating zero.
        const QByteArray line = device->readLine(MaxLineLength + 1);
        if (line.isEmpty() && !device->atEnd())
            return false;
        ++lineNumber;
        if (line.endsWith('\n') || device->atEnd()) {
            applyLine(line);
            continue;
        }
        for (;;) {
            const QByteArray rest = device->readLine(MaxLineLength + 1);
            if (rest.isEmpty() && !device->atEnd())
                return false;
            if (rest.endsWith('\n') || device->atEnd())
                break;
        }
        m_notes.append(QStringLiteral("%1: line %2 is longer than %3 bytes and was ignored")
                           .arg(name)
                           .arg(lineNumber)
                           .arg(int(MaxLineLength)));
    }
    return true;
}

bool CAppConfig::readConfigFile(const QByteArray &path)
{
    bool read = false;
    QFile file(QString::fromUtf8(path));
    // Only a regular file: a FIFO or a device in its place must not hold up the start.
    if (openRegularFile(file, QIODevice::ReadOnly))
        read = readConfigFrom(&file);
    afterReadConfigFile();
    return read;
}
