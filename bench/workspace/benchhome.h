#pragma once
// The frame of a window benchmark: HOME and the XDG folders in a temporary folder (the
// program's data folder and settings go there, never into the user's), offscreen unless a
// platform was asked for; the application and the benchmark library started; the real main
// window shown while the benchmarks run.

#include "mainwindow.h"
#include "tabwndapp.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <benchmark/benchmark.h>

inline void useBenchmarkHome(const QString &home)
{
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qunsetenv("XDG_DOCUMENTS_DIR");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Starts the application and the benchmark library; false when either refused.
inline bool startBenchmarks(TabWndApp &app, int &argc, char **argv)
{
    if (app.init() != 0)
        return false;
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

// Shows the main window, runs the benchmarks over it and frees it; window points at it meanwhile.
inline int runWindowBenchmarks(TabWndApp &app, MainWindow *&window)
{
    window = mainWindowInstance(nullptr);
    app.mainWindow = window;
    window->resize(1200, 800);
    window->show();
    QCoreApplication::processEvents();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app.mainWindow = nullptr;
    destroyMainWindowInstance();
    window = nullptr;
    return 0;
}
