#include "templateexpansion.h"

#include <QFile>
#include <QIODevice>
#include <QStringList>
#include <QVector>

namespace {

bool isXmlChar(uint c)
{
    if (c == 0x9 || c == 0xA || c == 0xD)
        return true;
    if (c < 0x20)
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    if (c == 0xFFFE || c == 0xFFFF)
        return false;
    return c <= 0x10FFFF;
}

// A line without its line end, and the line end.
void splitLineEnd(const QByteArray &line, QByteArray &body, QByteArray &end)
{
    int n = line.size();
    while (n > 0 && (line.at(n - 1) == '\n' || line.at(n - 1) == '\r'))
        --n;
    body = line.left(n);
    end = line.mid(n);
}

bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
           || c == ':' || c == '-' || c == '.';
}

// The element name when the trimmed line is an opening tag alone ("<a:B>" or "<a:B attr=...>").
QByteArray openTagOnly(const QByteArray &body)
{
    const QByteArray t = body.trimmed();
    if (t.size() < 3 || t.at(0) != '<' || t.at(t.size() - 1) != '>')
        return QByteArray();
    const char c1 = t.at(1);
    if (c1 == '/' || c1 == '?' || c1 == '!' || t.at(t.size() - 2) == '/')
        return QByteArray();
    if (t.indexOf('<', 1) >= 0 || t.indexOf('>') != t.size() - 1)
        return QByteArray();
    int i = 1;
    while (i < t.size() && isNameChar(t.at(i)))
        ++i;
    if (i == 1 || (i < t.size() - 1 && !QChar(t.at(i)).isSpace()))
        return QByteArray();
    return t.mid(1, i - 1);
}

// The element name when the trimmed line is a closing tag alone ("</a:B>").
QByteArray closeTagOnly(const QByteArray &body)
{
    const QByteArray t = body.trimmed();
    if (t.size() < 4 || !t.startsWith("</") || t.at(t.size() - 1) != '>')
        return QByteArray();
    const QByteArray name = t.mid(2, t.size() - 3);
    for (char c : name)
        if (!isNameChar(c))
            return QByteArray();
    return name;
}

struct Frame
{
    QByteArray name;
    int start;   // where the opening line begins in the output
    int kept;    // content lines written
    int dropped; // content lines left out
};

const char PlaceholderOpen[] = "$$(";

} // namespace

TemplateKeys::TemplateKeys(const std::map<std::string, std::string> &plain)
{
    for (const auto &kv : plain)
        set(QByteArray::fromStdString(kv.first), QString::fromStdString(kv.second));
}

void TemplateKeys::set(const QByteArray &key, const QString &text)
{
    m_values.insert(key, Value{text.toUtf8(), false});
}

void TemplateKeys::setMarkup(const QByteArray &key, const QByteArray &markup)
{
    m_values.insert(key, Value{markup, true});
}

QStringList TemplateKeys::keys() const
{
    QStringList list;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        list << QString::fromUtf8(it.key());
    return list;
}

QByteArray TemplateKeys::valueXml(const QByteArray &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return QByteArray();
    if (it->markup)
        return it->data;
    return xmlEscapeText(QString::fromUtf8(it->data)).toUtf8();
}

QString TemplateKeys::text(const QByteArray &key) const
{
    return QString::fromUtf8(m_values.value(key).data);
}

int expandTemplateText(const QByteArray &templateText, const TemplateKeys &keys, QByteArray &out,
                       QString *error)
{
    out.clear();
    QByteArray result;
    result.reserve(templateText.size() + 256);
    QVector<Frame> frames;
    int pos = 0;
    while (pos < templateText.size()) {
        int nl = templateText.indexOf('\n', pos);
        const int next = nl < 0 ? templateText.size() : nl + 1;
        const QByteArray line = templateText.mid(pos, next - pos);
        pos = next;
        QByteArray body, end;
        splitLineEnd(line, body, end);

        // Fill the line's placeholders, or leave the line out for an absent optional key.
        QByteArray filled;
        bool dropLine = false;
        int from = 0;
        for (;;) {
            const int p = body.indexOf(PlaceholderOpen, from);
            if (p < 0) {
                filled += body.mid(from);
                break;
            }
            const int q = body.indexOf(')', p + 3);
            if (q < 0) {
                if (error)
                    *error = QStringLiteral("unterminated placeholder: %1")
                                 .arg(QString::fromUtf8(body.mid(p)));
                return TemplateBadPlaceholder;
            }
            filled += body.mid(from, p - from);
            QByteArray name = body.mid(p + 3, q - p - 3);
            const bool optional = name.endsWith('0');
            if (optional)
                name.chop(1);
            if (!keys.contains(name)) {
                if (!optional) {
                    if (error)
                        *error = QStringLiteral("missing key \"%1\"").arg(QString::fromUtf8(name));
                    return TemplateMissingKey;
                }
                dropLine = true;
            } else {
                filled += keys.valueXml(name);
            }
            from = q + 1;
        }

        if (!dropLine) {
            const QByteArray open = openTagOnly(body);
            if (!open.isEmpty()) {
                frames.append(Frame{open, int(result.size()), 0, 0});
                result += filled + end;
                continue;
            }
            const QByteArray close = closeTagOnly(body);
            if (!close.isEmpty() && !frames.isEmpty() && frames.last().name == close) {
                const Frame f = frames.takeLast();
                const bool drop = f.kept == 0 && f.dropped > 0;
                if (drop)
                    result.truncate(f.start);
                else
                    result += line;
                if (!frames.isEmpty())
                    (drop ? frames.last().dropped : frames.last().kept) += 1;
                continue;
            }
        }
        if (!frames.isEmpty())
            (dropLine ? frames.last().dropped : frames.last().kept) += 1;
        if (!dropLine)
            result += filled + end;
    }
    out = result;
    return TemplateOk;
}

int loadFileToString(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return -1;
    }
    return 0;
}

int loadFileToString(const QString &path, std::string &bytes)
{
    QByteArray data;
    const int rc = loadFileToString(path, data);
    bytes = data.toStdString();
    return rc;
}

static int expandResource(const QString &resourcePath, const TemplateKeys &keys, QByteArray &out,
                          QString *error)
{
    QByteArray text;
    if (loadFileToString(resourcePath, text) != 0) {
        out.clear();
        if (error)
            *error = QStringLiteral("template %1 cannot be read").arg(resourcePath);
        return TemplateMissingResource;
    }
    QString why;
    const int rc = expandTemplateText(text, keys, out, &why);
    if (rc != 0 && error)
        *error = QStringLiteral("template %1: %2").arg(resourcePath, why);
    return rc;
}

int processTemplatePart(QIODevice *out, const QString &resourcePath, const TemplateKeys &keys,
                        QString *error)
{
    QByteArray text;
    const int rc = expandResource(resourcePath, keys, text, error);
    if (rc != 0)
        return rc;
    if (!out || !out->isWritable() || out->write(text) != text.size()) {
        if (error)
            *error = QStringLiteral("template %1: the document cannot be written").arg(resourcePath);
        return TemplateWriteFailed;
    }
    return TemplateOk;
}

int processTemplatePartInString(QByteArray &out, const QString &resourcePath,
                                const TemplateKeys &keys, int flag, QString *error)
{
    Q_UNUSED(flag)
    return expandResource(resourcePath, keys, out, error);
}

int processTemplatePartInString(CString &out, const QString &resourcePath,
                                const TemplateKeys &keys, int flag, QString *error)
{
    Q_UNUSED(flag)
    QByteArray text;
    const int rc = expandResource(resourcePath, keys, text, error);
    out = CString(QString::fromUtf8(text));
    return rc;
}

QString xmlCleanText(const QString &text, int maxChars)
{
    QString clean;
    clean.reserve(text.size());
    int chars = 0;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        uint code = c.unicode();
        int units = 1;
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            units = 2;
        }
        if (isXmlChar(code)) {
            if (maxChars > 0 && chars >= maxChars)
                break;
            clean += text.mid(i, units);
            ++chars;
        }
        i += units - 1;
    }
    return clean;
}

QString xmlEscapeText(const QString &text)
{
    const QString clean = xmlCleanText(text);
    QString out;
    out.reserve(clean.size() + 16);
    for (const QChar c : clean) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        default: out += c; break;
        }
    }
    return out;
}

CString convertToXMLString(const QString &text, int maxChars)
{
    return CString(xmlEscapeText(xmlCleanText(text, maxChars)));
}
