#include "cwsbasedata.h"

CWSBaseData::~CWSBaseData() = default;

int CWSBaseData::AdjustData()
{
    return 0;
}

void CWSBaseData::add(void *field, FieldKind kind, const QString &key)
{
    const auto offset = static_cast<char *>(field) - reinterpret_cast<char *>(this);
    m_fields.append(RegisteredField{key, kind, offset});
}

int CWSBaseData::indexOfKey(const QString &key) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).key == key)
            return i;
    return -1;
}

void *CWSBaseData::fieldOf(const QString &key, FieldKind kind) const
{
    const int i = indexOfKey(key);
    if (i < 0 || m_fields.at(i).kind != kind)
        return nullptr;
    return const_cast<char *>(reinterpret_cast<const char *>(this)) + m_fields.at(i).offset;
}

CIntField *CWSBaseData::intField(const QString &key)
{
    return static_cast<CIntField *>(fieldOf(key, IntKind));
}

CBoolField *CWSBaseData::boolField(const QString &key)
{
    return static_cast<CBoolField *>(fieldOf(key, BoolKind));
}

CFloatField *CWSBaseData::floatField(const QString &key)
{
    return static_cast<CFloatField *>(fieldOf(key, FloatKind));
}

const CFloatField *CWSBaseData::floatField(const QString &key) const
{
    return static_cast<const CFloatField *>(fieldOf(key, FloatKind));
}

CStringField *CWSBaseData::stringField(const QString &key)
{
    return static_cast<CStringField *>(fieldOf(key, StringKind));
}

CDateField *CWSBaseData::dateField(const QString &key)
{
    return static_cast<CDateField *>(fieldOf(key, DateKind));
}
