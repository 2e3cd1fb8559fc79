#pragma once
// Expansion of the document templates kept in the resources (".xmt"): every "$$(key)" is replaced
// by the key's value. The rules are the same for every template:
//
// - A template holds one element per line; lines keep their own line ends (CR LF in ours).
// - A placeholder whose name ends in "0" ("$$(amended0)") is optional and names the key without
//   that "0" ("amended"). When the key is absent its whole line is left out; a present key is
//   written whatever its value ("0" and the empty text included).
// - A wrapper element (its opening tag alone on one line, its closing tag alone on a later line)
//   whose content lines were all left out is left out too: no empty wrapper is written.
// - A required key that is absent fails the expansion; the error names the key.
// - Every value is escaped for XML exactly once, here, and characters that XML 1.0 forbids are
//   dropped. A value our own code builds as markup is set with setMarkup and goes in as it is.
// - A template that cannot be read fails. A failed expansion writes nothing.

#include "cstring.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <map>
#include <string>

class QIODevice;

class TemplateKeys
{
public:
    TemplateKeys() = default;
    // Every value of a plain map, as text.
    explicit TemplateKeys(const std::map<std::string, std::string> &plain);

    // A text value (escaped when expanded).
    void set(const QByteArray &key, const QString &text);
    void set(const QByteArray &key, const char *utf8) { set(key, QString::fromUtf8(utf8)); }
    void setNumber(const QByteArray &key, qint64 n) { set(key, QString::number(n)); }
    // A value that already is markup (its texts escaped by whoever built it).
    void setMarkup(const QByteArray &key, const QByteArray &markup);
    void remove(const QByteArray &key) { m_values.remove(key); }

    bool contains(const QByteArray &key) const { return m_values.contains(key); }
    bool isEmpty() const { return m_values.isEmpty(); }
    int size() const { return m_values.size(); }
    QStringList keys() const;
    // The value as the document carries it (escaped text, or the markup), UTF-8.
    QByteArray valueXml(const QByteArray &key) const;
    // The plain text of a text value (the markup of a markup value).
    QString text(const QByteArray &key) const;

private:
    struct Value
    {
        QByteArray data; // UTF-8: the plain text, or the markup
        bool markup = false;
    };
    QMap<QByteArray, Value> m_values;
};

// Result codes of the expansion (0 on success).
enum TemplateResult {
    TemplateOk = 0,
    TemplateMissingResource = -1, // the template cannot be read
    TemplateMissingKey = -2,      // a required key is absent
    TemplateBadPlaceholder = -3,  // "$$(" without its ")"
    TemplateWriteFailed = -4      // the device refused the text
};

// The template expanded into an open device. 0, or a TemplateResult below 0; the error text (when
// asked for) names the template and, for a missing key, the key.
int processTemplatePart(QIODevice *out, const QString &resourcePath, const TemplateKeys &keys,
                        QString *error = nullptr);
// The same into a text: out is assigned the expansion (emptied on failure). flag is not read.
int processTemplatePartInString(QByteArray &out, const QString &resourcePath,
                                const TemplateKeys &keys, int flag = 0, QString *error = nullptr);
int processTemplatePartInString(CString &out, const QString &resourcePath,
                                const TemplateKeys &keys, int flag = 0, QString *error = nullptr);
// Expansion of a template text already in memory (the same rules).
int expandTemplateText(const QByteArray &templateText, const TemplateKeys &keys, QByteArray &out,
                       QString *error = nullptr);

// The whole file or Qt resource ("":/..."). 0 when read, -1 otherwise (bytes emptied).
int loadFileToString(const QString &path, QByteArray &bytes);
int loadFileToString(const QString &path, std::string &bytes);

// The text with the characters XML 1.0 forbids dropped, cut to at most maxChars characters
// (code points, never inside one) when maxChars is above 0. Not escaped.
QString xmlCleanText(const QString &text, int maxChars = 0);
// The text escaped for XML content or attributes (& < > " '), after xmlCleanText.
QString xmlEscapeText(const QString &text);
// Text made safe for XML: cleaned, cut to maxChars characters of the plain text when maxChars is
// above 0 (before escaping, so an escape is never cut), then escaped.
CString convertToXMLString(const QString &text, int maxChars = 0);
