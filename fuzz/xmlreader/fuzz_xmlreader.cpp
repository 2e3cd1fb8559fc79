// Hands hostile bytes to the checked XML entry. What it parses must be well-formed UTF-8 (by
// Qt's own decoder) and make a tree within the depth and element limits; the tree is walked
// without recursion, so a tree past the limits would show as a failed check, not a crash.

#include "mytixmlhandle.h"

#include <tinyxml.h>

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > size_t(MaxXmlBytes) + 1)
        return 0;
    // Exactly the input's bytes, not terminated: the entry must not read past them.
    const QByteArray text = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    TiXmlDocument doc;
    QString why;
    const bool parsed = parseXmlUtf8(doc, text, &why);
    if (parsed != why.isEmpty())
        __builtin_trap();
    if (!parsed)
        return 0;
    // Qt's decoder drops a leading byte order mark and turns anything ill-formed into U+FFFD.
    const QByteArray unmarked = text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
    if (QString::fromUtf8(text).toUtf8() != unmarked)
        __builtin_trap();
    if (!checkXmlText(text).isEmpty())
        __builtin_trap();

    std::vector<std::pair<const TiXmlNode *, int>> stack{{&doc, 0}};
    long elements = 0;
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        if (node->ToElement()) {
            if (depth > MaxXmlDepth || ++elements > MaxXmlElements)
                __builtin_trap();
            xmlText(node->ToElement());
        }
        for (const TiXmlNode *c = node->FirstChild(); c; c = c->NextSibling())
            stack.emplace_back(c, node->ToElement() ? depth + 1 : 1);
    }
    return 0;
}
