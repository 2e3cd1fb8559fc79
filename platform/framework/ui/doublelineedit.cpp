#include "doublelineedit.h"

#include "refusalnote.h"
#include "typednumber.h"

#include <QFocusEvent>
#include <QLocale>

#include <algorithm>
#include <cmath>

DoubleLineEdit::DoubleLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(formatAmount(0.0));
    // Connected first: later receivers of editingFinished see the checked amount.
    connect(this, &QLineEdit::editingFinished, this, &DoubleLineEdit::takeTypedText);
}

DoubleLineEdit::~DoubleLineEdit() = default;

QString DoubleLineEdit::formatAmount(double value)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    // -0.00 would look like a value; anything below a half cent shows as 0.00.
    if (std::fabs(value) < 0.005)
        value = 0.0;
    return c.toString(value, 'f', 2);
}

namespace {

enum class Typed { NotAmount, TooLarge, Amount };

// Reads a typed amount: digits with blanks or commas only between thousands, one point, a
// leading sign and a dollar sign anywhere; no exponents, "inf" or "nan".
Typed readAmount(const QString &text, double &value)
{
    QString t = text;
    t.remove(QLatin1Char('$'));
    if (!TypedNumber::removeThousandsSeparators(t))
        return Typed::NotAmount;
    if (t.isEmpty()) {
        value = 0.0;
        return Typed::Amount;
    }
    int points = 0;
    for (int i = 0; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        if (ch.isDigit() && ch.unicode() < 128)
            continue;
        if (ch == QLatin1Char('.') && ++points == 1)
            continue;
        if ((ch == QLatin1Char('-') || ch == QLatin1Char('+')) && i == 0 && t.size() > 1)
            continue;
        return Typed::NotAmount;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (ok && std::isfinite(v) && std::fabs(v) > DoubleLineEdit::MaxAmount)
        return Typed::TooLarge;
    // Only the characters of a number are left: digits that a double cannot hold are too large,
    // a point or a sign without digits is no amount.
    if (!ok || !std::isfinite(v))
        return std::any_of(t.begin(), t.end(), [](QChar ch) { return ch.isDigit(); }) ? Typed::TooLarge
                                                                                       : Typed::NotAmount;
    value = v;
    return Typed::Amount;
}

} // namespace

bool DoubleLineEdit::parseAmount(const QString &text, double &value)
{
    return readAmount(text, value) == Typed::Amount;
}

void DoubleLineEdit::setValue(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > MaxAmount)
        value = 0.0;
    m_value = value;
    m_editing = QString();
    const QSignalBlocker block(this);
    setText(formatAmount(value));
    // Still in the cell (after Enter): what is typed next replaces the amount shown.
    if (hasFocus() && !isReadOnly())
        selectAll();
}

QString DoubleLineEdit::editingText(double value)
{
    if (formatAmount(value) == formatAmount(0.0))
        return QString();
    // Every digit the amount holds, without separators or trailing zeros.
    QString plain = QString::number(value, 'f', 6);
    while (plain.endsWith(QLatin1Char('0')))
        plain.chop(1);
    if (plain.endsWith(QLatin1Char('.')))
        plain.chop(1);
    return plain;
}

void DoubleLineEdit::beginEditing()
{
    if (isReadOnly() || !m_editing.isNull() || text() != formatAmount(m_value))
        return;
    m_editing = editingText(m_value);
    if (m_editing.isNull())
        m_editing = QStringLiteral("");
    const QSignalBlocker block(this);
    setText(m_editing);
}

void DoubleLineEdit::focusInEvent(QFocusEvent *event)
{
    // The click that brought the focus is placed in this text after it (the press follows the
    // focus), so the cursor lands where the person pointed in what they will edit.
    beginEditing();
    QLineEdit::focusInEvent(event);
}

bool DoubleLineEdit::untouched() const
{
    // Typed, even to the text it showed: the person gave this amount.
    if (isModified())
        return false;
    const QString t = text();
    return t == formatAmount(m_value) || (!m_editing.isNull() && t == m_editing);
}

void DoubleLineEdit::takeTypedText()
{
    if (isReadOnly())
        return;
    double v = 0.0;
    const QString typed = text();
    const bool typedSomething = !untouched();
    // Nothing typed: the kept amount stands exactly as it was (its plain text may be rounded).
    const bool taken = !typedSomething || parseAmount(typed, v);
    m_taken = QString();
    if (taken && typedSomething)
        m_taken = typed.isNull() ? QStringLiteral("") : typed;
    {
        const QSignalBlocker block(this);
        if (taken && typedSomething)
            m_value = v;
        m_editing = QString();
        setText(formatAmount(m_value));
        if (hasFocus())
            selectAll();
    }
    if (taken) {
        if (typedSomething) {
            m_refused.clear();
            refusalnote::clear(this);
            emit amountTyped(m_value);
        }
        return;
    }
    m_refused = typed;
    // Said where the person is looking, and kept there until an amount is taken.
    refusalnote::show(this, refusalMessage(typed));
    emit amountRefused(typed);
}

QString DoubleLineEdit::refusalMessage(const QString &typed)
{
    double ignored = 0.0;
    if (readAmount(typed, ignored) == Typed::TooLarge)
        return tr("\"%1\" is too large: an amount is at most %2.").arg(typed, formatAmount(MaxAmount));
    return tr("\"%1\" is not an amount.").arg(typed);
}
