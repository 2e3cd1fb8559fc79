/*
 * Edits the repeating rows of one form field in a table. The model keeps only the row count and
 * reads and writes the cells through rowlayouts, so the form stays the single holder of the
 * values; a refused entry is recorded with the form too. The delegate makes the cell editors and
 * passes their contents to setData, and the view decides what Enter, Tab and typed keys do. An
 * accepted change travels as committed() from the model to the surrounding widget, which passes it
 * on unless it is storing at the page's request. Rows changed elsewhere need refresh(), and
 * release() cuts the tie to the form.
 */
#include "crowtableeditor.h"

#include "cgenericformpage.h"
#include "ctaxdata_form.h"
#include "doublelineedit.h"
#include "msgresponder.h"
#include "stringlineedit.h"
#include "typeddate.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Row in the upper 32 bits, column in the lower: row 2, column 3 gives 0x200000003. The casts to
// quint32 keep a negative number from filling the other half with ones.
quint64 cellKey(int row, int col)
{
    return (quint64(quint32(row)) << 32) | quint32(col);
}

// The most rows the table shows before it scrolls.
constexpr int kVisibleRows = 12;

} // namespace

// Compares as text, so a number 3 finds an item holding "3". Returns true when the value was not
// in the list and an extra item had to be added for it, so that opening the box does not silently
// choose another value.
bool selectChoiceValue(QComboBox *box, const QVariant &value)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toString() == value.toString()) {
            box->setCurrentIndex(i);
            return false;
        }
    }
    // -1 is no answer (a marital status never given): it shows blank.
    bool number = false;
    // toInt must stand left of the && because it sets the flag that is read on the right; a text
    // that is no number gives 0 and false and is shown as it is.
    const bool unanswered = value.toInt(&number) == -1 && number;
    box->addItem(unanswered ? QString() : value.toString(), value);
    box->setCurrentIndex(box->count() - 1);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Model

RowTableModel::RowTableModel(CTaxData_Form *form, int fieldIndex, bool readOnly, QObject *parent)
    : QAbstractTableModel(parent), m_form(form), m_field(fieldIndex), m_readOnly(readOnly),
      m_layout(rowlayouts::layoutOf(form, fieldIndex))
{
    // A copy of the form's count, which views are told about. Any change of the rows has to set it
    // again between the matching begin and end calls, or the views and the model disagree.
    m_rows = rowlayouts::rowCount(form, fieldIndex, m_layout);
    // A table whose every column is filled by the calculation takes nothing from the user.
    bool anyEditable = false;
    // A layout without columns leaves anyEditable false as well, so such a table is read-only.
    for (const RowColumn &c : m_layout.columns)
        anyEditable = anyEditable || !c.readOnly;
    if (!anyEditable)
        m_readOnly = true;
}

// The choice lists are looked up by form type; after release() there is no form and the type is 0.
int RowTableModel::slipType() const
{
    return m_form ? m_form->formType() : 0;
}

// A valid parent is a cell, and the cells of a table have no children.
int RowTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int RowTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_layout.columns.size();
}

QVariant RowTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Row numbers are shown from 1 while the model counts from 0.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= m_layout.columns.size())
        return QVariant();
    return QCoreApplication::translate("RowLayout", m_layout.columns.at(section).header);
}

// Decides whether a slot may be shown empty and removed without a question. A field without a row
// list counts as blank; otherwise the row must equal a default CFormRow, or lie past the rows
// made, and its per-row texts must be empty too.
bool RowTableModel::blankRow(int row) const
{
    const CRowListField *rows = rowlayouts::rowsOf(m_form, m_field);
    if (!rows)
        return true;
    if (row < rows->count() && rows->row(row) != CFormRow())
        return false;
    // A slot past the rows made may still hold its line of a text kept per row (an address
    // alone): it is shown, and emptied only after the question.
    for (const RowColumn &c : m_layout.columns) {
        if (c.part != RowColumn::TextLine)
            continue;
        const QVariant v = rowlayouts::cell(m_form, m_field, c, row);
        // A tick is judged by its number, since an unticked 0 would read as the non-empty text
        // "0".
        if (c.kind == RowColumn::CheckCell ? v.toInt() != 0 : !v.toString().isEmpty())
            return false;
    }
    return true;
}

// Gives the text for display only; editors take the raw value through Qt::EditRole.
QString RowTableModel::shownText(int row, int col) const
{
    const RowColumn &c = m_layout.columns.at(col);
    const QVariant v = rowlayouts::cell(m_form, m_field, c, row);
    switch (c.kind) {
    case RowColumn::AmountCell:
        if (c.blankWhenZero && !qvPresent(v.toDouble()))
            return QString();
        return DoubleLineEdit::formatAmount(v.toDouble());
    case RowColumn::ChoiceCell: {
        const QString name = choicelists::nameOf(c.list, v, slipType());
        // Only a slip code list that does not hold texts shows its number: code 7 named "Other"
        // reads "7 - Other". Other lists show the name alone, and a value without a name falls
        // through to its plain text.
        if (!name.isEmpty())
            return choicelists::holdsTexts(c.list) || c.list != ChoiceList::SlipCodes
                       ? name : QStringLiteral("%1 - %2").arg(v.toInt()).arg(name);
        return v.toString();
    }
    // The tick is drawn from Qt::CheckStateRole, so there is no text beside it.
    case RowColumn::CheckCell:
        return QString();
    default:
        return v.toString();
    }
}

QVariant RowTableModel::data(const QModelIndex &index, int role) const
{
    // The bounds are checked against the kept count, and a released model has no form to read
    // from, so both cases answer with an empty value.
    if (!m_form || !index.isValid() || index.row() >= m_rows || index.column() >= m_layout.columns.size())
        return QVariant();
    const RowColumn &c = m_layout.columns.at(index.column());
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        // An empty slot of a fixed table shows nothing rather than a row of zeros.
        if (m_layout.fixedRows > 0 && blankRow(row))
            return QString();
        return shownText(row, index.column());
    // The unformatted value, so that an editor starts from what is stored and not from its rounded
    // or named display.
    case Qt::EditRole:
        return rowlayouts::cell(m_form, m_field, c, row);
    case Qt::CheckStateRole:
        if (c.kind != RowColumn::CheckCell)
            return QVariant();
        return rowlayouts::cell(m_form, m_field, c, row).toInt() != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::ToolTipRole:
        return refusalAt(index);
    case Qt::ForegroundRole:
        if (isRefused(row, index.column()))
            return QBrush(QColor(0xb0, 0x00, 0x20));
        return QVariant();
    case Qt::TextAlignmentRole:
        if (c.kind == RowColumn::AmountCell || c.kind == RowColumn::CountCell)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case Qt::BackgroundRole:
        // A refused cell looks so until it takes a value.
        if (isRefused(row, index.column()))
            return QBrush(QColor(0xfb, 0xe3, 0xe6));
        // A cell that is calculated or copied from elsewhere looks so: the page's background
        // rather than an entry's.
        if (m_readOnly || c.readOnly)
            return QGuiApplication::palette().brush(QPalette::Window);
        return QVariant();
    default:
        return QVariant();
    }
}

// Read-only cells stay selectable. A check cell gets the checkable flag but never the editable
// one: the view's Enter handling relies on that to tell the cells that open an editor from those
// that do not.
Qt::ItemFlags RowTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const RowColumn &c = m_layout.columns.at(index.column());
    if (m_readOnly || c.readOnly || !m_form)
        return f;
    if (c.kind == RowColumn::CheckCell)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

// Takes one value from an editor or a tick. The value is converted, offered to
// rowlayouts::setCell, and then either recorded as refused or accepted with any earlier refusal
// cleared. The result tells whether the value was accepted, not whether it differs from the old
// one.
bool RowTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Asking flags() here also keeps a direct call from writing into a read-only cell.
    if (!m_form || !index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const RowColumn &c = m_layout.columns.at(index.column());
    const int row = index.row();
    QVariant stored = value;
    if (role == Qt::CheckStateRole) {
        if (c.kind != RowColumn::CheckCell)
            return false;
        // Qt::Checked is 2, while the cell stores 1 for a tick; a partly checked state is stored
        // as 0.
        stored = value.toInt() == Qt::Checked ? 1 : 0;
    } else if (role != Qt::EditRole) {
        return false;
    }
    const quint64 key = cellKey(row, index.column());
    QString typed = value.toString();
    bool accepted = true;
    // Only typed text is parsed. An amount that arrives as a number goes to setCell as it is.
    if (c.kind == RowColumn::AmountCell && value.type() == QVariant::String) {
        double amount = 0.0;
        accepted = DoubleLineEdit::parseAmount(typed, amount);
        stored = amount;
    }
    // Read before the store, so that the comparison at the end can tell a real change from the
    // same value entered again.
    const QVariant before = rowlayouts::cell(m_form, m_field, c, row);
    // Text that did not parse never reaches setCell, so the form keeps its old amount.
    if (accepted)
        accepted = rowlayouts::setCell(m_form, m_field, c, row, stored);
    if (!accepted) {
        // A value that no 2020 form holds here is named as such.
        QString message = rowlayouts::impossibleValue(c, stored);
        if (!message.isEmpty())
            message = CGenericFormPage::refusalMessage(typed, message);
        else if (c.kind == RowColumn::AmountCell)
            message = DoubleLineEdit::refusalMessage(typed);
        else if (c.kind == RowColumn::DateCell)
            message = TypedDate::refusal(typed);
        // The general message is the last resort, after the impossible value and the messages for
        // amounts and dates.
        if (message.isEmpty())
            message = CGenericFormPage::refusalMessage(typed);
        CTaxData_Form::RefusedEntry entry;
        entry.key = fieldKey();
        entry.row = row;
        entry.column = index.column();
        entry.columnName = headerData(index.column(), Qt::Horizontal).toString();
        entry.reason = message;
        // Must come before the two signals below: their receivers read the refusals back from the
        // form to colour the cell and fill the note.
        m_form->noteRefusedEntry(entry);
        // Only the latest refused text is kept, with its cell, so that Enter can bring it back for
        // correction.
        m_lastRefused = typed;
        m_lastRefusedCell = key;
        emit dataChanged(index, index);
        emit refused(message);
        return false;
    }
    // Cleared before dataChanged, so that the repaint and the note no longer find the refusal.
    m_form->clearRefusedEntry(fieldKey(), row, index.column());
    m_lastRefused.clear();
    const QVariant after = rowlayouts::cell(m_form, m_field, c, row);
    // The whole row: a slot that stops being blank shows all its cells.
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    // Compared with what the form now holds. Entering 100 over a stored 100 is accepted but emits
    // nothing, which spares a recalculation.
    if (after != before)
        emit committed();
    return true;
}

QString RowTableModel::fieldKey() const
{
    return m_form ? QString::fromLatin1(m_form->schema().at(m_field).key) : QString();
}

bool RowTableModel::isRefused(int row, int col) const
{
    return m_form && m_form->refusedEntry(fieldKey(), row, col);
}

// Empty unless this very cell was the last one refused and its refusal still stands, so an old
// text is not offered for a cell that has since taken a value.
QString RowTableModel::lastRefusedText(const QModelIndex &index) const
{
    if (!index.isValid() || cellKey(index.row(), index.column()) != m_lastRefusedCell || !isRefused(index.row(), index.column()))
        return QString();
    return m_lastRefused;
}

QString RowTableModel::refusalAt(const QModelIndex &index) const
{
    const CTaxData_Form::RefusedEntry *e = m_form && index.isValid() ? m_form->refusedEntry(fieldKey(), index.row(), index.column()) : nullptr;
    return e ? e->reason : QString();
}

QStringList RowTableModel::refusalLines() const
{
    QVector<const CTaxData_Form::RefusedEntry *> cells;
    // Entries with a negative row belong to no table row and are left out.
    if (m_form)
        for (const CTaxData_Form::RefusedEntry &e : m_form->refusedEntries())
            if (e.key == fieldKey() && e.row >= 0)
                cells.append(&e);
    // Sorted by row, then by column, so the note reads in the order of the table.
    std::sort(cells.begin(), cells.end(), [](const auto *a, const auto *b) {
        return a->row != b->row ? a->row < b->row : a->column < b->column;
    });
    QStringList lines;
    // Column and reason go in through one call of arg(), so a "%2" inside a quoted entry is not
    // taken for a placeholder.
    for (const CTaxData_Form::RefusedEntry *e : qAsConst(cells))
        lines << tr("Row %1, %2: %3").arg(e->row + 1).arg(headerData(e->column, Qt::Horizontal).toString(), e->reason);
    return lines;
}

// Tighter than canAddRows(): a field flagged FF_Internal gets no new rows from the user even if
// its layout could grow.
bool RowTableModel::takesNewRows() const
{
    return canAddRows() && m_form && !(m_form->schema().at(m_field).flags & FF_Internal);
}

int RowTableModel::addRow()
{
    if (!m_form || !takesNewRows())
        return -1;
    // Announces one row at the end and must run before the form changes; with 4 rows the new one
    // is announced as index 4.
    beginInsertRows(QModelIndex(), m_rows, m_rows);
    const int row = rowlayouts::appendRow(m_form, m_field, m_layout);
    m_rows = rowlayouts::rowCount(m_form, m_field, m_layout);
    endInsertRows();
    // Sent even though the new row is still empty, because the form itself has changed.
    emit committed();
    return row;
}

bool RowTableModel::removeRow(int row)
{
    if (!m_form || m_readOnly || row < 0 || row >= m_rows)
        return false;
    // The refusals of the row go with it; those of the rows below move up with their rows.
    if (m_layout.fixedRows > 0) {
        // A fixed table only empties the slot. The count stays the same, so the rows below keep
        // their places and their refusals, and a repaint of this row is enough.
        if (!rowlayouts::removeRow(m_form, m_field, m_layout, row))
            return false;
        m_form->dropRefusedRow(fieldKey(), row, false);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    } else {
        beginRemoveRows(QModelIndex(), row, row);
        const bool done = rowlayouts::removeRow(m_form, m_field, m_layout, row);
        m_rows = rowlayouts::rowCount(m_form, m_field, m_layout);
        // Done before endRemoveRows(), whose rowsRemoved signal makes the editor list the refusals
        // again; afterwards the note would still name the removed row.
        if (done)
            m_form->dropRefusedRow(fieldKey(), row, true);
        endRemoveRows();
        if (!done)
            return false;
    }
    emit committed();
    return true;
}

// Brings the view up to date after the form changed elsewhere. A changed count resets the model,
// which costs the view its current cell; with the same count the cells are only repainted and the
// current cell stays.
void RowTableModel::refresh()
{
    const int rows = m_form ? rowlayouts::rowCount(m_form, m_field, m_layout) : 0;
    if (rows != m_rows) {
        beginResetModel();
        m_rows = rows;
        // Refusals on rows that no longer exist go, before the reset signal rebuilds the note. If
        // 5 rows became 3, those from index 3 on are dropped.
        if (m_form)
            m_form->dropRefusedRowsFrom(fieldKey(), rows);
        endResetModel();
        return;
    }
    // An empty table has no corner cells to name, so nothing is emitted for it.
    if (m_rows > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

// The model holds a bare pointer to the form, so this has to run before the form goes away.
// Afterwards the table has no rows, and data() and setData() turn requests down.
void RowTableModel::release()
{
    beginResetModel();
    m_form = nullptr;
    m_rows = 0;
    endResetModel();
}

// ---------------------------------------------------------------------------------------------
// Delegate

QWidget *RowTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // The kind of a column is known only to RowTableModel, so an index of another model gets no
    // editor.
    const auto *model = qobject_cast<const RowTableModel *>(index.model());
    if (!model)
        return nullptr;
    const RowColumn &c = model->column(index.column());
    switch (c.kind) {
    case RowColumn::CheckCell:
        return nullptr;
    case RowColumn::AmountCell: {
        auto *edit = new DoubleLineEdit(parent);
        edit->setFrame(false);
        return edit;
    }
    case RowColumn::ChoiceCell: {
        const QVector<choicelists::Choice> choices = choicelists::choices(c.list, model->slipType());
        if (choices.isEmpty())
            break; // codes not listed: typed as a number
        auto *box = new QComboBox(parent);
        // The text is for reading; the value travels as item data and is what setModelData stores.
        for (const choicelists::Choice &choice : choices)
            box->addItem(c.list == ChoiceList::SlipCodes
                             ? QStringLiteral("%1 - %2").arg(choice.value.toInt()).arg(choice.name)
                             : choice.name,
                         choice.value);
        return box;
    }
    default:
        break;
    }
    // Reached by the plain kinds and by a choice cell whose list is empty, which is then typed and
    // aligned like a number.
    auto *edit = c.kind == RowColumn::TextCell ? new StringLineEdit(parent) : new QLineEdit(parent);
    edit->setFrame(false);
    if (c.kind == RowColumn::DateCell)
        edit->setPlaceholderText(QStringLiteral("yyyy-MM-dd"));
    else if (c.kind == RowColumn::MonthCell)
        edit->setPlaceholderText(QStringLiteral("yyyy-MM"));
    if (c.kind == RowColumn::CountCell || c.kind == RowColumn::ChoiceCell)
        edit->setAlignment(Qt::AlignRight);
    return edit;
}

void RowTableDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant v = index.data(Qt::EditRole);
    // Tested before QLineEdit, because a DoubleLineEdit is a QLineEdit too and would otherwise get
    // the raw text instead of the amount.
    if (auto *amount = qobject_cast<DoubleLineEdit *>(editor)) {
        amount->setValue(v.toDouble());
        return;
    }
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        selectChoiceValue(box, v);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        const auto *model = qobject_cast<const RowTableModel *>(index.model());
        // A count of 0 opens as an empty editor, so there is no zero to delete before typing.
        const bool zeroIsEmpty = model && model->column(index.column()).kind == RowColumn::CountCell;
        edit->setText(zeroIsEmpty && v.toInt() == 0 ? QString() : v.toString());
    }
}

void RowTableDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        model->setData(index, box->currentData(), Qt::EditRole);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        // isModified() is true only after typing, or when the view sets it on a refused text it
        // puts back.
        if (!edit->isModified() && qobject_cast<DoubleLineEdit *>(editor))
            return; // an amount cell left unchanged keeps its exact value
        // Passed on as typed: converting, refusing and reporting are the work of setData.
        model->setData(index, edit->text(), Qt::EditRole);
    }
}

bool RowTableDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Adds a tool tip with the full text of a cell too narrow for it. A cell that already has a
    // tip, the reason of its refusal, keeps that one.
    if (event && view && index.isValid() && event->type() == QEvent::ToolTip
        && index.data(Qt::ToolTipRole).toString().isEmpty()) {
        const QString text = index.data(Qt::DisplayRole).toString();
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        // The text margin is taken off on both sides: a cell 100 wide with a focus margin of 2
        // leaves 100 - 2 * (2 + 1) = 94.
        const int room = view->visualRect(index).width() - 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        if (!text.isEmpty() && shown.fontMetrics.horizontalAdvance(text) > room) {
            QToolTip::showText(event->globalPos(), text, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool RowTableDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Works only while the delegate's parent is the view, as the editor's constructor sets
            // it up. Without such a view, the plain move to the next item is asked for instead.
            auto *view = qobject_cast<RowTableView *>(parent());
            const QModelIndex at = view ? view->currentIndex() : QModelIndex();
            // Commit first, then close, then move: enterPressedOn can tell a refused value only
            // after setData has seen it. NoHint keeps the base class from moving on by itself.
            emit commitData(editor);
            emit closeEditor(editor, view ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::EditNextItem);
            if (view)
                view->enterPressedOn(at);
            // The key is used up here, so neither the line edit nor the page acts on it again.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// ---------------------------------------------------------------------------------------------
// View

QWidget *RowTableView::openEditor() const
{
    // Outside the editing state no child of the viewport can be taken for an editor.
    if (state() != QAbstractItemView::EditingState)
        return nullptr;
    // The delegate makes its editors on the viewport; a closed one is hidden until it goes.
    const QList<QWidget *> children = viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : children)
        if (!w->isHidden())
            return w;
    return nullptr;
}

// Stores what is being typed without closing the editor. The result says that an editor was open,
// not that its value was accepted.
bool RowTableView::commitOpenEditor()
{
    QWidget *editor = openEditor();
    if (!editor)
        return false;
    commitData(editor);
    return true;
}

// Next and previous run along the row and on into the neighbouring one, skipping hidden rows and
// columns. Unlike Qt's own order they do not wrap round the table: with 2 rows of 3 columns, (0,
// 2) leads to (1, 0), and (1, 2) to an invalid index.
QModelIndex RowTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex at = currentIndex();
    if ((action != MoveNext && action != MovePrevious) || !at.isValid() || !model())
        return QTableView::moveCursor(action, modifiers);
    const int rows = model()->rowCount();
    const int cols = model()->columnCount();
    int r = at.row();
    int c = at.column();
    for (;;) {
        if (action == MoveNext) {
            if (++c >= cols) {
                c = 0;
                if (++r >= rows)
                    return QModelIndex();
            }
        } else if (--c < 0) {
            c = cols - 1;
            if (--r < 0)
                return QModelIndex();
        }
        // A hidden cell just starts another turn; since each turn goes one cell further, the loop
        // ends at a visible cell or at the table's edge.
        if (!isRowHidden(r) && !isColumnHidden(c))
            return model()->index(r, c);
    }
}

bool RowTableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // A typed key reaches the editor once the editor is emptied: it replaces the value.
    QKeyEvent *key = nullptr;
    if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress && index.isValid()
        && (index.flags() & Qt::ItemIsEditable) && !static_cast<QKeyEvent *>(event)->text().isEmpty())
        key = static_cast<QKeyEvent *>(event);
    // Only a double click and F2 edit the value in place; a cell reached any other way (Tab,
    // Enter, a click on the current cell) opens with its value selected, so what is typed
    // replaces it.
    const bool inPlace = trigger == DoubleClicked
                         || (trigger == EditKeyPressed && event && event->type() == QEvent::KeyPress
                             && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2);
    // Noted before the base call, which may open the editor. One that was already open must keep
    // its text and selection.
    const bool wasEditing = state() == EditingState;
    // For a typed key the event is withheld, as the base class would hand it to the editor at
    // once, ahead of the clearing below.
    if (!QTableView::edit(index, trigger, key ? nullptr : event))
        return false;
    QWidget *editor = openEditor();
    if (!editor || wasEditing)
        return true;
    // An amount opens as the plain number it holds.
    if (auto *amount = qobject_cast<DoubleLineEdit *>(editor))
        amount->beginEditing();
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        // Clearing or selecting is only preparation, so listeners of the line edit should not take
        // it for input.
        const QSignalBlocker block(line);
        if (key) {
            line->clear();
        } else if (inPlace) {
            line->deselect();
            line->end(false);
        } else {
            line->selectAll();
        }
    }
    if (key) {
        // An editor made of several widgets takes its keys through its focus proxy.
        QWidget *target = editor->focusProxy() ? editor->focusProxy() : editor;
        // A copy on the stack will do: sendEvent delivers it before returning and does not take
        // ownership.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(target, &copy);
    }
    return true;
}

// Decides where Enter leads once a cell's value was handed over: back into the same cell if it was
// refused, otherwise on to the next one.
void RowTableView::enterPressedOn(const QModelIndex &index)
{
    auto *rows = qobject_cast<RowTableModel *>(model());
    if (!rows || !index.isValid())
        return;
    const QString typed = rows->lastRefusedText(index);
    if (!typed.isEmpty()) {
        // The refused text comes back for the person to put right; the reason is shown beside it.
        setCurrentIndex(index);
        if (edit(index, EditKeyPressed, nullptr)) {
            if (auto *line = qobject_cast<QLineEdit *>(openEditor())) {
                line->setText(typed);
                // setText() resets the modified mark. Without setting it again, a second Enter on
                // an amount would be skipped by setModelData and the refused text would vanish
                // without a word.
                line->setModified(true);
                line->selectAll();
            }
        }
        return;
    }
    // moveCursor counts from the current cell, so the finished cell must be current before the
    // next one is asked for.
    setCurrentIndex(index);
    const QModelIndex next = moveCursor(MoveNext, Qt::NoModifier);
    if (!next.isValid())
        return; // the last cell: Enter goes no further
    setCurrentIndex(next);
    // A check box or a read-only cell only becomes current; Enter there leads on to the next cell.
    if (next.flags() & Qt::ItemIsEditable)
        edit(next, EditKeyPressed, nullptr);
}

void RowTableView::keyPressEvent(QKeyEvent *event)
{
    if (state() != QAbstractItemView::EditingState) {
        // The Enter of the number pad carries KeypadModifier and is let through; with Ctrl, Shift
        // or Alt the key goes to the base class.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && !(event->modifiers() & ~Qt::KeypadModifier) && currentIndex().isValid()) {
            // Enter opens the cell with its value selected: what is typed replaces it. On a cell
            // that opens no editor (a check box), it goes on to the next cell, as from an editor.
            if (currentIndex().flags() & Qt::ItemIsEditable)
                edit(currentIndex(), EditKeyPressed, event);
            else
                enterPressedOn(currentIndex());
            return;
        }
        // Insert and Delete only emit requests. In a read-only table nothing is connected to them,
        // so there the keys do nothing.
        if (event->key() == Qt::Key_Insert) {
            emit insertRequested();
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            emit removeRequested();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// The editor

CRowTableEditor::CRowTableEditor(CTaxData_Form *form, int fieldIndex, bool readOnly, QWidget *parent)
    : QWidget(parent), m_model(new RowTableModel(form, fieldIndex, readOnly, this)), m_view(new RowTableView(this))
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_view->setObjectName(QStringLiteral("rowTable"));
    m_view->setModel(m_model);
    // The view must be the delegate's parent: eventFilter finds it through parent() to move on
    // after Enter.
    m_view->setItemDelegate(new RowTableDelegate(m_view));
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setTabKeyNavigation(true);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    box->addWidget(m_view);
    connect(m_model, &RowTableModel::committed, this, [this]() {
        // Set even while storing, because storePending() reads it to tell its caller whether
        // anything changed.
        m_changed = true;
        // A store on the view's request recalculates once, after all pages stored.
        if (!m_storing)
            emit committed();
    });
    // The reasons of refused cells stay in view under the table until the cells take a value.
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("refusalNote"));
    m_note->setWordWrap(true);
    m_note->setTextFormat(Qt::PlainText);
    QPalette red = m_note->palette();
    red.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x20));
    m_note->setPalette(red);
    m_note->hide();
    box->addWidget(m_note);
    connect(m_model, &RowTableModel::refused, this, &CRowTableEditor::showRefusals);
    // Follows accepted and refused values as well as refresh(), since an amount recalculated to
    // more digits may need a wider column.
    connect(m_model, &RowTableModel::dataChanged, this, [this]() {
        showRefusals();
        fitColumns();
    });
    // A reset or a removed row can take refusals with it and sends no dataChanged, so the note is
    // rebuilt here too.
    connect(m_model, &RowTableModel::modelReset, this, &CRowTableEditor::showRefusals);
    connect(m_model, &RowTableModel::rowsRemoved, this, &CRowTableEditor::showRefusals);

    if (!m_model->isReadOnly()) {
        auto *buttons = new QHBoxLayout;
        if (m_model->takesNewRows()) {
            m_add = new QPushButton(tr("Add row"), this);
            m_add->setObjectName(QStringLiteral("addRow"));
            m_add->setToolTip(tr("Adds a row (Insert)"));
            connect(m_add, &QPushButton::clicked, this, &CRowTableEditor::addRow);
            buttons->addWidget(m_add);
        }
        m_remove = new QPushButton(m_model->canAddRows() ? tr("Remove row") : tr("Clear row"), this);
        m_remove->setObjectName(QStringLiteral("removeRow"));
        m_remove->setToolTip(m_model->canAddRows() ? tr("Removes the current row (Delete)")
                                                   : tr("Empties the current row (Delete)"));
        connect(m_remove, &QPushButton::clicked, this, &CRowTableEditor::removeCurrentRow);
        buttons->addWidget(m_remove);
        buttons->addStretch(1);
        box->addLayout(buttons);
        // Connected even where no "Add row" button was made: the model then answers -1 and addRow
        // stops.
        connect(m_view, &RowTableView::insertRequested, this, &CRowTableEditor::addRow);
        connect(m_view, &RowTableView::removeRequested, this, &CRowTableEditor::removeCurrentRow);
    }
    m_view->resizeColumnsToContents();
    // No column starts narrower than 12 average characters, so a table without entries is still
    // wide enough to type into. At 7 pixels a character that is 84.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_view->setColumnWidth(c, qMax(m_view->columnWidth(c), m_view->fontMetrics().averageCharWidth() * 12));
    fitHeight();
    // Cells refused before the page was left are named again.
    showRefusals();
}

CRowTableEditor::~CRowTableEditor() = default;

void CRowTableEditor::showRefusals()
{
    const QStringList lines = m_model->refusalLines();
    m_note->setText(lines.join(QLatin1Char('\n')));
    m_note->setVisible(!lines.isEmpty());
}

// Columns only grow. Shrinking them would undo widths set by hand and make the table jump at each
// recalculation.
void CRowTableEditor::fitColumns()
{
    QHeaderView *header = m_view->horizontalHeader();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const int wanted = m_view->contentWidth(c);
        if (wanted > m_view->columnWidth(c))
            m_view->setColumnWidth(c, wanted);
    }
}

void CRowTableEditor::fitHeight()
{
    // Room for at least 3 and at most 12 rows: 0 rows give 3, 5 give 5, and 40 give 12 with
    // scrolling.
    const int rows = qBound(3, m_model->rowCount(), kVisibleRows);
    const int h = m_view->horizontalHeader()->sizeHint().height()
                  + rows * m_view->verticalHeader()->defaultSectionSize() + 2 * m_view->frameWidth()
                  + m_view->horizontalScrollBar()->sizeHint().height();
    // Minimum and maximum are equal, which fixes the height whatever the page's layout has to
    // spare. The horizontal scroll bar is counted in even when it is not shown.
    m_view->setMinimumHeight(h);
    m_view->setMaximumHeight(h);
}

void CRowTableEditor::refresh()
{
    m_model->refresh();
    fitHeight();
}

// Stores the open cell for the page and returns whether the form changed. m_changed is cleared
// first, so an earlier change is not reported again; the commit runs to its end inside the call,
// so m_storing covers it wholly.
bool CRowTableEditor::storePending()
{
    m_changed = false;
    m_storing = true;
    m_view->commitOpenEditor();
    m_storing = false;
    return m_changed;
}

void CRowTableEditor::addRow()
{
    const int row = m_model->addRow();
    // The model takes no new rows, so there is no cell to open.
    if (row < 0)
        return;
    fitHeight();
    const QModelIndex first = m_model->index(row, 0);
    m_view->setCurrentIndex(first);
    m_view->scrollTo(first);
    m_view->setFocus();
    m_view->edit(first);
}

void CRowTableEditor::removeCurrentRow()
{
    const QModelIndex at = m_view->currentIndex();
    if (!at.isValid() || m_model->isReadOnly())
        return;
    // A blank row goes without a question, as nothing entered would be lost.
    if (!m_model->isBlankRow(at.row())) {
        MsgRequest question;
        question.kind = MsgRequest::Question;
        question.text = m_model->canAddRows() ? tr("Remove row %1 and everything entered on it?").arg(at.row() + 1)
                                              : tr("Clear row %1 and everything entered on it?").arg(at.row() + 1);
        question.buttons = MsgButton::Yes | MsgButton::No;
        // No is the default, so pressing Enter by habit does not delete the row.
        question.defaultButton = MsgButton::No;
        question.parent = this;
        if (gMsgBox(question) != MsgButton::Yes)
            return;
    }
    if (m_model->removeRow(at.row())) {
        fitHeight();
        const int rows = m_model->rowCount();
        // The row that moved up becomes current, or the last one if the end was removed: taking
        // index 4 of 5 rows leaves 4, and min(4, 3) selects index 3. A cleared slot of a fixed
        // table stays current.
        if (rows > 0)
            m_view->setCurrentIndex(m_model->index(qMin(at.row(), rows - 1), at.column()));
    }
}
