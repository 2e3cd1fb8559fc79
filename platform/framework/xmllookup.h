#pragma once
// Element lookup over TinyXML documents as the agency's replies need it. The replies put a
// namespace prefix on their element names ("ns2:Summary"); a name asked for without a prefix
// ("Summary") matches that local name under any prefix (or none), and a name asked for with a
// prefix ("soapenv:Body") matches exactly.

#include <tinyxml.h>

#include <QByteArray>

// The local part of an element name: what follows its first ':', or the whole name.
const char *xmlLocalName(const char *name);
// True when the element's name answers to name by the rule above.
bool xmlNameMatches(const TiXmlElement *element, const char *name);
// The first child element of node answering to name (any child element for a null name).
const TiXmlElement *xmlFirstChild(const TiXmlNode *node, const char *name = nullptr);
// The next sibling element answering to name (any for a null name).
const TiXmlElement *xmlNextSibling(const TiXmlElement *element, const char *name = nullptr);

// A handle that follows first children by name and stays valid (yielding nothing) when a step
// is missing.
class MyTiXmlHandle
{
public:
    explicit MyTiXmlHandle(const TiXmlNode *node) : m_node(node) {}
    MyTiXmlHandle FirstChildElement() const { return MyTiXmlHandle(xmlFirstChild(m_node)); }
    MyTiXmlHandle FirstChildElement(const char *name) const
    {
        return MyTiXmlHandle(xmlFirstChild(m_node, name));
    }
    // The lookup with a namespace hint: the name matches under any prefix, as above.
    MyTiXmlHandle FirstChildElement(const char *name, const char * /*ns*/) const
    {
        return FirstChildElement(name);
    }
    const TiXmlElement *ToElement() const { return m_node ? m_node->ToElement() : nullptr; }
    const TiXmlNode *ToNode() const { return m_node; }

private:
    const TiXmlNode *m_node;
};

// The text of the first child named child of element; empty when element, the child or its text
// is missing.
QByteArray getElementSubEleStringText(const TiXmlElement *element, const char *child);
// The child's text read as a flag: "1", "true", "Y" or "yes" (any case) are true, "0", "false",
// "N" or "no" false; an absent or other text gives the default.
bool getElementSubEleStringAsBool(const TiXmlElement *element, const char *child, bool byDefault);
// The attribute of the first child named child; empty when any of them is missing.
QByteArray getElementSubEleStringAttribute(const TiXmlElement *element, const char *child,
                                           const char *attribute);
// The element's own text; empty when it has none.
QByteArray xmlText(const TiXmlElement *element);
