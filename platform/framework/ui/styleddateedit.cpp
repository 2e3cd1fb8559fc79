#include "styleddateedit.h"

#include "refusalnote.h"
#include "typeddate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

namespace {

bool isDateChar(const QString &text)
{
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0);
    return (c.unicode() >= '0' && c.unicode() <= '9') || c == QLatin1Char('-') || c == QLatin1Char('/')
           || c == QLatin1Char('.') || c == QLatin1Char(' ');
}

} // namespace

StyledDateEdit::StyledDateEdit(QWidget *parent) : QDateEdit(parent)
{
    setMinimumDate(noDate());
    setMaximumDate(QDate(2099, 12, 31));
    setSpecialValueText(QStringLiteral(" "));
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    // The date changes when a typed text is read whole, never on a part of it.
    setKeyboardTracking(false);
    QDateEdit::setDate(noDate());
}

StyledDateEdit::~StyledDateEdit() = default;

QDate StyledDateEdit::dateValue() const
{
    const QDate d = date();
    return d == noDate() ? QDate() : d;
}

void StyledDateEdit::setDateValue(const QDate &date)
{
    const QSignalBlocker block(this);
    m_typing = false;
    m_typed.clear();
    setDate(date.isValid() && date > noDate() ? date : noDate());
}

void StyledDateEdit::showTyped()
{
    const QSignalBlocker block(lineEdit());
    lineEdit()->setText(m_typed);
    lineEdit()->setCursorPosition(m_typed.size());
}

void StyledDateEdit::restoreShown()
{
    const QSignalBlocker block(lineEdit());
    lineEdit()->setText(date() == minimumDate() && !specialValueText().isEmpty() ? specialValueText()
                                                                                 : textFromDateTime(dateTime()));
}

void StyledDateEdit::takeTyped()
{
    if (!m_typing)
        return;
    m_typing = false;
    const QString typed = m_typed;
    m_typed.clear();
    QDate d;
    const TypedDate::Order order = TypedDate::orderOf(displayFormat());
    QString why;
    if (TypedDate::parse(typed, d, &why, order) && (!d.isValid() || (d > noDate() && d <= maximumDate()))) {
        m_refusal.clear();
        refusalnote::clear(this);
        // An emptied box holds no date.
        setDate(d.isValid() ? d : noDate());
        return;
    }
    if (why.isEmpty())
        why = tr("\"%1\" is not a date this box takes: it takes 1900-01-02 to %2.")
                  .arg(typed, maximumDate().toString(Qt::ISODate));
    m_refusal = why;
    // The box shows its date again; the person is told why beside it until a date is taken.
    restoreShown();
    refusalnote::show(this, why);
    emit dateRefused(why);
}

void StyledDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && isDateChar(event->text()) && (m_typing || event->text() != QLatin1String(" "))) {
        if (!m_typing) {
            m_typing = true;
            m_typed.clear();
        }
        m_typed += event->text();
        showTyped();
        event->accept();
        return;
    }
    if (m_typing) {
        switch (event->key()) {
        case Qt::Key_Backspace:
            m_typed.chop(1);
            showTyped();
            event->accept();
            return;
        case Qt::Key_Escape:
            m_typing = false;
            m_typed.clear();
            restoreShown();
            event->accept();
            return;
        default:
            // Enter, Tab, the arrows: the text typed is read first.
            takeTyped();
            break;
        }
    }
    QDateEdit::keyPressEvent(event);
}

bool StyledDateEdit::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}

void StyledDateEdit::focusOutEvent(QFocusEvent *event)
{
    takeTyped();
    QDateEdit::focusOutEvent(event);
}
