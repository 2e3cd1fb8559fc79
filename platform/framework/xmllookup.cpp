#include "xmllookup.h"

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

QByteArray getElementSubEleStringText(const TiXmlElement *element, const char *child)
{
    return xmlText(xmlFirstChild(element, child));
}

bool getElementSubEleStringAsBool(const TiXmlElement *element, const char *child, bool byDefault)
{
    const QByteArray t = getElementSubEleStringText(element, child).trimmed().toLower();
    if (t == "1" || t == "true" || t == "y" || t == "yes")
        return true;
    if (t == "0" || t == "false" || t == "n" || t == "no")
        return false;
    return byDefault;
}

QByteArray getElementSubEleStringAttribute(const TiXmlElement *element, const char *child,
                                           const char *attribute)
{
    const TiXmlElement *c = xmlFirstChild(element, child);
    const char *a = c ? c->Attribute(attribute) : nullptr;
    return a ? QByteArray(a) : QByteArray();
}
