#pragma once
// The local database: one SQLite file per user and tax year in the system folder, holding the
// user's settings, the taxpayers met while filing or downloading, the known return files, the
// downloaded tax data and a small event history. The shell's statements run on Qt's default
// connection, on the GUI thread; every value is bound, never pasted into the SQL text.

#include "cstring.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlError;
class QSqlQuery;
class ReturnFileEntriesModel;

class CSqliteDBManager
{
public:
    // Results of open.
    enum OpenResult {
        OpenOk = 0,
        OpenTablesFailed = 99, // the table check failed or a table is still missing after it
        OpenFileFailed = 103,  // the file cannot be opened or is not a database
    };
    // How getConfig/setConfig treat the value.
    enum ConfigKind {
        ConfigText = 0,  // trimmed
        ConfigPath = 1,  // trimmed, native separators
        ConfigExact = 2, // exactly as given (passwords)
    };

    CSqliteDBManager();
    virtual ~CSqliteDBManager();

    CSqliteDBManager(const CSqliteDBManager &) = delete;
    CSqliteDBManager &operator=(const CSqliteDBManager &) = delete;

    // The database file name, "mydata2020e.db".
    static void dbFileName(CString &name);

    // Opens (creating when missing) the database file in folder and creates the missing tables.
    // folder is replaced by the full path of the file, in native separators, whatever the result.
    int open(CString &folder);
    // Closes the connection when it is open; returns 0.
    int close();

    bool isOpened() const { return m_opened; }
    // The default connection's handle (for the event history).
    QSqlDatabase database() const { return m_db; }
    // The last error met by open or by a write, for the log and the user: "database is locked"
    // and "database is read-only" are named as such.
    QString lastError() const { return m_lastError; }
    // The reason of a failed statement in the user's words (see lastError).
    static QString describeError(const QSqlError &error);

    // True when the table exists (looked up in sqlite_master).
    bool tableExists(const char *table);

    // Settings rows (tb_config). The newest row of a name counts. The setters answer whether the
    // value was written (lastError tells why not).
    int getConfig(const char *name, CString &target, int kind = ConfigText);
    bool setConfig(const char *name, const QString &value, int kind = ConfigText);
    int getConfigInt(const char *name, int &target);
    int getConfigBool(const char *name, bool &target);
    bool setConfigInt(const char *name, int value);
    bool setConfigBool(const char *name, bool value);

    // A group of writes that land together or not at all (nestable: a savepoint).
    bool beginWrite(const char *name);
    bool endWrite(const char *name, bool commit);

    // Known return files (tb_retfile).
    int loadRetFiles(ReturnFileEntriesModel &model, const QString &filter);
    int saveRetFile(const QString &name1, const QString &name2, const QString &path);
    int findRetFileByPath(const QString &path);
    int insertRetFile(const QByteArray &name1, const QByteArray &name2, const QByteArray &path);
    // 1 when the row is gone, 0 when the delete failed.
    int deleteRetFileById(int id);
    // 0 when the rows are gone, -1 when the delete failed.
    int deleteRetFileByPath(const QByteArray &path);
    // The number of rows of missing files deleted; -1 when they could not be deleted (none is).
    int pruneMissingRetFiles();
    // The paths of every known return file; empty when they cannot be read.
    QStringList retFilePaths();

    // The DDL of the six tables and eight indexes, in creation order.
    static const char *const kCreateTableSql[6];
    static const char *const kTableNames[6];

private:
    int checkTables();
    int tableState(const QString &table); // 1 exists, 0 missing, -1 error
    int tableRowState(const QString &table); // 1 holds rows, 0 empty, -1 error
    bool exec(const QString &sql);
    bool run(QSqlQuery &q);
    bool rebuildPair(const char *first, const char *second, bool force);
    bool createTable(int which);

    QSqlDatabase m_db;
    bool m_opened = false;
    QString m_lastError;
};
