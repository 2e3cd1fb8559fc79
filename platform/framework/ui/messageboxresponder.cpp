#include "messageboxresponder.h"

#include <QMessageBox>

namespace {
constexpr bool same(int a, QMessageBox::StandardButton b)
{
    return a == static_cast<int>(b);
}
static_assert(same(MsgButton::Ok, QMessageBox::Ok) && same(MsgButton::Yes, QMessageBox::Yes)
                  && same(MsgButton::No, QMessageBox::No) && same(MsgButton::Cancel, QMessageBox::Cancel)
                  && same(MsgButton::Save, QMessageBox::Save) && same(MsgButton::Discard, QMessageBox::Discard)
                  && same(MsgButton::Close, QMessageBox::Close) && same(MsgButton::Abort, QMessageBox::Abort)
                  && same(MsgButton::Retry, QMessageBox::Retry) && same(MsgButton::Ignore, QMessageBox::Ignore)
                  && same(MsgButton::Open, QMessageBox::Open) && same(MsgButton::YesToAll, QMessageBox::YesToAll)
                  && same(MsgButton::NoToAll, QMessageBox::NoToAll),
              "message button codes must match QMessageBox::StandardButton");
} // namespace

MessageBoxResponder::MessageBoxResponder()
{
    m_previous = MsgResponder::install(this);
}

MessageBoxResponder::~MessageBoxResponder()
{
    if (MsgResponder::installed() == this)
        MsgResponder::install(m_previous);
}

int MessageBoxResponder::respond(const MsgRequest &r)
{
    const auto buttons = QMessageBox::StandardButtons(r.buttons);
    const auto def = static_cast<QMessageBox::StandardButton>(r.defaultButton);
    switch (r.kind) {
    case MsgRequest::Question:
        return QMessageBox::question(r.parent, r.title, r.text, buttons, def);
    case MsgRequest::Warning:
        return QMessageBox::warning(r.parent, r.title, r.text, buttons, def);
    case MsgRequest::Critical:
        return QMessageBox::critical(r.parent, r.title, r.text, buttons, def);
    case MsgRequest::Information:
    default:
        return QMessageBox::information(r.parent, r.title, r.text, buttons, def);
    }
}
