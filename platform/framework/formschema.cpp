#include "formschema.h"

FormSchema::FormSchema(const char *className, const FieldDesc *fields, int count)
    : m_className(className), m_fields(fields), m_count(count)
{
    m_index.reserve(count);
    for (int i = 0; i < count; ++i) {
        m_index.insert(QString::fromLatin1(fields[i].key), i);
        if (fields[i].line > 0 && !m_lines.contains(fields[i].line))
            m_lines.insert(fields[i].line, i);
    }
}

QStringList FormSchema::keys() const
{
    QStringList out;
    out.reserve(m_count);
    for (int i = 0; i < m_count; ++i)
        out.append(QString::fromLatin1(m_fields[i].key));
    return out;
}
