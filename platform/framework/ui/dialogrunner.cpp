#include "dialogrunner.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>

namespace {
DialogHandler *g_handler = nullptr;
} // namespace

DialogHandler::~DialogHandler() = default;

DialogHandler *DialogHandler::installed()
{
    return g_handler;
}

DialogHandler *DialogHandler::install(DialogHandler *handler)
{
    DialogHandler *previous = g_handler;
    g_handler = handler;
    return previous;
}

int gRunDialog(QDialog *dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    if (g_handler)
        return g_handler->runDialog(dialog);
    return dialog->exec();
}

QString gGetOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter)
{
    if (g_handler)
        return g_handler->chooseFile({FileRequest::OpenFile, parent, caption, dir, filter});
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString gGetSaveFileName(QWidget *parent, const QString &caption, const QString &path,
                         const QString &filter)
{
    if (g_handler)
        return g_handler->chooseFile({FileRequest::SaveFile, parent, caption, path, filter});
    return QFileDialog::getSaveFileName(parent, caption, path, filter);
}

QString gGetExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    if (g_handler)
        return g_handler->chooseFile({FileRequest::Folder, parent, caption, dir, QString()});
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QColor gGetColor(const QColor &initial, QWidget *parent, const QString &title)
{
    if (g_handler)
        return g_handler->chooseColor(initial, parent, title);
    return QColorDialog::getColor(initial, parent, title);
}
