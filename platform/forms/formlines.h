#pragma once
// The lines of a form as its calculation works them out, in the order the form has them: each
// line's number (0 where the form numbers the line only in its own sequence), its words and its
// amount, and how it takes part in the running figure of its part. A total is the running figure
// itself, so the printed lines of a part add up to its total whatever lines the calculation adds.

#include "cfield.h"
#include "tax2020params.h"

#include <QString>
#include <QVarLengthArray>
#include <QVector>

namespace tax2020 {

struct FormLine
{
    enum Kind : char {
        Heading = 'H',          // a part of the form begins: the label only
        Start = 'S',            // an amount that starts the running figure anew
        Add = '+',              // added to the running figure
        Subtract = '-',         // taken from the running figure
        Total = '=',            // the running figure, to the cent
        TotalAtLeastZero = 'z', // the running figure, to the cent, nil when it is negative
    };
    int line = 0;
    Kind kind = Start;
    // A literal; "%1" stands for the jurisdiction's name, "%2" for the rate.
    const char *label = nullptr;
    double amount = 0;
    double rate = 0; // of a line that is a figure multiplied by a rate
};

// The words of a form's rows as store() last made them, kept with the form: the next store of
// the same lines takes them as they are instead of making every line's text again (each pass of
// a recalculation stores the lines anew, and they rarely change). The lines last stored and the
// rows made of them are kept too: the same lines stored again into rows nobody changed since
// leave the rows as they are.
class FormLineTexts
{
private:
    friend class FormLines;
    struct Text
    {
        const char *label = nullptr;
        double rate = 0;
        char kind = 0;
        QString text;
        QString kindText;
    };
    QVector<Text> m_texts; // by the index of the line
    const char *m_jurisdiction = nullptr;
    QVarLengthArray<FormLine, 48> m_lines;
    // Shares its data with the rows while they are unchanged (any change to them copies).
    QVector<CFormRow> m_rows;
};

class FormLines
{
public:
    void part(const char *heading);
    double start(int line, const char *label, double amount);
    // Starts the running figure anew at the running figure multiplied by the rate, to the cent.
    double multiply(int line, const char *label, double rate);
    double add(int line, const char *label, double amount);
    double subtract(int line, const char *label, double amount);
    double total(int line, const char *label);
    double totalAtLeastZero(int line, const char *label);
    // The running figure to the cent, without a line of its own.
    double settle();

    double running() const { return m_running; }

    // Keeps the lines with a form, in the words of the jurisdiction: a row a line, its number, its
    // words, how it counts (the Kind's letter) and its amount in the first column. A line that
    // adds or takes nothing is left out, and so is a total that repeats the one before it, but
    // never the last line of a part.
    void store(CRowListField &rows, const QString &jurisdiction = QString()) const;
    // The same with the jurisdiction's name as the province table holds it (a text that lives as
    // long as the program), taking the words of unchanged lines from texts.
    void store(CRowListField &rows, const char *jurisdiction, FormLineTexts &texts) const;
    int count() const { return int(m_lines.size()); }
    const FormLine &at(int i) const { return m_lines.at(i); }
    const FormLine *begin() const { return m_lines.cbegin(); }
    const FormLine *end() const { return m_lines.cend(); }

private:
    void append(int line, FormLine::Kind kind, const char *label, double amount);
    // Whether line i is a row of the stored form.
    bool stored(int i, bool &changed) const;
    static QString textOf(const FormLine &l, const QString &jurisdiction);

    QVarLengthArray<FormLine, 48> m_lines;
    double m_running = 0;
};

// The lines are recorded in the header: the provincial calculation records a few hundred of them
// in every recalculation, and each would otherwise cost a call into the library.

inline void FormLines::append(int line, FormLine::Kind kind, const char *label, double amount)
{
    FormLine l;
    l.line = line;
    l.kind = kind;
    l.label = label;
    l.amount = amount;
    m_lines.append(l);
}

inline void FormLines::part(const char *heading)
{
    append(0, FormLine::Heading, heading, 0.0);
    m_running = 0.0;
}

inline double FormLines::start(int line, const char *label, double amount)
{
    append(line, FormLine::Start, label, amount);
    m_running = amount;
    return amount;
}

inline double FormLines::multiply(int line, const char *label, double rate)
{
    m_running = cents(m_running * rate);
    append(line, FormLine::Start, label, m_running);
    m_lines.back().rate = rate;
    return m_running;
}

inline double FormLines::add(int line, const char *label, double amount)
{
    append(line, FormLine::Add, label, amount);
    m_running += amount;
    return amount;
}

inline double FormLines::subtract(int line, const char *label, double amount)
{
    append(line, FormLine::Subtract, label, amount);
    m_running -= amount;
    return amount;
}

inline double FormLines::total(int line, const char *label)
{
    m_running = cents(m_running);
    append(line, FormLine::Total, label, m_running);
    return m_running;
}

inline double FormLines::totalAtLeastZero(int line, const char *label)
{
    m_running = cents(m_running > 0.0 ? m_running : 0.0);
    append(line, FormLine::TotalAtLeastZero, label, m_running);
    return m_running;
}

inline double FormLines::settle()
{
    m_running = cents(m_running);
    return m_running;
}

} // namespace tax2020
