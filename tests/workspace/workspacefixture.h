#pragma once
// Shared pieces of the workspace tests: return files made with r20tool from small JSON families,
// and the real main window driven offscreen with scripted answers.

#include "form_return.h"
#include "mainwindow.h"
#include "scripteddialoghandler.h"
#include "scriptedmsgresponder.h"
#include "tabwndapp.h"
#include "testmain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QAction>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace wstest {

inline QString binDir()
{
    const QString dir = qEnvironmentVariable("QV_TEST_BIN");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

// Runs r20tool; its standard output, or a null string when it failed.
inline QByteArray r20tool(const QStringList &args)
{
    QProcess p;
    p.start(binDir() + QStringLiteral("/r20tool"), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << "r20tool" << args << p.readAllStandardError();
        return QByteArray();
    }
    const QByteArray out = p.readAllStandardOutput();
    return out.isNull() ? QByteArray("") : out;
}

// Writes the family document to dir/name with r20tool make; the path, empty on failure.
inline QString makeReturnFile(const QString &dir, const QString &name, const QByteArray &json)
{
    const QString jsonPath = dir + QLatin1Char('/') + name + QStringLiteral(".json");
    QFile f(jsonPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(json) != json.size())
        return QString();
    f.close();
    const QString out = dir + QLatin1Char('/') + name;
    if (r20tool({QStringLiteral("make"), jsonPath, out}).isNull()) {
        qWarning() << "fixture not made:" << name;
        return QString();
    }
    return out;
}

// The whole content of a file; empty when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QJsonObject dumpFile(const QString &path)
{
    return QJsonDocument::fromJson(r20tool({QStringLiteral("dump"), path})).object();
}

inline QByteArray person(const char *first, const char *last, int province, const QByteArray &slips,
                         int maritalStatus = 0, const QByteArray &moreForms = QByteArray())
{
    return QByteArray("{ \"province\": ") + QByteArray::number(province)
        + ", \"maritalStatus\": " + QByteArray::number(maritalStatus) + ", \"forms\": [ { \"type\": 1, \"fields\": { \"firstName\": \"" + first
        + "\", \"lastName\": \"" + last + "\", \"sin\": \"046454286\", \"birthDate\": \"1980-05-01\" } }"
        + moreForms + " ], \"slips\": [ " + slips + " ] }";
}

inline QByteArray t4(const char *issuer, double box14, double box22 = 0)
{
    return QByteArray("{ \"type\": 1, \"fields\": { \"issuer\": \"") + issuer + "\", \"box14\": "
        + QByteArray::number(box14, 'f', 2) + ", \"box22\": " + QByteArray::number(box22, 'f', 2) + " } }";
}

inline QByteArray single(double box14, int province = 9)
{
    return "{ \"taxpayer\": " + person("Ann", "Lee", province, t4("Acme", box14, 8000), 5) + " }";
}

inline QByteArray couple(bool spouseShown)
{
    return "{ \"taxpayer\": " + person("Ann", "Lee", 9, t4("Acme", 52000, 8000)) + ", \"spouse\": "
        + person("Bob", "Lee", 9, t4("Beta", 30000)) + ", \"settings\": { \"shownSpouse\": "
        + (spouseShown ? "1" : "0")
        + ", \"selKindTaxpayer\": 0, \"selKindSpouse\": 0, \"selIdTaxpayer\": 0, \"selIdSpouse\": 0 } }";
}

// The real main window of a test program, shown offscreen with scripted message and dialog answers.
struct MainWindowFixture
{
    QTemporaryDir dir;
    MainWindow *w = nullptr;
    ScriptedMsgResponder *msgs = nullptr;
    ScriptedDialogHandler *dialogs = nullptr;

    // Starts the application and shows the window; false when any step failed.
    bool start()
    {
        TabWndApp *app = tabWndApp();
        if (!dir.isValid() || !app)
            return false;
        msgs = new ScriptedMsgResponder();
        dialogs = new ScriptedDialogHandler();
        if (app->init() != 0)
            return false;
        w = mainWindowInstance(nullptr);
        app->mainWindow = w;
        w->resize(1200, 800);
        w->show();
        return QTest::qWaitForWindowExposed(w);
    }

    // Closes every open return without saving, answering No to each question the close asks
    // (an untitled return is discarded), and frees its view.
    void closeAll()
    {
        for (int guard = 0; w->openCount() > 0 && guard < 4; ++guard) {
            auto *stack = w->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
            Form_Return *v = nullptr;
            for (int i = 0; i < stack->count() && !v; ++i)
                v = qobject_cast<Form_Return *>(stack->widget(i));
            stack->setCurrentWidget(v);
            w->updateTitleAndActions();
            msgs->clear();
            msgs->setDefaultAnswer(MsgButton::No);
            if (!v->hasFileName())
                msgs->enqueue(MsgButton::Yes);
            w->findChild<QAction *>(QStringLiteral("actionClose_Return"))->trigger();
        }
        msgs->setDefaultAnswer(MsgButton::NoButton);
        msgs->clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void stop()
    {
        tabWndApp()->mainWindow = nullptr;
        destroyMainWindowInstance();
        delete dialogs;
        delete msgs;
        dialogs = nullptr;
        msgs = nullptr;
        w = nullptr;
    }
};

} // namespace wstest
