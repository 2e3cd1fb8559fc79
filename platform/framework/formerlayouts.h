#pragma once
// Orders in which earlier versions stored a class's fields. A payload lists its values in table
// order, so a table only grows at its end; where an earlier version stored a class's fields in
// another order, the class registers that order here, told apart by the number of fields a
// payload holds, so that its files still read into the fields they held.
//
//     // in the class's source:
//     const FormerLayout formerSch2[] = {
//         {12, 16, 11, "line32600 days1 days2 spouseAgeAmount immigrantProration"},
//     };
//     QV_FORMER_LAYOUTS(TaxData_Sch2, formerSch2)

#include "formschema.h"

#include <QList>
#include <QVector>

// A payload of `first` to `last` fields was written in this order: the table's first `prefix`
// fields, then the fields `fields` names blank-separated, each a field of the class or
// "Kind:name" for one the class no longer has (its value is read over).
struct FormerLayout
{
    int first;
    int last;
    int prefix;
    const char *fields;
};

namespace formerlayouts {

// One stored value of a payload in a former order: the table index of the field it fills, or -1
// for a value read over as `kind`; not known when the layout names something the class does not
// have (such a payload cannot be read).
struct StoredField
{
    int index;
    FieldKind kind;
    bool known;
};
using StoredOrder = QVector<StoredField>;

struct Layout
{
    FormerLayout layout;
    StoredOrder order;
};

// Registers the former layouts of a class (done once, when its source is loaded).
struct Registration
{
    Registration(const FormSchema &schema, const FormerLayout *layouts, int count);
};

// The stored values of a payload of n fields, in stored order; null when such a payload holds
// the fields in table order.
const StoredOrder *storedOrder(const FormSchema &schema, int n);

// Every former layout registered for the class.
QList<Layout> layoutsOf(const FormSchema &schema);

} // namespace formerlayouts

#define QV_FORMER_LAYOUTS(Cls, LAYOUTS)                                                            \
    static const formerlayouts::Registration qvFormerLayouts##Cls(                                 \
        Cls::staticSchema(), LAYOUTS, int(sizeof LAYOUTS / sizeof LAYOUTS[0]));
