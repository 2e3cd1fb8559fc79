#pragma once
// The record handed to every return-line writer, and the one line writer they all use.
//
// A return line is printed to the record's output (when there is one) as
//     <comm:ReturnLine>
//     <comm:FieldCode>CODE</comm:FieldCode>
//     <comm:FieldValue>VALUE</comm:FieldValue>
//     </comm:ReturnLine>
// (each piece ending in a line feed), then put into the line map (a code keeps its first value)
// and counted. Among the return lines a code is written at most once: a code the map already
// holds is neither printed again nor counted, so the document and the map agree. The lines of a
// selected-financial-data or T2091 record (purpose NetfilePurposeRecord) are all printed.

#include <QByteArray>
#include <QMap>

class QIODevice;

// A value of the line map.
struct NetfileLineValue
{
    enum Kind : qint32 {
        None = 0,
        Amount = 1,      // dollars, printed in whole dollars
        CentsAmount = 2, // dollars, the barcode prints cents
        Whole = 3,       // a whole number
        Text = 4         // at most 31 bytes
    };
    qint32 kind = None;
    double amount = 0.0;  // kinds 1 and 2
    qint32 whole = 0;     // kind 3
    QByteArray text;      // kind 4

    static NetfileLineValue fromAmount(double x, qint32 kind = Amount);
    static NetfileLineValue fromWhole(qint32 n);
    // Cut to 31 bytes at a character boundary.
    static NetfileLineValue fromText(const QByteArray &utf8);
};

using NetfileLineMap = QMap<int, NetfileLineValue>;

enum NetfilePurpose : quint8 {
    NetfilePurposeDocument = 0, // the return lines of the filing document
    NetfilePurposeRecord = 1,   // the lines of one record inside the document
    NetfilePurposeBarcode = 2   // a barcode block: the map only
};

struct NetfileGenObjParamStru
{
    quint8 m_mode = 0;                // bit 0: EFILE form of the document; bit 1: no line 49000
    quint8 m_purpose = NetfilePurposeDocument;
    QIODevice *m_file = nullptr;      // where the lines are printed; null = the map only
    qint32 *m_lineCount = nullptr;    // raised once per line added; owned by the caller
    NetfileLineMap *m_lines = nullptr;// every line so far; owned by the caller
    qint32 m_t2209Count = 0;          // T2209 forms whose lines were written
};

// The amount rules of the line writer (x the amount in dollars).
enum class NetfileRule {
    Rounded,    // written when |x| > 0.99999999, half away from zero
    RoundedOr1, // as Rounded; otherwise written as 1 (map value 1.0)
    Cut,        // written when |x| > 0.99999999, cents dropped (after 0.000001 toward x's sign)
    CutOr1      // as Cut; otherwise written as 1 (map value 1.0)
};

// The whole-dollar value of an amount by a rule (Rounded / Cut; the "or 1" forms as their base).
qint64 netfileWholeValue(double x, NetfileRule rule);
// The whole number of an amount that must never be written as 0: half away from zero below
// -0.5, 1 for every amount between about -0.509 and 0.991, half up above.
qint64 atLeastOneRounding(double x);
// True when an amount is written at all under the rule.
bool netfileRuleWrites(double x, NetfileRule rule);

// The writers answer 0, or -1 when the output refused the text (the line is then not added).
// An amount line by a rule; a line the rule does not write answers 0 and adds nothing.
int writeNetfileAmountLine(NetfileGenObjParamStru &param, int code, double x, NetfileRule rule);
// A whole-number flag (kind 3).
int writeNetfileWholeLine(NetfileGenObjParamStru &param, int code, qint32 value);
// An amount line written as 1 (kind 1, map value 1.0).
int writeNetfileOneLine(NetfileGenObjParamStru &param, int code);
// Prints one line's text; -1 when the device refused it.
int printNetfileLine(QIODevice *out, int code, qint64 value);

// True when any of the codes is in the map; false for a count of 0 or less.
bool hasAnyLineCode(const NetfileLineMap *lines, const int *codes, int count);
