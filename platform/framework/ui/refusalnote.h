#pragma once
// Why an editor refused what was typed, kept in view under the editor (in red) until the editor
// takes a value: a tool tip alone goes as soon as the pointer or the focus moves, and the person
// would not know that the entry was refused. Any editor of a page, a dialog or a wizard can
// carry a note, whatever layout holds it; the first note wraps the editor and its note in a
// cell of their own in the editor's place.

#include <QString>

class QWidget;

namespace refusalnote {

// Shows the reason under the editor (and as its tool tip); an empty message clears the note.
void show(QWidget *editor, const QString &message);
// The editor took a value: its note and tool tip go.
void clear(QWidget *editor);
// The reason kept beside the editor; empty when none is.
QString shownFor(const QWidget *editor);

} // namespace refusalnote
