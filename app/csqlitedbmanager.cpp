/*
 * Keeps the local SQLite file on Qt's default connection: opens it, makes its tables complete, and
 * reads and writes settings rows and known return files. open must succeed first, because the row
 * methods check m_opened and do nothing without it. open sets that flag only after checkTables has
 * found or made the six tables inside one transaction. Most writes pass through run or exec, which
 * leave the reason of a failure in m_lastError. Callers can group writes with beginWrite and
 * endWrite, as pruneMissingRetFiles does.
 */
#include "csqlitedbmanager.h"

#include "frameworkutils.h"
#include "returnfileentriesmodel.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>
#include <cmath>
#include <exception>
#include <limits>

namespace {

// The rows follow the order of kTableNames and TableIndex, since createTable uses one number for
// both this table and kCreateTableSql. nullptr fills the unused places and the loops skip it. Each
// statement says "if not exists", so checkTables can run them all again on a database that already
// has them.
const char *const kIndexSql[6][3] = {
    {"create index if not exists idx_tb_config_name on tb_config (name)", nullptr, nullptr},
    {"create index if not exists idx_tb_taxpayer_sin on tb_taxpayers (sin)", nullptr, nullptr},
    {"create index if not exists idx_tb_retfile_filepath on tb_retfile (filepath)",
     "create index if not exists idx_tb_retfile_names on tb_retfile (name1, name2)",
     "create index if not exists idx_tb_retfile_uid on tb_retfile (uid1, uid2)"},
    {"create index if not exists idx_tb_taxdata_uid on tb_taxdata (uid)", nullptr, nullptr},
    {"create index if not exists idx_tb_taxnoa_uid on tb_taxnoa (uid)", nullptr, nullptr},
    {"create index if not exists idx_tb_history_uid on tb_history (uid)", nullptr, nullptr},
};

// Positions in kTableNames, kCreateTableSql and kIndexSql. A new table needs its place in all four
// lists, and the array sizes and loop bounds of 6 have to grow with it.
enum TableIndex { TbConfig, TbTaxpayers, TbRetfile, TbTaxdata, TbTaxnoa, TbHistory };

// Finds the position by exact, case-sensitive name. rebuildPair passes the result straight to
// createTable, which does not check it, so the names given there must be in kTableNames: the -1
// for an unknown name would index outside the arrays.
int tableIndexOf(const char *name)
{
    for (int i = 0; i < 6; ++i)
        if (qstrcmp(CSqliteDBManager::kTableNames[i], name) == 0)
            return i;
    return -1;
}

// A double truncated toward zero into an int, clamped (NaN gives 0).
int truncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    // Converting a double outside the int range is undefined in C++, so the limits are tested
    // before the cast: 3e9 gives 2147483647 and -3e9 gives -2147483648.
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // Drops the fraction on both sides of zero: 2.7 gives 2 and -2.7 gives -2.
    return static_cast<int>(std::trunc(v));
}

// A LIKE pattern that finds text anywhere, with LIKE's own wildcards taken literally.
QString containsPattern(const QString &text)
{
    QString esc;
    esc.reserve(text.size() + 8);
    for (const QChar c : text) {
        // The backslash is escaped too, as it is the escape character itself. The text a_b becomes
        // %a\_b%, which matches only a real underscore. This works only with the ESCAPE '\' clause
        // that loadRetFiles puts in its query, because SQLite's LIKE has no escape character by
        // default.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            esc += QLatin1Char('\\');
        esc += c;
    }
    return QLatin1Char('%') + esc + QLatin1Char('%');
}

// Texts are stored as texts: a null string becomes '' rather than NULL.
QString text(const QString &s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

} // namespace

// checkTables walks this list by position, so its order must stay that of TableIndex.
const char *const CSqliteDBManager::kTableNames[6] = {
    "tb_config", "tb_taxpayers", "tb_retfile", "tb_taxdata", "tb_taxnoa", "tb_history",
};

// These statements have no "if not exists": creating a table that is already there fails, so
// checkTables looks at sqlite_master first. A column added here reaches only newly made tables,
// because an existing table is recognised by its name alone and is not altered.
const char *const CSqliteDBManager::kCreateTableSql[6] = {
    "create table tb_config (id integer primary key autoincrement, name text, value text)",
    "create table tb_taxpayers (id integer primary key autoincrement, name varchar(200), "
    "sin varchar(20), phone varchar(20), email varchar(80))",
    "create table tb_retfile (id integer primary key autoincrement, name1 varchar(100), "
    "name2 varchar(100), uid1 integer, uid2 integer, filepath varchar(200), open_time datetime)",
    "create table tb_taxdata (id integer primary key autoincrement, uid integer, "
    "create_time datetime, data1 text, html1 text, taxyear integer)",
    "create table tb_taxnoa (id integer primary key autoincrement, uid integer, "
    "create_time datetime, data1 text, htmlfile varchar(256), taxyear integer)",
    "create table tb_history (id integer primary key autoincrement, uid integer, eventid integer, "
    "msg varchar(200), event_time datetime DEFAULT NULL)",
};

CSqliteDBManager::CSqliteDBManager() = default;

CSqliteDBManager::~CSqliteDBManager()
{
    // The order matters: the connection is closed, its name copied, and the handle in m_db dropped
    // before removeDatabase. Qt warns that a connection is still in use when a handle to it is
    // alive at that moment.
    close();
    if (m_db.isValid()) {
        const QString name = m_db.connectionName();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
}

void CSqliteDBManager::dbFileName(CString &name)
{
    // The first piece has to be a CString, since C++ cannot add two string literals with +.
    name = CString("mydata") + "2020" + "e" + ".db";
}

int CSqliteDBManager::open(CString &folder)
{
    m_opened = false;
    m_lastError.clear();
    CString file;
    dbFileName(file);
    // folder is both input and output: /home/u comes back as /home/u/mydata2020e.db. Calling open
    // again with the same variable would append the file name a second time, so the caller must
    // set the folder afresh.
    folder = QDir::toNativeSeparators(folder.toQString() + QStringLiteral("/") + file.toQString());

    try {
        // Opening again replaces the earlier default connection. The handle is released first for
        // the same reason as in the destructor.
        if (m_db.isValid()) {
            m_db.close();
            m_db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
        }
        // A new database file is made for its owner only before SQLite writes anything to it
        // (it will hold the filing passwords).
        const QFileInfo file(folder);
        // exists() follows links, so a link whose target is missing looks like a missing file;
        // isSymLink keeps such a link out of this step. A missing parent folder is left for the
        // open below to report.
        if (!file.exists() && !file.isSymLink() && file.dir().exists()) {
            QFile create(folder);
            // NewOnly makes the open fail when the file has appeared since the check, so an
            // existing database is never truncated here.
            if (create.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                create.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                      | QFile::WriteUser);
                create.close();
            }
        }
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        m_db.setDatabaseName(folder);
        // The folder test comes first, so the driver is not asked to open a directory and the user
        // gets a clearer reason than SQLite's own.
        if (QFileInfo(folder).isDir() || !m_db.open()) {
            m_lastError = QFileInfo(folder).isDir() ? QStringLiteral("it is a folder")
                                                    : describeError(m_db.lastError());
            return OpenFileFailed;
        }
        // SQLite opens any file lazily: make sure this one really is a database before anything
        // is written to it.
        QSqlQuery probe(m_db);
        if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
            m_lastError = describeError(probe.lastError());
            probe.finish();
            m_db.close();
            return OpenFileFailed;
        }
        // Ends the select, and with it its read lock, before checkTables starts to change tables.
        probe.finish();

        // checkTables runs while m_opened is still false. It therefore relies on exec and
        // tableState, which do not look at the flag; beginWrite would refuse here.
        const int r = checkTables();
        if (r != OpenOk) {
            m_db.close();
            return r;
        }
    } catch (const std::exception &) {
        m_opened = false;
        return OpenTablesFailed;
    } catch (...) {
        m_opened = false;
        return OpenTablesFailed;
    }
    // Set last, so no settings or return file method works on a database whose tables were not
    // confirmed.
    m_opened = true;
    return OpenOk;
}

int CSqliteDBManager::close()
{
    // m_db stays a valid handle after closing; the next open, or the destructor, uses that to
    // remove the connection.
    if (m_db.isValid() && m_db.isOpen())
        m_db.close();
    m_opened = false;
    return 0;
}

QString CSqliteDBManager::describeError(const QSqlError &error)
{
    // SQLite's primary result codes (the driver gives them as the native code).
    const int code = error.nativeErrorCode().toInt();
    // The database's own text is preferred, as text() also carries the driver's wording.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    // The low byte of an extended result code is its primary code: 261 is 0x105 and gives 5, busy.
    // 6 is a locked table. The text is searched as well, for errors that arrive without a usable
    // number, where toInt gives 0.
    if ((code & 0xff) == 5 || (code & 0xff) == 6 || text.contains(QLatin1String("locked")))
        return QStringLiteral("database is locked");
    // Code 8 is SQLite's read-only result; the extended 1032, 0x408, also reduces to 8.
    if ((code & 0xff) == 8 || text.contains(QLatin1String("readonly"))
        || text.contains(QLatin1String("read-only")))
        return QStringLiteral("database is read-only");
    if ((code & 0xff) == 13)
        return QStringLiteral("disk is full");
    return text.trimmed();
}

// For fixed SQL without values. m_lastError is written only on failure and not cleared on success,
// so it means something only right after a call that failed.
bool CSqliteDBManager::exec(const QString &sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql)) {
        m_lastError = describeError(q.lastError());
        return false;
    }
    return true;
}

// The counterpart of exec for a query that is already prepared and bound.
bool CSqliteDBManager::run(QSqlQuery &q)
{
    if (q.exec())
        return true;
    m_lastError = describeError(q.lastError());
    return false;
}

// A savepoint outside a transaction starts one, and inside another it nests. The name is pasted
// into the SQL, so it must be a plain identifier fixed in the code. Each successful call needs an
// endWrite with the same name, or the transaction stays open.
bool CSqliteDBManager::beginWrite(const char *name)
{
    if (!m_opened)
        return false;
    return exec(QStringLiteral("savepoint %1").arg(QLatin1String(name)));
}

// Returns true only when the writes were kept. With commit false it undoes them and returns false
// even though the undoing worked. A release that fails, for example on a locked database, takes
// the same path and is rolled back.
bool CSqliteDBManager::endWrite(const char *name, bool commit)
{
    const QString sp = QLatin1String(name);
    if (commit && exec(QStringLiteral("release savepoint %1").arg(sp)))
        return true;
    // Keep the reason of the failure that brought us here.
    const QString reason = m_lastError;
    QSqlQuery q(m_db);
    // Rolling back to a savepoint undoes its writes but leaves the savepoint itself in place, so
    // the release after it is needed to end the group.
    q.exec(QStringLiteral("rollback to savepoint %1").arg(sp));
    q.exec(QStringLiteral("release savepoint %1").arg(sp));
    m_lastError = reason;
    return false;
}

// An error is kept apart from a missing table. If a locked database answered 0, checkTables would
// take its tables for missing and start creating them.
int CSqliteDBManager::tableState(const QString &table)
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("select count(*) from sqlite_master where type='table' and name=:name"));
    q.bindValue(QStringLiteral(":name"), table);
    if (!q.exec() || !q.next()) {
        m_lastError = describeError(q.lastError());
        return -1;
    }
    return q.value(0).toInt() > 0 ? 1 : 0;
}

// exists stops at the first row, so the check stays quick on a large table.
int CSqliteDBManager::tableRowState(const QString &table)
{
    QSqlQuery q(m_db);
    // The name comes from the fixed table list, never from outside.
    if (!q.exec(QStringLiteral("select exists (select 1 from %1)").arg(table)) || !q.next())
        return -1;
    return q.value(0).toInt() ? 1 : 0;
}

bool CSqliteDBManager::tableExists(const char *table)
{
    if (!m_db.isValid() || !m_db.isOpen())
        return false;
    return tableState(QString::fromUtf8(table)) == 1;
}

bool CSqliteDBManager::createTable(int which)
{
    // The call stands before "&& ok" in the loop, so the remaining indexes are still tried after
    // one fails, while the result stays false.
    bool ok = exec(QString::fromLatin1(kCreateTableSql[which]));
    for (const char *idx : kIndexSql[which])
        if (idx)
            ok = exec(QString::fromLatin1(idx)) && ok;
    return ok;
}

// The tables of a pair are made together. A table that holds rows is never dropped: it is kept
// as it stands, whatever its partner's state. An empty one is made afresh when its pair is rebuilt.
bool CSqliteDBManager::rebuildPair(const char *first, const char *second, bool force)
{
    bool ok = true;
    for (const char *name : {first, second}) {
        const QString table = QString::fromLatin1(name);
        // The state is read again here rather than taken from checkTables, as that function may
        // have created tables since it looked.
        const int state = tableState(table);
        if (state < 0)
            return false;
        if (state == 1) {
            if (!force)
                continue;
            // An error gives -1, which counts as holding rows, so a table that cannot be read is
            // kept. Example: with tb_taxpayers missing, it is created; tb_retfile is dropped and
            // made again if empty, but kept if it has even one row.
            const int rows = tableRowState(table);
            if (rows != 0) // holds rows, or cannot be read: leave it alone
                continue;
            // Dropping a table also drops its indexes; createTable below makes them again.
            ok = exec(QStringLiteral("drop table if exists %1").arg(table)) && ok;
        }
        ok = createTable(tableIndexOf(name)) && ok;
    }
    return ok;
}

int CSqliteDBManager::checkTables()
{
    // All six states are taken before the first change, so the decisions below rest on how the
    // file was found and not on tables made along the way.
    int states[6];
    for (int i = 0; i < 6; ++i) {
        states[i] = tableState(QString::fromLatin1(kTableNames[i]));
        if (states[i] < 0)
            return OpenTablesFailed; // cannot tell: change nothing
    }

    // SQLite's create and drop statements obey transactions, so a failure part way leaves the file
    // as it was found.
    if (!m_db.transaction()) {
        m_lastError = describeError(m_db.lastError());
        return OpenTablesFailed;
    }
    bool ok = true;
    bool configCreated = false;
    if (states[TbConfig] == 0) {
        ok = createTable(TbConfig) && ok;
        configCreated = true;
    }
    // A missing tb_config counts as a new database and has both pairs rebuilt, though tables with
    // rows survive in rebuildPair. If only the second table of a pair is missing, it alone is
    // created and the first is not touched.
    if (states[TbTaxpayers] == 0 || configCreated)
        ok = rebuildPair("tb_taxpayers", "tb_retfile", true) && ok;
    else if (states[TbRetfile] == 0)
        ok = createTable(TbRetfile) && ok;
    if (states[TbTaxdata] == 0 || configCreated)
        ok = rebuildPair("tb_taxdata", "tb_taxnoa", true) && ok;
    else if (states[TbTaxnoa] == 0)
        ok = createTable(TbTaxnoa) && ok;
    // The history belongs to no pair: it is created when missing and otherwise left alone.
    if (states[TbHistory] == 0)
        ok = createTable(TbHistory) && ok;
    // Indexes that went missing on tables that were kept.
    for (const auto &group : kIndexSql)
        for (const char *idx : group)
            if (idx)
                exec(QString::fromLatin1(idx));
    // The results of the index statements above are not part of ok: a missing index makes queries
    // slower but loses nothing, so it does not stop the opening.
    if (!ok) {
        m_db.rollback();
        return OpenTablesFailed;
    }
    if (!m_db.commit()) {
        m_lastError = describeError(m_db.lastError());
        m_db.rollback();
        return OpenTablesFailed;
    }
    // A last look after the commit: open reports success only if sqlite_master really lists every
    // table.
    for (const char *name : kTableNames)
        if (tableState(QString::fromLatin1(name)) != 1)
            return OpenTablesFailed;
    return OpenOk;
}

// ---- settings rows

int CSqliteDBManager::getConfig(const char *name, CString &target, int kind)
{
    if (!m_opened)
        return 0;
    try {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("select id, value from tb_config where name=:name order by id desc"));
        q.bindValue(QStringLiteral(":name"), QString::fromUtf8(name));
        int id = 0;
        if (!q.exec()) {
            m_lastError = describeError(q.lastError());
            return -100;
        }
        // Names are not unique in tb_config. The highest id comes first and only that row is read,
        // so older rows of the same name have no effect.
        if (q.next()) {
            QString value = q.value(1).toString();
            if (kind != ConfigExact)
                value = value.trimmed();
            if (kind == ConfigPath)
                value = QDir::toNativeSeparators(value);
            target = value;
            id = q.value(0).toInt();
        }
        q.finish();
        return id;
    } catch (...) {
        return -100;
    }
}

bool CSqliteDBManager::setConfig(const char *name, const QString &value, int kind)
{
    if (!m_opened) {
        m_lastError = QStringLiteral("database is not open");
        return false;
    }
    try {
        CString scratch;
        // Only the id is wanted: it decides between update and insert and is the row getConfig
        // would read, so the new value is the one found next time.
        const int id = getConfig(name, scratch, ConfigText);
        // A failed read must not pass for a missing setting, or the insert below would add a
        // second row for the name.
        if (id < 0) {
            m_lastError = QStringLiteral("the setting cannot be read");
            return false;
        }
        QSqlQuery q(m_db);
        if (id > 0) {
            q.prepare(QStringLiteral("update tb_config set value=? where id=?"));
            q.addBindValue(text(value));
            q.addBindValue(id);
            return run(q);
        }
        QString stored = value;
        if (kind != ConfigExact)
            stored = stored.trimmed();
        if (kind == ConfigPath)
            stored = QDir::toNativeSeparators(stored);
        q.prepare(QStringLiteral("insert into tb_config (name, value) values (:name,:value)"));
        q.bindValue(QStringLiteral(":name"), QString::fromUtf8(name));
        q.bindValue(QStringLiteral(":value"), text(stored));
        return run(q);
    } catch (...) {
        m_lastError = QStringLiteral("out of memory");
        return false;
    }
}

int CSqliteDBManager::getConfigInt(const char *name, int &target)
{
    CString text;
    const int r = getConfig(name, text, ConfigText);
    // The number goes through a double, so a value of 12.9 gives 12 and a huge one is clamped by
    // truncToInt. Without a row, target keeps what the caller put there.
    if (r > 0)
        target = truncToInt(myStringToDouble(text.toUtf8()));
    return r;
}

int CSqliteDBManager::getConfigBool(const char *name, bool &target)
{
    int v = 0;
    const int r = getConfigInt(name, v);
    // Any whole number other than 0 counts as true, so 2 and -1 do as well. A value of 0.5 has
    // already been truncated to 0 and gives false.
    if (r > 0)
        target = v != 0;
    return r;
}

bool CSqliteDBManager::setConfigInt(const char *name, int value)
{
    return setConfig(name, QString::number(value), ConfigText);
}

bool CSqliteDBManager::setConfigBool(const char *name, bool value)
{
    return setConfig(name, value ? QStringLiteral("1") : QStringLiteral("0"), ConfigText);
}

// ---- known return files

int CSqliteDBManager::loadRetFiles(ReturnFileEntriesModel &model, const QString &filter)
{
    // Cleared before the check for an open database, so a failed load shows an empty list and not
    // the previous one.
    model.clearEntries();
    if (!m_opened)
        return 0;
    int count = 0;
    try {
        QSqlQuery q(m_db);
        QString sql = QStringLiteral("select id, name1, name2, filepath, open_time from tb_retfile");
        if (!filter.isEmpty())
            sql += QStringLiteral(" WHERE name1 LIKE :f1 ESCAPE '\\' OR name2 LIKE :f2 ESCAPE '\\'");
        // open_time is written by SQLite's datetime() as year-month-day and time, so sorting it as
        // text sorts by time, newest first. The id keeps rows of the same second in a steady
        // order.
        sql += QStringLiteral(" order by open_time desc, id");
        q.prepare(sql);
        if (!filter.isEmpty()) {
            // The same pattern is bound twice, once for each name column; a row matches when
            // either name contains the text.
            const QString pattern = containsPattern(filter);
            q.bindValue(QStringLiteral(":f1"), pattern);
            q.bindValue(QStringLiteral(":f2"), pattern);
        }
        if (!q.exec())
            return 0;
        while (q.next()) {
            const int id = q.value(0).toInt();
            const QString name1 = q.value(1).toString();
            const QString name2 = q.value(2).toString();
            const QString path = q.value(3).toString();
            const QString openTime = q.value(4).toString();
            const QString names = name2.isEmpty() ? name1 : name1 + QStringLiteral(" & ") + name2;
            // The entry is handed to the model and not deleted here.
            model.appendEntry(new ReturnFileEntry(id, names, openTime, path));
            ++count;
        }
    } catch (...) {
    }
    // When an exception ends the loop, the rows already appended stay in the model and are the
    // ones counted.
    return count;
}

int CSqliteDBManager::saveRetFile(const QString &name1, const QString &name2, const QString &path)
{
    if (!m_opened)
        return 0;
    // The lookup also removes duplicate rows of the path, so the update works on the single newest
    // one. The new open_time moves that file to the top of the list from loadRetFiles. Returns the
    // row id, or 0 when nothing was written.
    const int id = findRetFileByPath(path);
    if (id > 0) {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("update tb_retfile set name1=:name1, name2=:name2, filepath=:path, "
                                 "open_time=datetime('now','localtime') where id=:id"));
        q.bindValue(QStringLiteral(":name1"), text(name1));
        q.bindValue(QStringLiteral(":name2"), text(name2));
        q.bindValue(QStringLiteral(":path"), text(path));
        q.bindValue(QStringLiteral(":id"), id);
        return run(q) ? id : 0;
    }
    return insertRetFile(name1.toUtf8(), name2.toUtf8(), path.toUtf8());
}

// More than a lookup: it deletes the surplus rows of the path. Paths are compared as exact text,
// so the same file written with another separator or letter case is a different entry.
int CSqliteDBManager::findRetFileByPath(const QString &path)
{
    if (!m_opened)
        return 0;
    try {
        // The ids are collected in an inner block so that the select is finished before the
        // deletes start on the same table.
        QVector<int> ids;
        {
            QSqlQuery q(m_db);
            q.prepare(QStringLiteral("select id from tb_retfile where filepath=:path "
                                     "order by open_time desc"));
            q.bindValue(QStringLiteral(":path"), path);
            if (q.exec())
                while (q.next())
                    ids.append(q.value(0).toInt());
        }
        if (ids.isEmpty())
            return 0;
        // Newest first: for ids 7, 3, 5 the row 7 is returned and 3 and 5 are deleted. A delete
        // that fails does not change the result.
        for (int i = 1; i < ids.size(); ++i)
            deleteRetFileById(ids.at(i));
        return ids.first();
    } catch (...) {
        return -100;
    }
}

int CSqliteDBManager::insertRetFile(const QByteArray &name1, const QByteArray &name2,
                                    const QByteArray &path)
{
    // Does not look for an existing row of the path; saveRetFile does that first, to avoid
    // duplicates.
    if (!m_opened)
        return 0;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("insert into tb_retfile (name1, name2, filepath, open_time) values "
                             "(:name1,:name2, :path, datetime('now','localtime'))"));
    q.bindValue(QStringLiteral(":name1"), text(QString::fromUtf8(name1)));
    q.bindValue(QStringLiteral(":name2"), text(QString::fromUtf8(name2)));
    q.bindValue(QStringLiteral(":path"), text(QString::fromUtf8(path)));
    if (!run(q))
        return 0;
    return q.lastInsertId().toInt();
}

int CSqliteDBManager::deleteRetFileById(int id)
{
    if (!m_opened)
        return 0;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("delete from tb_retfile where id=:id"));
    q.bindValue(QStringLiteral(":id"), id);
    // 1 means that the statement ran; an id that matches no row also gives 1.
    return run(q) ? 1 : 0;
}

int CSqliteDBManager::deleteRetFileByPath(const QByteArray &path)
{
    if (!m_opened)
        return -1;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("delete from tb_retfile where filepath=:path"));
    q.bindValue(QStringLiteral(":path"), QString::fromUtf8(path));
    // Success is 0 here, unlike deleteRetFileById, where it is 1. All rows with this path go,
    // duplicates included.
    return run(q) ? 0 : -1;
}

QStringList CSqliteDBManager::retFilePaths()
{
    QStringList paths;
    if (!m_opened)
        return paths;
    QSqlQuery q(m_db);
    if (q.exec(QStringLiteral("select filepath from tb_retfile")))
        while (q.next())
            paths.append(q.value(0).toString());
    return paths;
}

int CSqliteDBManager::pruneMissingRetFiles()
{
    if (!m_opened)
        return 0;
    QVector<int> missing;
    try {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("select id, filepath from tb_retfile"))) {
            m_lastError = describeError(q.lastError());
            return -1;
        }
        while (q.next()) {
            // A folder at the path counts as missing, and so does a file on a drive that is not
            // mounted now; its row is deleted too.
            const QFileInfo info(q.value(1).toString());
            if (!(info.exists() && info.isFile()))
                missing.append(q.value(0).toInt());
        }
        // The select ends before the deletes begin; the ids were gathered first so that the table
        // does not change under the running query.
        q.finish();
        if (missing.isEmpty())
            return 0;
        // One write: thousands of stale rows go together, or none does.
        if (!beginWrite("prune_retfiles"))
            return -1;
        bool ok = true;
        // After the first failed delete the && skips the rest, and endWrite then rolls back those
        // already done and returns false.
        for (const int id : missing)
            ok = ok && deleteRetFileById(id) == 1;
        if (!endWrite("prune_retfiles", ok))
            return -1;
    } catch (...) {
        return -1;
    }
    return missing.size();
}
