#include "cyesnocontinuedlg.h"

#include "msgresponder.h"

#include <QStringList>

namespace {
CYesNoContinueDlg::Runner gRunner = nullptr;
}

CYesNoContinueDlg::CYesNoContinueDlg(const QString &title, QWidget *parent)
    : m_title(title), m_parent(parent)
{
}

bool CYesNoContinueDlg::warnYesNoMsg(QWidget *parent, const QString &title, const QString &text)
{
    MsgRequest r;
    r.kind = MsgRequest::Warning;
    r.title = title;
    r.text = text;
    r.buttons = MsgButton::Yes | MsgButton::No;
    r.defaultButton = MsgButton::NoButton;
    r.parent = parent;
    return gMsgBox(r) == MsgButton::Yes;
}

void CYesNoContinueDlg::setMsg(int line, const QString &text, bool link)
{
    if (line < 1 || line > Lines)
        return;
    m_lines[line - 1] = text;
    m_links[line - 1] = link;
}

QString CYesNoContinueDlg::msg(int line) const
{
    return line >= 1 && line <= Lines ? m_lines[line - 1] : QString();
}

bool CYesNoContinueDlg::isLink(int line) const
{
    return line >= 1 && line <= Lines && m_links[line - 1];
}

QString CYesNoContinueDlg::text() const
{
    QStringList parts;
    for (const QString &l : m_lines)
        if (!l.isEmpty())
            parts.append(l);
    return parts.join(QLatin1Char('\n'));
}

int CYesNoContinueDlg::exec()
{
    if (gRunner)
        return gRunner(*this) == Accepted ? Accepted : Rejected;
    MsgRequest r;
    r.kind = MsgRequest::Warning;
    r.title = m_title;
    r.text = text();
    r.buttons = MsgButton::Ok | MsgButton::Cancel;
    r.defaultButton = MsgButton::Ok;
    r.parent = m_parent;
    const int answer = gMsgBox(r);
    return answer == MsgButton::Ok || answer == MsgButton::Yes ? Accepted : Rejected;
}

CYesNoContinueDlg::Runner CYesNoContinueDlg::installRunner(Runner runner)
{
    Runner previous = gRunner;
    gRunner = runner;
    return previous;
}
