#pragma once
// Test entry points: every test program runs in a temporary HOME of its own (so the data folder,
// database and settings it makes never touch the user's), headless, with no modal box blocking.

#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>

namespace qvtest {

// Points HOME (and the XDG folders that derive from it) at a fresh temporary folder that lives as
// long as the returned object.
inline QTemporaryDir *makeTempHome()
{
    auto *dir = new QTemporaryDir();
    const QByteArray home = dir->path().toUtf8();
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qputenv("XDG_RUNTIME_DIR", home + "/.run");
    qunsetenv("XDG_DOCUMENTS_DIR");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return dir;
}

} // namespace qvtest

#define QV_TEST_MAIN_IMPL(TestObject, AppClass)                                                    \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QScopedPointer<QTemporaryDir> home(qvtest::makeTempHome());                                \
        AppClass app(argc, argv);                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// A headless test (core layers): QCoreApplication only.
#define QV_TEST_GUILESS_MAIN(TestObject) QV_TEST_MAIN_IMPL(TestObject, QCoreApplication)
// A test that shows widgets (offscreen).
#define QV_TEST_WIDGETS_MAIN(TestObject) QV_TEST_MAIN_IMPL(TestObject, QApplication)
