#include "myevent.h"

#include <QCoreApplication>

MyEvent::~MyEvent() = default;
EventForwardEdit::~EventForwardEdit() = default;

bool sendFormEvent(QObject *receiver, int type)
{
    if (!receiver)
        return false;
    QEvent event{QEvent::Type(type)};
    return QCoreApplication::sendEvent(receiver, &event);
}
