#pragma once
// The one contact with the Java print engine: loads the Java virtual machine from the
// installation's runtime ("../jre" beside the program folder), creates it once for the process
// and runs one print job at a time through the engine's class "a/b/gi". GUI thread only.

#include "cstring.h"

#include <QString>

#include <jni.h>

class QLibrary;

class JavaPrintBridge
{
public:
    // What the installation's settings say about the engine; the caller copies them in before
    // each init and print, so the bridge needs nothing of the shell.
    struct Environment
    {
        QString programFolder;   // empty: the application's folder
        CString classPath;       // JAVACLASSPATH
        CString pdfFolder;       // PDFPATH
        CString xmlFolder;       // XMLPATH
        QString retPdfPath;      // RetPdfPath, used when a job names no output folder
        bool printHeader = true; // PrintHeader
    };

    static JavaPrintBridge &instance();

    void setEnvironment(const Environment &environment) { m_environment = environment; }
    const Environment &environment() const { return m_environment; }

    int init();
    int printReturn(const QString &returnFilePath, bool memberFlag, int printMode, int formInstance,
                    int printFlags, const QString &outputFolder, CString &result);
    int locateJvm(QString &path);
    int createVm();
    void shutdown();
    void clear();

    bool isInitialised() const { return initialised; }
    ~JavaPrintBridge();

private:
    JavaPrintBridge() = default;
    JavaPrintBridge(const JavaPrintBridge &) = delete;
    JavaPrintBridge &operator=(const JavaPrintBridge &) = delete;

    QString programFolder() const;
    int checkEngineClass();
    int runJob(const QString &returnFilePath, bool memberFlag, int printMode, int formInstance,
               int printFlags, const QString &outputFolder, CString &result);

    QLibrary *jvmLibrary = nullptr;
    bool threadAttached = false;
    JavaVM *vm = nullptr;
    JNIEnv *env = nullptr;
    JavaVMInitArgs vmArgs{};
    bool initialised = false;
    CString classPath;
    CString pdfFolder;
    CString xmlFolder;
    Environment m_environment;
};
