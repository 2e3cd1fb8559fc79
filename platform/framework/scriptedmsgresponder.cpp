#include "scriptedmsgresponder.h"

#include <QStringList>

ScriptedMsgResponder::ScriptedMsgResponder(int defaultAnswer, Scope scope)
    : m_default(defaultAnswer), m_scope(scope)
{
    m_previous = scope == ThisThread ? MsgResponder::installForThread(this) : MsgResponder::install(this);
}

ScriptedMsgResponder::~ScriptedMsgResponder()
{
    if (m_scope == ThisThread) {
        if (MsgResponder::installedForThread() == this)
            MsgResponder::installForThread(m_previous);
    } else if (MsgResponder::installed() == this) {
        MsgResponder::install(m_previous);
    }
}

void ScriptedMsgResponder::enqueue(int button)
{
    QMutexLocker lock(&m_mutex);
    m_script.enqueue(button);
}

void ScriptedMsgResponder::setDefaultAnswer(int button)
{
    QMutexLocker lock(&m_mutex);
    m_default = button;
}

int ScriptedMsgResponder::respond(const MsgRequest &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
    if (!m_script.isEmpty())
        return m_script.dequeue();
    if (m_default != MsgButton::NoButton)
        return m_default;
    if (request.defaultButton != MsgButton::NoButton)
        return request.defaultButton;
    if (request.buttons & MsgButton::No)
        return MsgButton::No;
    if (request.buttons & MsgButton::Cancel)
        return MsgButton::Cancel;
    if (request.buttons & MsgButton::Ok)
        return MsgButton::Ok;
    return MsgButton::NoButton;
}

QList<MsgRequest> ScriptedMsgResponder::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QStringList ScriptedMsgResponder::texts() const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    for (const MsgRequest &r : m_requests)
        out << r.text;
    return out;
}

MsgRequest ScriptedMsgResponder::lastRequest() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.isEmpty() ? MsgRequest() : m_requests.last();
}

int ScriptedMsgResponder::count() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.size();
}

void ScriptedMsgResponder::clear()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
    m_script.clear();
}
