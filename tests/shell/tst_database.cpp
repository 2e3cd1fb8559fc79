// The local database: schema and table check, settings rows, known return files, event history
// and taxpayer rows.

#include "cbasicevent.h"
#include "csqlitedbmanager.h"
#include "returnfileentriesmodel.h"
#include "shelltesthelpers.h"
#include "testmain.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

using shelltest::SideDb;

// Exercises the local database manager and the free functions for events and taxpayers against a
// real SQLite file in a temporary folder. init() replaces that folder before each test and each
// data row, so ids start at 1 and no rows carry over. A test usually opens a CSqliteDBManager,
// which makes the schema, then plants or reads rows through a SideDb on the same file, so the
// manager's work is checked from outside its own connection. Managers and side connections are
// locals of each test, so they are gone before the next folder swap.
class TestDatabase : public QObject
{
    Q_OBJECT

private:
    // Must end in the name that CSqliteDBManager::dbFileName() gives, which closeWithoutOpen()
    // checks; with another name the side connections would look at a different file from the
    // manager's.
    QString dbFile() const { return m_dir->path() + QStringLiteral("/mydata2020e.db"); }
    // Opens a manager on the temporary folder.
    int openManager(CSqliteDBManager &m)
    {
        // open() writes the full database path back into its argument, so it needs a variable.
        // That path is dropped here and the caller gets only the status, 0 for success.
        CString folder = m_dir->path();
        return m.open(folder);
    }
    // Plants a row with a chosen open_time, which saveRetFile() has no parameter for. The table
    // must exist, so call it after openManager(). Rows get ids in call order, starting at 1, and
    // several tests rely on that. A failed check returns from this helper only; the calling test
    // is marked failed but runs on.
    void addRetFile(const QString &n1, const QString &n2, const QString &path, const QString &time)
    {
        SideDb side(dbFile());
        QVERIFY(side.exec(QStringLiteral("insert into tb_retfile (name1, name2, filepath, open_time) "
                                         "values (?, ?, ?, ?)"),
                          {n1, n2, path, time}));
    }

    // Owns the folder: resetting the pointer deletes the old QTemporaryDir, which removes the
    // folder and the database in it.
    QScopedPointer<QTemporaryDir> m_dir;

private slots:
    void init() { m_dir.reset(new QTemporaryDir); }

    void freshDatabaseHasExactSchema()
    {
        CSqliteDBManager m;
        CString folder = m_dir->path();
        QCOMPARE(m.open(folder), 0);
        QVERIFY(m.isOpened());
        // The argument went in as a folder and comes back as the database file's path with native
        // separators.
        QCOMPARE(folder.toQString(), QDir::toNativeSeparators(dbFile()));
        m.close();

        SideDb side(dbFile());
        // Compared for equality, so an object too many fails the test just as a missing one does.
        QCOMPARE(side.schemaObjects(), shelltest::expectedSchema());
        // The tables are made by the exact statements (SQLite keeps their text).
        QCOMPARE(side.scalar(QStringLiteral("select sql from sqlite_master where name='tb_history'")),
                 QStringLiteral("CREATE TABLE tb_history (id integer primary key autoincrement, uid "
                                "integer, eventid integer, msg varchar(200), event_time datetime "
                                "DEFAULT NULL)"));
        // Beyond the leading keywords, which SQLite writes in upper case itself, the text must
        // match character for character; a change of spacing or letter case in the manager's
        // statement fails here.
        QCOMPARE(side.scalar(QStringLiteral("select sql from sqlite_master where name='idx_tb_retfile_names'")),
                 QStringLiteral("CREATE INDEX idx_tb_retfile_names on tb_retfile (name1, name2)"));
    }

    void closeWithoutOpen()
    {
        CSqliteDBManager m;
        // Closing a manager that was never opened counts as success, so callers may close without
        // checking first.
        QCOMPARE(m.close(), 0);
        QVERIFY(!m.isOpened());
        CString name;
        CSqliteDBManager::dbFileName(name);
        QCOMPARE(name.toQString(), QStringLiteral("mydata2020e.db"));
    }

    // An existing database missing some tables: the missing ones are made, and no table that
    // holds rows is ever dropped.
    void tableCheckKeepsData_data()
    {
        // "drop" lists the tables removed between the two opens, "keepRowsOf" those that must
        // still hold their one row afterwards.
        QTest::addColumn<QStringList>("drop");
        QTest::addColumn<QStringList>("keepRowsOf");

        const QStringList all{"tb_config", "tb_taxpayers", "tb_retfile", "tb_taxdata", "tb_taxnoa", "tb_history"};
        QTest::newRow("no settings table") << QStringList{"tb_config"}
                                           << QStringList{"tb_taxpayers", "tb_retfile", "tb_taxdata", "tb_taxnoa", "tb_history"};
        QTest::newRow("no return-file table") << QStringList{"tb_retfile"}
                                              << QStringList{"tb_config", "tb_taxpayers", "tb_taxdata", "tb_taxnoa", "tb_history"};
        // tb_taxnoa is in neither list here, so this case makes no statement about its rows.
        QTest::newRow("no taxpayer table") << QStringList{"tb_taxpayers"}
                                           << QStringList{"tb_config", "tb_retfile", "tb_taxdata", "tb_history"};
        QTest::newRow("no tax-data table") << QStringList{"tb_taxdata"}
                                           << QStringList{"tb_config", "tb_taxpayers", "tb_retfile", "tb_taxnoa", "tb_history"};
        QTest::newRow("no notice table") << QStringList{"tb_taxnoa"}
                                         << QStringList{"tb_config", "tb_taxpayers", "tb_retfile", "tb_taxdata", "tb_history"};
        QTest::newRow("no history") << QStringList{"tb_history"}
                                    << QStringList{"tb_config", "tb_taxpayers", "tb_retfile", "tb_taxdata", "tb_taxnoa"};
        // With a complete database the second open has nothing to make, and all six tables must
        // keep their row.
        QTest::newRow("nothing missing") << QStringList() << all;
    }
    void tableCheckKeepsData()
    {
        QFETCH(QStringList, drop);
        QFETCH(QStringList, keepRowsOf);
        {
            // This first open only makes the schema. The inner scope ends the manager before the
            // side connection changes and drops tables.
            CSqliteDBManager m;
            QCOMPARE(openManager(m), 0);
        }
        {
            SideDb side(dbFile());
            // Each of the six tables gets exactly one row, so a later count of 1 means untouched,
            // and 0 means made anew.
            QVERIFY(side.exec("insert into tb_config (name, value) values ('FontSize', '14')"));
            QVERIFY(side.exec("insert into tb_taxpayers (name, sin) values ('Ann', '046454286')"));
            QVERIFY(side.exec("insert into tb_retfile (name1, filepath) values ('Ann', '/x.r20')"));
            QVERIFY(side.exec("insert into tb_taxdata (uid, data1) values (1, '<x/>')"));
            QVERIFY(side.exec("insert into tb_taxnoa (uid, data1) values (1, '<y/>')"));
            QVERIFY(side.exec("insert into tb_history (uid, eventid, msg) values (0, 1001, 'x')"));
            // Dropping tb_retfile takes its index idx_tb_retfile_names along, so in that case more
            // than the table itself has to be made again.
            for (const QString &t : drop)
                QVERIFY(side.exec(QStringLiteral("drop table %1").arg(t)));
        }
        // The open under test: it meets a file that has rows but may lack a table.
        CSqliteDBManager m;
        QCOMPARE(openManager(m), 0);
        m.close();

        SideDb side(dbFile());
        QCOMPARE(side.schemaObjects(), shelltest::expectedSchema());
        for (const QString &t : keepRowsOf)
            QVERIFY2(side.scalar(QStringLiteral("select count(*) from %1").arg(t)) == "1", qPrintable(t));
        // A dropped table comes back empty; its old row went with the drop.
        for (const QString &t : drop)
            QCOMPARE(side.scalar(QStringLiteral("select count(*) from %1").arg(t)), QStringLiteral("0"));
    }

    // A table that cannot be made (its name is taken by a view): the open fails instead of
    // reporting success, and the tables that were there keep their rows.
    void tableThatCannotBeMade()
    {
        {
            // The side connection creates the file before any manager has seen it, with one table
            // in the expected layout and one row in it.
            SideDb side(dbFile());
            QVERIFY(side.exec("create table tb_history (id integer primary key autoincrement, uid integer, "
                              "eventid integer, msg varchar(200), event_time datetime DEFAULT NULL)"));
            QVERIFY(side.exec("insert into tb_history (uid, eventid, msg) values (0, 1001, 'x')"));
            // SQLite keeps tables and views in one namespace, so with this view in place a table
            // named tb_config cannot be created.
            QVERIFY(side.exec("create view tb_config as select 1 as id, 'a' as name, 'b' as value"));
        }
        CSqliteDBManager m;
        QCOMPARE(openManager(m), int(CSqliteDBManager::OpenTablesFailed));
        QVERIFY(!m.isOpened());
        SideDb side(dbFile());
        QCOMPARE(side.scalar("select count(*) from tb_history"), QStringLiteral("1"));
        // tb_retfile was missing too, and it must still be missing after the failed open: no
        // partly made schema stays behind.
        QCOMPARE(side.scalar("select count(*) from sqlite_master where type='table' and name='tb_retfile'"),
                 QStringLiteral("0"));
    }

    // A file that is not a database: refused, and its bytes stay as they were.
    void notADatabase()
    {
        // The content matters: SQLite takes an empty file for a new database, but refuses 4900
        // bytes of text because they do not start with its header.
        const QByteArray junk = QByteArray("This is not a database, it is the user's letter.\n").repeated(100);
        QVERIFY(shelltest::writeFile(dbFile(), junk));
        CSqliteDBManager m;
        QCOMPARE(openManager(m), int(CSqliteDBManager::OpenFileFailed));
        QVERIFY(!m.isOpened());
        QCOMPARE(shelltest::readFile(dbFile()), junk);
    }

    void folderCannotHoldDatabase_data()
    {
        QTest::addColumn<bool>("folderIsFile");
        QTest::newRow("missing folder") << false;
        QTest::newRow("a file named like the folder") << true;
    }
    void folderCannotHoldDatabase()
    {
        QFETCH(bool, folderIsFile);
        // init() makes only the temporary folder, so "sys" does not exist unless the next step
        // writes a plain file there. In neither case can a file be created beneath that path.
        const QString folderPath = m_dir->path() + QStringLiteral("/sys");
        if (folderIsFile)
            QVERIFY(shelltest::writeFile(folderPath, "x"));
        CSqliteDBManager m;
        CString folder = folderPath;
        QCOMPARE(m.open(folder), int(CSqliteDBManager::OpenFileFailed));
        QVERIFY(!m.isOpened());
        // The path is written back even when the open fails, so a caller can still name the file
        // it could not open.
        QCOMPARE(folder.toQString(), QDir::toNativeSeparators(folderPath + "/mydata2020e.db"));
    }

    // ---- settings rows

    void settingsNewestRowCounts()
    {
        CSqliteDBManager m;
        QCOMPARE(openManager(m), 0);
        {
            SideDb side(dbFile());
            QVERIFY(side.exec("insert into tb_config (name, value) values ('FontSize', '10')"));
            // The blanks around 14 are deliberate: the default read below has to trim them.
            QVERIFY(side.exec("insert into tb_config (name, value) values ('FontSize', ' 14 ')"));
        }
        CString v;
        // The result 2 agrees with the id of the newest row. A name that is not found gives 0, as
        // settingsMissingNameLeavesTarget() checks.
        QCOMPARE(m.getConfig("FontSize", v), 2);
        QCOMPARE(v.toQString(), QStringLiteral("14"));
        m.setConfig("FontSize", QStringLiteral(" 16 "));
        SideDb side(dbFile());
        // Only the newest row changes, and an update stores the value as given.
        QCOMPARE(side.rows("select id, value from tb_config where name='FontSize' order by id"),
                 (QStringList{"1|10", "2| 16 "}));
    }

    void settingsMissingNameLeavesTarget()
    {
        CSqliteDBManager m;
        QCOMPARE(openManager(m), 0);
        // The targets start with recognisable values because a missing name must leave them alone.
        // A caller can therefore preset its default and ignore the result.
        CString v = "default";
        int i = 7;
        bool b = true;
        QCOMPARE(m.getConfig("Nothing", v), 0);
        QCOMPARE(m.getConfigInt("Nothing", i), 0);
        QCOMPARE(m.getConfigBool("Nothing", b), 0);
        QCOMPARE(v.toQString(), QStringLiteral("default"));
        QCOMPARE(i, 7);
        QCOMPARE(b, true);
    }

    void settingsConversions_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<bool>("asBool");
        // Fractions are cut towards zero, not rounded: 12.9 gives 12, and -3.9 below gives -3
        // rather than -4.
        QTest::newRow("fraction") << "12.9" << 12 << true;
        QTest::newRow("negative fraction") << "-3.9" << -3 << true;
        // As a flag, a number other than zero counts as true, not just 1.
        QTest::newRow("two") << "2" << 2 << true;
        QTest::newRow("zero") << "0" << 0 << false;
        // Text that is no number reads as 0 and false, yet the row still counts as found, so the
        // target is overwritten.
        QTest::newRow("not a number") << "abc" << 0 << false;
        // A value beyond the range of int is held at the largest int instead of overflowing.
        QTest::newRow("huge") << "1e300" << std::numeric_limits<int>::max() << true;
    }
    void settingsConversions()
    {
        QFETCH(QString, stored);
        QFETCH(int, asInt);
        QFETCH(bool, asBool);
        CSqliteDBManager m;
        QCOMPARE(openManager(m), 0);
        m.setConfig("Value", stored);
        // Both targets start with a value the data row does not expect (-77 is in no row, and the
        // flag is inverted), so a read that leaves them untouched cannot pass.
        int i = -77;
        bool b = !asBool;
        QVERIFY(m.getConfigInt("Value", i) > 0);
        QVERIFY(m.getConfigBool("Value", b) > 0);
        QCOMPARE(i, asInt);
        QCOMPARE(b, asBool);
    }

    void settingsWrites()
    {
        CSqliteDBManager m;
        QCOMPARE(openManager(m), 0);
        // The names are all new, so each call inserts a row. Flags are stored as 1 and 0. The
        // default mode and ConfigPath trim the ends but keep inner blanks and the closing slash,
        // while ConfigExact stores the text unchanged.
        m.setConfigBool("On", true);
        m.setConfigBool("Off", false);
        m.setConfigInt("Minus", -1);
        m.setConfig("Name", QStringLiteral("  Smith & Co  "));
        m.setConfig("Folder", QStringLiteral(" /home/u/returns/ "), CSqliteDBManager::ConfigPath);
        m.setConfig("Secret", QStringLiteral("  pa ss  "), CSqliteDBManager::ConfigExact);
        SideDb side(dbFile());
        QCOMPARE(side.rows("select name, value from tb_config order by id"),
                 (QStringList{"On|1", "Off|0", "Minus|-1", "Name|Smith & Co", "Folder|/home/u/returns/",
                              "Secret|  pa ss  "}));
        CString secret;
        // The read has to ask for ConfigExact as well, since a default read trims the stored
        // value, as settingsNewestRowCounts() shows.
        QVERIFY(m.getConfig("Secret", secret, CSqliteDBManager::ConfigExact) > 0);
        QCOMPARE(secret.toQString(), QStringLiteral("  pa ss  "));
    }

    // ---- known return files

    void knownFilesOrderAndNames()
    {
        CSqliteDBManager m;
        QCOMPARE(openManager(m), 0);
        // The first and third rows share a time on purpose. The list runs from the newest time
        // down, and the tie is expected in insertion order: Bob, Ann, Dan.
        addRetFile("Ann Lee", "", "/r/a.r20", "2021-03-01 10:00:00");
        addRetFile("Bob Roy", "Cleo Roy", "/r/b.r20", "2021-03-02 10:00:00");
        addRetFile("Dan Fox", "", "/r/d.r20", "2021-03-01 10:00:00");
        ReturnFileEntriesModel model;
        QCOMPARE(m.loadRetFiles(model, QString()), 3);
        QCOMPARE(model.rowCount(), 3);
        // The two names are joined with " & " only when there is a second one; Ann's row below
        // shows her name alone.
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Bob Roy & Cleo Roy"));
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("2021-03-02 10:00:00"));
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("Ann Lee"));
        QCOMPARE(model.filePathAt(2), QStringLiteral("/r/d.r20"));
        // Row 1 of the model is Ann, who was inserted first and so has database id 1: model rows
        // and database ids are different numbers.
        QCOMPARE(model.entryAt(1)->id, 1);

        // Reloading replaces the rows.
        QCOMPARE(m.loadRetFiles(model, QString()), 3);
        QCOMPARE(model.rowCount(), 3);
    }

    void knownFilesFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty") << "" << QStringList{"O'Brien & Kelly", "Ann 100%", "Bob_Ray", "Bobby Ray", "Zoe"};
        // "KEL" is found in Kelly, the second name of the first file, whatever the letter case.
        QTest::newRow("any case, either name") << "KEL" << QStringList{"O'Brien & Kelly"};
        QTest::newRow("quote") << "o'b" << QStringList{"O'Brien & Kelly"};
        QTest::newRow("percent is literal") << "100%" << QStringList{"Ann 100%"};
        // Taken as a LIKE wildcard, a lone % would list all five files; as plain text it fits only
        // the name that contains it.
        QTest::newRow("percent alone") << "%" << QStringList{"Ann 100%"};
        QTest::newRow("underscore is literal") << "b_r" << QStringList{"Bob_Ray"};
        // No name holds a backslash, so the list is empty. The character must not upset the
        // escaping of % and _ either.
        QTest::newRow("backslash") << "\\" << QStringList();
        // Pasted into the statement, this text would close the string and make the condition true
        // for every row. Treated as a plain value it matches no name.
        QTest::newRow("injection") << "x' OR '1'='1" << QStringList();
        QTest::newRow("sin matches nothing") << "046454286" << QStringList();
    }
    void knownFilesFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, names);
        CSqliteDBManager m;
        QCOMPARE(openManager(m), 0);
        // The times fall by one day per row, so the newest-first list has the same order as these
        // calls, and the expected names can be compared in sequence.
        addRetFile("O'Brien", "Kelly", "/r/1.r20", "2021-03-05 10:00:00");
        addRetFile("Ann 100%", "", "/r/2.r20", "2021-03-04 10:00:00");
        addRetFile("Bob_Ray", "", "/r/3.r20", "2021-03-03 10:00:00");
        addRetFile("Bobby Ray", "", "/r/4.r20", "2021-03-02 10:00:00");
        addRetFile("Zoe", "", "/r/5.r20", "2021-03-01 10:00:00");
        ReturnFileEntriesModel model;
        QCOMPARE(m.loadRetFiles(model, filter), names.size());
        QStringList got;
        for (int r = 0; r < model.rowCount(); ++r)
            got << model.data(model.index(r, 0)).toString();
        QCOMPARE(got, names);
    }

    void saveRetFileKeepsOneRowPerPath()
    {
        CSqliteDBManager m;
        QCOMPARE(openManager(m), 0);
        // Two rows for one path, with ids 1 and 2; the second is newer by both id and time.
        addRetFile("Old", "", "/r/a.r20", "2021-01-01 10:00:00");
        addRetFile("Newer", "", "/r/a.r20", "2021-02-01 10:00:00");
        addRetFile("Other", "", "/r/b.r20", "2021-02-01 10:00:00");
        const int id = m.saveRetFile(QStringLiteral("Ann"), QStringLiteral("Al"), QStringLiteral("/r/a.r20"));
        // Saving reuses the newest row for the path, id 2, and removes the older duplicate, id 1.
        QCOMPARE(id, 2);
        // An empty second name does replace the stored "Al", unlike an empty phone or e-mail in
        // upsertTaxpayer().
        QCOMPARE(m.saveRetFile(QStringLiteral("Ann"), QString(), QStringLiteral("/r/a.r20")), 2);
        SideDb side(dbFile());
        QCOMPARE(side.rows("select id, name1, name2, filepath from tb_retfile order by id"),
                 (QStringList{"2|Ann||/r/a.r20", "3|Other||/r/b.r20"}));
        // The saved row carries the current time, so it is listed first.
        ReturnFileEntriesModel model;
        m.loadRetFiles(model, QString());
        QCOMPARE(model.filePathAt(0), QStringLiteral("/r/a.r20"));

        const int added = m.saveRetFile(QStringLiteral("New"), QString(), QStringLiteral("/r/c.r20"));
        // The table already holds id 3, so a path not seen before must get a new, higher id
        // instead of reusing a row.
        QVERIFY(added > 3);
        QCOMPARE(m.findRetFileByPath(QStringLiteral("/r/c.r20")), added);
        // Paths are compared with regard to letter case, and 0 means that no row was found.
        QCOMPARE(m.findRetFileByPath(QStringLiteral("/R/C.r20")), 0);
    }

    void pruneMissingFiles()
    {
        CSqliteDBManager m;
        QCOMPARE(openManager(m), 0);
        const QString present = m_dir->path() + "/kept.r20";
        QVERIFY(shelltest::writeFile(present, "x"));
        // A folder with a return file's name: the path exists but is not a file, so its row has to
        // be pruned too.
        QVERIFY(QDir(m_dir->path()).mkdir("folder.r20"));
        addRetFile("Kept", "", present, "2021-01-01 10:00:00");
        addRetFile("Gone", "", m_dir->path() + "/gone.r20", "2021-01-01 10:00:00");
        addRetFile("Folder", "", m_dir->path() + "/folder.r20", "2021-01-01 10:00:00");
        // Counts the removed rows, "Gone" and "Folder". The second call finds nothing more to
        // remove and returns 0.
        QCOMPARE(m.pruneMissingRetFiles(), 2);
        QCOMPARE(m.pruneMissingRetFiles(), 0);
        SideDb side(dbFile());
        QCOMPARE(side.rows("select name1 from tb_retfile"), QStringList{"Kept"});
    }

    void deleteByPathAndId()
    {
        CSqliteDBManager m;
        QCOMPARE(openManager(m), 0);
        addRetFile("A", "", "/r/a.r20", "2021-01-01 10:00:00");
        addRetFile("B", "", "/r/b.r20", "2021-01-01 10:00:00");
        // The two delete calls report differently: by path, 0 is success and -1 a refusal by the
        // database; by id, success is 1.
        QCOMPARE(m.deleteRetFileByPath("/r/a.r20"), 0);
        QCOMPARE(m.deleteRetFileById(2), 1);
        // No row has id 99, yet the result is still 1, so it does not tell whether a row was
        // deleted.
        QCOMPARE(m.deleteRetFileById(99), 1);
        SideDb side(dbFile());
        QCOMPARE(side.scalar("select count(*) from tb_retfile"), QStringLiteral("0"));
    }

    // ---- event history and taxpayers

    void firstStartEventReplacesOnlyItsOwn()
    {
        CSqliteDBManager m;
        QCOMPARE(openManager(m), 0);
        // A QSqlDatabase copy refers to the same connection, so the event functions work on the
        // manager's own connection.
        QSqlDatabase db = m.database();
        QCOMPARE(countEventRows(db, EventFirstStart), 0);
        // With the first two flags set, the message is stored encoded and event_time is filled.
        // filingEventsPerTaxpayer() passes both as false and gets plain text and NULL. Taxpayer id
        // 0 is accepted for this event, though not for filings.
        QVERIFY(recordEvent(db, 0, EventFirstStart, QStringLiteral("1614762307"), true, true, true) > 0);
        QVERIFY(recordEvent(db, 0, EventFirstStart, QStringLiteral("1614762999"), true, true, true) > 0);
        QCOMPARE(countEventRows(db, EventFirstStart), 1);
        SideDb side(dbFile());
        // The columns come back joined by "|", so the split works only as long as the encoded
        // message does not contain that character.
        const QStringList row = side.scalar("select uid, msg, event_time is not null from tb_history").split('|');
        QCOMPARE(row.at(0), QStringLiteral("0"));
        QVERIFY(row.at(1) != QStringLiteral("1614762999"));
        QCOMPARE(decodeEventMessage(row.at(1)), QStringLiteral("1614762999"));
        QCOMPARE(row.at(2), QStringLiteral("1"));
    }

    void filingEventsPerTaxpayer()
    {
        CSqliteDBManager m;
        QCOMPARE(openManager(m), 0);
        QSqlDatabase db = m.database();
        const int ann = upsertTaxpayer(db, "046454286", "Ann", "", "");
        const int bob = upsertTaxpayer(db, "193456787", "Bob", "", "");
        QVERIFY(ann > 0 && bob > 0 && ann != bob);
        // An event replaces the earlier one of the same taxpayer and the same kind. Of the five
        // calls here three rows remain: Ann's second 1018, her second 1019 and Bob's 1018.
        recordEvent(db, ann, EventFilingCreated, "first", false, false, true);
        recordEvent(db, ann, EventFilingCreated, "[Total Income]=1.00", false, false, true);
        recordEvent(db, bob, EventFilingCreated, "bob", false, false, true);
        recordEvent(db, ann, EventFilingAccepted, "ok 1", false, false, true);
        recordEvent(db, ann, EventFilingAccepted, "ok 2", false, false, true);

        // A filing without a taxpayer row is refused and wipes nobody's history.
        QCOMPARE(recordEvent(db, 0, EventFilingCreated, "lost", false, false, true), 0);
        QCOMPARE(recordEvent(db, -1, EventFilingAccepted, "lost", false, false, true), 0);

        SideDb side(dbFile());
        // Sorting by uid puts Ann first because her taxpayer row was inserted before Bob's and has
        // the lower id.
        QCOMPARE(side.rows("select uid, eventid, msg, event_time from tb_history order by uid, eventid"),
                 (QStringList{QStringLiteral("%1|1018|[Total Income]=1.00|NULL").arg(ann),
                              QStringLiteral("%1|1019|ok 2|NULL").arg(ann),
                              QStringLiteral("%1|1018|bob|NULL").arg(bob)}));
    }

    // Every write tells its caller when the database refuses it, names a locked or read-only
    // database as such, and leaves the rows that were there.
    void writesOnUnwritableDatabase_data()
    {
        QTest::addColumn<int>("mode");
        // The same checks run for both kinds of refusal; the text expected for each comes from
        // unwritable.reason().
        QTest::newRow("read-only file") << int(shelltest::UnwritableDb::ReadOnly);
        QTest::newRow("locked by another connection") << int(shelltest::UnwritableDb::Locked);
    }
    void writesOnUnwritableDatabase()
    {
        QFETCH(int, mode);
        int ann = 0;
        {
            // The rows have to be written, and this manager gone, before the database is made
            // unwritable. Only Ann's id is carried out of the scope.
            CSqliteDBManager m;
            QCOMPARE(openManager(m), 0);
            QSqlDatabase db = m.database();
            QVERIFY(m.setConfig("FontSize", "12"));
            QVERIFY(m.saveRetFile("Ann", "", "/r/a.r20") > 0);
            ann = upsertTaxpayer(db, "046454286", "Ann", "", "");
            QVERIFY(recordEvent(db, ann, EventFilingCreated, "old", false, false, true) > 0);
        }
        // One list covers four tables, and the same query is run again at the end, so a single
        // changed, added or lost row shows up. The temporary side connection is closed at the end
        // of this statement.
        const QStringList before = SideDb(dbFile()).rows(
            "select name, value from tb_config union all select filepath, name1 from tb_retfile "
            "union all select eventid, msg from tb_history union all select sin, name from tb_taxpayers");

        shelltest::UnwritableDb unwritable(dbFile(), shelltest::UnwritableDb::Mode(mode));
        QVERIFY2(unwritable.isSetUp(), "the database cannot be made unwritable");
        CSqliteDBManager m;
        // Opening still succeeds, since the tables are already there; the refusals come with the
        // writes.
        QCOMPARE(openManager(m), 0);
        QSqlDatabase db = m.database();
        // No waiting for the lock to go: the test wants the refusal.
        db.close();
        // Connect options take effect only when a connection is opened, hence the close before and
        // the open after. The manager shares this connection, so its own writes give up at once
        // too.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        QVERIFY(db.open());

        QVERIFY(!m.setConfig("FontSize", "14"));
        QCOMPARE(m.lastError(), unwritable.reason());
        QVERIFY(!m.setConfigInt("LeftX", 5));
        // Refusals look different from call to call: false for settings, 0 where an id is
        // expected, and -1 for deleting by path.
        QCOMPARE(m.saveRetFile("Bo", "", "/r/b.r20"), 0);
        QCOMPARE(m.deleteRetFileByPath("/r/a.r20"), -1);
        QString error;
        QCOMPARE(recordEvent(db, ann, EventFilingCreated, "new", false, false, true, &error), 0);
        QCOMPARE(error, unwritable.reason());
        // Emptied so that the next comparison cannot pass on the text left by the previous call.
        error.clear();
        // This SIN already has a row, so the refused write is an update; the call for "Bo" below
        // would insert one. It also leaves out the error argument, which is optional.
        QCOMPARE(upsertTaxpayer(db, "046454286", "Ann Lee", "", "", &error), 0);
        QCOMPARE(error, unwritable.reason());
        QCOMPARE(upsertTaxpayer(db, "130692544", "Bo", "", ""), 0);
        m.close();

        QCOMPARE(SideDb(dbFile()).rows(
                     "select name, value from tb_config union all select filepath, name1 from tb_retfile "
                     "union all select eventid, msg from tb_history union all select sin, name from tb_taxpayers"),
                 before);
    }

    // Replacing an event is one write: when the new row cannot be added, the old one stays.
    void replacedEventKeptWhenInsertFails()
    {
        CSqliteDBManager m;
        QCOMPARE(openManager(m), 0);
        QSqlDatabase db = m.database();
        const int ann = upsertTaxpayer(db, "046454286", "Ann", "", "");
        QVERIFY(recordEvent(db, ann, EventFilingAccepted, "accepted 1", false, false, true) > 0);
        {
            SideDb side(dbFile());
            // The trigger stops inserts but not deletes, and its abort undoes only the failing
            // statement. An earlier delete of the old row would therefore last unless
            // recordEvent() takes it back.
            QVERIFY(side.exec("create trigger refuse before insert on tb_history "
                              "begin select raise(abort, 'refused'); end"));
        }
        QString error;
        QCOMPARE(recordEvent(db, ann, EventFilingAccepted, "accepted 2", false, false, true, &error), 0);
        // Only part of the text is checked, because the driver may put its own words around the
        // trigger's message.
        QVERIFY(error.contains(QLatin1String("refused")));
        QCOMPARE(SideDb(dbFile()).rows("select uid, eventid, msg from tb_history"),
                 QStringList{QStringLiteral("%1|1019|accepted 1").arg(ann)});
        // The connection is left without an open write.
        QVERIFY(m.setConfig("FontSize", "12"));
    }

    void upsertFindsNewestRowBySin()
    {
        CSqliteDBManager m;
        QCOMPARE(openManager(m), 0);
        {
            SideDb side(dbFile());
            // Two rows with the same SIN, ids 1 and 2, told apart by their phone numbers.
            QVERIFY(side.exec("insert into tb_taxpayers (name, sin, phone) values ('', '046454286', '1')"));
            QVERIFY(side.exec("insert into tb_taxpayers (name, sin, phone) values ('', '046454286', '2')"));
        }
        QSqlDatabase db = m.database();
        // The higher id is updated and returned. Row 1 keeps its empty name, so duplicates are
        // neither merged nor removed.
        QCOMPARE(upsertTaxpayer(db, "046454286", "Ann Lee", "", ""), 2);
        const int fresh = upsertTaxpayer(db, "130692544", "Bo", "555", "bo@example.com");
        QCOMPARE(fresh, 3);
        // Found by SIN, so id 3 is returned again. The empty phone leaves 555 in place, while the
        // new e-mail replaces the old one.
        QCOMPARE(upsertTaxpayer(db, "130692544", "Bo", "", "new@example.com"), 3);
        SideDb side(dbFile());
        QCOMPARE(side.rows("select id, name, sin, phone, email from tb_taxpayers order by id"),
                 // An empty phone or e-mail (every filing passes them so) keeps the stored one.
                 (QStringList{"1||046454286|1|NULL", "2|Ann Lee|046454286|2|NULL",
                              "3|Bo|130692544|555|new@example.com"}));
    }

    void operationsOnClosedManager()
    {
        // Never opened, so each call has to answer with its "nothing" value: 0 for reads, ids and
        // counts, false for writing a setting and for the table check.
        CSqliteDBManager m;
        CString v = "x";
        QCOMPARE(m.getConfig("A", v), 0);
        ReturnFileEntriesModel model;
        QCOMPARE(m.loadRetFiles(model, QString()), 0);
        QCOMPARE(m.saveRetFile("a", "", "/p"), 0);
        QCOMPARE(m.pruneMissingRetFiles(), 0);
        QVERIFY(!m.setConfig("A", "b"));
        QVERIFY(!m.tableExists("tb_config"));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a .cpp file; without
// it the class's meta-object code would be missing and Qt Test could not find the slots.
QV_TEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
