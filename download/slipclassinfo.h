#pragma once
// The table that drives every downloaded slip class: where each member comes from, the summary
// lines and the copy into the return's slip form.

#include "taxslip.h"

#include <vector>

using SlipMemberPtr = QByteArray TaxSlip::*;

// How a class matches its child elements to members.
enum class SlipReadPattern : quint8 {
    BoxFirst,   // a child with a box number fills the member of that box; others by name suffix
    NameNoBox,  // only children without a box number, by name suffix
    NameAny     // every child, by name suffix, whatever its attributes
};

struct SlipMemberSource
{
    SlipMemberPtr member;
    const char *box;     // the box number, or null
    const char *suffix;  // the element-name suffix, or null (with a box: both must match)
};

struct SlipHtmlLine
{
    SlipMemberPtr member; // null: the box's text
    const char *box;
    const char *label;
    const char *byDefault;
};

enum class SlipCopyOp : quint8 {
    Text,            // form text <- member
    Province,        // form integer <- province code of member
    BoxAmount,       // form amount <- box amount
    Number,          // form amount (or integer) <- member as a number
    Indicator,       // form integer <- 1 when member as a number exceeds 0.9, else 0
    BoxText,         // form text <- box text
    SetInt,          // form integer <- value
    BoxAmountFlagged,// when the box amount is at least 0.009: amount <- it, flag <- 1
    OtherInfo,       // a row (code box, amount) of the form's other information when present
    OtherInfoRest,   // a row for every other box that is an other-information code of the slip
                     // (slipcodes) and that no earlier step of the slip copies
    Calculate        // the form's own calculation
};

struct SlipCopyStep
{
    SlipCopyOp op;
    const char *key;      // the form's field
    SlipMemberPtr member;
    const char *box;
    const char *flagKey;
    int value;
};

struct SlipClassInfo
{
    const char *elementName;
    int slipType;
    const char *formClass;   // class name of the slip form, null when there is none
    SlipReadPattern pattern;
    std::vector<SlipMemberSource> members;
    std::vector<SlipHtmlLine> html;
    bool htmlInH3;
    std::vector<SlipCopyStep> copy;
    QMap<QByteArray, QByteArray> labels;
};

// Runs the class's copy steps on a form already checked to be of its class.
void runSlipCopySteps(const TaxSlip &slip, CTaxData_Form *form);
// Form access by field key, converting to the field's kind.
void setFormNumber(CTaxData_Form *form, const char *key, double value);
void setFormText(CTaxData_Form *form, const char *key, const QByteArray &utf8);
