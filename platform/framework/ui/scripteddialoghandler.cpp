#include "scripteddialoghandler.h"

#include <QDialog>

ScriptedDialogHandler::ScriptedDialogHandler() : m_previous(DialogHandler::install(this))
{
}

ScriptedDialogHandler::~ScriptedDialogHandler()
{
    DialogHandler::install(m_previous);
}

void ScriptedDialogHandler::onDialog(Step step)
{
    m_steps.enqueue(std::move(step));
}

void ScriptedDialogHandler::answerDialog(int result)
{
    m_steps.enqueue([result](QDialog *) { return result; });
}

void ScriptedDialogHandler::answerFile(const QString &path)
{
    m_files.enqueue(path);
}

void ScriptedDialogHandler::answerColor(const QColor &color)
{
    m_colors.enqueue(color);
}

int ScriptedDialogHandler::runDialog(QDialog *dialog)
{
    Record r;
    r.kind = Record::Dialog;
    r.className = QString::fromLatin1(dialog->metaObject()->className());
    r.title = dialog->windowTitle();
    // Shown like exec() would (a wizard sets up its first page here), then driven by the step.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    int answer = QDialog::Rejected;
    if (!m_steps.isEmpty()) {
        const Step step = m_steps.dequeue();
        answer = step(dialog);
    }
    if (answer == FromDialog)
        answer = dialog->result();
    else
        dialog->setResult(answer);
    dialog->hide();
    r.answer = answer;
    m_records.append(r);
    return answer;
}

QString ScriptedDialogHandler::chooseFile(const FileRequest &request)
{
    Record r;
    r.kind = request.kind == FileRequest::OpenFile ? Record::OpenFile
        : request.kind == FileRequest::SaveFile    ? Record::SaveFile
                                                   : Record::Folder;
    r.title = request.caption;
    r.dir = request.dir;
    r.filter = request.filter;
    m_records.append(r);
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

QColor ScriptedDialogHandler::chooseColor(const QColor &initial, QWidget *, const QString &title)
{
    Record r;
    r.kind = Record::Color;
    r.title = title;
    r.dir = initial.isValid() ? initial.name() : QString();
    m_records.append(r);
    return m_colors.isEmpty() ? QColor() : m_colors.dequeue();
}

void ScriptedDialogHandler::clear()
{
    m_steps.clear();
    m_files.clear();
    m_colors.clear();
    m_records.clear();
}
