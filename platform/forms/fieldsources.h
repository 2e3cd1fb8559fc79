#pragma once
// Where a figure that the preparer does not type comes from: the page says so beside the
// field, and offers the form where its amounts are entered.

namespace fieldsources {

struct Source
{
    const char *text = nullptr; // said beside the field (English; the page translates it)
    int formType = 0;           // the form where its amounts are entered, 0 none
};

// The source of a field of a form type that the calculation or the filing fills; no text when
// only the form's own calculation works it.
Source of(int formType, const char *key);

} // namespace fieldsources
