#include "appmain.h"

#include "batchmode.h"
#include "mainwindow.h"
#include "singleinstanceguard.h"
#include "tabwndapp.h"
#include "tlslibraryprobe.h"

#include <QDebug>
#include <QIcon>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
QString trApp(const char *text)
{
    return QCoreApplication::translate("TabWndApp", text);
}

} // namespace

int runQuorvane(int argc, char **argv)
{
#ifdef Q_OS_UNIX
    // Everything the program writes (database, logs, returns, printouts) is the clients' private
    // data: new files and folders are for their owner only.
    ::umask(077);
#endif
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);

    // The TLS library is looked for now, while the program has its one thread, by a child process,
    // so that the window never holds it unless a service is used; the answer is read after set-up.
    const bool batch = argc > 2 && QString::fromLocal8Bit(argv[1]).compare(
                                       QLatin1String("printresult"), Qt::CaseInsensitive) == 0;
    TlsLibraryProbe tls;
    if (!batch)
        tls.start();

    // Destroyed last, after the application object.
    std::unique_ptr<SingleInstanceGuard> guard;
    // Freed on every road; it writes the window state back only after a normal run.
    std::unique_ptr<TabWndApp> app(createAppInstance(argc, argv));
    const QString instance = AppCore::instanceName();
    // Without a screen (the offscreen platform) a modal box could never be answered, and the
    // batch mode has nobody to answer one.
    if (batch || QGuiApplication::platformName() == QLatin1String("offscreen"))
        app->answerMessagesOnConsole();

    // The guard decides before anything touches the log or the database, so that a refused copy
    // leaves the running copy's files as they are.
    app->setUpFolders();
    guard.reset(new SingleInstanceGuard(app->guardKey(), app->runDir.toQString()));
    const bool alone = guard->tryToRun();
    if (!alone && !app->allowSecondInstanceFromFiles()) {
        const QString refusal = trApp("%1 is already running!").arg(instance);
        guard->release();
        // A script reads the batch's results: it must see the refusal, never an old result.
        if (batch)
            return refusePrintResult(refusal);
        showInformation(refusal, nullptr);
        return 0;
    }

    if (app->init() != AppCore::InitOk) {
        if (batch)
            discardEarlierResults();
        return -1;
    }
    // A copy running beside this one could be in the middle of a save.
    if (alone)
        app->removeStaleSaveCopies();

    if (batch) {
        const QString prefix = QString::fromLocal8Bit(argv[2]);
        const QString listFile = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
        qInfo().noquote() << "print result " + listFile;
        const int status = runPrintResult(prefix, listFile);
        afterPrintResult();
        guard->release();
        return status;
    }

    if (!tls.present())
        showInformation(trApp("This system does not support SSL/TLS, please email OS version to support."),
                        nullptr);

    app->setWindowIcon(QIcon(gProductType == 2 ? QStringLiteral(":/res/images/netfile.ico")
                                               : QStringLiteral(":/res/images/efile.ico")));
    MainWindow *window = mainWindowInstance(nullptr);
    app->mainWindow = window;
    QRect rect;
    app->savedWindowRect(rect);
    window->setGeometry(rect);
    window->show();

    const int result = app->exec();

    // Write the window state back while the main window still exists, then take it down.
    app->setSaveOnExit(true);
    app->shutdown();
    app->mainWindow = nullptr;
    destroyMainWindowInstance();
    app.reset();
    guard.reset();
    return result;
}
