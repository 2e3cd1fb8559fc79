#include "batchmode.h"

#include "familytaxdata.h"
#include "frameworkutils.h"
#include "scriptedmsgresponder.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cstdio>
#include <memory>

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

int printResults(const QString &prefix, QIODevice &list, QIODevice &results, QIODevice *err)
{
    // No box may wait for an answer: every request takes its default answer and is reported.
    ScriptedMsgResponder responder;
    int status = PrintResultOk;
    while (!list.atEnd()) {
        QByteArray raw = list.readLine();
        if (raw.isEmpty() && !list.atEnd()) {
            report(err, QStringLiteral("printresult: the list cannot be read: %1").arg(list.errorString()));
            status = PrintResultNoList;
            break;
        }
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        const QString line = QString::fromUtf8(raw);
        if (line.trimmed().isEmpty())
            continue;
        const QString path = (prefix + line).simplified();
        CString result;
        computeReturnResult(result, path);
        for (const MsgRequest &r : responder.requests())
            report(err, QStringLiteral("printresult: %1: answered with the default (%2): %3%4")
                            .arg(path, buttonName(r.defaultButton),
                                 r.title.isEmpty() ? QString() : r.title + QStringLiteral(": "), r.text));
        responder.clear();
        if (!writeAll(results, line.toUtf8() + '\n')
            || !writeAll(results, result.toQString().toUtf8() + "\n\n")) {
            report(err, QStringLiteral("printresult: cannot write the results: %1").arg(results.errorString()));
            return PrintResultCannotWrite;
        }
        if (auto *file = qobject_cast<QFile *>(&results)) {
            if (!file->flush()) {
                report(err, QStringLiteral("printresult: cannot write the results: %1").arg(file->errorString()));
                return PrintResultCannotWrite;
            }
        }
    }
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
            status = printResults(prefix, list, results, nullptr);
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
