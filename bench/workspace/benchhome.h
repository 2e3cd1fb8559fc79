#pragma once
// The environment of a window benchmark: HOME and the XDG folders in a temporary folder (the
// program's data folder and settings go there, never into the user's), offscreen unless a
// platform was asked for.

#include <QString>
#include <QtGlobal>

inline void useBenchmarkHome(const QString &home)
{
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qunsetenv("XDG_DOCUMENTS_DIR");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
