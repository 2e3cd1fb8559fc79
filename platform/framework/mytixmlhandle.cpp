#include "mytixmlhandle.h"

#include <tinyxml.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <cstring>
#include <memory>

const char *xmlLocalName(const char *name)
{
    if (!name)
        return "";
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

bool xmlNameMatches(const TiXmlElement *element, const char *name)
{
    if (!element)
        return false;
    if (!name)
        return true;
    const char *actual = element->Value();
    if (!actual)
        return false;
    if (std::strchr(name, ':'))
        return std::strcmp(actual, name) == 0;
    return std::strcmp(xmlLocalName(actual), name) == 0;
}

const TiXmlElement *xmlFirstChild(const TiXmlNode *node, const char *name)
{
    if (!node)
        return nullptr;
    for (const TiXmlElement *e = node->FirstChildElement(); e; e = e->NextSiblingElement())
        if (xmlNameMatches(e, name))
            return e;
    return nullptr;
}

const TiXmlElement *xmlNextSibling(const TiXmlElement *element, const char *name)
{
    if (!element)
        return nullptr;
    for (const TiXmlElement *e = element->NextSiblingElement(); e; e = e->NextSiblingElement())
        if (xmlNameMatches(e, name))
            return e;
    return nullptr;
}

QByteArray xmlText(const TiXmlElement *element)
{
    const char *t = element ? element->GetText() : nullptr;
    return t ? QByteArray(t) : QByteArray();
}

namespace {

// Well-formed UTF-8 as the Unicode standard defines it: no overlong form, no surrogate, nothing
// beyond U+10FFFF, no character cut off. Written out rather than decoded into a string, so that
// the check stays a small part of reading a large reply: runs of ASCII pass eight bytes at a time.
bool isWellFormedUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *const end = p + bytes.size();
    while (p < end) {
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (!(word & 0x8080808080808080ULL)) {
                p += 8;
                continue;
            }
        }
        const unsigned lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        // The length of the sequence and the range of its second byte.
        int length = 0;
        unsigned low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // overlong below
            else if (lead == 0xED)
                high = 0x9F; // surrogates above
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90; // overlong below
            else if (lead == 0xF4)
                high = 0x8F; // beyond U+10FFFF above
        } else {
            return false;
        }
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i < length; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += length;
    }
    return true;
}

bool startsWith(const char *p, const char *end, const char *text)
{
    const size_t n = std::strlen(text);
    return size_t(end - p) >= n && std::memcmp(p, text, n) == 0;
}

bool startsWithNoCase(const char *p, const char *end, const char *text)
{
    const size_t n = std::strlen(text);
    return size_t(end - p) >= n && qstrnicmp(p, text, uint(n)) == 0;
}

// Where text occurs in [p, end), or null.
const char *find(const char *p, const char *end, const char *text)
{
    const size_t n = std::strlen(text);
    while (p < end) {
        const char *hit = static_cast<const char *>(std::memchr(p, text[0], size_t(end - p)));
        if (!hit || size_t(end - hit) < n)
            return nullptr;
        if (std::memcmp(hit, text, n) == 0)
            return hit;
        p = hit + 1;
    }
    return nullptr;
}

// The parser opens an element at '<' followed by a letter, '_' or any byte of a multi-byte
// character.
bool opensElement(unsigned char c)
{
    return c >= 0x7F || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// One pass over the markup as the parser will split it. Comments and CDATA sections end where
// the parser ends them; a quoted attribute value ends at its own quote. Anything the parser would
// read by rules of its own (document types, processing instructions, unknown markup) is refused
// rather than imitated, and so is an XML declaration whose values are not plainly quoted: what
// passes here is split by the parser exactly as counted, so the counts bound what it builds.
QString checkMarkup(const QByteArray &text)
{
    const char *p = text.constData();
    const char *const end = p + text.size();
    if (startsWith(p, end, "\xEF\xBB\xBF"))
        p += 3;
    int depth = 0;
    qint64 elements = 0;
    while (p < end) {
        p = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
        if (!p)
            break;
        if (startsWith(p, end, "</")) {
            const char *close = static_cast<const char *>(std::memchr(p, '>', size_t(end - p)));
            if (!close || depth == 0)
                return QStringLiteral("an end tag is broken or has no start tag");
            --depth;
            p = close + 1;
        } else if (startsWith(p, end, "<!--")) {
            const char *close = find(p + 4, end, "-->");
            if (!close)
                return QStringLiteral("a comment is not closed");
            p = close + 3;
        } else if (startsWith(p, end, "<![CDATA[")) {
            const char *close = find(p + 9, end, "]]>");
            if (!close)
                return QStringLiteral("a CDATA section is not closed");
            p = close + 3;
        } else if (startsWithNoCase(p, end, "<?xml")) {
            if (elements > 0)
                return QStringLiteral("an XML declaration stands after the root element");
            // Plain: no markup inside, every quoted value closed before "?>".
            const char *q = p + 5;
            for (;;) {
                if (q >= end || *q == '<' || *q == '>')
                    return QStringLiteral("the XML declaration is broken");
                if (*q == '"' || *q == '\'') {
                    const char *close = static_cast<const char *>(std::memchr(q + 1, *q, size_t(end - q - 1)));
                    if (!close || std::memchr(q + 1, '<', size_t(close - q - 1)) || std::memchr(q + 1, '>', size_t(close - q - 1)))
                        return QStringLiteral("the XML declaration is broken");
                    q = close + 1;
                } else if (startsWith(q, end, "?>")) {
                    break;
                } else {
                    ++q;
                }
            }
            p = q + 2;
        } else if (p + 1 < end && opensElement(static_cast<unsigned char>(p[1]))) {
            if (++depth > MaxXmlDepth)
                return QStringLiteral("elements are nested more than %1 deep").arg(MaxXmlDepth);
            if (++elements > MaxXmlElements)
                return QStringLiteral("it holds more than %1 elements").arg(MaxXmlElements);
            int attributes = 0;
            const char *q = p + 1;
            for (;;) {
                if (q >= end)
                    return QStringLiteral("a start tag is not closed");
                const char c = *q;
                if (c == '"' || c == '\'') {
                    const char *close = static_cast<const char *>(std::memchr(q + 1, c, size_t(end - q - 1)));
                    if (!close)
                        return QStringLiteral("an attribute value is not closed");
                    q = close + 1;
                } else if (c == '=') {
                    if (++attributes > MaxXmlAttributes)
                        return QStringLiteral("an element has more than %1 attributes").arg(MaxXmlAttributes);
                    ++q;
                } else if (c == '<') {
                    return QStringLiteral("a start tag is not closed");
                } else if (c == '>') {
                    if (q[-1] == '/')
                        --depth;
                    break;
                } else {
                    ++q;
                }
            }
            p = q + 1;
        } else {
            return QStringLiteral("it holds a document type, a processing instruction or unknown markup");
        }
    }
    return QString();
}

} // namespace

QString checkXmlText(const QByteArray &utf8)
{
    if (utf8.isEmpty())
        return QStringLiteral("the text is empty");
    if (utf8.size() > MaxXmlBytes)
        return QStringLiteral("the text is larger than %1 MiB").arg(MaxXmlBytes / (1024 * 1024));
    if (std::memchr(utf8.constData(), '\0', size_t(utf8.size())))
        return QStringLiteral("the text holds a NUL byte");
    if (!isWellFormedUtf8(utf8))
        return QStringLiteral("the text is not well-formed UTF-8");
    return checkMarkup(utf8);
}

namespace {

bool parseChecked(TiXmlDocument &doc, const QByteArray &utf8, QString *why)
{
    const QString refused = checkXmlText(utf8);
    if (!refused.isEmpty()) {
        if (why)
            *why = refused;
        return false;
    }
    // The parser reads characters by their lead byte: a padded, terminated copy keeps every read
    // inside the buffer, whatever the caller's bytes are backed by.
    constexpr int Padding = 8;
    QByteArray copy;
    copy.reserve(utf8.size() + Padding);
    copy.append(utf8);
    copy.append(Padding, '\0');
    doc.Parse(copy.constData(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error() || doc.RootElement() == nullptr) {
        // No half-read tree is left for a caller to walk.
        doc.Clear();
        if (why)
            *why = doc.Error() ? QString::fromUtf8(doc.ErrorDesc()) : QStringLiteral("it has no root element");
        return false;
    }
    if (why)
        why->clear();
    return true;
}

// Above this size a text read on the GUI thread is read on a thread of its own.
constexpr int LargeXmlBytes = 1024 * 1024;

} // namespace

bool parseXmlUtf8(TiXmlDocument &doc, const QByteArray &utf8, QString *why)
{
    doc.Clear();
    doc.ClearError();
    const QCoreApplication *app = QCoreApplication::instance();
    if (utf8.size() <= LargeXmlBytes || !app || QThread::currentThread() != app->thread())
        return parseChecked(doc, utf8, why);
    // The window goes on painting meanwhile; user input waits, as it does while a reply comes.
    bool parsed = false;
    std::unique_ptr<QThread> worker(QThread::create([&] { parsed = parseChecked(doc, utf8, why); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    return parsed;
}

TiXmlElement *MyTiXmlHandle::ToElement() const
{
    return m_node ? m_node->ToElement() : nullptr;
}

MyTiXmlHandle MyTiXmlHandle::FirstChildElement() const
{
    return MyTiXmlHandle(m_node ? m_node->FirstChildElement() : nullptr);
}

MyTiXmlHandle MyTiXmlHandle::FirstChildElement(const char *name) const
{
    if (!m_node || !name)
        return MyTiXmlHandle();
    return MyTiXmlHandle(xmlFirstChild(m_node, name));
}

MyTiXmlHandle MyTiXmlHandle::FirstChildElement(const char *name, const char *ns) const
{
    if (!ns || !*ns)
        return FirstChildElement(name);
    if (!name)
        return MyTiXmlHandle();
    const std::string qualified = std::string(ns) + ':' + name;
    return FirstChildElement(qualified.c_str());
}

MyTiXmlHandle MyTiXmlHandle::NextSiblingElement() const
{
    return MyTiXmlHandle(m_node ? m_node->NextSiblingElement() : nullptr);
}

MyTiXmlHandle MyTiXmlHandle::NextSiblingElement(const char *name) const
{
    const TiXmlElement *e = ToElement();
    if (!e || !name)
        return MyTiXmlHandle();
    return MyTiXmlHandle(xmlNextSibling(e, name));
}

CString MyTiXmlHandle::text() const
{
    const TiXmlElement *e = ToElement();
    const char *t = e ? e->GetText() : nullptr;
    return t ? CString(t) : CString();
}

CString getElementSubEleStringText(const TiXmlElement *element, const char *child)
{
    return MyTiXmlHandle(element).FirstChildElement(child).text();
}

int getElementSubEleStringAsInt(const TiXmlElement *element, const char *child, int def)
{
    bool ok = false;
    const int v = getElementSubEleStringText(element, child).toQString().trimmed().toInt(&ok);
    return ok ? v : def;
}

bool getElementSubEleStringAsBool(const TiXmlElement *element, const char *child, bool def)
{
    const QString t = getElementSubEleStringText(element, child).toQString().trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("y") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("no") || t == QLatin1String("n") || t == QLatin1String("0"))
        return false;
    return def;
}

CString getElementSubEleStringAttribute(const TiXmlElement *element, const char *child,
                                        const char *attribute)
{
    const TiXmlElement *e = MyTiXmlHandle(element).FirstChildElement(child).ToElement();
    const char *a = (e && attribute) ? e->Attribute(attribute) : nullptr;
    return a ? CString(a) : CString();
}
