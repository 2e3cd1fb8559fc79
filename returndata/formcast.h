#pragma once
// The cast of a form, slip, tax note or interview object to its concrete class. Every class
// has a field table of its own, so the table answers the common question (is this object a T?)
// with one pointer compare; any other case (a cast to a base class, an object of another class)
// takes dynamic_cast, so the answer is always the same as dynamic_cast's. The calculation asks
// this thousands of times per recalculation, and dynamic_cast across the form libraries compares
// the classes' names.

#include "ctaxdata_form.h"

template <class T>
T *formCast(CTaxData_Form *object)
{
    if (object && &object->schema() == &T::staticSchema())
        return static_cast<T *>(object);
    return dynamic_cast<T *>(object);
}

template <class T>
const T *formCast(const CTaxData_Form *object)
{
    if (object && &object->schema() == &T::staticSchema())
        return static_cast<const T *>(object);
    return dynamic_cast<const T *>(object);
}
