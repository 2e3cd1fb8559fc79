#pragma once
// A responder that answers from a script instead of showing boxes: for tests and the batch mode.
// It installs itself for its lifetime (restoring the previous responder after), for the whole
// process or for the thread that made it only, and records every request it answered.

#include "msgresponder.h"

#include <QList>
#include <QMutex>
#include <QQueue>
#include <QStringList>

class ScriptedMsgResponder : public MsgResponder
{
public:
    // defaultAnswer: given when the script is empty; NoButton means "the request's default"
    // (its default button, else No, Cancel or Ok as it offers them).
    enum Scope { WholeProcess, ThisThread };
    explicit ScriptedMsgResponder(int defaultAnswer = MsgButton::NoButton, Scope scope = WholeProcess);
    ~ScriptedMsgResponder() override;

    // Queues the answer to the next request.
    void enqueue(int button);
    void setDefaultAnswer(int button);

    int respond(const MsgRequest &request) override;

    QList<MsgRequest> requests() const;
    QStringList texts() const;
    MsgRequest lastRequest() const;
    int count() const;
    void clear();

private:
    mutable QMutex m_mutex;
    QQueue<int> m_script;
    QList<MsgRequest> m_requests;
    int m_default;
    Scope m_scope;
    MsgResponder *m_previous;
};
