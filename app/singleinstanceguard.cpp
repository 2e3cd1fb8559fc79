#include "singleinstanceguard.h"

#include <QCryptographicHash>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

QString SingleInstanceGuard::keyHash(const QString &key, const QString &salt)
{
    QByteArray data = key.toUtf8();
    data.append(salt.toUtf8());
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

QString SingleInstanceGuard::userKey(const QString &key)
{
#ifdef Q_OS_UNIX
    // The real user id: the account that started the program.
    return key + QStringLiteral(" uid ") + QString::number(::getuid());
#else
    return key + QStringLiteral(" user ") + qEnvironmentVariable("USERNAME");
#endif
}

SingleInstanceGuard::SingleInstanceGuard(const QString &key)
    : m_key(key)
    , m_lockKey(keyHash(userKey(key), QStringLiteral("_memLockKey")))
    , m_memKey(keyHash(userKey(key), QStringLiteral("_sharedmemKey")))
    , m_sharedMem(m_memKey)
    , m_memLock(m_lockKey, 1, QSystemSemaphore::Open)
{
    // Attaching and detaching at once clears a segment left behind by a copy that crashed (on
    // Unix the segment outlives its process until the last attach goes away).
    m_memLock.acquire();
    {
        QSharedMemory fix(m_memKey);
        fix.attach();
    }
    m_memLock.release();
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    release();
}

bool SingleInstanceGuard::isAnotherRunning()
{
    if (m_sharedMem.isAttached())
        return false;
    m_memLock.acquire();
    const bool running = m_sharedMem.attach();
    if (running)
        m_sharedMem.detach();
    m_memLock.release();
    return running;
}

bool SingleInstanceGuard::tryToRun()
{
    if (isAnotherRunning())
        return false;
    m_memLock.acquire();
    bool created = m_sharedMem.create(8);
    if (!created && m_sharedMem.error() == QSharedMemory::AlreadyExists) {
        // A segment that nobody holds any more (a copy that was killed) is removed by the last
        // detach; one that a running copy holds stays, and the second attempt fails as it should.
        QSharedMemory stale(m_memKey);
        if (stale.attach())
            stale.detach();
        created = m_sharedMem.create(8);
    }
    m_memLock.release();
    if (!created) {
        release();
        return false;
    }
    return true;
}

void SingleInstanceGuard::release()
{
    m_memLock.acquire();
    if (m_sharedMem.isAttached())
        m_sharedMem.detach();
    m_memLock.release();
}
