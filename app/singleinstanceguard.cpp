#include "singleinstanceguard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QString SingleInstanceGuard::keyHash(const QString &key, const QString &salt)
{
    QByteArray data = key.toUtf8();
    data.append(salt.toUtf8());
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

QString SingleInstanceGuard::userKey(const QString &key)
{
    // The real user id: the account that started the program.
    return key + QStringLiteral(" uid ") + QString::number(::getuid());
}

SingleInstanceGuard::SingleInstanceGuard(const QString &key, const QString &folder)
    : m_path(QDir(folder).filePath(QStringLiteral(".quorvane-instance-%1.lock")
                                       .arg(keyHash(userKey(key), QStringLiteral("_instanceLock")))))
{
    QDir().mkpath(folder);
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    release();
}

int SingleInstanceGuard::openLockFile() const
{
    // Never through a link, and for the owner only; the file is never removed, so that every
    // copy locks the same file.
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int SingleInstanceGuard::takeLock(bool &heldElsewhere) const
{
    heldElsewhere = false;
    const int fd = openLockFile();
    if (fd < 0)
        return -1;
    int r = 0;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r == 0)
        return fd;
    heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return -1;
}

bool SingleInstanceGuard::isAnotherRunning()
{
    if (m_fd >= 0)
        return false;
    // The lock is taken for a moment only: whoever holds it is running.
    bool held = false;
    const int fd = takeLock(held);
    if (fd >= 0)
        ::close(fd);
    return held;
}

bool SingleInstanceGuard::tryToRun()
{
    if (m_fd >= 0)
        return true;
    bool held = false;
    m_fd = takeLock(held);
    return m_fd >= 0 || !held;
}

void SingleInstanceGuard::release()
{
    if (m_fd < 0)
        return;
    // Closing drops the lock.
    ::close(m_fd);
    m_fd = -1;
}
