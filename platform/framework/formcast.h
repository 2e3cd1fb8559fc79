#pragma once
// The cast of a form, slip, tax note or interview object to its concrete class. Every class
// has a field table of its own, so the table answers the common question (is this object a T?)
// with one pointer compare; any other case (a cast to a base class, an object of another class)
// takes dynamic_cast, so the answer is always the same as dynamic_cast's. The calculation asks
// this thousands of times per recalculation, and dynamic_cast across the form libraries compares
// the classes' names. A final class has no other object than its own: the table's answer is the
// whole answer.

#include "ctaxdata_form.h"

#include <type_traits>

// The field table of T, asked of the form library once per class.
template <class T>
const FormSchema *formCastSchema()
{
    static const FormSchema *const schema = &T::staticSchema();
    return schema;
}

template <class T>
T *formCast(CTaxData_Form *object)
{
    if (object && &object->schema() == formCastSchema<T>())
        return static_cast<T *>(object);
    if constexpr (std::is_final<T>::value)
        return nullptr;
    return dynamic_cast<T *>(object);
}

template <class T>
const T *formCast(const CTaxData_Form *object)
{
    if (object && &object->schema() == formCastSchema<T>())
        return static_cast<const T *>(object);
    if constexpr (std::is_final<T>::value)
        return nullptr;
    return dynamic_cast<const T *>(object);
}
