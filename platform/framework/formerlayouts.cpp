#include "formerlayouts.h"

#include <QHash>
#include <QStringList>

namespace formerlayouts {

namespace {

QHash<const FormSchema *, QList<Layout>> &registry()
{
    static QHash<const FormSchema *, QList<Layout>> layouts;
    return layouts;
}

StoredField storedField(const FormSchema &schema, const QString &name)
{
    const int colon = name.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        const int index = schema.indexOf(name);
        return {index, index >= 0 ? schema.at(index).kind : FieldKind::Int, index >= 0};
    }
    static const QHash<QString, FieldKind> kinds{{QStringLiteral("Amount"), FieldKind::Amount},
                                                  {QStringLiteral("Int"), FieldKind::Int},
                                                  {QStringLiteral("Bool"), FieldKind::Bool},
                                                  {QStringLiteral("Text"), FieldKind::Text},
                                                  {QStringLiteral("Date"), FieldKind::Date}};
    const auto kind = kinds.constFind(name.left(colon));
    // A field read over must not be one the class still has.
    if (kind == kinds.cend() || schema.indexOf(name.mid(colon + 1)) >= 0)
        return {-1, FieldKind::Int, false};
    return {-1, *kind, true};
}

} // namespace

Registration::Registration(const FormSchema &schema, const FormerLayout *layouts, int count)
{
    QList<Layout> &list = registry()[&schema];
    for (int i = 0; i < count; ++i) {
        Layout l{layouts[i], {}};
        for (int k = 0; k < layouts[i].prefix && k < schema.count(); ++k)
            l.order.append({k, schema.at(k).kind, true});
        const QStringList names = QString::fromLatin1(layouts[i].fields).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &name : names)
            l.order.append(storedField(schema, name));
        // A list shorter than the payloads it stands for reads none of them.
        while (l.order.size() < layouts[i].last)
            l.order.append({-1, FieldKind::Int, false});
        list.append(l);
    }
}

const StoredOrder *storedOrder(const FormSchema &schema, int n)
{
    const auto it = registry().constFind(&schema);
    if (it == registry().cend())
        return nullptr;
    for (const Layout &l : *it)
        if (n >= l.layout.first && n <= l.layout.last)
            return &l.order;
    return nullptr;
}

QList<Layout> layoutsOf(const FormSchema &schema)
{
    return registry().value(&schema);
}

} // namespace formerlayouts
