#pragma once
// The application object's core: the folders, the log, the database, the configuration with the
// user settings and the known return files, with the services every subsystem reaches through
// appInstance(). It holds no widgets: the GUI application object (TabWndApp) derives from it and
// supplies the screens, the main window's geometry and the wait cursor through the hooks below,
// and headless code (tests, tools) can build one directly.

#include "csqlitedbmanager.h"
#include "ct1appconfig.h"
#include "cstring.h"
#include "returnfileentriesmodel.h"

#include <QList>
#include <QRect>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class QTimer;
class QWidget;

// The edition byte: 1 EFILE (set by the application object), 2 NETFILE.
extern unsigned char gProductType;
// The application title: the edition's title, with " - Testing" in test mode.
extern QString gAppTitle;

class AppCore
{
public:
    // Results of init.
    enum InitResult { InitOk = 0, InitDatabaseFailed = 101 };

    AppCore();
    virtual ~AppCore();

    AppCore(const AppCore &) = delete;
    AppCore &operator=(const AppCore &) = delete;

    // "Quorvane 2020 for EFile (Special)": the key of the single-instance guard.
    static QString instanceName();

    // The whole start-up: folders, log, database, default folders, saved settings, configuration
    // files. 0, or InitDatabaseFailed after telling the user.
    int init();
    // Works out the data, run and system folders and makes sure they exist, for their owner only
    // (a folder that other accounts could open is tightened, and init logs it). Touches neither
    // the log nor the database (the start-up runs it before the single-instance guard).
    void setUpFolders();
    // The key of the single-instance guard: the instance name and the data folder (the guard
    // adds the user's identity). Needs the folders.
    QString guardKey() const;
    // Whether "gr_path.ini" (run folder, then program folder) allows a second copy. Needs the
    // folders; reads only the configuration files.
    bool allowSecondInstanceFromFiles() const;

    int openAppDatabase(CString &folder);
    bool allowSecondInstance() const;
    void savedWindowRect(QRect &rect) const;

    // User settings (tb_config).
    int loadSettings();
    // Writes the preferences' rows, all or none: 0, or -1 with errorText (when given) telling the
    // user why nothing was saved (a locked or read-only database named as such).
    int saveSettings(QString *errorText = nullptr);
    // Writes the window state and closes the database; a failure is logged. 0, or -1.
    int saveWindowState();

    // Logs of the run folder.
    void createLogFile();
    void writeLog(const char *text);
    void writeLog(const QByteArray &text);
    void writeLog(const QString &text);
    void efileLogPath(QString &path, bool resultFile) const;
    bool appendFilingRecord(const QString &name, const QString &result, const QString &confirmation,
                            const QString &msg);
    void tddLogPath(CString &path, bool second) const;
    int onMainWindowShown();
    // Removes what a save killed half-way left: the stale save copies (SaveCopyFile) in the
    // return folder and in the folders of the known return files, each one logged. Nothing a
    // person named is touched. Called only when no other copy of the program runs. The number
    // removed.
    int removeStaleSaveCopies();

    // Known return files.
    ReturnFileEntriesModel *reloadReturnFiles(const QString &filter);
    int recordReturnFile(const QString &name1, const QString &name2, const QString &filePath);
    // The same a moment later, once the window that opened or saved the file has settled: the
    // database write is no part of opening a return. What is pending is written before the list
    // is read or changed again, and at shutdown. Without an event loop it is written at once.
    void recordReturnFileSoon(const QString &name1, const QString &name2, const QString &filePath);
    // Writes the records still pending.
    void writePendingRecords();
    // Deletes the listed file and its rows. When the file exists but cannot be deleted, the user is
    // told, the rows stay and false is returned.
    bool removeReturnFile(const QModelIndex &index);

    // Connections of other threads to the same database file.
    bool openDbConnection(QSqlDatabase &db);
    void closeDbConnection(QSqlDatabase &db);

    // The window state is written back at destruction only once this is set (after a normal run
    // of the main window); the early exits write nothing.
    void setSaveOnExit(bool on) { m_saveOnExit = on; }
    // Saves the window state when asked to, and closes the database. Runs once.
    void shutdown();

    // Hooks of the GUI layer.
    virtual QRect primaryScreenGeometry() const;
    virtual QList<QRect> screenGeometries() const;
    virtual bool mainWindowGeometry(QRect &rect) const;
    virtual void setWaitCursor(bool on);

    CString logPath;
    ReturnFileEntriesModel retFileModel;
    CT1AppConfig config;
    QWidget *mainWindow = nullptr; // the main window, not owned
    QString dirSeparator;
    CString appDir;
    CString dataDir;
    CString runDir;
    CString sysDir;
    CString lastOpenPath;
    CString lastImportPath;
    CSqliteDBManager dbManager;
    CString dbPath;

private:
    void defaultWindowRect();
    void restrictFolder(const QString &folder);

    // Folders and files that other accounts could read, made owner-only at start (for the log).
    QStringList m_tightened;

    struct PendingRecord
    {
        QString name1;
        QString name2;
        QString path;
    };
    QList<PendingRecord> m_pendingRecords;
    std::unique_ptr<QTimer> m_recordTimer;

    bool m_saveOnExit = false;
    bool m_shutDown = false;
};

// The application object; null before it exists.
AppCore *appInstance();
// The main window (parent of message boxes); null before it exists.
QWidget *appMainWindow();

// Information box titled with the product title, over parent or the main window; returns 1.
int showInformation(const QString &text, QWidget *parent = nullptr);
// Yes/No question; true for Yes or Ok.
bool askQuestion(const QString &text, QWidget *parent = nullptr);
// Question with the caller's buttons (QMessageBox::StandardButtons values) and no default;
// returns the button pressed. A null parent stays null.
int askQuestionWithButtons(const QString &text, QWidget *parent, int buttons);

// The wait cursor around long work; the calls nest.
void beginWaitCursor();
void endWaitCursor();
