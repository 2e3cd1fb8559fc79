#pragma once
// Answers the framework's message functions with real message boxes. The application installs one
// for its lifetime; tests and the batch mode install a scripted responder instead.

#include "msgresponder.h"

class MessageBoxResponder : public MsgResponder
{
public:
    MessageBoxResponder();
    ~MessageBoxResponder() override;

    int respond(const MsgRequest &request) override;

private:
    MsgResponder *m_previous;
};
