#include "cyesnocontinuedlg.h"

#include "msgresponder.h"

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
