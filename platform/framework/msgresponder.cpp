#include "msgresponder.h"

#include <QDebug>
#include <atomic>

namespace {
std::atomic<MsgResponder *> g_responder{nullptr};
thread_local MsgResponder *t_responder = nullptr;

// Without a responder: log the request and take its default (Ok for a message, No for a
// question that offers it), so that headless code never waits for an answer nobody can give.
int answerWithoutResponder(const MsgRequest &r)
{
    qInfo().noquote() << "message:" << r.text;
    if (r.defaultButton != MsgButton::NoButton)
        return r.defaultButton;
    if (r.buttons & MsgButton::No)
        return MsgButton::No;
    if (r.buttons & MsgButton::Cancel)
        return MsgButton::Cancel;
    if (r.buttons & MsgButton::Ok)
        return MsgButton::Ok;
    return MsgButton::NoButton;
}
} // namespace

MsgResponder::~MsgResponder()
{
    MsgResponder *self = this;
    g_responder.compare_exchange_strong(self, nullptr);
    if (t_responder == this)
        t_responder = nullptr;
}

MsgResponder *MsgResponder::installed()
{
    return g_responder.load();
}

MsgResponder *MsgResponder::install(MsgResponder *responder)
{
    return g_responder.exchange(responder);
}

MsgResponder *MsgResponder::installedForThread()
{
    return t_responder;
}

MsgResponder *MsgResponder::installForThread(MsgResponder *responder)
{
    MsgResponder *previous = t_responder;
    t_responder = responder;
    return previous;
}

QString gMsgGetTitle(unsigned char productType)
{
    return (productType & 2) ? QStringLiteral("Quorvane 2020 for NetFile")
                            : QStringLiteral("Quorvane 2020 for EFile");
}

int gMsgBox(const MsgRequest &request)
{
    MsgRequest r = request;
    if (r.title.isEmpty())
        r.title = gMsgGetTitle(r.productType);
    if (MsgResponder *responder = t_responder)
        return responder->respond(r);
    if (MsgResponder *responder = g_responder.load())
        return responder->respond(r);
    return answerWithoutResponder(r);
}

int gMsgInformation(unsigned char productType, const QString &text, QWidget *parent)
{
    MsgRequest r;
    r.kind = MsgRequest::Information;
    r.productType = productType;
    r.text = text;
    r.buttons = MsgButton::Ok;
    r.defaultButton = MsgButton::Ok;
    r.parent = parent;
    return gMsgBox(r);
}

int gMsgQuestion(unsigned char productType, const QString &text, QWidget *parent)
{
    MsgRequest r;
    r.kind = MsgRequest::Question;
    r.productType = productType;
    r.text = text;
    r.buttons = MsgButton::Yes | MsgButton::No;
    r.defaultButton = MsgButton::NoButton;
    r.parent = parent;
    return gMsgBox(r);
}

int gMsgAsk(unsigned char productType, const QString &text, QWidget *parent, int buttons,
            int defaultButton)
{
    MsgRequest r;
    r.kind = MsgRequest::Question;
    r.productType = productType;
    r.text = text;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    r.parent = parent;
    return gMsgBox(r);
}
