#include "cca.h"

#include "cfield.h"
#include "taxamount.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cca {
namespace {

struct ClassEntry
{
    const char *number;
    double rate;   // %, declining balance
    double factor; // the relevant factor of the accelerated investment incentive (column 10)
};

// The 2020 classes and their rates: Income Tax Regulations, Schedule II and section 1100(1)(a),
// as the 2020 guides T4002 (business) and T4036 (rental) list them. The relevant factors of
// column 10 are those of the 2020 Area A: 7/3 for classes 43.1 and 54 and 1 for 43.2 and 53
// (full expensing), 3/2 for class 55, and 1/2 for every other accelerated investment incentive
// property. Straight-line classes (13, 14, 29) have no rate here: the preparer types it.
constexpr double kHalf = 0.5;
const ClassEntry kClasses[] = {
    {"1", 4.0, kHalf},      {"2", 6.0, kHalf},      {"3", 5.0, kHalf},     {"6", 10.0, kHalf},
    {"7", 15.0, kHalf},     {"8", 20.0, kHalf},     {"9", 25.0, kHalf},    {"10", 30.0, kHalf},
    {"10.1", 30.0, kHalf},  {"12", 100.0, kHalf},   {"14.1", 5.0, kHalf},  {"16", 40.0, kHalf},
    {"17", 8.0, kHalf},     {"38", 30.0, kHalf},    {"39", 25.0, kHalf},   {"43", 30.0, kHalf},
    {"43.1", 30.0, 7.0 / 3.0}, {"43.2", 50.0, 1.0}, {"44", 25.0, kHalf},   {"45", 45.0, kHalf},
    {"46", 30.0, kHalf},    {"47", 8.0, kHalf},     {"49", 8.0, kHalf},    {"50", 55.0, kHalf},
    {"51", 6.0, kHalf},     {"53", 50.0, 1.0},      {"54", 30.0, 7.0 / 3.0}, {"55", 40.0, 1.5},
};

// The class number a text names: its first number ("Class 10.1 - car" is 10.1).
QString classNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("(\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return QString();
    QString n = m.captured(1);
    // "08" and "8" are the same class.
    while (n.size() > 1 && n.startsWith(QLatin1Char('0')) && n.at(1) != QLatin1Char('.'))
        n.remove(0, 1);
    return n;
}

const ClassEntry *entryOf(const QString &text)
{
    const QString n = classNumber(text);
    if (n.isEmpty())
        return nullptr;
    for (const ClassEntry &e : kClasses)
        if (n == QLatin1String(e.number))
            return &e;
    return nullptr;
}

double positive(double v)
{
    return qvPresent(v) && v > 0.0 ? v : 0.0;
}

double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

} // namespace

QString money(double v)
{
    // As the pages show amounts: 2,400.00.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(v, 'f', 2);
}

namespace {

QString classTitle(const CFormRow &row)
{
    const QString t = row.text.trimmed();
    return t.isEmpty() ? QCoreApplication::translate("Cca", "(no class)") : t;
}

} // namespace

bool classRate(const QString &classText, double &rate)
{
    const ClassEntry *e = entryOf(classText);
    if (!e)
        return false;
    rate = e->rate;
    return true;
}

bool noPropertyLeftAt(const QString &noPropertyLeft, int row)
{
    return row >= 0 && noPropertyLeft.split(QLatin1Char('\n')).value(row).trimmed() == QLatin1String("1");
}

ClassWork work(const CFormRow &row, bool noPropertyLeft)
{
    ClassWork w;
    const double start = positive(row.amount[UccStart]);
    const double additions = positive(row.amount[Additions]);
    // The accelerated additions are part of the additions.
    const double aii = std::min(positive(row.amount[AiiAdditions]), additions);
    const double dispositions = positive(row.amount[Dispositions]);
    const double typed = positive(row.amount[Claimed]);
    const ClassEntry *entry = entryOf(row.text);

    w.ucc = start + additions - dispositions;
    w.aiiReduction = std::max(0.0, dispositions - additions + aii);
    w.aiiNet = std::max(0.0, aii - w.aiiReduction);
    w.halfYear = std::max(0.0, 0.5 * (additions - aii - dispositions));
    w.aiiAdjustment = w.aiiNet * (entry ? entry->factor : kHalf);
    w.base = w.ucc + w.aiiAdjustment - w.halfYear;

    if (qvPresent(row.amount[Rate])) {
        w.rate = std::min(100.0, positive(row.amount[Rate]));
        w.rateKnown = true;
    } else if (entry) {
        w.rate = entry->rate;
        w.rateKnown = true;
    }

    // A passenger vehicle of class 10.1 is a class of its own that neither recaptures nor
    // leaves a terminal loss.
    const bool ownClassCar = entry && std::strcmp(entry->number, "10.1") == 0;
    if (w.ucc < 0.0) {
        // More came out of the class than was in it: the excess is recaptured, not depreciated.
        w.recapture = ownClassCar ? 0.0 : cents(-w.ucc);
        w.maximum = 0.0;
    } else if (w.rateKnown) {
        // At most what is left in the class: the accelerated first-year claim of a 100% class
        // (class 12) would otherwise take half as much again as its cost.
        w.maximum = std::min(cents(std::max(0.0, w.base) * w.rate / 100.0), cents(w.ucc));
    }

    // A claim alone (a row of an older file, or a total typed before the rows) has nothing to
    // work the maximum from: it counts as typed.
    w.typedOnly = !qvPresent(start) && !qvPresent(additions) && !qvPresent(dispositions);
    if (w.typedOnly) {
        // As typed, a negative part of an older total too.
        w.claimed = row.amount[Claimed];
        w.uccEnd = 0.0;
        return w;
    }
    if (noPropertyLeft && w.ucc >= 0.0) {
        // Nothing left to depreciate: what the class still holds is a terminal loss.
        w.terminalLoss = ownClassCar ? 0.0 : cents(w.ucc);
        w.maximum = 0.0;
        w.claimed = 0.0;
        w.uccEnd = 0.0;
        return w;
    }
    if (row.number != 0) {
        w.claimed = w.maximum;
    } else {
        w.claimed = std::min(typed, w.maximum);
        w.overMaximum = qvExceeds(typed, w.maximum);
    }
    w.uccEnd = w.ucc < 0.0 ? 0.0 : cents(w.ucc - w.claimed);
    return w;
}

double workRows(CRowListField &rows, double room, const QString &noPropertyLeft)
{
    double total = 0.0;
    int index = 0;
    for (CFormRow &row : rows.rows()) {
        const ClassWork w = work(row, noPropertyLeftAt(noPropertyLeft, index++));
        row.amount[ForTheYear] = w.claimed;
        row.amount[UccEnd] = w.uccEnd;
        // The rate the class is worked at, typed or the class's, shown beside the typed one.
        row.text2 = w.rateKnown ? QLocale::c().toString(w.rate, 'g', 4) : QString();
        total += w.claimed;
    }
    if (room < 0.0 || !qvExceeds(total, room))
        return total;
    double excess = total - room;
    QVector<CFormRow> &list = rows.rows();
    for (int i = list.size() - 1; i >= 0 && qvPresent(excess); --i) {
        CFormRow &row = list[i];
        const double cut = std::min(excess, row.amount[ForTheYear]);
        if (cut <= 0.0)
            continue;
        row.amount[ForTheYear] = cents(row.amount[ForTheYear] - cut);
        // What is not claimed stays in the class.
        if (!work(row).typedOnly)
            row.amount[UccEnd] = cents(row.amount[UccEnd] + cut);
        excess -= cut;
        total -= cut;
    }
    return total;
}

Adjustments adjustments(const CRowListField &rows, const QString &noPropertyLeft)
{
    Adjustments a;
    int index = 0;
    for (const CFormRow &row : rows.rows()) {
        const ClassWork w = work(row, noPropertyLeftAt(noPropertyLeft, index++));
        a.recapture += w.recapture;
        a.terminalLoss += w.terminalLoss;
    }
    a.recapture = cents(a.recapture);
    a.terminalLoss = cents(a.terminalLoss);
    return a;
}

QStringList warnings(const CRowListField &rows, const QString &form, const QString &reportRecapture,
                     const QString &noPropertyLeft)
{
    QStringList out;
    int index = 0;
    for (const CFormRow &row : rows.rows()) {
        const bool noneLeft = noPropertyLeftAt(noPropertyLeft, index++);
        if (!row.holdsAnything())
            continue;
        const ClassWork w = work(row, noneLeft);
        const QString cls = classTitle(row);
        if (qvPresent(w.recapture))
            out << QCoreApplication::translate(
                       "Cca", "%1: class %2 has %3 more of dispositions than its undepreciated capital cost. "
                              "That is recaptured capital cost allowance, which is income: it is added %4 "
                              "(do not include it in another income line as well). No allowance is claimed "
                              "for the class.")
                       .arg(form, cls, money(w.recapture), reportRecapture);
        else if (qvPresent(w.terminalLoss))
            out << QCoreApplication::translate(
                       "Cca", "%1: class %2 has no property left and %3 of undepreciated capital cost. That is "
                              "a terminal loss: it is deducted %4.")
                       .arg(form, cls, money(w.terminalLoss), reportRecapture);
        else if (!w.typedOnly && !w.rateKnown && (row.number != 0 || qvPresent(row.amount[Claimed])))
            out << QCoreApplication::translate(
                       "Cca", "%1: the rate of class %2 is not known, so no allowance is claimed for it: "
                              "type the class's rate.")
                       .arg(form, cls);
        else if (w.overMaximum)
            out << QCoreApplication::translate(
                       "Cca", "%1: the CCA claimed for class %2 (%3) is more than the class allows; %4 is "
                              "claimed.")
                       .arg(form, cls, money(positive(row.amount[Claimed])), money(w.maximum));
    }
    return out;
}

} // namespace cca
