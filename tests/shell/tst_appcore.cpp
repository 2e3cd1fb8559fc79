// The application object's core end to end, headless: start-up (folders, log, database, first
// start event), settings across two starts, configuration precedence, database failures, logs,
// and the known-return-file actions.

#include "appclock.h"
#include "appcore.h"
#include "cfield.h"
#include "applog.h"
#include "savecopyfile.h"
#include "scriptedmsgresponder.h"
#include "shelltesthelpers.h"
#include "testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using shelltest::SideDb;

namespace {

// The application core with a fixed set of screens and, when asked, a main window geometry.
class FakeApp : public AppCore
{
public:
    // Starts with one 1920x1080 screen at the origin. The list is public, so a test can add a
    // second screen between construction and init().
    FakeApp() { screens.append(QRect(0, 0, 1920, 1080)); }
    // shutdown() is called here and not left to the base destructor, because virtual calls made
    // from ~AppCore would no longer reach the overrides below, and screens and window would
    // already be gone. This makes the end of a FakeApp scope the normal exit step in these tests.
    ~FakeApp() override { shutdown(); }

    QRect primaryScreenGeometry() const override { return screens.isEmpty() ? QRect() : screens.first(); }
    QList<QRect> screenGeometries() const override { return screens; }
    // Returns false and leaves rect untouched while hasWindow is false, which stands for a run
    // that has no main window to measure.
    bool mainWindowGeometry(QRect &rect) const override
    {
        if (!hasWindow)
            return false;
        rect = window;
        return true;
    }

    QList<QRect> screens;
    bool hasWindow = false;
    QRect window;
};

// The expected paths are spelled out here and not taken from the core, so the tests compare the
// core's folders with an independent value.
QString dataDir()
{
    return QDir::homePath() + QStringLiteral("/Documents/quorvane_special_efile/2020");
}
QString logFile()
{
    return dataDir() + QStringLiteral("/run/log2020.txt");
}
QString dbFile()
{
    return dataDir() + QStringLiteral("/._sys/mydata2020e.db");
}

} // namespace

// Qt Test calls init() before and cleanup() after every test function, and again for every data
// row, so no test sees another's files. A start is played by constructing a FakeApp and calling
// init(), an exit by letting it go out of scope. Tests that need two starts therefore use nested
// blocks.
class TestAppCore : public QObject
{
    Q_OBJECT

private slots:
    // Deletes the whole Documents folder under the home directory, so the tests must run with a
    // home directory that holds nothing worth keeping.
    void init()
    {
        QDir(QDir::homePath() + QStringLiteral("/Documents")).removeRecursively();
        // The fixed time makes log stamps predictable: every line written under it reads
        // 2021-03-03 09:05:07, which the byte-for-byte log comparisons depend on.
        AppClock::setFixed(QDateTime(QDate(2021, 3, 3), QTime(9, 5, 7)));
    }
    // Runs after a failed test too, so a fixed time never leaks out of the test that set it.
    void cleanup() { AppClock::clearFixed(); }

    void startUpEndToEnd()
    {
        // Declared before the application so that it outlives it: the count checked after the
        // block also covers messages raised during shutdown.
        ScriptedMsgResponder msgs;
        QString firstEvent;
        {
            FakeApp app;
            // The constructor alone registers the instance; init() has not run yet. The null check
            // after the block shows that destruction clears it again.
            QCOMPARE(appInstance(), &app);
            QCOMPARE(gProductType, static_cast<unsigned char>(1));
            QCOMPARE(app.init(), 0);
            QCOMPARE(app.dataDir.toQString(), dataDir());
            QCOMPARE(app.runDir.toQString(), dataDir() + "/run");
            QCOMPARE(app.sysDir.toQString(), dataDir() + "/._sys");
            QCOMPARE(app.logPath.toQString(), logFile());
            QCOMPARE(app.dbPath.toQString(), dbFile());
            QVERIFY(app.dbManager.isOpened());
            QVERIFY(QFileInfo(dataDir() + "/data/noa1").isDir());
            // The field classes are set up before any return can be read.
            QVERIFY(!CFloatField::p_for_delvarin);
            QCOMPARE(CStringField::largeSizeMarker(), 65942);
            QCOMPARE(CStringField::largeSizeChunk(), 512);
            QCOMPARE(gAppTitle, QStringLiteral("Quorvane 2020 for EFile"));
            QCOMPARE(AppCore::instanceName(), QStringLiteral("Quorvane 2020 for EFile (Special)"));

            // The whole log is compared, so an added, missing or reordered start-up line fails the
            // test. The first line carries no time stamp, the others do.
            const QByteArray expectedLog = "Log file created\n"
                                           "Log: 2021-03-03 09:05:07 Only one instance of quorvane can run\n"
                                           "Log: 2021-03-03 09:05:07 check 70\n"
                                           "Log: 2021-03-03 09:05:07 check 80\n"
                                           "Log: 2021-03-03 09:05:07 check 90\n"
                                           "Log: 2021-03-03 09:05:07 check 120\n"
                                           "Log: 2021-03-03 09:05:07 check 130\n";
            QCOMPARE(shelltest::readFile(logFile()), expectedLog);

            // A second connection sees only committed data, so these checks also prove that the
            // schema and the first event were committed while the application was still running.
            SideDb side(dbFile());
            // schemaObjects() sorts by type and then name, so indexes come before tables, and
            // expectedSchema() has to list them in that same order.
            QCOMPARE(side.schemaObjects(), shelltest::expectedSchema());
            const QStringList events = side.rows("select uid, eventid, msg from tb_history");
            QCOMPARE(events.size(), 1);
            firstEvent = events.first();
            // rows() joins columns with '|', so this prefix means uid 0 and eventid 1001, with the
            // message text after it.
            QVERIFY(firstEvent.startsWith("0|1001|"));
        }
        QCOMPARE(appInstance(), static_cast<AppCore *>(nullptr));
        QCOMPARE(msgs.count(), 0);

        // A second start: the log is recreated with this start's lines only; the first-start
        // event is kept as it was.
        AppClock::setFixed(QDateTime(QDate(2021, 3, 4), QTime(10, 0, 0)));
        {
            FakeApp app;
            QCOMPARE(app.init(), 0);
            const QByteArray log = shelltest::readFile(logFile());
            QVERIFY(log.startsWith("Log file created\nLog: 2021-03-04 10:00:00 Only one instance"));
            QVERIFY(!log.contains("2021-03-03"));
            SideDb side(dbFile());
            // Comparing with a one-element list checks two things at once: the second start added
            // no row, and the existing row did not change.
            QCOMPARE(side.rows("select uid, eventid, msg from tb_history"), QStringList{firstEvent});
        }
    }

    void settingsRoundTrip()
    {
        {
            FakeApp app;
            QCOMPARE(app.init(), 0);
            CT1AppConfig &c = app.config;
            c.BusinessName = "Lee Tax Services";
            c.BusinessEFileNum = "A1234";
            // The outer spaces are deliberate: the value has to come back untrimmed, as must the
            // two leading spaces of the next one.
            c.BusinessEFilePassword = " pass word ";
            c.TarvennPswd = "  secret";
            c.PreAssessment = 1;
            c.SaveBackup = 0;
            c.PdfPathSameAsRet = 1;
            c.FilingReport = true;
            c.ShowRelMsg = false;
            c.RetPath = dataDir() + "/returns";
            c.T1013RepID = "RX1234";
            // Writes the preferences now. The values set below come after this call, so they can
            // reach the database only through the exit step.
            app.saveSettings();

            c.BKColor = "#112233";
            c.FontSize = "14";
            c.LeftPaneSize = "300";
            app.lastOpenPath = "/home/u/returns";
            app.hasWindow = true;
            app.window = QRect(100, 120, 900, 700);
            // Without this call the exit step writes nothing back. The writing itself happens when
            // the block ends and ~FakeApp calls shutdown().
            app.setSaveOnExit(true);
        }
        FakeApp app;
        QCOMPARE(app.init(), 0);
        const CT1AppConfig &c = app.config;
        QCOMPARE(c.BusinessName.toQString(), QStringLiteral("Lee Tax Services"));
        QCOMPARE(c.BusinessEFileNum.toQString(), QStringLiteral("A1234"));
        QCOMPARE(c.BusinessEFilePassword.toQString(), QStringLiteral(" pass word "));
        QCOMPARE(c.TarvennPswd.toQString(), QStringLiteral("  secret"));
        QCOMPARE(c.PreAssessment, 1);
        // PostAssessment was never assigned above, so -1 is its default after a save and a reload,
        // distinct from the 0 and 1 of a made choice.
        QCOMPARE(c.PostAssessment, -1);
        QCOMPARE(c.SaveBackup, 0);
        QCOMPARE(c.PdfPathSameAsRet, 1);
        QCOMPARE(c.FilingReport, true);
        QCOMPARE(c.ShowRelMsg, false);
        QCOMPARE(c.RetPath.toQString(), dataDir() + "/returns");
        QCOMPARE(c.T1013RepID.toQString(), QStringLiteral("RX1234"));
        QCOMPARE(c.BKColor.toQString(), QStringLiteral("#112233"));
        QCOMPARE(c.FontSize.toQString(), QStringLiteral("14"));
        QCOMPARE(c.LeftPaneSize.toQString(), QStringLiteral("300"));
        QCOMPARE(app.lastOpenPath.toQString(), QStringLiteral("/home/u/returns"));
        QRect r;
        app.savedWindowRect(r);
        QCOMPARE(r, QRect(100, 120, 900, 700));
        // QRect::right() is left + width - 1, here 100 + 900 - 1 = 999. A rectangle restored from
        // edges instead of a size would be off by one here.
        QCOMPARE(r.right(), 999);
    }

    // Applying the preferences writes exactly the preference rows, in their order; the window
    // state is left to the exit step.
    void preferencesWriteTheirRowsOnly()
    {
        FakeApp app;
        QCOMPARE(app.init(), 0);
        app.saveSettings();
        SideDb side(dbFile());
        // Ordering by id gives the order of insertion. BKColor and FontSize are absent as well as
        // the window position, since they too are left to the exit step; LeftPaneSize is written
        // by both.
        QCOMPARE(side.rows("select name from tb_config order by id"),
                 (QStringList{"LeftPaneSize", "RetPath", "RetPdfPath", "PdfPathSameAsRet", "BusinessName",
                              "BusinessAddr", "BusinessCity", "BusinessProv", "BusinessPostcode",
                              "BusinessPhone", "BusinessEFileNum", "BusinessEFilePassword", "DiscounterCode",
                              "PreAssessment", "PostAssessment", "PrntClientLetter", "SaveBackup",
                              "T1013BusiNumber", "T1013BusiName", "T1013GroupID", "T1013GroupName",
                              "T1013RepID", "T1013RepFirstName", "T1013RepLastName", "T1013MailAddr",
                              "T1013Phone", "T1013Fax", "ShowRelMsg", "FilingReport", "TarvennEmail",
                              "TarvennPswd", "TRFromEmail"}));
        // Nothing was assigned before the save, so these are the defaults as stored: the data
        // folder for returns, -1 for an unset choice and 0 for a false flag.
        QCOMPARE(side.scalar("select value from tb_config where name='RetPath'"), dataDir() + "/data");
        QCOMPARE(side.scalar("select value from tb_config where name='PreAssessment'"), QStringLiteral("-1"));
        QCOMPARE(side.scalar("select value from tb_config where name='FilingReport'"), QStringLiteral("0"));
    }

    // The early exits (failed start-up, refused copy, batch mode) write nothing back.
    void noWriteBackWithoutNormalExit()
    {
        {
            FakeApp app;
            QCOMPARE(app.init(), 0);
            // A window geometry is available, so the missing setSaveOnExit(true) is the only thing
            // that keeps it from being written.
            app.hasWindow = true;
            app.window = QRect(1, 2, 300, 400);
        }
        SideDb side(dbFile());
        // A count of zero also shows that init() itself puts no rows into tb_config; defaults live
        // in memory until something saves them.
        QCOMPARE(side.scalar("select count(*) from tb_config"), QStringLiteral("0"));
    }

    void windowRectOnLoad_data()
    {
        QTest::addColumn<QStringList>("stored"); // name=value rows
        QTest::addColumn<QRect>("expected");
        // The fallback rectangle sits inside the 1920x1080 primary screen: its right edge is 20 +
        // 1880 = 1900 and its bottom 60 + 960 = 1020, leaving the same 20 and 60 free on the far
        // sides.
        QTest::newRow("nothing stored") << QStringList() << QRect(20, 60, 1880, 960);
        // One unusable value discards the whole stored rectangle: the valid LeftX, LeftY and
        // Height are not combined with a default width.
        QTest::newRow("width 0") << QStringList{"LeftX=5", "LeftY=6", "Width=0", "Height=700"} << QRect(20, 60, 1880, 960);
        QTest::newRow("stored") << QStringList{"LeftX=5", "LeftY=6", "Width=800", "Height=700"} << QRect(5, 6, 800, 700);
        // The test adds a screen covering x 1920 to 3199. A left edge of 2000 lies on it, so the
        // position is kept although it is outside the primary screen; 5000 in the next row is past
        // both screens.
        QTest::newRow("on the second screen") << QStringList{"LeftX=2000", "LeftY=10", "Width=800", "Height=700"}
                                              << QRect(2000, 10, 800, 700);
        QTest::newRow("off every screen") << QStringList{"LeftX=5000", "LeftY=10", "Width=800", "Height=700"}
                                          << QRect(20, 60, 1880, 960);
        QTest::newRow("negative size") << QStringList{"LeftX=5", "LeftY=6", "Width=-800", "Height=700"}
                                       << QRect(20, 60, 1880, 960);
    }
    void windowRectOnLoad()
    {
        QFETCH(QStringList, stored);
        QFETCH(QRect, expected);
        {
            // This start only creates the database and its tables. It leaves tb_config empty, so
            // the rows inserted below are the only ones the next start finds.
            FakeApp app;
            QCOMPARE(app.init(), 0);
        }
        {
            SideDb side(dbFile());
            for (const QString &row : stored) {
                const QStringList nv = row.split('=');
                QVERIFY(side.exec("insert into tb_config (name, value) values (?, ?)", {nv.at(0), nv.at(1)}));
            }
        }
        FakeApp app;
        // Added before the saved rectangle is read, because the stored position is judged against
        // the screens present at that time.
        app.screens.append(QRect(1920, 0, 1280, 1024));
        QCOMPARE(app.init(), 0);
        QRect r;
        app.savedWindowRect(r);
        QCOMPARE(r, expected);
    }

    void colourAndDefaults()
    {
        {
            FakeApp app;
            QCOMPARE(app.init(), 0);
            // setConfig() writes straight to tb_config, past the config object, so the next start
            // meets values that the program's own save might not produce.
            app.dbManager.setConfig("BKColor", "#abc");
            app.dbManager.setConfig("FontSize", "huge");
        }
        {
            FakeApp app;
            QCOMPARE(app.init(), 0);
            // The three-digit form "#abc" is not taken as a colour and the default replaces it,
            // while the font size comes back as the stored text. The six-digit "#ABCDEF" further
            // down is accepted with its case kept.
            QCOMPARE(app.config.BKColor.toQString(), QStringLiteral("#d0f1ff"));
            QCOMPARE(app.config.FontSize.toQString(), QStringLiteral("huge"));
            QCOMPARE(app.config.PrntClientLetter, 0);
            QCOMPARE(app.config.SaveBackup, 1);
            app.dbManager.setConfig("BKColor", "#ABCDEF");
        }
        FakeApp app;
        QCOMPARE(app.init(), 0);
        QCOMPARE(app.config.BKColor.toQString(), QStringLiteral("#ABCDEF"));
    }

    // Defaults, then default folders, then tb_config, then the run folder's "gr_path.ini".
    void configurationPrecedence()
    {
        {
            FakeApp app;
            QCOMPARE(app.init(), 0);
            app.config.TarvennEmail = "saved@example.com";
            app.config.TRFromEmail = "from@example.com";
            app.config.RetPath = "/saved/returns";
            app.saveSettings();
        }
        // TarvennEmail is given both here and in tb_config, so it shows that the file wins.
        // TRFromEmail and RetPath are only in tb_config and must survive the file, and RetPath
        // must also beat the default folder.
        QVERIFY(shelltest::writeFile(dataDir() + "/run/gr_path.ini",
                                     "TarvennEmail=file@example.com\nMODEDEBUG=1\nAllow2nd=1\n"));
        FakeApp app;
        // The second-instance setting is asked for before init(), so the folders must be set up
        // first: the ini file is looked for in the run folder.
        app.setUpFolders();
        QCOMPARE(app.allowSecondInstanceFromFiles(), true);
        QCOMPARE(app.init(), 0);
        QCOMPARE(app.config.TarvennEmail.toQString(), QStringLiteral("file@example.com"));
        QCOMPARE(app.config.TRFromEmail.toQString(), QStringLiteral("from@example.com"));
        QCOMPARE(app.config.RetPath.toQString(), QStringLiteral("/saved/returns"));
        QVERIFY(app.allowSecondInstance());
        QVERIFY(app.config.MODEDEBUG);
        // MODEDEBUG=1 from the ini file is what adds the suffix; a plain start has the title
        // without it.
        QCOMPARE(gAppTitle, QStringLiteral("Quorvane 2020 for EFile - Testing"));
        // Applying the preferences writes the file's value into tb_config.
        app.saveSettings();
        CString stored;
        app.dbManager.getConfig("TarvennEmail", stored);
        QCOMPARE(stored.toQString(), QStringLiteral("file@example.com"));
    }

    void databaseCannotBeUsed_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("reason");
        // An empty reason means that only the fixed beginning of the message is checked for that
        // row; the other rows must also name the reason exactly, in the message and in the log.
        QTest::newRow("system folder is a file") << "sysfile" << "";
        QTest::newRow("database file is not a database") << "junk" << "";
        QTest::newRow("database path is a folder") << "folder" << "it is a folder";
        QTest::newRow("database held by another program") << "exclusive" << "database is locked";
    }
    void databaseCannotBeUsed()
    {
        QFETCH(QString, fixture);
        QVERIFY(QDir().mkpath(dataDir()));
        const QByteArray junk = QByteArray("my own notes, not a database\n").repeated(50);
        // Path of a file that stood in the way and must come through unchanged. It stays empty for
        // the folder and lock cases, which have no such file to compare.
        QString kept;
        if (fixture == "sysfile") {
            kept = dataDir() + "/._sys";
            QVERIFY(shelltest::writeFile(kept, junk));
        } else if (fixture == "junk") {
            QVERIFY(QDir().mkpath(dataDir() + "/._sys"));
            kept = dbFile();
            QVERIFY(shelltest::writeFile(kept, junk));
        } else if (fixture == "folder") {
            // Creates a directory at the database's own path, along with the system folder above
            // it.
            QVERIFY(QDir().mkpath(dbFile()));
        }
        // Another program in the middle of a write holds the file: nobody may even read it.
        std::unique_ptr<SideDb> holder;
        if (fixture == "exclusive") {
            QVERIFY(QDir().mkpath(dataDir() + "/._sys"));
            holder.reset(new SideDb(dbFile()));
            // The table is committed first so that a real database exists on disk. The exclusive
            // transaction and its insert then keep other connections from reading it. The holder
            // is declared outside the application's block, so the lock lasts through the whole
            // failed start.
            QVERIFY(holder->exec("create table t (a)"));
            QVERIFY(holder->exec("begin exclusive"));
            QVERIFY(holder->exec("insert into t values (1)"));
        }
        QFETCH(QString, reason);
        ScriptedMsgResponder msgs;
        {
            FakeApp app;
            QCOMPARE(app.init(), int(AppCore::InitDatabaseFailed));
            QVERIFY(!app.dbManager.isOpened());
            app.setSaveOnExit(true); // even so, nothing can be written
        }
        // Counted after the application is gone: a failed start shows one message, and the exit
        // step with save-on-exit switched on adds no second one.
        QCOMPARE(msgs.count(), 1);
        const MsgRequest r = msgs.lastRequest();
        QCOMPARE(r.kind, MsgRequest::Critical);
        QCOMPARE(r.title, QStringLiteral("Error"));
        // The reason follows on a line of its own.
        QVERIFY2(r.text.startsWith(QStringLiteral("Program cannot read/write config file %1.\nReason: ")
                                       .arg(dbFile())),
                 qPrintable(r.text));
        if (!reason.isEmpty()) {
            QVERIFY(r.text.endsWith("Reason: " + reason + "."));
            QVERIFY(shelltest::readFile(logFile()).contains(
                QStringLiteral("database not opened: %1: %2").arg(dbFile(), reason).toUtf8()));
        }
        QCOMPARE(r.buttons, int(MsgButton::Ok));
        if (!kept.isEmpty())
            QCOMPARE(shelltest::readFile(kept), junk);
        // The log has to be working before the database is tried, otherwise a failure to open the
        // database would leave no trace.
        QVERIFY(shelltest::readFile(logFile()).contains("Only one instance of quorvane can run"));
    }

    // A settings save that the database refuses is reported to the caller and logged, with the
    // database's state named, and changes no row; a start-up write that fails is logged.
    void settingsOnUnwritableDatabase_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("read-only file") << int(shelltest::UnwritableDb::ReadOnly);
        QTest::newRow("locked by another connection") << int(shelltest::UnwritableDb::Locked);
    }
    void settingsOnUnwritableDatabase()
    {
        QFETCH(int, mode);
        {
            FakeApp app;
            QCOMPARE(app.init(), 0);
            app.config.BusinessName = "Old Name";
            QCOMPARE(app.saveSettings(), 0);
        }
        const bool readOnly = mode == shelltest::UnwritableDb::ReadOnly;
        // Has to happen before the file is made unwritable. The temporary SideDb closes its
        // connection at the end of the statement.
        if (readOnly) // the next start finds no first-start event and must record one
            QVERIFY(SideDb(dbFile()).exec("delete from tb_history"));
        // Snapshot of every settings row, compared at the end to prove that the refused save left
        // nothing behind.
        const QStringList before = SideDb(dbFile()).rows("select * from tb_config order by id");

        // Declared before the application so that the file stays unwritable until the application
        // has shut down; its destructor then lifts the block.
        shelltest::UnwritableDb unwritable(dbFile(), shelltest::UnwritableDb::Mode(mode));
        QVERIFY2(unwritable.isSetUp(), "the database cannot be made unwritable");
        FakeApp app;
        // Start-up still succeeds, because both states refuse writes only: an immutable file can
        // be read, and "begin immediate" lets other connections go on reading.
        QCOMPARE(app.init(), 0);
        QCOMPARE(app.config.BusinessName.toQString(), QStringLiteral("Old Name"));
        // Tests the state actually reached and not the row's mode: where chattr fails,
        // UnwritableDb falls back to a lock and the reason is then "database is locked".
        if (unwritable.reason().contains("read-only"))
            QVERIFY(shelltest::readFile(logFile()).contains(
                "the first start cannot be recorded: database is read-only"));
        // The refusal is wanted at once, not after the lock's timeout.
        QSqlDatabase db = app.dbManager.database();
        // QSqlDatabase objects share their connection, so this acts on the application's own one.
        // Connect options take effect only when a connection is opened, hence the close, the
        // option and the reopening in this order.
        db.close();
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QVERIFY(db.open());

        app.config.BusinessName = "New Name";
        // A second changed value: if one row were written before the failure and not rolled back,
        // the comparison at the end would show it.
        app.config.BusinessCity = "Ottawa";
        QString error;
        QCOMPARE(app.saveSettings(&error), -1);
        QCOMPARE(error, QStringLiteral("The settings could not be saved in %1: %2.")
                            .arg(dbFile(), unwritable.reason()));
        QVERIFY(shelltest::readFile(logFile()).contains(
            QStringLiteral("the settings cannot be saved: %1: %2").arg(dbFile(), unwritable.reason()).toUtf8()));
        app.dbManager.close();
        QCOMPARE(SideDb(dbFile()).rows("select * from tb_config order by id"), before);
    }

    // The data tree holds the filing passwords and the clients' returns: for its owner only,
    // whether it is made now or was left open to others by an earlier version.
    void dataTreeIsOwnerOnly_data()
    {
        QTest::addColumn<bool>("leftOpen");
        QTest::newRow("fresh") << false;
        QTest::newRow("left open by an earlier version") << true;
    }
    void dataTreeIsOwnerOnly()
    {
        QFETCH(bool, leftOpen);
        const QStringList folders{dataDir(), dataDir() + "/run", dataDir() + "/._sys",
                                  dataDir() + "/data", dataDir() + "/data/noa1"};
        // Equals mode 0755, open for reading and entering by everyone; start-up has to bring it
        // down to 0700.
        const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                        | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                        | QFile::ExeOther;
        if (leftOpen) {
            for (const QString &f : folders) {
                QVERIFY(QDir().mkpath(f));
                QVERIFY(QFile::setPermissions(f, open));
            }
            { SideDb side(dbFile()); QVERIFY(side.exec("create table t (a)")); }
            QVERIFY(shelltest::writeFile(logFile(), "old log\n"));
            // Sets both files to 0644, readable by others, whatever the umask gave them; 0600 is
            // expected afterwards.
            for (const QString &file : {dbFile(), logFile()})
                QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner
                                                        | QFile::ReadGroup | QFile::ReadOther));
        }
        {
            FakeApp app;
            QCOMPARE(app.init(), 0);
        }
        // Gives the nine permission bits as octal text, for example "700". The mask drops the file
        // type bits, and a path that does not exist yields "missing", so it fails the comparison
        // with a clear word.
        const auto mode = [](const QString &path) {
            struct stat st {};
            if (::stat(QFile::encodeName(path).constData(), &st) != 0)
                return QStringLiteral("missing");
            return QString::number(st.st_mode & 0777, 8);
        };
        // The path is appended to both sides only so that a failure names the folder concerned.
        for (const QString &f : folders)
            QCOMPARE(mode(f) + " " + f, "700 " + f);
        for (const QString &f : {dbFile(), logFile()})
            QCOMPARE(mode(f) + " " + f, "600 " + f);
        const QByteArray log = shelltest::readFile(logFile());
        // Five folders plus one make 6 lines, although seven paths were left open: the database
        // and log files together account for a single line. A fresh tree must produce none.
        QCOMPARE(log.count("it is now for its owner only"), leftOpen ? folders.size() + 1 : 0);
    }

    void logFormats()
    {
        FakeApp app;
        QCOMPARE(app.init(), 0);
        app.writeLog(QStringLiteral("Frédérique"));
        QVERIFY(shelltest::readFile(logFile()).endsWith(
            QString::fromUtf8("Log: 2021-03-03 09:05:07 Frédérique\n").toUtf8()));

        QVERIFY(app.appendFilingRecord("Ann Lee", "Accepted", "12345", "ok"));
        // An empty confirmation number keeps its labelled line, so each record has the same five
        // lines, and two blank lines separate it from the next.
        QVERIFY(app.appendFilingRecord("Bob Roy", "Rejected", "", "error 9"));
        QString efileLog;
        app.efileLogPath(efileLog, false);
        QCOMPARE(efileLog, dataDir() + "/run/efilelog.txt");
        QCOMPARE(shelltest::readFile(efileLog),
                 QByteArray("Time: 2021-03-03 09:05:07 \nName: Ann Lee\nResult: Accepted\nConfirmation: 12345\nMsg: ok\n\n\n"
                            "Time: 2021-03-03 09:05:07 \nName: Bob Roy\nResult: Rejected\nConfirmation: \nMsg: error 9\n\n\n"));
        QString result;
        // The flag selects the second file of a pair: efileresult.txt instead of efilelog.txt, and
        // below tddlog2.txt instead of tddlog.txt.
        app.efileLogPath(result, true);
        QCOMPARE(result, dataDir() + "/run/efileresult.txt");
        CString tdd;
        app.tddLogPath(tdd, false);
        QCOMPARE(tdd.toQString(), dataDir() + "/run/tddlog.txt");
        app.tddLogPath(tdd, true);
        QCOMPARE(tdd.toQString(), dataDir() + "/run/tddlog2.txt");
        // The file does not exist yet, so the first append creates it. Unlike the main log it gets
        // no "Log file created" line.
        appendLogLine(tdd, "listener up");
        appendLogLine(tdd, "second");
        QCOMPARE(shelltest::readFile(tdd),
                 QByteArray("Log: 2021-03-03 09:05:07 listener up\nLog: 2021-03-03 09:05:07 second\n"));
        QCOMPARE(app.onMainWindowShown(), 0);
    }

    void unwritableLog()
    {
        QVERIFY(QDir().mkpath(logFile())); // a folder where the log should be
        ScriptedMsgResponder msgs;
        FakeApp app;
        // An unusable log is reported but does not stop the start. The user is told once: the line
        // written afterwards is dropped without a second message.
        QCOMPARE(app.init(), 0);
        QCOMPARE(msgs.texts(), QStringList{"Quorvane folder is read only!"});
        app.writeLog("dropped");
        QCOMPARE(msgs.count(), 1);
        QVERIFY(!AppLog::appendLine(logFile(), "x"));
    }

    void knownReturnFiles()
    {
        FakeApp app;
        QCOMPARE(app.init(), 0);
        const QString a = dataDir() + "/a.r20";
        const QString b = dataDir() + "/b.r20";
        QVERIFY(shelltest::writeFile(a, "A"));
        QVERIFY(shelltest::writeFile(b, "B"));
        QVERIFY(app.recordReturnFile("Ann Lee", "", a) > 0);
        QVERIFY(app.recordReturnFile("Bob Roy", "Cleo Roy", b) > 0);
        // The filter text matches the second name of a couple and ignores case: "cleo" finds the
        // row of "Bob Roy" and "Cleo Roy".
        ReturnFileEntriesModel *model = app.reloadReturnFiles(QStringLiteral("cleo"));
        // The returned pointer is the application's own model, not a new one, so the later reload
        // and removal show through the same variable.
        QCOMPARE(model, &app.retFileModel);
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("Bob Roy & Cleo Roy"));

        app.reloadReturnFiles(QString());
        QCOMPARE(model->rowCount(), 2);
        // The row is looked up because the test does not rely on the list's order.
        const int rowA = model->filePathAt(0) == a ? 0 : 1;
        // Removal has three effects, checked in turn below: the file is deleted from disk, the row
        // leaves the model and the record leaves tb_retfile.
        QVERIFY(app.removeReturnFile(model->index(rowA, 0)));
        QVERIFY(!QFile::exists(a));
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->filePathAt(0), b);
        SideDb side(dbFile());
        QCOMPARE(side.rows("select filepath from tb_retfile"), QStringList{b});
        QVERIFY(!app.removeReturnFile(QModelIndex()));
    }

    // A return file recorded a moment later (as opening a return does) is in the list whenever
    // the list is read, once its moment has come, and after a shutdown that came first.
    void returnFileRecordedSoon()
    {
        const QString a = dataDir() + "/a.r20";
        const QString b = dataDir() + "/b.r20";
        const QString c = dataDir() + "/c.r20";
        {
            FakeApp app;
            QCOMPARE(app.init(), 0);
            for (const QString &path : {a, b, c})
                QVERIFY(shelltest::writeFile(path, "R"));
            app.recordReturnFileSoon("Ann Lee", "", a);
            // No event loop has run since the call above, so the delayed record cannot have been
            // written by its timer; reading the list has to write it first.
            QCOMPARE(app.reloadReturnFiles(QString())->rowCount(), 1);
            QCOMPARE(app.retFileModel.filePathAt(0), a);

            app.recordReturnFileSoon("Bob Roy", "", b);
            SideDb side(dbFile());
            // Still 1, because b is waiting and nothing has read the list. QTRY_COMPARE then runs
            // the event loop and polls until the delayed write arrives or its timeout ends.
            QCOMPARE(side.scalar("select count(*) from tb_retfile"), QStringLiteral("1"));
            QTRY_COMPARE(side.scalar("select count(*) from tb_retfile"), QStringLiteral("2"));

            // Left pending on purpose: the block ends right after it, so only shutdown() can write
            // this record.
            app.recordReturnFileSoon("Cleo Roy", "", c);
        }
        SideDb side(dbFile());
        QCOMPARE(side.rows("select name1 from tb_retfile order by name1"),
                 (QStringList{"Ann Lee", "Bob Roy", "Cleo Roy"}));
    }

    // A listed file that cannot be deleted keeps its row, and the user is told.
    void removeReturnFileFailure()
    {
        FakeApp app;
        QCOMPARE(app.init(), 0);
        const QString stuck = dataDir() + "/stuck.r20";
        QVERIFY(QDir().mkpath(stuck + "/inside")); // a non-empty folder: QFile::remove fails
        QVERIFY(app.recordReturnFile("Ann Lee", "", stuck) > 0);
        app.reloadReturnFiles(QString());
        // Created after the set-up, so the count covers only what the failed removal says.
        ScriptedMsgResponder msgs;
        QVERIFY(!app.removeReturnFile(app.retFileModel.index(0, 0)));
        QCOMPARE(msgs.count(), 1);
        QVERIFY(msgs.lastRequest().text.contains("stuck.r20"));
        QCOMPARE(app.retFileModel.rowCount(), 1);
        SideDb side(dbFile());
        QCOMPARE(side.scalar("select count(*) from tb_retfile"), QStringLiteral("1"));
    }

    void startUpPrunesMissingFiles()
    {
        const QString kept = dataDir() + "/kept.r20";
        {
            FakeApp app;
            QCOMPARE(app.init(), 0);
            QVERIFY(shelltest::writeFile(kept, "K"));
            app.recordReturnFile("Kept", "", kept);
            // This file is never created, so its record points at nothing, and after the next
            // start only the entry with a file on disk may remain.
            app.recordReturnFile("Moved", "", dataDir() + "/moved.r20");
        }
        FakeApp app;
        QCOMPARE(app.init(), 0);
        QCOMPARE(app.reloadReturnFiles(QString())->rowCount(), 1);
        QCOMPARE(app.retFileModel.filePathAt(0), kept);
    }

    void saveCopyWrite()
    {
        // A save replaces the file whole, keeps its permissions and leaves no copy behind; a
        // file that may not be written is left as it was.
        const QString folder = dataDir() + "/returns";
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/Ann.r20";
        QCOMPARE(SaveCopyFile::write(path, "first"), SaveCopyFile::Written);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(SaveCopyFile::write(path, "second, longer"), SaveCopyFile::Written);
        QCOMPARE(shelltest::readFile(path), QByteArray("second, longer"));
        // The mask keeps the owner, group and other bits and leaves out Qt's "user" bits, which
        // describe the current user's access and would otherwise appear next to the owner's.
        QCOMPARE(QFile::permissions(path) & QFileDevice::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
        // QDir::Hidden is needed because save copies have names starting with a dot; without it a
        // leftover would go unnoticed.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Ann.r20"});

        if (::geteuid() != 0) { // a privileged user writes anyway
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
            QString why;
            // Replacing a file by renaming needs write permission on its folder only, which the
            // test still has. The refusal therefore shows that the target's own permissions are
            // respected.
            QCOMPARE(SaveCopyFile::write(path, "third", &why), SaveCopyFile::NotCreated);
            QVERIFY(!why.isEmpty());
            QCOMPARE(shelltest::readFile(path), QByteArray("second, longer"));
        }
        // A missing parent folder is an error and is not created.
        QCOMPARE(SaveCopyFile::write(folder + "/missing/Bob.r20", "x"), SaveCopyFile::NotCreated);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Ann.r20"});
    }

    void staleSaveCopiesRemoved()
    {
        // Only the program's own save copies go, and only stale ones: a person's copies of a
        // return keep whatever names he gave them.
        FakeApp app;
        QCOMPARE(app.init(), 0);
        const QString folder = QDir::fromNativeSeparators(app.config.RetPath.toQString());
        const QString other = dataDir() + "/clients";
        const QString unknown = dataDir() + "/elsewhere";
        for (const QString &f : {folder, other, unknown})
            QVERIFY(QDir().mkpath(f));
        QVERIFY(shelltest::writeFile(other + "/Bob.r20", "B"));
        // Recording Bob's file is what makes its folder known to the clean-up. The third folder
        // holds a matching stale copy too, but no record leads there, so that copy must stay.
        app.recordReturnFile("Bob", "", other + "/Bob.r20");

        // Taken from the system clock and not from the fixed AppClock, because the file system
        // stamps the fresh files with real time. Twice the limit puts the files well past it.
        const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-2 * SaveCopyFile::StaleAfterSeconds);
        // QVERIFY returns only from this lambda when it fails; the test is still marked as failed,
        // but its later lines go on running.
        auto make = [&](const QString &path, bool stale) {
            QVERIFY(shelltest::writeFile(path, "x"));
            if (stale) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadWrite));
                QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
            }
        };
        // The removable names share one form: ".qvsave~", the return's file name, "~" and six
        // letters or digits. The kept names each miss it somewhere, for example no final part, no
        // leading dot or seven characters as in "AbC1234".
        const QStringList gone{folder + "/.qvsave~Ann.r20~AbC123", folder + "/.qvsave~Ann_backup.r20~zzzzzz",
                               other + "/.qvsave~Bob.r20~Q1w2E3"};
        // A person's own files, however named and however old, and copies that are not stale.
        const QStringList kept{folder + "/Ann.r20.backup", folder + "/Ann.r20.signed", folder + "/Ann.r20.before",
                               folder + "/Ann.r20.AbCdEf", folder + "/.qvsave~Ann.r20",
                               folder + "/qvsave~Ann.r20~AbC123", folder + "/.qvsave~Ann.r20~AbC1234",
                               unknown + "/.qvsave~Cy.r20~AbC123"};
        for (const QString &path : gone + kept)
            make(path, true);
        const QString young = folder + "/.qvsave~Ann.r20~young1";
        make(young, false);
        // One being written by another copy of the program: the writer holds its lock.
        const QString busy = folder + "/.qvsave~Ann.r20~busy12";
        // Made stale, so that its age alone would have it removed and only the lock protects it.
        make(busy, true);
        QFile writer(busy);
        QVERIFY(writer.open(QIODevice::ReadWrite));
        // A flock lock belongs to the open file, not to the process, so a second open of the same
        // file in this process meets it just as another program would. LOCK_NB makes the call fail
        // at once instead of waiting.
        QCOMPARE(::flock(writer.handle(), LOCK_EX | LOCK_NB), 0);

        QCOMPARE(app.removeStaleSaveCopies(), gone.size());
        for (const QString &path : gone)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        for (const QString &path : kept + QStringList{young, busy})
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QVERIFY(shelltest::readFile(logFile()).contains(
            QDir::toNativeSeparators(other + "/.qvsave~Bob.r20~Q1w2E3").toUtf8() + ", left by a save that did not finish"));

        // Closing the file releases the lock, so the next pass removes exactly this one; the young
        // copy is still too recent.
        writer.close();
        QCOMPARE(app.removeStaleSaveCopies(), 1);
        QVERIFY(!QFileInfo::exists(busy));
    }

    void extraConnection()
    {
        FakeApp app;
        QCOMPARE(app.init(), 0);
        {
            // The caller creates and names the connection; the application only opens it on its
            // database and closes it again, which is how further connections can be used beside
            // the main one.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("download"));
            QVERIFY(app.openDbConnection(db));
            QSqlQuery q(db);
            QVERIFY(q.exec("select count(*) from tb_history") && q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            // Ends the select before the connection is closed. The block around it destroys db and
            // q before removeDatabase(), which must not run while objects still use the
            // connection.
            q.finish();
            app.closeDbConnection(db);
            QVERIFY(!db.isOpen());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("download"));
    }

    void messageServices()
    {
        ScriptedMsgResponder msgs;
        // init() is not called: the message functions have to work with just a constructed
        // application.
        FakeApp app;
        QCOMPARE(showInformation(QStringLiteral("Saved.")), 1);
        QCOMPARE(msgs.lastRequest().kind, MsgRequest::Information);
        QCOMPARE(msgs.lastRequest().title, QStringLiteral("Quorvane 2020 for EFile"));
        QCOMPARE(msgs.lastRequest().parent, static_cast<QWidget *>(nullptr));

        // Answers are handed out in the order queued, one per question. Yes and Ok count as
        // agreement; No, Cancel and NoButton, which stands for no choice, all give false.
        msgs.enqueue(MsgButton::Yes);
        msgs.enqueue(MsgButton::Ok);
        msgs.enqueue(MsgButton::No);
        msgs.enqueue(MsgButton::Cancel);
        msgs.enqueue(MsgButton::NoButton);
        QCOMPARE(askQuestion(QStringLiteral("q")), true);
        QCOMPARE(askQuestion(QStringLiteral("q")), true);
        QCOMPARE(askQuestion(QStringLiteral("q")), false);
        QCOMPARE(askQuestion(QStringLiteral("q")), false);
        QCOMPARE(askQuestion(QStringLiteral("q")), false);

        msgs.enqueue(MsgButton::Cancel);
        // Unlike askQuestion() this returns the chosen button itself, so a caller can tell Cancel
        // from No. With no default button named, the request carries NoButton.
        QCOMPARE(askQuestionWithButtons(QStringLiteral("Save changes?"), nullptr,
                                        MsgButton::Yes | MsgButton::No | MsgButton::Cancel),
                 int(MsgButton::Cancel));
        QCOMPARE(msgs.lastRequest().buttons, int(MsgButton::Yes | MsgButton::No | MsgButton::Cancel));
        QCOMPARE(msgs.lastRequest().defaultButton, int(MsgButton::NoButton));
    }
};

QV_TEST_GUILESS_MAIN(TestAppCore)
#include "tst_appcore.moc"
