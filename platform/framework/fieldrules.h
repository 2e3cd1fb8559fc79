#pragma once
// What a field takes beyond its kind: a number of months is a whole number from 0 to 12 (or a
// month of the year, 0 for none), an industry code six digits or none. setFieldValue refuses a
// value that breaks its field's rule, whatever road it comes by (a page, the test tool, the
// downloaded data), and the page says the rule to the person.

#include <QString>

class FormSchema;
class QVariant;
struct FieldDesc;

// The rule as the person is told it when a value is refused; empty for a field without one.
QString qvEntryRule(const FormSchema &schema, const FieldDesc &d);
// Whether a value keeps its field's rule (always, for a field without one).
bool qvKeepsEntryRule(const FormSchema &schema, const FieldDesc &d, const QVariant &value);
// Whether the field holds a number of months: typed and shown as a whole number, whatever it
// is kept as.
bool qvIsMonthsField(const FormSchema &schema, const FieldDesc &d);
