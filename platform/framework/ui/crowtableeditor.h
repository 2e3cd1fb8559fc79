#pragma once
// The editor of a repeating part of a form (a Rows field): a table with one column per part of
// the row as the field's row layout gives it (rowlayouts.h), each cell edited with the editor of
// its kind (an amount cell, a text, a date, a drop-down of names, a check box). Rows are added
// with Insert or the Add button and removed with Delete or the Remove button, after a question
// when the row holds anything; Tab and Enter move on to the next cell and stop at the last one,
// never going round to the first row. A key typed on a cell replaces what it holds, as in a
// spreadsheet, however the cell was reached (a click, Tab, Enter, the arrow keys): a cell that
// opens on Tab or Enter opens with its value selected. Only F2 and a double click open the cell
// on its value to edit it in place, with the cursor at its end; Escape leaves the cell as it was. Columns widen to show their values whole (a value cut by a
// column narrowed by hand shows whole in its tool tip). A cell whose typed value is refused
// keeps its stored value, looks refused and tells why under the table until it takes a value;
// Enter on a refused text opens the cell again with that text. Every accepted change emits
// committed().

#include "rowlayouts.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

class CTaxData_Form;
class QComboBox;
class QLabel;
class QPushButton;

// Selects the item of a choice drop-down that holds value; a value the list does not hold is
// added as a last item showing it as it stands (blank for -1, no answer), so that
// it is kept. True when it was added.
bool selectChoiceValue(QComboBox *box, const QVariant &value);

class RowTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    RowTableModel(CTaxData_Form *form, int fieldIndex, bool readOnly, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // EditRole: the typed text (or a choice's code); CheckStateRole for check cells.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    const RowLayout &layout() const { return m_layout; }
    const RowColumn &column(int c) const { return m_layout.columns.at(c); }
    CTaxData_Form *form() const { return m_form; }
    int slipType() const;
    bool canAddRows() const { return !m_readOnly && m_layout.fixedRows == 0; }
    // Whether the table takes new rows: not one of fixed slots, and still offered (a table no
    // longer offered shows only the rows an earlier version kept, to be moved and removed).
    bool takesNewRows() const;
    bool isReadOnly() const { return m_readOnly; }

    int addRow();
    bool removeRow(int row);
    // True when a row holds nothing.
    bool isBlankRow(int row) const { return blankRow(row); }
    // The text the last refused edit typed into this cell; empty when the cell's last edit was
    // taken or another cell refused one since (or the table was made again since).
    QString lastRefusedText(const QModelIndex &index) const;
    // Why the cell refused its last text; empty when it took it.
    QString refusalAt(const QModelIndex &index) const;
    // Every refusal kept, one line per cell in the table's order ("Row 2, Amount: why").
    QStringList refusalLines() const;
    // Shows the object's current values (after a recalculation): the cells are renewed in
    // place, so an open editor and the current cell stay.
    void refresh();
    // The form is about to go: nothing is shown or taken any more.
    void release();

signals:
    // A change was stored (a cell, an added or a removed row).
    void committed();
    // A typed value was refused; message is the cell's tool tip.
    void refused(const QString &message);

private:
    bool blankRow(int row) const;
    QString shownText(int row, int col) const;
    // The key of the table's field; the refusals of its cells are kept with the form, so that
    // they outlive the page.
    QString fieldKey() const;
    bool isRefused(int row, int col) const;

    CTaxData_Form *m_form;
    int m_field;
    bool m_readOnly;
    RowLayout m_layout;
    int m_rows = 0;
    QString m_lastRefused;
    quint64 m_lastRefusedCell = ~quint64(0);
};

class RowTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // A cell's value cut by its column shows whole in the tool tip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    // Enter commits and moves on to the next cell, as Tab does.
    bool eventFilter(QObject *editor, QEvent *event) override;
};

class RowTableView : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;
    using QTableView::edit;
    // The width a column's values need.
    int contentWidth(int column) const { return sizeHintForColumn(column); }
    // Stores what an open cell editor holds; true when one was open.
    bool commitOpenEditor();
    // The editor of the cell being edited, null when none is open.
    QWidget *openEditor() const;
    // Enter was pressed in the editor of a cell (its text already stored or refused): the next
    // cell opens, or a refused text opens again; after the last cell nothing moves.
    void enterPressedOn(const QModelIndex &index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Tab and Enter go on cell by cell and stop at the table's last cell.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // A key typed on a cell replaces its value; F2 or a double click opens it on its value
    // with the cursor at its end; any other opening selects the value, to be typed over.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

signals:
    void insertRequested();
    void removeRequested();
};

class CRowTableEditor : public QWidget
{
    Q_OBJECT

public:
    CRowTableEditor(CTaxData_Form *form, int fieldIndex, bool readOnly, QWidget *parent = nullptr);
    ~CRowTableEditor() override;

    RowTableModel *model() const { return m_model; }
    RowTableView *view() const { return m_view; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    // The reasons of the refused cells, shown under the table; hidden while none is refused.
    QLabel *refusalNote() const { return m_note; }

    void refresh();
    // Stores an open cell editor's text; true when a value changed.
    bool storePending();
    void release() { m_model->release(); }

    // Adds a row and opens its first cell; removes the current row.
    void addRow();
    void removeCurrentRow();

signals:
    void committed();

private:
    void fitHeight();
    // Widens the columns whose values do not fit (never narrows one).
    void fitColumns();
    void showRefusals();

    RowTableModel *m_model;
    RowTableView *m_view;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QLabel *m_note = nullptr;
    bool m_changed = false;
    bool m_storing = false;
};
