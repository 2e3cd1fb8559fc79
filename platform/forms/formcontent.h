#pragma once
// What the content writers of the stand-alone filing documents (T1013, T1135, PAD) share: their
// templates in the resources and the way they write amounts and dates.

#include <QDate>
#include <QString>

class QIODevice;
class TemplateKeys;

namespace formcontent {

// Result of a writer whose template could not be expanded or written.
enum { TemplateFailed = -1 };

// The content template ":/net/net/NAME" expanded into the device; 0, or TemplateFailed.
int expand(QIODevice *out, const char *name, const TemplateKeys &keys);
// The same over a template text in memory.
int expandText(QIODevice *out, const char *templateText, const TemplateKeys &keys);
// An amount with two decimals and a point ("1234.50").
QString amountText(double amount);
// A date as "yyyy-MM-dd"; empty for an invalid date.
QString dateText(const QDate &date);
// True when the text is between min and max characters long and holds only the digits 0-9.
bool isDigits(const QString &text, int min, int max);

} // namespace formcontent
