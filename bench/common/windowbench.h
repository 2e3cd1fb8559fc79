#pragma once
// The frame of a benchmark program that drives the real main window offscreen: the application
// in a temporary HOME, every message answered at once, the window shown, the registered
// benchmarks run.

#include "appcore.h"
#include "mainwindow.h"
#include "scriptedmsgresponder.h"
#include "tabwndapp.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QString>
#include <benchmark/benchmark.h>

#include <functional>

namespace qvbench {

// prepare runs with the temporary home folder before the window is made; false stops the
// program. window points at the main window while the benchmarks run; responder, when given,
// points at the message responder meanwhile, so a benchmark can choose its answers. 0, or 1 when
// a step failed.
inline int runWithMainWindow(int argc, char **argv, MainWindow *&window,
                             const std::function<bool(const QString &home)> &prepare = {},
                             ScriptedMsgResponder **responder = nullptr)
{
    QScopedPointer<QTemporaryDir> home(qvtest::makeTempHome());
    TabWndApp app(argc, argv);
    ScriptedMsgResponder msgs; // nothing may wait for a person
    if (responder)
        *responder = &msgs;
    if (app.init() != 0)
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (prepare && !prepare(home->path()))
        return 1;
    window = mainWindowInstance(nullptr);
    app.mainWindow = window;
    window->show();
    QCoreApplication::processEvents();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app.mainWindow = nullptr;
    destroyMainWindowInstance();
    window = nullptr;
    if (responder)
        *responder = nullptr;
    return 0;
}

} // namespace qvbench
