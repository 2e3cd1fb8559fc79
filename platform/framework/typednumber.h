#pragma once
// Numbers as a person types them, read the same way by every amount cell, table cell and
// whole-number field.

#include <QString>

class TypedNumber
{
public:
    // Takes the commas and blanks out of a typed number (and trims it) when they separate
    // thousands; false (and text untouched) when one stands anywhere else, as a decimal comma.
    static bool removeThousandsSeparators(QString &text);
};
