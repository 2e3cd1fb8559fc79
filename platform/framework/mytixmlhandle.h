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

// The one entry for XML text from outside (replies of services, stored downloads). The text is
// checked before the parser sees it: well-formed UTF-8 without NUL, at
// most MaxXmlBytes, elements nested at most MaxXmlDepth deep, at most MaxXmlElements elements and
// MaxXmlAttributes attributes on one element, and no document type, processing instruction or
// unknown markup (an XML declaration in the prolog is kept). The check reads the text once, so
// any text is refused or parsed in time linear in its size, and the parser's recursion stays
// shallow. The parser then reads a terminated, padded copy as UTF-8, whatever the declaration
// says (replies come decoded to UTF-8 by the web client), so character references and non-ASCII
// letters read right. A large text read on the GUI thread is read on a thread of its own while the
// window goes on painting. True when it parsed; otherwise why (when given) says what was refused.
// Far above any reply of the agency's (a family's Auto-Fill data is well under a mebibyte), far
// below what the web client takes.
constexpr int MaxXmlBytes = 8 * 1024 * 1024;
constexpr int MaxXmlDepth = 256;
constexpr int MaxXmlElements = 250000;
constexpr int MaxXmlAttributes = 256;
bool parseXmlUtf8(TiXmlDocument &doc, const QByteArray &utf8, QString *why = nullptr);
// The check alone: empty when the text may go to the parser, else the reason.
QString checkXmlText(const QByteArray &utf8);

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
