// The application object with its display parts: message boxes and their parents, the wait
// cursor, the main window and its geometry written back at exit.

#include "appclock.h"
#include "mainwindow.h"
#include "msgresponder.h"
#include "scriptedmsgresponder.h"
#include "scripteddialoghandler.h"
#include "shelltesthelpers.h"
#include "tabwndapp.h"
#include "testmain.h"

#include <QAction>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

class TestTabWndApp : public QObject
{
    Q_OBJECT

private slots:
    void applicationObject()
    {
        TabWndApp *app = tabWndApp();
        QVERIFY(app);
        int argc = 1;
        char arg0[] = "x";
        char *argv[] = {arg0, nullptr};
        QCOMPARE(createAppInstance(argc, argv), app);
        QCOMPARE(appInstance(), static_cast<AppCore *>(app));
        QCOMPARE(gProductType, static_cast<unsigned char>(1));
        QCOMPARE(app->init(), 0);
        QVERIFY(app->dbManager.isOpened());

        // Nothing saved yet: the window opens at the default over the primary screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QRect r;
        app->savedWindowRect(r);
        QCOMPARE(r, QRect(20, 60, screen.width() - 40, screen.height() - 120));
    }

    // Before the main window exists, boxes have no parent; afterwards the main window is the
    // parent of those that name none.
    void messageParents()
    {
        ScriptedMsgResponder msgs;
        QCOMPARE(showInformation(QStringLiteral("before")), 1);
        QCOMPARE(msgs.lastRequest().parent, static_cast<QWidget *>(nullptr));

        MainWindow *w = mainWindowInstance(nullptr);
        QVERIFY(w);
        QCOMPARE(mainWindowInstance(nullptr), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("%1 (Special) - Welcome").arg(gAppTitle));
        tabWndApp()->mainWindow = w;
        QCOMPARE(appMainWindow(), static_cast<QWidget *>(w));

        showInformation(QStringLiteral("after"));
        QCOMPARE(msgs.lastRequest().parent, static_cast<QWidget *>(w));
        QWidget own;
        askQuestion(QStringLiteral("own parent"), &own);
        QCOMPARE(msgs.lastRequest().parent, &own);
        askQuestionWithButtons(QStringLiteral("no parent"), nullptr, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(msgs.lastRequest().parent, static_cast<QWidget *>(nullptr));
    }

    // Without a scripted responder the application shows real boxes; the answer is the button
    // pressed.
    void realMessageBox()
    {
        QTimer::singleShot(0, this, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box) {
                QCOMPARE(box->windowTitle(), QStringLiteral("Quorvane 2020 for EFile"));
                box->button(QMessageBox::Yes)->click();
            }
        });
        QVERIFY(askQuestion(QStringLiteral("Really?"), nullptr));

        QTimer::singleShot(0, this, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Cancel)->click();
        });
        QCOMPARE(askQuestionWithButtons(QStringLiteral("Save?"), nullptr,
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel),
                 int(QMessageBox::Cancel));
    }

    void waitCursorNests()
    {
        QVERIFY(!QGuiApplication::overrideCursor());
        beginWaitCursor();
        beginWaitCursor();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        endWaitCursor();
        QVERIFY(QGuiApplication::overrideCursor());
        endWaitCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void preferencesActionRunsDialog()
    {
        // The action runs the preferences dialog; closed without Apply it changes nothing.
        ScriptedMsgResponder msgs;
        ScriptedDialogHandler dialogs;
        MainWindow *w = mainWindowInstance(nullptr);
        auto *action = w->findChild<QAction *>(QStringLiteral("actionPreference"));
        QVERIFY(action);
        action->trigger();
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.lastRecord().title, QStringLiteral("Preference"));
        QCOMPARE(dialogs.lastRecord().answer, int(QDialog::Rejected));
        QCOMPARE(msgs.count(), 0);
    }

    // Last: the exit step writes the main window's geometry and closes the database.
    void windowStateWrittenAtExit()
    {
        TabWndApp *app = tabWndApp();
        MainWindow *w = mainWindowInstance(nullptr);
        w->setGeometry(QRect(30, 40, 500, 400));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect expected = w->geometry();
        app->lastImportPath = "/imports";
        app->saveWindowState();
        QVERIFY(!app->dbManager.isOpened());

        shelltest::SideDb side(app->dbPath);
        QCOMPARE(side.rows("select name, value from tb_config order by id"),
                 (QStringList{"LastOpenPath|", "LastImportPath|/imports", "LeftPaneSize|270",
                              QStringLiteral("LeftX|%1").arg(expected.left()),
                              QStringLiteral("LeftY|%1").arg(expected.top()),
                              QStringLiteral("Width|%1").arg(expected.width()),
                              QStringLiteral("Height|%1").arg(expected.height()), "BKColor|#d0f1ff",
                              "FontSize|12"}));
        app->mainWindow = nullptr;
        destroyMainWindowInstance();
    }
};

QV_TEST_MAIN_IMPL(TestTabWndApp, TabWndApp)
#include "tst_tabwndapp.moc"
