#pragma once
// A line edit for one amount in dollars. It keeps the amount it stands for: a typed text is
// taken when it is a finite amount within +/- 99,999,999,999.99 (blanks, thousands separators and
// a dollar sign are allowed, an empty text is 0); any other text is refused and the kept amount
// is shown again, with the reason under the cell until an amount is taken. The check runs before
// any other receiver of editingFinished, so whoever reads value() then gets an amount that can be
// stored.
//
// Entered (by a click or Tab), the cell holds the amount as it is typed: empty when it holds no
// amount, so that the digits typed are the amount wherever the click landed, and a plain number
// ("2500.5") otherwise, so that the text being edited is the figure that will be stored. Left
// without typing, the kept amount stands as it was.

#include "taxamount.h"

#include <QLineEdit>

class DoubleLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    // The largest amount a cell takes.
    static constexpr double MaxAmount = qvMaxEnteredAmount;

    explicit DoubleLineEdit(QWidget *parent = nullptr);
    ~DoubleLineEdit() override;

    // The kept amount.
    double value() const { return m_value; }
    // Shows an amount without emitting an edit signal. A value that is not finite or out of
    // range is kept as 0.
    void setValue(double value);

    // The amount as a cell shows it: two decimals with thousands separators ("1,234.50").
    static QString formatAmount(double value);
    // Parses a typed amount; false (and value untouched) when the text is not an amount a cell
    // takes.
    static bool parseAmount(const QString &text, double &value);

    // What a refused cell tells in its tool tip.
    static QString refusalMessage(const QString &typed);

    // The text refused by the last edit; empty after an accepted one.
    QString refusedText() const { return m_refused; }
    // The text the cell took when it was last left, as typed (empty: cleared); null when nothing
    // was typed or the text was refused.
    QString takenText() const { return m_taken; }

    // The amount as it is edited: empty for no amount, else a plain number without separators.
    static QString editingText(double value);
    // Shows the kept amount as it is edited (done when the cell is entered).
    void beginEditing();

signals:
    // A typed text was refused (the kept amount is shown again).
    void amountRefused(const QString &text);
    // A typed text was taken as the kept amount.
    void amountTyped(double value);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void takeTypedText();
    // Whether the text is one the cell put there itself (nothing was typed since).
    bool untouched() const;

    double m_value = 0.0;
    QString m_refused;
    QString m_taken;
    // The text shown for editing when the cell was entered; null when it shows the kept amount.
    QString m_editing;
};
