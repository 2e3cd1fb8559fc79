#pragma once
// Whether the system has the TLS library the network module loads, asked without loading it into
// this process. The library, once loaded, can never be unloaded (its tables and the crypto library
// under it stay for the whole session, some 2 MB), so a child process looks for it: started while
// the program has its one thread, it finishes while the program sets itself up.

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <sys/types.h>

class TlsLibraryProbe
{
public:
    // The file names the network module loads the library by (its build's version first).
    static QStringList libraryNames();

    // names: the files looked for, in order; entry: a function the library must hold.
    explicit TlsLibraryProbe(const QStringList &names = libraryNames(), QByteArray entry = "SSL_CTX_new");
    ~TlsLibraryProbe();
    TlsLibraryProbe(const TlsLibraryProbe &) = delete;
    TlsLibraryProbe &operator=(const TlsLibraryProbe &) = delete;

    // Starts the child. Call before the program starts a thread: the child loads libraries, which
    // is safe only in a copy of a process with one thread.
    void start();
    // The answer: the child's, or when there is none (not started, could not start, or ended
    // without answering), one looked up in this process.
    bool present();

private:
    QList<QByteArray> m_names;
    QByteArray m_entry;
    pid_t m_child = -1;
};
