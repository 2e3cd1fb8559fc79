#pragma once
// Tells whether another copy of the program runs for this user and, when none does, marks this
// process as the running copy for as long as the guard lives: an 8-byte named shared-memory
// segment, created under a named system semaphore so that two copies starting together cannot
// both create it. The names carry the user's identity: every account runs its own copy, and what
// one account's copy leaves behind never concerns another account.

#include <QSharedMemory>
#include <QString>
#include <QSystemSemaphore>

class SingleInstanceGuard
{
public:
    explicit SingleInstanceGuard(const QString &key);
    ~SingleInstanceGuard();

    SingleInstanceGuard(const SingleInstanceGuard &) = delete;
    SingleInstanceGuard &operator=(const SingleInstanceGuard &) = delete;

    // SHA-1 of the key's UTF-8 bytes followed by the salt's, 40 lower-case hexadecimal digits.
    static QString keyHash(const QString &key, const QString &salt);
    // The key as the system's names are made from it: the key followed by the user's identity.
    static QString userKey(const QString &key);

    bool isAnotherRunning();
    // True when this process is now the running copy.
    bool tryToRun();
    void release();

    QString lockKey() const { return m_lockKey; }
    QString memoryKey() const { return m_memKey; }

private:
    QString m_key;
    QString m_lockKey;
    QString m_memKey;
    QSharedMemory m_sharedMem;
    QSystemSemaphore m_memLock;
};
