#pragma once
// Capital cost allowance by class, as Area A of the 2020 business (T2125) and rental (T776)
// statements works it. A row of a statement's `assets` table is one class:
//
//   text       the class ("8", "Class 10.1", "43.1 - solar panels")
//   number     1: claim the maximum; 0: claim what "CCA claimed" holds
//   amount[0]  undepreciated capital cost (UCC) at the start of the year      (column 2)
//   amount[1]  cost of additions in the year                                   (column 3)
//   amount[5]  of the additions, accelerated investment incentive property or
//              zero-emission vehicles                                          (column 4)
//   amount[2]  proceeds of dispositions in the year                            (column 5)
//   amount[3]  rate (%); blank: the class's rate                               (column 12)
//   amount[4]  CCA claimed, typed
//   amount[6]  CCA for the year, worked                                        (column 13)
//   amount[7]  UCC at the end of the year, worked                              (column 14)
//   text2      the rate worked at (%), typed or the class's, worked
//
// Whether a class has no property left at the end of the year is the row's line of the
// statement's text field `noPropertyLeft` ("1": none left): the row itself has no room for it.
//
// A stored amount cannot tell a blank cell from a typed 0, so the maximum is claimed by the
// row's check, never by a blank claim: a row keeps claiming what it claimed before.

#include <QString>
#include <QStringList>

class CRowListField;
struct CFormRow;

namespace cca {

enum Column {
    UccStart = 0,
    Additions = 1,
    Dispositions = 2,
    Rate = 3,
    Claimed = 4,
    AiiAdditions = 5,
    ForTheYear = 6,
    UccEnd = 7
};

// The 2020 rate (%) of a class named by the text ("8", "Class 10.1"); false when the text
// names no class of the table (straight-line classes such as 13 and 14 have none).
bool classRate(const QString &classText, double &rate);

struct ClassWork
{
    double ucc = 0.0;              // column 6: UCC after additions and dispositions
    double aiiReduction = 0.0;     // column 7: proceeds available to reduce AII additions
    double aiiNet = 0.0;           // column 8: net AII additions
    double halfYear = 0.0;         // column 9: half-year adjustment
    double aiiAdjustment = 0.0;    // column 10: AII adjustment (column 8 x the relevant factor)
    double base = 0.0;             // column 11: base amount for CCA
    double rate = 0.0;             // column 12, %
    bool rateKnown = false;        // typed, or the class's rate
    double maximum = 0.0;          // the most CCA the class allows
    double claimed = 0.0;          // CCA for the year (column 13)
    double uccEnd = 0.0;           // column 14
    double recapture = 0.0;        // a negative column 6: income, no CCA
    double terminalLoss = 0.0;     // no property left and column 6 positive: deducted, no CCA
    bool typedOnly = false;        // a claim without UCC, additions or dispositions: taken as typed
    bool overMaximum = false;      // the typed claim was more than the maximum
};

// Works one class; noPropertyLeft: the answer that the class holds no property at the end of
// the year (a positive balance is then a terminal loss).
ClassWork work(const CFormRow &row, bool noPropertyLeft = false);

// Whether row `row` is answered "no property left" in the lines of `noPropertyLeft`.
bool noPropertyLeftAt(const QString &noPropertyLeft, int row);

// Works every class of the table into its worked columns. room >= 0 limits the whole table's
// CCA (the rental rule): the claims of the last classes give way first. Answers the table's CCA.
double workRows(CRowListField &rows, double room = -1.0, const QString &noPropertyLeft = QString());

// What the classes add to the statement's income apart from the allowance.
struct Adjustments
{
    double recapture = 0.0;    // income
    double terminalLoss = 0.0; // deducted
};
Adjustments adjustments(const CRowListField &rows, const QString &noPropertyLeft);

// An amount as the pages show it (2,400.00).
QString money(double v);

// What the preparer should know of the worked classes before filing (recapture and terminal
// losses, a claim above the maximum, an unknown rate). form: the statement's name in the texts;
// reportRecapture: where the statement takes recaptured allowance and terminal losses.
QStringList warnings(const CRowListField &rows, const QString &form, const QString &reportRecapture,
                     const QString &noPropertyLeft = QString());

} // namespace cca
