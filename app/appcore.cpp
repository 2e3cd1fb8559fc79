#include "appcore.h"

#include "appclock.h"
#include "applog.h"
#include "cbasicevent.h"
#include "cfield.h"
#include "frameworkutils.h"
#include "msgresponder.h"
#include "savecopyfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

unsigned char gProductType = 0;
QString gAppTitle;

namespace {
AppCore *g_app = nullptr;

QString trApp(const char *text)
{
    return QCoreApplication::translate("TabWndApp", text);
}

// The rows of the preferences (folders, business, filing and e-mail settings) in the order they
// are written; loaded and saved through the same list so that the two never drift apart.
#define QV_PREFERENCE_ROWS(X) \
    X(RetPath, Path) \
    X(RetPdfPath, Path) \
    X(PdfPathSameAsRet, Text) \
    X(BusinessName, Text) \
    X(BusinessAddr, Text) \
    X(BusinessCity, Text) \
    X(BusinessProv, Text) \
    X(BusinessPostcode, Text) \
    X(BusinessPhone, Text) \
    X(BusinessEFileNum, Text) \
    X(BusinessEFilePassword, Exact) \
    X(DiscounterCode, Text) \
    X(PreAssessment, Text) \
    X(PostAssessment, Text) \
    X(PrntClientLetter, Text) \
    X(SaveBackup, Text) \
    X(T1013BusiNumber, Text) \
    X(T1013BusiName, Text) \
    X(T1013GroupID, Text) \
    X(T1013GroupName, Text) \
    X(T1013RepID, Text) \
    X(T1013RepFirstName, Text) \
    X(T1013RepLastName, Text) \
    X(T1013MailAddr, Text) \
    X(T1013Phone, Text) \
    X(T1013Fax, Text) \
    X(ShowRelMsg, Text) \
    X(FilingReport, Text) \
    X(TarvennEmail, Text) \
    X(TarvennPswd, Exact) \
    X(TRFromEmail, Text)

void loadRow(CSqliteDBManager &db, const char *name, CString &target, int kind) { db.getConfig(name, target, kind); }
void loadRow(CSqliteDBManager &db, const char *name, int &target, int) { db.getConfigInt(name, target); }
void loadRow(CSqliteDBManager &db, const char *name, bool &target, int) { db.getConfigBool(name, target); }
bool saveRow(CSqliteDBManager &db, const char *name, const CString &value, int kind) { return db.setConfig(name, value, kind); }
bool saveRow(CSqliteDBManager &db, const char *name, int value, int) { return db.setConfigInt(name, value); }
bool saveRow(CSqliteDBManager &db, const char *name, bool value, int) { return db.setConfigBool(name, value); }
#define QV_LOAD_ROW(member, kind) loadRow(db, #member, c.member, CSqliteDBManager::Config##kind);
#define QV_SAVE_ROW(member, kind) ok = ok && saveRow(db, #member, c.member, CSqliteDBManager::Config##kind);

} // namespace

AppCore *appInstance()
{
    return g_app;
}

QWidget *appMainWindow()
{
    return g_app ? g_app->mainWindow : nullptr;
}

int showInformation(const QString &text, QWidget *parent)
{
    gMsgInformation(gProductType, text, parent ? parent : appMainWindow());
    return 1;
}

bool askQuestion(const QString &text, QWidget *parent)
{
    const int answer = gMsgQuestion(gProductType, text, parent ? parent : appMainWindow());
    return answer == MsgButton::Ok || answer == MsgButton::Yes;
}

int askQuestionWithButtons(const QString &text, QWidget *parent, int buttons)
{
    return gMsgAsk(gProductType, text, parent, buttons, MsgButton::NoButton);
}

void beginWaitCursor()
{
    if (g_app)
        g_app->setWaitCursor(true);
}

void endWaitCursor()
{
    if (g_app)
        g_app->setWaitCursor(false);
}

AppCore::AppCore()
{
    g_app = this;
    gProductType = 1;
    gAppTitle = gMsgGetTitle(1);
}

AppCore::~AppCore()
{
    shutdown();
    if (g_app == this)
        g_app = nullptr;
}

QString AppCore::instanceName()
{
    return QStringLiteral("Quorvane 2020 for EFile") + QStringLiteral(" (Special)");
}

QString AppCore::guardKey() const
{
    return instanceName() + QLatin1Char(' ') + dataDir.toQString();
}

// The folders of the data tree hold the database (with the filing passwords) and the clients'
// returns: for the owner only.
void AppCore::restrictFolder(const QString &folder)
{
    const bool existed = QFileInfo::exists(folder);
    makeFolderExists(folder);
    const QFileInfo info(folder);
    if (!info.isDir())
        return;
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                         | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (info.permissions() & others) {
        // Only a folder that was there before is worth a line in the log.
        if (QFile::setPermissions(folder, ownerOnly) && existed)
            m_tightened.append(folder);
    }
}

void AppCore::setUpFolders()
{
    // Paths are joined with '/', which Qt takes on every platform.
    dirSeparator = QStringLiteral("/");
    appDir = QCoreApplication::applicationDirPath();
    const QString product = (QStringLiteral("Quorvane") + QStringLiteral("_special_efile")).toLower();
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath() + dirSeparator + QStringLiteral("Documents");
    dataDir = documents + dirSeparator + product + dirSeparator + QStringLiteral("2020");
    m_tightened.clear();
    restrictFolder(dataDir);
    runDir = dataDir.toQString() + dirSeparator + QStringLiteral("run");
    restrictFolder(runDir);
    sysDir = dataDir.toQString() + dirSeparator + QStringLiteral("._sys");
    restrictFolder(sysDir);
}

bool AppCore::allowSecondInstanceFromFiles() const
{
    CT1AppConfig scratch;
    scratch.readConfigFile((runDir.toQString() + dirSeparator + QStringLiteral("gr_path.ini")).toUtf8());
    scratch.readConfigFile((appDir.toQString() + dirSeparator + QStringLiteral("gr_path.ini")).toUtf8());
    return scratch.Allow2nd;
}

int AppCore::init()
{
    // Process-wide settings of the field classes, made before any return is read.
    CFloatField::p_for_delvarin = false;
    CStringField::setLargeSizeSerializeOption(65942, 512);

    setUpFolders();

    logPath = runDir.toQString() + dirSeparator + QStringLiteral("log2020.txt");
    createLogFile();
    writeLog("Only one instance of quorvane can run");
    for (const QString &folder : qAsConst(m_tightened))
        writeLog(QStringLiteral("other accounts could open %1: it is now for its owner only").arg(folder));

    dbPath = sysDir;
    openAppDatabase(dbPath);
    if (!dbManager.isOpened()) {
        writeLog(QStringLiteral("database not opened: %1: %2").arg(dbPath, dbManager.lastError()));
        MsgRequest r;
        r.kind = MsgRequest::Critical;
        r.productType = gProductType;
        r.title = trApp("Error");
        r.text = trApp("Program cannot read/write config file %1.").arg(dbPath);
        if (!dbManager.lastError().isEmpty())
            r.text += QLatin1Char('\n') + trApp("Reason: %1.").arg(dbManager.lastError());
        r.buttons = MsgButton::Ok;
        r.defaultButton = MsgButton::NoButton;
        gMsgBox(r);
        return InitDatabaseFailed;
    }
    writeLog("check 70");

    config.setDefaultFolders(appDir, dataDir);
    loadSettings();
    writeLog("check 80");

    config.readConfigFile((runDir.toQString() + dirSeparator + QStringLiteral("gr_path.ini")).toUtf8());
    config.readConfigFile((appDir.toQString() + dirSeparator + QStringLiteral("gr_path.ini")).toUtf8());
    for (const QString &note : config.takeReadNotes())
        writeLog(note);

    const QString testing = QStringLiteral(" - Testing");
    if (config.MODEDEBUG && !gAppTitle.endsWith(testing))
        gAppTitle += testing;

    // The default return and notice folders lie inside the data folder; a folder the user chose
    // elsewhere keeps the permissions the user gave it.
    const QString inside = QDir::cleanPath(dataDir.toQString()) + QLatin1Char('/');
    for (const CString *folder : {&config.RetPath, &config.NoaPath}) {
        const QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder->toQString()));
        if (path.startsWith(inside)) {
            m_tightened.clear();
            restrictFolder(path);
            for (const QString &f : qAsConst(m_tightened))
                writeLog(QStringLiteral("other accounts could open %1: it is now for its owner only").arg(f));
        } else {
            makeFolderExists(*folder);
        }
    }

    writeLog("check 90");
    writeLog("check 120");
    writeLog("check 130");
    return InitOk;
}

int AppCore::openAppDatabase(CString &folder)
{
    dbManager.open(folder);
    if (!dbManager.isOpened())
        return 99;
    // The database holds the filing passwords: for its owner only, also when an earlier version
    // left it open to others.
    const QFileInfo file(folder);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (file.isFile() && (file.permissions() & others)) {
        if (QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                              | QFile::WriteUser))
            writeLog(QStringLiteral("other accounts could read %1: it is now for its owner only")
                         .arg(folder.toQString()));
    }
    QSqlDatabase db = dbManager.database();
    if (countEventRows(db, EventFirstStart) == 0) {
        QString error;
        if (recordEvent(db, 0, EventFirstStart, QString::number(AppClock::secsSinceEpoch()), true,
                        true, true, &error) == 0)
            writeLog(QStringLiteral("the first start cannot be recorded: %1").arg(error));
    }
    if (dbManager.pruneMissingRetFiles() < 0)
        writeLog(QStringLiteral("the list of known return files cannot be updated: %1")
                     .arg(dbManager.lastError()));
    return 0;
}

bool AppCore::allowSecondInstance() const
{
    return config.Allow2nd;
}

void AppCore::savedWindowRect(QRect &rect) const
{
    rect = QRect(config.LeftX, config.LeftY, config.Width, config.Height);
}

void AppCore::defaultWindowRect()
{
    const QRect screen = primaryScreenGeometry();
    config.LeftX = 20;
    config.LeftY = 60;
    config.Width = screen.width() - 40;
    config.Height = screen.height() - 120;
}

int AppCore::loadSettings()
{
    CSqliteDBManager &db = dbManager;
    CT1AppConfig &c = config;

    db.getConfig("LeftPaneSize", c.LeftPaneSize, CSqliteDBManager::ConfigText);
    CString color;
    db.getConfig("BKColor", color, CSqliteDBManager::ConfigText);
    if (color.GetLength() == 7)
        c.BKColor = color;
    db.getConfig("FontSize", c.FontSize, CSqliteDBManager::ConfigText);
    db.getConfigInt("LeftX", c.LeftX);
    db.getConfigInt("LeftY", c.LeftY);
    db.getConfigInt("Width", c.Width);
    db.getConfigInt("Height", c.Height);
    if (c.Width <= 0 || c.Height <= 0) {
        defaultWindowRect();
    } else {
        // A rectangle that no screen shows any more (a monitor was removed) opens at the default.
        const QList<QRect> screens = screenGeometries();
        if (!screens.isEmpty()) {
            const QRect saved(c.LeftX, c.LeftY, c.Width, c.Height);
            bool visible = false;
            for (const QRect &s : screens)
                visible = visible || s.intersects(saved);
            if (!visible)
                defaultWindowRect();
        }
    }
    QV_PREFERENCE_ROWS(QV_LOAD_ROW)
    db.getConfig("LastOpenPath", lastOpenPath, CSqliteDBManager::ConfigPath);
    db.getConfig("LastImportPath", lastImportPath, CSqliteDBManager::ConfigPath);
    return 0;
}

int AppCore::saveSettings(QString *errorText)
{
    CSqliteDBManager &db = dbManager;
    const CT1AppConfig &c = config;

    // All rows or none: a half-saved set of preferences would mix old and new filing details.
    bool ok = db.beginWrite("save_settings");
    ok = ok && saveRow(db, "LeftPaneSize", c.LeftPaneSize, CSqliteDBManager::ConfigText);
    QV_PREFERENCE_ROWS(QV_SAVE_ROW)
    ok = db.endWrite("save_settings", ok);
    if (ok)
        return 0;
    const QString reason = db.lastError();
    writeLog(QStringLiteral("the settings cannot be saved: %1: %2").arg(dbPath, reason));
    if (errorText)
        *errorText = trApp("The settings could not be saved in %1: %2.")
                         .arg(QDir::toNativeSeparators(dbPath), reason);
    return -1;
}

int AppCore::saveWindowState()
{
    CSqliteDBManager &db = dbManager;
    bool ok = db.beginWrite("save_window");
    ok = ok && db.setConfig("LastOpenPath", lastOpenPath, CSqliteDBManager::ConfigPath);
    ok = ok && db.setConfig("LastImportPath", lastImportPath, CSqliteDBManager::ConfigPath);
    ok = ok && db.setConfig("LeftPaneSize", config.LeftPaneSize);

    QRect geometry;
    if (mainWindowGeometry(geometry)) {
        config.LeftX = geometry.left();
        config.LeftY = geometry.top();
        config.Width = geometry.width();
        config.Height = geometry.height();
    }
    ok = ok && db.setConfigInt("LeftX", config.LeftX);
    ok = ok && db.setConfigInt("LeftY", config.LeftY);
    ok = ok && db.setConfigInt("Width", config.Width);
    ok = ok && db.setConfigInt("Height", config.Height);

    ok = ok && db.setConfig("BKColor", config.BKColor);
    ok = ok && db.setConfig("FontSize", config.FontSize);
    ok = db.endWrite("save_window", ok);
    if (!ok)
        writeLog(QStringLiteral("the window settings cannot be saved: %1: %2").arg(dbPath, db.lastError()));
    db.close();
    return ok ? 0 : -1;
}

void AppCore::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    writePendingRecords();
    if (m_saveOnExit && dbManager.isOpened())
        saveWindowState();
    dbManager.close();
}

void AppCore::createLogFile()
{
    if (!AppLog::create(logPath))
        showInformation(trApp("Quorvane folder is read only!"), nullptr);
}

void AppCore::writeLog(const char *text)
{
    writeLog(QByteArray(text));
}

void AppCore::writeLog(const QByteArray &text)
{
    if (!logPath.IsEmpty())
        AppLog::appendLine(logPath, text);
}

void AppCore::writeLog(const QString &text)
{
    writeLog(text.toUtf8());
}

void AppCore::efileLogPath(QString &path, bool resultFile) const
{
    path = runDir.toQString() + (resultFile ? QStringLiteral("/efileresult.txt") : QStringLiteral("/efilelog.txt"));
}

bool AppCore::appendFilingRecord(const QString &name, const QString &result,
                                 const QString &confirmation, const QString &msg)
{
    QString path;
    efileLogPath(path, false);
    return AppLog::appendFilingRecord(path, name, result, confirmation, msg);
}

void AppCore::tddLogPath(CString &path, bool second) const
{
    path = QDir::toNativeSeparators(runDir.toQString() + dirSeparator
                                    + (second ? QStringLiteral("tddlog2.txt") : QStringLiteral("tddlog.txt")));
}

int AppCore::onMainWindowShown()
{
    return 0;
}

int AppCore::removeStaleSaveCopies()
{
    // The return folder and every folder a known return file is in: a save may have been cut
    // short in any of them.
    QStringList folders;
    auto addFolder = [&folders](const QString &folder) {
        const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
        if (!folder.isEmpty() && !folders.contains(clean))
            folders.append(clean);
    };
    addFolder(config.RetPath.toQString());
    for (const QString &path : dbManager.retFilePaths())
        addFolder(QFileInfo(path).absolutePath());
    int count = 0;
    for (const QString &folder : qAsConst(folders)) {
        QStringList removed;
        count += SaveCopyFile::removeStaleCopies(folder, SaveCopyFile::StaleAfterSeconds, &removed);
        for (const QString &name : qAsConst(removed))
            writeLog(QStringLiteral("removed %1, left by a save that did not finish")
                         .arg(QDir::toNativeSeparators(folder + QLatin1Char('/') + name)));
    }
    return count;
}

ReturnFileEntriesModel *AppCore::reloadReturnFiles(const QString &filter)
{
    writePendingRecords();
    dbManager.loadRetFiles(retFileModel, filter);
    return &retFileModel;
}

int AppCore::recordReturnFile(const QString &name1, const QString &name2, const QString &filePath)
{
    return dbManager.saveRetFile(name1, name2, filePath);
}

void AppCore::recordReturnFileSoon(const QString &name1, const QString &name2, const QString &filePath)
{
    m_pendingRecords.append({name1, name2, filePath});
    if (!QCoreApplication::instance() || m_shutDown) {
        writePendingRecords();
        return;
    }
    if (!m_recordTimer) {
        // Long enough for the window to be laid out and painted, short enough that the start
        // page lists the file when a person goes back to it.
        constexpr int kRecordDelayMs = 300;
        m_recordTimer.reset(new QTimer);
        m_recordTimer->setSingleShot(true);
        m_recordTimer->setInterval(kRecordDelayMs);
        QObject::connect(m_recordTimer.get(), &QTimer::timeout, [this]() { writePendingRecords(); });
    }
    m_recordTimer->start();
}

void AppCore::writePendingRecords()
{
    if (m_recordTimer)
        m_recordTimer->stop();
    const QList<PendingRecord> pending = m_pendingRecords;
    m_pendingRecords.clear();
    for (const PendingRecord &r : pending)
        if (recordReturnFile(r.name1, r.name2, r.path) <= 0 && dbManager.isOpened())
            writeLog(QStringLiteral("the return file %1 cannot be added to the known files: %2")
                         .arg(r.path, dbManager.lastError()));
}

bool AppCore::removeReturnFile(const QModelIndex &index)
{
    writePendingRecords();
    const QString path = retFileModel.filePathOf(index);
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if ((info.exists() || info.isSymLink()) && !QFile::remove(path)) {
        showInformation(trApp("The return file %1 could not be removed.")
                            .arg(QDir::toNativeSeparators(path)),
                        nullptr);
        return false;
    }
    // The file is gone; a row left behind is removed at the next start.
    if (dbManager.deleteRetFileByPath(path.toUtf8()) != 0)
        writeLog(QStringLiteral("the known return file %1 cannot be removed from the list: %2")
                     .arg(path, dbManager.lastError()));
    retFileModel.removeEntry(index);
    return true;
}

bool AppCore::openDbConnection(QSqlDatabase &db)
{
    db.setDatabaseName(dbPath);
    return db.open();
}

void AppCore::closeDbConnection(QSqlDatabase &db)
{
    db.close();
}

QRect AppCore::primaryScreenGeometry() const
{
    return QRect(0, 0, 1024, 768);
}

QList<QRect> AppCore::screenGeometries() const
{
    return QList<QRect>();
}

bool AppCore::mainWindowGeometry(QRect &) const
{
    return false;
}

void AppCore::setWaitCursor(bool)
{
}
