#include "refusalnote.h"

#include <QLabel>
#include <QLayout>
#include <QToolTip>
#include <QVariant>
#include <QVBoxLayout>
#include <QWidget>

namespace refusalnote {
namespace {

const char kCell[] = "qvRefusalCell";
const char kNote[] = "qvRefusalNote";
const char kReason[] = "qvRefusal";

QLabel *noteOf(const QWidget *editor)
{
    QWidget *cell = editor ? editor->parentWidget() : nullptr;
    if (!cell || cell->objectName() != QLatin1String(kCell))
        return nullptr;
    return cell->findChild<QLabel *>(QLatin1String(kNote), Qt::FindDirectChildrenOnly);
}

// Puts the editor and a note under it in a cell of their own, in the editor's place in its
// layout; null when the editor is in no layout (a table's cell editor), where the tool tip has
// to do.
QLabel *makeNote(QWidget *editor)
{
    QWidget *parent = editor->parentWidget();
    if (!parent || !parent->layout())
        return nullptr;
    const bool focused = editor->hasFocus();
    auto *cell = new QWidget(parent);
    cell->setObjectName(QLatin1String(kCell));
    cell->setSizePolicy(editor->sizePolicy());
    QLayoutItem *was = parent->layout()->replaceWidget(editor, cell);
    if (!was) {
        delete cell;
        return nullptr;
    }
    delete was;
    auto *box = new QVBoxLayout(cell);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(editor);
    auto *note = new QLabel(cell);
    note->setObjectName(QLatin1String(kNote));
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);
    QPalette p = note->palette();
    p.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x20));
    note->setPalette(p);
    box->addWidget(note);
    editor->show();
    cell->show();
    if (focused)
        editor->setFocus(Qt::OtherFocusReason);
    return note;
}

} // namespace

void show(QWidget *editor, const QString &message)
{
    if (!editor)
        return;
    if (message.isEmpty()) {
        clear(editor);
        return;
    }
    editor->setProperty(kReason, message);
    editor->setToolTip(message);
    QLabel *note = noteOf(editor);
    if (!note)
        note = makeNote(editor);
    if (note) {
        note->setText(message);
        note->show();
    } else if (editor->isVisible()) {
        QToolTip::showText(editor->mapToGlobal(editor->rect().bottomLeft()), message, editor);
    }
}

void clear(QWidget *editor)
{
    if (!editor || editor->property(kReason).toString().isEmpty())
        return;
    editor->setProperty(kReason, QString());
    editor->setToolTip(QString());
    if (QLabel *note = noteOf(editor)) {
        note->clear();
        note->hide();
    }
}

QString shownFor(const QWidget *editor)
{
    const QLabel *note = noteOf(editor);
    if (note && !note->isHidden())
        return note->text();
    return editor ? editor->property(kReason).toString() : QString();
}

} // namespace refusalnote
