#pragma once
// The application object: the program's QApplication, with the shell's core services (AppCore)
// and the parts that need a display: the screens, the main window's geometry, the wait cursor and
// the message boxes.

#include "appcore.h"

#include <QApplication>
#include <memory>

class MsgResponder;

class TabWndApp : public QApplication, public AppCore
{
    Q_OBJECT

public:
    TabWndApp(int &argc, char **argv);
    ~TabWndApp() override;

    QRect primaryScreenGeometry() const override;
    QList<QRect> screenGeometries() const override;
    bool mainWindowGeometry(QRect &rect) const override;
    void setWaitCursor(bool on) override;

    // Answers every message box with its default button and writes its text to standard error,
    // for runs where nobody can see the screen.
    void answerMessagesOnConsole();

private:
    std::unique_ptr<MsgResponder> m_responder;
};

// Builds the application object on the first call and returns it on every call.
TabWndApp *createAppInstance(int &argc, char **argv);
// The application object as a TabWndApp; null before it exists.
TabWndApp *tabWndApp();
