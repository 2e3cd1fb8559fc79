#include "tlslibraryprobe.h"

#include <QFile>
#include <QSslSocket>

#include <cerrno>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
enum ChildAnswer { Found = 0, Missing = 1 };

// Loads the first of the files that exists and asks it for the function. A loaded library stays.
bool lookFor(const QList<QByteArray> &names, const QByteArray &entry)
{
    for (const QByteArray &name : names) {
        if (void *handle = ::dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL)) {
            const bool usable = ::dlsym(handle, entry.constData()) != nullptr;
            ::dlclose(handle);
            if (usable)
                return true;
        }
    }
    return false;
}
} // namespace

QStringList TlsLibraryProbe::libraryNames()
{
    // Compiled into the network module: asking loads nothing.
    const long build = QSslSocket::sslLibraryBuildVersionNumber();
    const QString version = build >= 0x30000000L ? QString::number(build >> 28) : QStringLiteral("1.1");
    return {QStringLiteral("libssl.so.") + version, QStringLiteral("libssl.so")};
}

TlsLibraryProbe::TlsLibraryProbe(const QStringList &names, QByteArray entry) : m_entry(std::move(entry))
{
    for (const QString &name : names)
        m_names << QFile::encodeName(name);
}

TlsLibraryProbe::~TlsLibraryProbe()
{
    // Never leave the child behind as a zombie.
    if (m_child > 0) {
        while (::waitpid(m_child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

void TlsLibraryProbe::start()
{
    if (m_child > 0)
        return;
    const pid_t child = ::fork();
    if (child == 0) // the child answers by its exit status alone: no handlers run, no buffers flushed
        ::_exit(lookFor(m_names, m_entry) ? Found : Missing);
    m_child = child; // -1 when the system could not start it: looked up here then
}

bool TlsLibraryProbe::present()
{
    if (m_child > 0) {
        int status = 0;
        pid_t done;
        do
            done = ::waitpid(m_child, &status, 0);
        while (done < 0 && errno == EINTR);
        m_child = -1;
        if (done > 0 && WIFEXITED(status) && (WEXITSTATUS(status) == Found || WEXITSTATUS(status) == Missing))
            return WEXITSTATUS(status) == Found;
    }
    return lookFor(m_names, m_entry);
}
