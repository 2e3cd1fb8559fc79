#pragma once
// A dialog handler that answers from a script: for tests and the batch mode. It installs itself
// for its lifetime (restoring the previous handler after) and records every request.
//
// A dialog is shown (not exec'd) and handed to the next queued step, which drives its widgets
// (with QTest or directly) and answers. A step answers either an exec() code, or FromDialog:
// then the dialog's own result counts (as set by accept(), reject() or a clicked button). The
// dialog is hidden afterwards. With no step queued a dialog is rejected, a chooser cancelled.

#include "dialogrunner.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

class ScriptedDialogHandler : public DialogHandler
{
public:
    // A step's answer meaning "the result the dialog itself holds".
    static constexpr int FromDialog = -0x7fff;

    using Step = std::function<int(QDialog *dialog)>;

    // One answered request, for checks.
    struct Record
    {
        enum Kind { Dialog, OpenFile, SaveFile, Folder, Color };
        Kind kind = Dialog;
        QString className;   // the dialog's class (Dialog)
        QString title;       // the dialog's window title, or the chooser's caption
        QString dir;         // the chooser's start folder or proposed path
        QString filter;
        int answer = 0;      // the dialog's result
    };

    ScriptedDialogHandler();
    ~ScriptedDialogHandler() override;

    // Queues the step for the next dialog.
    void onDialog(Step step);
    // Queues a plain answer (QDialog::Accepted / Rejected) for the next dialog.
    void answerDialog(int result);
    // Queues the answer of the next file or folder chooser (empty: cancelled).
    void answerFile(const QString &path);
    // Queues the answer of the next colour chooser (invalid: cancelled).
    void answerColor(const QColor &color);

    int runDialog(QDialog *dialog) override;
    QString chooseFile(const FileRequest &request) override;
    QColor chooseColor(const QColor &initial, QWidget *parent, const QString &title) override;

    QList<Record> records() const { return m_records; }
    Record lastRecord() const { return m_records.isEmpty() ? Record() : m_records.last(); }
    int count() const { return m_records.size(); }
    // Steps and answers not used yet.
    int pendingDialogs() const { return m_steps.size(); }
    int pendingFiles() const { return m_files.size(); }
    void clear();

private:
    QQueue<Step> m_steps;
    QQueue<QString> m_files;
    QQueue<QColor> m_colors;
    QList<Record> m_records;
    DialogHandler *m_previous;
};
