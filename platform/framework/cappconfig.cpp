#include "cappconfig.h"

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

bool CAppConfig::readConfigFrom(QIODevice *device)
{
    if (!device || !device->isReadable())
        return false;
    // A configuration file is a handful of lines; refuse to slurp anything huge.
    constexpr qint64 kMaxLine = 64 * 1024;
    while (!device->atEnd()) {
        const QByteArray line = device->readLine(kMaxLine);
        if (line.isEmpty() && !device->atEnd())
            return false;
        applyLine(line);
    }
    return true;
}

bool CAppConfig::readConfigFile(const QByteArray &path)
{
    bool read = false;
    QFile file(QString::fromUtf8(path));
    if (file.open(QIODevice::ReadOnly))
        read = readConfigFrom(&file);
    afterReadConfigFile();
    return read;
}
