#include "tabwndapp.h"

#include "cgenericformpage.h"
#include "cyesnocontinuedlgwidget.h"
#include "messageboxresponder.h"
#include "pagestyle.h"
#include "scriptedmsgresponder.h"
#include "wheelguard.h"

#include <QScreen>
#include <QWidget>
#include <cstdio>

namespace {
TabWndApp *g_tabWndApp = nullptr;

// Answers every box with its default and writes its text to standard error: for runs without
// anybody at the screen (QUORVANE_AUTO_ANSWER set), so that no modal box waits forever.
class ConsoleResponder : public ScriptedMsgResponder
{
public:
    int respond(const MsgRequest &request) override
    {
        const QByteArray line = "message: " + request.title.toUtf8() + ": " + request.text.toUtf8() + "\n";
        std::fputs(line.constData(), stderr);
        std::fflush(stderr);
        return ScriptedMsgResponder::respond(request);
    }
};
} // namespace

TabWndApp *createAppInstance(int &argc, char **argv)
{
    // The program draws nothing with OpenGL. On an X display Qt would still load the GL stack
    // at start, and without a graphics card that is a software renderer of some 50 MB held for
    // the whole run. A GL integration the person chose is kept.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (!g_tabWndApp)
        g_tabWndApp = new TabWndApp(argc, argv);
    return g_tabWndApp;
}

TabWndApp *tabWndApp()
{
    return g_tabWndApp;
}

TabWndApp::TabWndApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    if (!qEnvironmentVariableIsEmpty("QUORVANE_AUTO_ANSWER"))
        m_responder.reset(new ConsoleResponder);
    else
        m_responder.reset(new MessageBoxResponder);
    if (!g_tabWndApp)
        g_tabWndApp = this;
    // The framework's widgets: the page of a form without pages of its own, and the warning box.
    CGenericFormPage::install();
    CYesNoContinueDlgWidget::install();
    // The wheel scrolls pages, dialogs and wizards; it changes no box the person did not focus.
    WheelGuard::install();
    PageStyle::install();
}

void TabWndApp::answerMessagesOnConsole()
{
    // The old responder puts back its predecessor when it goes: take it down first.
    m_responder.reset();
    m_responder.reset(new ConsoleResponder);
}

TabWndApp::~TabWndApp()
{
    // The window state is read from the main window here, while this object is still whole.
    shutdown();
    if (g_tabWndApp == this)
        g_tabWndApp = nullptr;
}

QRect TabWndApp::primaryScreenGeometry() const
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->geometry();
    return AppCore::primaryScreenGeometry();
}

QList<QRect> TabWndApp::screenGeometries() const
{
    QList<QRect> rects;
    for (const QScreen *screen : QGuiApplication::screens())
        rects.append(screen->geometry());
    return rects;
}

bool TabWndApp::mainWindowGeometry(QRect &rect) const
{
    if (!mainWindow)
        return false;
    rect = mainWindow->geometry();
    return true;
}

void TabWndApp::setWaitCursor(bool on)
{
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}
