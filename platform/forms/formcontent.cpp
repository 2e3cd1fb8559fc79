#include "formcontent.h"

#include "templateexpansion.h"

#include <QIODevice>

// Outside any namespace, as Qt asks.
static void initFormTemplates()
{
    Q_INIT_RESOURCE(formtemplates);
}

namespace formcontent {

int expand(QIODevice *out, const char *name, const TemplateKeys &keys)
{
    initFormTemplates();
    return processTemplatePart(out, QStringLiteral(":/net/net/") + QLatin1String(name), keys) == 0 ? 0
                                                                                                     : TemplateFailed;
}

int expandText(QIODevice *out, const char *templateText, const TemplateKeys &keys)
{
    QByteArray text;
    if (expandTemplateText(QByteArray(templateText), keys, text) != 0)
        return TemplateFailed;
    return out && out->write(text) == text.size() ? 0 : TemplateFailed;
}

QString amountText(double amount)
{
    return QString::number(amount, 'f', 2);
}

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

bool isDigits(const QString &text, int min, int max)
{
    if (text.size() < min || text.size() > max)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace formcontent
