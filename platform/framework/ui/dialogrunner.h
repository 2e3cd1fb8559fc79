#pragma once
// The one place that runs modal dialogs, wizards, file and folder choosers and the colour chooser,
// beside the message functions (msgresponder.h). Every window of the program calls these instead
// of QDialog::exec or the static QFileDialog / QColorDialog functions.
//
// Without an installed handler they show the real thing. Tests and the batch mode install a
// handler (ScriptedDialogHandler) that gets the built dialog, drives its widgets and answers, so
// nothing ever blocks on a modal window.

#include <QColor>
#include <QString>

class QDialog;
class QWidget;

// A file or folder chooser's request.
struct FileRequest
{
    enum Kind { OpenFile, SaveFile, Folder };

    Kind kind = OpenFile;
    QWidget *parent = nullptr;
    QString caption;
    QString dir;      // start folder, or the proposed path of a save
    QString filter;
};

class DialogHandler
{
public:
    virtual ~DialogHandler();

    // Runs the dialog and answers what exec() would (QDialog::Accepted, Rejected, or a done code).
    virtual int runDialog(QDialog *dialog) = 0;
    // The chosen path; empty when cancelled.
    virtual QString chooseFile(const FileRequest &request) = 0;
    // The chosen colour; invalid when cancelled.
    virtual QColor chooseColor(const QColor &initial, QWidget *parent, const QString &title) = 0;

    // The installed handler (not owned); null when none is installed.
    static DialogHandler *installed();
    // Installs a handler and returns the one it replaces. Pass null to remove it.
    static DialogHandler *install(DialogHandler *handler);
};

// Runs a dialog modally: QDialog::exec, or the installed handler.
int gRunDialog(QDialog *dialog);
// QFileDialog::getOpenFileName; empty when cancelled.
QString gGetOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter);
// QFileDialog::getSaveFileName; empty when cancelled. The path is answered as chosen.
QString gGetSaveFileName(QWidget *parent, const QString &caption, const QString &path,
                         const QString &filter);
// QFileDialog::getExistingDirectory; empty when cancelled.
QString gGetExistingDirectory(QWidget *parent, const QString &caption, const QString &dir);
// QColorDialog::getColor; invalid when cancelled.
QColor gGetColor(const QColor &initial = QColor(), QWidget *parent = nullptr,
                 const QString &title = QString());
