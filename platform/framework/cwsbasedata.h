#pragma once
// The base of every interview wizard's data object. A data class holds one field member per value
// its wizard asks for; it may register its fields here (key and kind, in declaration order), so
// that generic code can walk them by key. The wizard pages bind member addresses directly and do
// not need the registration.
//
// The registration keeps each field's place inside the object rather than its address, so a data
// object copies and assigns as a plain value without the copy pointing into the original.

#include "cfield.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <cstddef>

class CWSBaseData
{
public:
    enum FieldKind { IntKind, BoolKind, FloatKind, StringKind, DateKind };

    struct RegisteredField
    {
        QString key;
        FieldKind kind;
        std::ptrdiff_t offset; // from the object's base part
    };

    CWSBaseData() = default;
    CWSBaseData(const CWSBaseData &) = default;
    CWSBaseData &operator=(const CWSBaseData &) = default;
    virtual ~CWSBaseData();

    // The fix-up of dependent fields, run by the wizard framework after every stored edit and
    // before a page is accepted. Answers 0.
    virtual int AdjustData();

    // The registered fields, in registration order.
    const QVector<RegisteredField> &registeredFields() const { return m_fields; }
    int registeredCount() const { return m_fields.size(); }
    // The index of a registered key, -1 when it is not registered.
    int indexOfKey(const QString &key) const;

    // The registered field of a key, null when the key is unknown or of another kind.
    CIntField *intField(const QString &key);
    CBoolField *boolField(const QString &key);
    CFloatField *floatField(const QString &key);
    const CFloatField *floatField(const QString &key) const;
    CStringField *stringField(const QString &key);
    CDateField *dateField(const QString &key);

protected:
    // Appends a field member of this object to the list under its key.
    void registerField(CIntField &field, const QString &key) { add(&field, IntKind, key); }
    void registerField(CBoolField &field, const QString &key) { add(&field, BoolKind, key); }
    void registerField(CFloatField &field, const QString &key) { add(&field, FloatKind, key); }
    void registerField(CStringField &field, const QString &key) { add(&field, StringKind, key); }
    void registerField(CDateField &field, const QString &key) { add(&field, DateKind, key); }

private:
    void add(void *field, FieldKind kind, const QString &key);
    void *fieldOf(const QString &key, FieldKind kind) const;

    QVector<RegisteredField> m_fields;
    // Kept for the framework's text form of the data; the system only builds and frees them.
    QMap<QString, QString> m_textMap;
    QString m_text;
};
