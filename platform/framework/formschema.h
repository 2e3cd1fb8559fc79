#pragma once
// The declarative field table of a form class. One table per class (key, line code or role,
// label, kind, flags) drives storing, copying, comparing, the generic form page, the return-line
// writer and the set/get-by-key access of the test tools; no class writes those by hand.
//
// A class lists its fields once, in an X-macro, and the same list declares the members and
// builds the table (see platform/forms/README.md):
//
//     #define QV_FIELDS_TaxData_Sch5(F)
//         F(Int,    spouseFlag, 0,     "Claiming an amount for a spouse", 0)
//         F(Amount, line30300,  30300, "Spouse or common-law partner amount", FF_Calc)
//     (each line of the macro ends with a backslash)
//
//     class TaxData_Sch5 : public CTaxData_Form
//     {
//         QV_FORM_CLASS(TaxData_Sch5)
//     public:
//         QV_FIELDS_TaxData_Sch5(QV_DECLARE_FIELD)
//     };
//     // in the .cpp:
//     QV_DEFINE_SCHEMA(TaxData_Sch5, QV_FIELDS_TaxData_Sch5)
//
// The stored payload lists the values in table order, so a new field is added at the END of its
// class's list (files written before still read; the new field keeps its default).

#include "cfield.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstddef>

enum class FieldKind : quint8 {
    Amount,     // CFloatField, dollars
    Int,        // CIntField
    Bool,       // CBoolField
    Text,       // CStringField
    Date,       // CDateField
    ProvAmounts,// CJurisdictionAmounts, amounts by jurisdiction code 0..16
    Rows        // CRowListField, a repeating part
};

enum FieldFlag : quint16 {
    FF_None = 0,
    FF_Shared = 0x0001,   // taken from the partner's copy when the form is shared between spouses
    FF_Keep = 0x0002,     // identity or carry-forward data: kept when an import drops the amounts
    FF_Desc = 0x0004,     // the text that tells copies of a multiple form apart
    FF_Calc = 0x0008,     // computed by the form's calculation (read-only on the generic page)
    FF_Spouse = 0x0010,   // a spouse counterpart, filled only by the spouse exchange
    FF_Internal = 0x0020, // working value of the calculation: not shown on the generic page
    FF_Number = 0x0040,   // an integer that is a quantity (a count, days, months, a year, an
                          // age), typed as a number; every other shown integer is a code that
                          // names its choice list
    FF_Signed = 0x0080,   // an amount the 2020 form can show below zero (a loss, a net income
                          // that may be one, a change either way); every other amount that is
                          // entered (typed, delivered, described) is refused below zero
    FF_PastDate = 0x0100  // a date that cannot fall after the tax year (a date of birth)
};

// The year the forms are of.
constexpr int QvTaxYear = 2020;

// The top six bits of a field's flags name its choice list (the form library's choicelists.h,
// FF_List there): the page shows the value by name. The stored value does not depend on them.
constexpr int FF_ListShift = 10;
constexpr quint16 FF_ListMask = 0xFC00;
constexpr int qvChoiceListBits(quint16 flags)
{
    return (flags & FF_ListMask) >> FF_ListShift;
}

struct FieldDesc
{
    const char *key;    // the member's name; the key of get/set by key
    const char *label;  // the text beside it on the generic page
    int line;           // the return line (e.g. 15000), 0 when the field has none
    FieldKind kind;
    quint16 flags;
    quint32 offset;     // byte offset of the member in its object
};

class FormSchema
{
public:
    FormSchema(const char *className, const FieldDesc *fields, int count);
    const char *className() const { return m_className; }
    int count() const { return m_count; }
    const FieldDesc &at(int i) const { return m_fields[i]; }
    const FieldDesc *begin() const { return m_fields; }
    const FieldDesc *end() const { return m_fields + m_count; }
    // Index of a key, -1 when the class has no such field.
    int indexOf(const QString &key) const { return m_index.value(key, -1); }
    // Index of the first field carrying a return line, -1 when none.
    int indexOfLine(int line) const { return m_lines.value(line, -1); }
    QStringList keys() const;

private:
    const char *m_className;
    const FieldDesc *m_fields;
    int m_count;
    QHash<QString, int> m_index;
    QHash<int, int> m_lines;
};

// Member types by kind, for the declaring macro.
#define QV_FIELD_TYPE_Amount CFloatField
#define QV_FIELD_TYPE_Int CIntField
#define QV_FIELD_TYPE_Bool CBoolField
#define QV_FIELD_TYPE_Text CStringField
#define QV_FIELD_TYPE_Date CDateField
#define QV_FIELD_TYPE_ProvAmounts CJurisdictionAmounts
#define QV_FIELD_TYPE_Rows CRowListField

#define QV_DECLARE_FIELD(kind, name, line, label, flags) QV_FIELD_TYPE_##kind name;

// The table's row of one field. The classes are not standard-layout (they derive from QObject),
// where offsetof is conditionally supported; GCC and Clang support it for classes without
// virtual bases, which none of ours has.
#define QV_SCHEMA_ROW(kind, name, line, label, flags)                                              \
    {#name, label, line, FieldKind::kind, quint16(flags), quint32(offsetof(QvSchemaClass, name))},

// In a form class's declaration: the schema accessors.
#define QV_FORM_CLASS(Cls)                                                                         \
public:                                                                                            \
    static const FormSchema &staticSchema();                                                       \
    const FormSchema &schema() const override { return staticSchema(); }                           \
                                                                                                   \
private:

// In the class's source: the table built from its field list.
#define QV_DEFINE_SCHEMA(Cls, FIELDS)                                                              \
    const FormSchema &Cls::staticSchema()                                                          \
    {                                                                                              \
        using QvSchemaClass = Cls;                                                                 \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")    \
        static const FieldDesc rows[] = {FIELDS(QV_SCHEMA_ROW){nullptr, nullptr, 0,                \
                                                               FieldKind::Int, 0, 0}};             \
        _Pragma("GCC diagnostic pop")                                                              \
        static const FormSchema schema(#Cls, rows, int(sizeof rows / sizeof rows[0]) - 1);         \
        return schema;                                                                             \
    }
