#pragma once
// Tells whether another copy of the program runs on this machine and, when none does, marks this
// process as the running copy for as long as the guard lives: an 8-byte named shared-memory
// segment, created under a named system semaphore so that two copies starting together cannot
// both create it.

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
