#include "savecopyfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QLatin1String kCopyPrefix(".qvsave~");

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString randomPart()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return s;
}

// The file a save replaces: a link's target, so that the link stays a link.
QString finalPath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? info.absoluteFilePath() : target;
}

} // namespace

bool SaveCopyFile::isCopyName(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.qvsave~.+~[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

SaveCopyFile::Result SaveCopyFile::write(const QString &path, const QByteArray &bytes, QString *errorText)
{
    auto fail = [errorText](const QString &why, Result result = WriteFailed) {
        if (errorText)
            *errorText = why;
        return result;
    };
    const QString target = finalPath(path);
    const QFileInfo info(target);
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        return fail(QStringLiteral("%1 may not be written").arg(QDir::toNativeSeparators(target)), NotCreated);

    const QString folder = info.absolutePath();
    QFile copy;
    for (int attempt = 0; attempt < 100 && !copy.isOpen(); ++attempt) {
        copy.setFileName(folder + QLatin1Char('/') + kCopyPrefix + info.fileName() + QLatin1Char('~') + randomPart());
        // Another name is tried only when this one is taken.
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !QFileInfo::exists(copy.fileName()))
            break;
    }
    if (!copy.isOpen())
        return fail(copy.errorString(), NotCreated);
    // Held until the copy has taken the file's place: a clean-up running meanwhile leaves it.
    ::flock(copy.handle(), LOCK_EX | LOCK_NB);
    // Unlinked by name: closing first would try to write what is buffered once more.
    auto discard = [&copy](const QString &why) {
        ::unlink(QFile::encodeName(copy.fileName()).constData());
        copy.close();
        return why;
    };
    if (info.exists() && !copy.setPermissions(QFile::permissions(target)))
        return fail(discard(copy.errorString()));
    if (copy.write(bytes) != bytes.size() || !copy.flush())
        return fail(discard(copy.errorString()));
    if (::fsync(copy.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return fail(discard(errnoText()));
    // One step: whoever reads the file sees the old bytes or the new ones, never a part.
    if (::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(discard(errnoText()));
    copy.close();
    return Written;
}

int SaveCopyFile::removeStaleCopies(const QString &folder, int minAgeSeconds, QStringList *removed)
{
    if (folder.isEmpty())
        return 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int count = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList({QString(kCopyPrefix) + QLatin1Char('*')},
                                                             QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &f : entries) {
        if (!isCopyName(f.fileName()))
            continue;
        // A copy written a moment ago may still be growing, perhaps by a copy of the program on
        // another computer, where the lock is not seen.
        if (f.lastModified().toUTC().secsTo(now) < minAgeSeconds)
            continue;
        QFile file(f.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (::flock(file.handle(), LOCK_EX | LOCK_NB) != 0)
            continue; // being written
        // Removed while the lock is held.
        if (::unlink(QFile::encodeName(file.fileName()).constData()) == 0) {
            ++count;
            if (removed)
                removed->append(f.fileName());
        }
    }
    return count;
}
