#include "mytixmlhandle.h"

#include <tinyxml.h>

#include <cstring>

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

bool parseXmlUtf8(TiXmlDocument &doc, const QByteArray &utf8)
{
    doc.Clear();
    doc.ClearError();
    if (utf8.isEmpty())
        return false;
    doc.Parse(utf8.constData(), nullptr, TIXML_ENCODING_UTF8);
    return !doc.Error() && doc.RootElement() != nullptr;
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
