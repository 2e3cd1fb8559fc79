#pragma once
// A date edit for one date of a form, an interview page or a dialog. A date field may be unset:
// the edit then shows a blank (its lowest date, 1900-01-01, stands for "no date") and answers an
// invalid QDate from dateValue().
//
// A date is typed whole, as a person writes it: the first digit typed starts a new text, which
// is read when the person presses Enter or leaves the box, the way every date field reads it
// (TypedDate: 1984-03-02, 1984/03/02, 19840302, or the year last in the order the box shows).
// A text that is no date is refused: the box shows its date again and says why beside it.
// Escape drops the text being typed; the arrow keys and the wheel (once the box is focused)
// still step the part under the cursor. Tab leaves the box, as it leaves any other field (it
// does not walk through the parts of the date, where a later wheel turn would change a part).

#include <QDateEdit>

class StyledDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit StyledDateEdit(QWidget *parent = nullptr);
    ~StyledDateEdit() override;

    // The shown date; invalid while the edit shows no date.
    QDate dateValue() const;
    // Shows a date (an invalid one as blank) without emitting dateChanged.
    void setDateValue(const QDate &date);

    static QDate noDate() { return QDate(1900, 1, 1); }

    // The text being typed; empty when none is.
    QString typedText() const { return m_typing ? m_typed : QString(); }
    // Why the last typed text was refused; empty after an accepted one.
    QString refusal() const { return m_refusal; }

signals:
    // A typed text was refused; message says why.
    void dateRefused(const QString &message);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Reads the typed text: the date is taken, or refused with a word; nothing when no text is
    // being typed.
    void takeTyped();
    void showTyped();
    // Shows the kept date again in place of a text being typed.
    void restoreShown();

    QString m_typed;
    QString m_refusal;
    bool m_typing = false;
};
