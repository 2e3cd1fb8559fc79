#pragma once
// The framework's reading of XML replies over TinyXML: a null-safe handle and the functions that
// read one child's text, number, flag or attribute. A name asked for with a namespace prefix
// ("t1rsp:Confirmation") matches the element written so, exactly; a name asked for without one
// ("Summary") matches that local name under any prefix or none ("ns2:Summary"), as the agency's
// replies put varying prefixes on their elements.

#include "cstring.h"

#include <QByteArray>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

// The local part of an element name: what follows its first ':', or the whole name.
const char *xmlLocalName(const char *name);
// True when the element answers to name by the rule above (any element for a null name).
bool xmlNameMatches(const TiXmlElement *element, const char *name);
// The first child element of node, or the next sibling element, answering to name.
const TiXmlElement *xmlFirstChild(const TiXmlNode *node, const char *name = nullptr);
const TiXmlElement *xmlNextSibling(const TiXmlElement *element, const char *name = nullptr);
// The element's own text (UTF-8 bytes); empty when it has none or the element is null.
QByteArray xmlText(const TiXmlElement *element);

// Parses UTF-8 text (replies come decoded to UTF-8 by the web client) whatever its declaration
// says, so character references and non-ASCII letters read right. True when it parsed.
bool parseXmlUtf8(TiXmlDocument &doc, const QByteArray &utf8);

class MyTiXmlHandle
{
public:
    explicit MyTiXmlHandle(TiXmlNode *node = nullptr) : m_node(node) {}
    explicit MyTiXmlHandle(const TiXmlNode *node) : m_node(const_cast<TiXmlNode *>(node)) {}

    // The first child element of that name; a null handle when this one is null or has none.
    MyTiXmlHandle FirstChildElement() const;
    MyTiXmlHandle FirstChildElement(const char *name) const;
    // The first child element "ns:name".
    MyTiXmlHandle FirstChildElement(const char *name, const char *ns) const;
    // The next sibling element (of any name, or of that name).
    MyTiXmlHandle NextSiblingElement() const;
    MyTiXmlHandle NextSiblingElement(const char *name) const;

    TiXmlNode *ToNode() const { return m_node; }
    TiXmlElement *ToElement() const;
    TiXmlElement *Element() const { return ToElement(); }
    bool isNull() const { return ToElement() == nullptr; }
    // The element's text (UTF-8), empty for a null handle.
    CString text() const;

private:
    TiXmlNode *m_node;
};

// The text of element's first child element named child; empty when either is missing.
CString getElementSubEleStringText(const TiXmlElement *element, const char *child);
// The same read as a whole number; def when missing or not a number.
int getElementSubEleStringAsInt(const TiXmlElement *element, const char *child, int def);
// The same read as a flag: "true", "yes", "y", "1" are true, "false", "no", "n", "0" false (any
// case, blanks ignored); def otherwise.
bool getElementSubEleStringAsBool(const TiXmlElement *element, const char *child, bool def);
// The attribute of that child; empty when any of them is missing.
CString getElementSubEleStringAttribute(const TiXmlElement *element, const char *child,
                                        const char *attribute);
