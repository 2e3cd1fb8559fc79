#pragma once
// The framework's warning boxes: a yes/no question, and a message of up to four lines (any of
// them shown as a link) that the user accepts to go on. Core only: both are answered through the
// message functions (msgresponder.h), so tests and the batch mode answer them with their
// responder; the widgets library installs a runner that shows the four-line box as a dialog.

#include <QSize>
#include <QString>

class QWidget;

class CYesNoContinueDlg
{
public:
    enum { Lines = 4, Accepted = 1, Rejected = 0 };

    CYesNoContinueDlg(const QString &title, QWidget *parent = nullptr);

    // A warning with Yes and No; true when the user answers Yes (a closed box is a No).
    static bool warnYesNoMsg(QWidget *parent, const QString &title, const QString &text);

    // Line 1 to 4; link: the text is an address, shown as a link.
    void setMsg(int line, const QString &text, bool link = false);
    QString msg(int line) const;
    bool isLink(int line) const;
    void resize(int width, int height) { m_size = QSize(width, height); }
    QSize size() const { return m_size; }
    QString title() const { return m_title; }
    QWidget *parent() const { return m_parent; }
    // The set lines, in order, one a line.
    QString text() const;

    // Runs the box modally: Accepted (1) when the user accepts it, Rejected otherwise.
    int exec();

    // Shows a box and answers Accepted or Rejected; installed by the widgets library.
    using Runner = int (*)(const CYesNoContinueDlg &box);
    // Installs a runner and returns the one it replaces; null: the message functions answer.
    static Runner installRunner(Runner runner);

private:
    QString m_title;
    QWidget *m_parent;
    QString m_lines[Lines];
    bool m_links[Lines] = {};
    QSize m_size;
};
