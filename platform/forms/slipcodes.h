#pragma once
// The codes of a slip's "other information" area, with their 2020 names, by slip type
// (ENUMTYPE_SLIP). Plain data: the slip pages build their choice lists over it, the printed
// return names the codes, and the slips' own checks refuse a code that the list does not know.

#include <QList>
#include <QString>
#include <QStringList>

class CRowListField;

namespace slipcodes {

struct SlipCode
{
    int code;
    const char *name; // the 2020 name, as the slip's instructions give it
};

// The codes of a slip type in ascending order; empty for a slip without an "other information"
// area (the pointer is null and the count 0).
const SlipCode *codes(int slipType, int *count);
QList<int> codeList(int slipType);
// True for the slip types whose "other information" area takes codes.
bool hasCodes(int slipType);
bool isKnownCode(int slipType, int code);
// The 2020 name of a code; empty for a code the list does not know.
QString codeName(int slipType, int code);
// "code - name" for a choice list; the bare number for a code the list does not know.
QString codeLabel(int slipType, int code);
// The slip's short name ("T4", "T4A", "T5013"...); empty for an unknown type.
QString slipName(int slipType);

// The slip's own check of its "other information" rows (code in the row's number, amount in its
// first amount): a message for every row whose code the list of the slip type does not know (a
// row without a code and without an amount is left alone). issuer names the slip in the
// message. Returns the number of messages added.
int checkCodes(int slipType, const QString &issuer, const CRowListField &rows, QStringList &messages);

} // namespace slipcodes
