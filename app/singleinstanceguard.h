#pragma once
// Tells whether another copy of the program runs for this account and, when none does, marks this
// process as the running copy for as long as the guard lives: an exclusive lock on a file of the
// account's own folder, named after the guard's key and the account. The system drops the lock
// when its process ends, however it ends, so a copy that was killed leaves nothing behind that
// passes for a running copy; another account's copies lock files of their own folders, and
// nothing of theirs (in the temporary folder or elsewhere) concerns this account. Two copies
// starting together cannot both take the lock.

#include <QString>

class SingleInstanceGuard
{
public:
    // folder: the account's own folder that holds the lock file (made when missing).
    SingleInstanceGuard(const QString &key, const QString &folder);
    ~SingleInstanceGuard();

    SingleInstanceGuard(const SingleInstanceGuard &) = delete;
    SingleInstanceGuard &operator=(const SingleInstanceGuard &) = delete;

    // SHA-1 of the key's UTF-8 bytes followed by the salt's, 40 lower-case hexadecimal digits.
    static QString keyHash(const QString &key, const QString &salt);
    // The key as the lock file's name is made from it: the key followed by the user's identity.
    static QString userKey(const QString &key);

    bool isAnotherRunning();
    // True when this process is now the running copy. A lock file that cannot be made at all
    // (the folder cannot be written) stops nobody: the start names what it cannot write.
    bool tryToRun();
    void release();

    QString lockPath() const { return m_path; }

private:
    // Opens (making it) the lock file; -1 when it cannot be.
    int openLockFile() const;
    // Opens the lock file and takes its lock without waiting: the descriptor that holds it, or
    // -1; heldElsewhere says whether another process (or guard) holds it.
    int takeLock(bool &heldElsewhere) const;

    QString m_path;
    int m_fd = -1;
};
