#include "batchmode.h"

#include "familytaxdata.h"
#include "frameworkutils.h"
#include "scriptedmsgresponder.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <QThread>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

const char kResultsFile[] = "./taxresult.txt";

// Writes to standard error (unbuffered) unless a device is given.
void report(QIODevice *err, const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    if (err)
        err->write(bytes);
    else
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

bool writeAll(QIODevice &out, const QByteArray &bytes)
{
    return out.write(bytes) == bytes.size();
}

QString buttonName(int button)
{
    switch (button) {
    case MsgButton::Ok: return QStringLiteral("Ok");
    case MsgButton::Yes: return QStringLiteral("Yes");
    case MsgButton::No: return QStringLiteral("No");
    case MsgButton::Cancel: return QStringLiteral("Cancel");
    case MsgButton::NoButton: return QStringLiteral("no default button");
    default: return QString::number(button);
    }
}

} // namespace

// The result of one return file. The provincial modules' libraries stay loaded once a return has
// used them (the module manager never unmaps them), so a list of many returns opens each library
// once.
CString computeReturnResult(CString &out, const QString &path)
{
    if (!QFileInfo::exists(path)) {
        out = CString("cannot find return file");
        return out;
    }
    int error = 0;
    std::unique_ptr<FamilyTaxData> family(LoadFamilyTaxData(path, error));
    if (error != 0 || !family) {
        out = CString(QStringLiteral("return file read error, read error %1").arg(error != 0 ? error : 107));
        return out;
    }
    family->Recalculate(-1, nullptr);
    out = CString(family->GetMemberResultsLine());
    return out;
}

namespace {

// One line of the list and what the run makes of it.
struct BatchEntry
{
    QString line;          // as the list holds it, line break removed
    QByteArray result;     // the results line or error text, UTF-8
    QStringList questions; // the questions answered meanwhile, as reported on err
    bool done = false;
};

// Reads and recalculates the entry's return. Questions the reading or the calculation raise go to
// the calling thread's responder and are kept with the entry.
void computeEntry(const QString &prefix, BatchEntry &entry, ScriptedMsgResponder &responder)
{
    const QString path = (prefix + entry.line).simplified();
    CString result;
    computeReturnResult(result, path);
    entry.result = result.toQString().toUtf8();
    for (const MsgRequest &r : responder.requests())
        entry.questions << QStringLiteral("printresult: %1: answered with the default (%2): %3%4")
                               .arg(path, buttonName(r.defaultButton),
                                    r.title.isEmpty() ? QString() : r.title + QStringLiteral(": "), r.text);
    responder.clear();
}

// Returns computed by a pool of workers, each reading, recalculating and freeing its own families;
// the results are taken in the list's order.
class BatchPool
{
public:
    BatchPool(const QString &prefix, std::vector<BatchEntry> &entries, int workers)
        : m_prefix(prefix), m_entries(entries)
    {
        m_threads.reserve(size_t(workers));
        for (int i = 0; i < workers; ++i) {
            try {
                m_threads.emplace_back([this] { work(); });
            } catch (const std::system_error &) {
                break; // the system gives no more threads: the ones started do the work
            }
        }
    }
    int workers() const { return int(m_threads.size()); }
    ~BatchPool()
    {
        m_stop = true;
        for (std::thread &t : m_threads)
            t.join();
    }

    // Whether entry i is computed, without waiting.
    bool ready(size_t i)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries[i].done;
    }
    // Waits until entry i is computed.
    void wait(size_t i)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_waitingFor = i;
        m_doneChanged.wait(lock, [&] { return m_entries[i].done; });
        m_waitingFor = kNobody;
    }

private:
    void work()
    {
        ScriptedMsgResponder responder(MsgButton::NoButton, ScriptedMsgResponder::ThisThread);
        for (;;) {
            const size_t i = m_next++;
            if (i >= m_entries.size() || m_stop)
                return;
            BatchEntry &entry = m_entries[i];
            computeEntry(m_prefix, entry, responder);
            bool awaited;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                entry.done = true;
                awaited = m_waitingFor == i;
            }
            // Only the entry the writer waits for wakes it: the others it finds done.
            if (awaited)
                m_doneChanged.notify_one();
        }
    }

    const QString m_prefix;
    std::vector<BatchEntry> &m_entries;
    std::atomic<size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    static constexpr size_t kNobody = size_t(-1);
    std::mutex m_mutex;
    size_t m_waitingFor = kNobody; // the entry the writer waits for (under the mutex)
    std::condition_variable m_doneChanged;
    std::vector<std::thread> m_threads;
};

bool flushResults(QIODevice &results)
{
    auto *file = qobject_cast<QFile *>(&results);
    return !file || file->flush();
}

} // namespace

int batchWorkerCount()
{
#ifdef Q_OS_LINUX
    // The cores the process may run on (taskset, a container's limit), not all the machine's.
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return qMax(1, CPU_COUNT(&cores));
#endif
    return qMax(1, QThread::idealThreadCount());
}

int printResults(const QString &prefix, QIODevice &list, QIODevice &results, QIODevice *err, int workers)
{
    // The whole list first: the workers take its lines in any order, the results go out in its own.
    int status = PrintResultOk;
    std::vector<BatchEntry> entries;
    while (!list.atEnd()) {
        QByteArray raw = list.readLine();
        if (raw.isEmpty() && !list.atEnd()) {
            report(err, QStringLiteral("printresult: the list cannot be read: %1").arg(list.errorString()));
            status = PrintResultNoList;
            break;
        }
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        QString line = QString::fromUtf8(raw);
        if (line.trimmed().isEmpty())
            continue;
        entries.emplace_back();
        entries.back().line = std::move(line);
    }

    if (workers <= 0)
        workers = batchWorkerCount();
    workers = int(qMin(size_t(workers), entries.size()));
    // No box may wait for an answer: every request takes its default answer and is reported.
    // Each worker answers its own; a single run answers on this thread.
    ScriptedMsgResponder responder(MsgButton::NoButton, ScriptedMsgResponder::ThisThread);
    std::unique_ptr<BatchPool> pool(workers > 1 ? new BatchPool(prefix, entries, workers) : nullptr);
    if (pool && pool->workers() == 0)
        pool.reset();
    const auto cannotWrite = [&] {
        report(err, QStringLiteral("printresult: cannot write the results: %1").arg(results.errorString()));
        return int(PrintResultCannotWrite);
    };

    for (size_t i = 0; i < entries.size(); ++i) {
        BatchEntry &entry = entries[i];
        if (!pool) {
            computeEntry(prefix, entry, responder);
        } else if (!pool->ready(i)) {
            // What is written so far reaches the file before the wait.
            if (!flushResults(results))
                return cannotWrite();
            pool->wait(i);
        }
        for (const QString &question : qAsConst(entry.questions))
            report(err, question);
        if (!writeAll(results, entry.line.toUtf8() + '\n') || !writeAll(results, entry.result + "\n\n")
            || (!pool && !flushResults(results)))
            return cannotWrite();
        entry = BatchEntry();
    }
    if (!flushResults(results))
        return cannotWrite();
    return status;
}

int runPrintResult(const QString &prefix, const QString &listFile)
{
    QFile results(QString::fromLatin1(kResultsFile));
    QString why;
    if (!openRegularFile(results, QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text, &why)) {
        report(nullptr, QStringLiteral("printresult: cannot create the results file %1: %2")
                            .arg(QString::fromLatin1(kResultsFile), why));
        return PrintResultCannotWrite;
    }
    int status = PrintResultOk;
    if (listFile.isEmpty()) {
        writeAll(results, "====> no input file\n");
        report(nullptr, QStringLiteral("printresult: no list file was named"));
        status = PrintResultNoList;
    } else {
        QFile list(listFile);
        if (!openRegularFile(list, QIODevice::ReadOnly | QIODevice::Text, &why)) {
            writeAll(results, "====> cannot open input file\n");
            report(nullptr, QStringLiteral("printresult: cannot open the list file %1: %2")
                                .arg(listFile, why));
            status = PrintResultNoList;
        } else {
            status = printResults(prefix, list, results, nullptr, batchWorkerCount());
        }
    }
    if (!results.flush() || results.error() != QFileDevice::NoError) {
        report(nullptr, QStringLiteral("printresult: cannot write the results file %1: %2")
                            .arg(QString::fromLatin1(kResultsFile), results.errorString()));
        return PrintResultCannotWrite;
    }
    results.close();
    return status;
}

int refusePrintResult(const QString &reason)
{
    report(nullptr, reason);
    discardEarlierResults();
    return PrintResultRefused;
}

void discardEarlierResults()
{
    const QString path = QString::fromLatin1(kResultsFile);
    const QFileInfo info(path);
    if (info.exists()) {
        QFile old(path);
        QString why;
        // Emptied where it stands; a results file that cannot be emptied is removed.
        if (!openRegularFile(old, QIODevice::WriteOnly | QIODevice::Truncate, &why)
            && !QFile::remove(path)) {
            report(nullptr, QStringLiteral("printresult: the results file %1 of an earlier run "
                                           "cannot be emptied: %2")
                                .arg(path, why));
        }
    }
}

void afterPrintResult()
{
}
