#include "messageboxresponder.h"

#include <QAbstractButton>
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
    if (!r.buttonTexts.isEmpty()) {
        static const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Question,
                                                  QMessageBox::Warning, QMessageBox::Critical};
        QMessageBox box(icons[r.kind], r.title, r.text, buttons, r.parent);
        box.setDefaultButton(def);
        for (auto it = r.buttonTexts.cbegin(); it != r.buttonTexts.cend(); ++it)
            if (QAbstractButton *b = box.button(static_cast<QMessageBox::StandardButton>(it.key())))
                b->setText(it.value());
        box.exec();
        return box.clickedButton() ? int(box.standardButton(box.clickedButton())) : int(MsgButton::NoButton);
    }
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
