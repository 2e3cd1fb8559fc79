#include "folderview.h"

#include "captiondelegate.h"
#include "enumtaxobj.h"
#include "ctaxdata_form.h"
#include "taxdata_taxnote.h"
#include "familytaxdata.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "mainwindow.h"

#include <QHeaderView>
#include <QEvent>
#include <QStyle>
#include <QMenu>

TreeItem::~TreeItem() = default;
TreeItemForm::~TreeItemForm() = default;

namespace {

QString objectCaption(const CTaxData_Form *object)
{
    CString text;
    if (object)
        object->getDescription(text);
    return text.toQString();
}

QString noteCaption(const TaxNoteEntry *entry)
{
    const QString caption = entry ? objectCaption(entry->note) : QString();
    return caption.isEmpty() ? FolderView::tr("Tax note") : caption;
}

QString formCaption(FamilyTaxData *family, bool coupled, const FormEntry *entry)
{
    QString text;
    if (IndividualTaxData *member = family ? family->GetCurrentMember() : nullptr)
        member->GetFormCaption(coupled, entry, text);
    return text;
}

// Fills the form branch, reusing its items in order.
class CPopFormObj : public CEnumTaxFormObj
{
public:
    explicit CPopFormObj(bool coupled) : coupled(coupled) {}
    ~CPopFormObj() override { qDeleteAll(added); }
    bool EnumItem(FormEntry *entry, void *context) override
    {
        auto *view = static_cast<FolderView *>(context);
        if (!entry || isHiddenForm(entry->formType))
            return true;
        ++count;
        const QString caption = formCaption(view->family(), coupled, entry);
        if (cursor) {
            cursor->setText(0, caption);
            cursor->setEntry(entry);
            cursor = view->nextSibling(cursor);
        } else {
            auto *item = new TreeItemForm();
            item->setText(0, caption);
            item->setEntry(entry);
            added.append(item);
        }
        return true;
    }
    bool BeginEnum(void *context) override
    {
        auto *view = static_cast<FolderView *>(context);
        cursor = static_cast<TreeItem *>(view->formsItem()->child(0));
        return true;
    }
    bool EndEnum(void *context) override
    {
        auto *view = static_cast<FolderView *>(context);
        view->removeItemsFrom(view->formsItem(), cursor);
        view->formsItem()->addChildren(added);
        added.clear();
        return true;
    }

    bool coupled;
    TreeItem *cursor = nullptr;
    // Items made for entries beyond the reused ones, added at once at the end.
    QList<QTreeWidgetItem *> added;
};

class CPopSlipObj : public CEnumTaxSlipObj
{
public:
    explicit CPopSlipObj(bool coupled) : coupled(coupled) {}
    ~CPopSlipObj() override { qDeleteAll(added); }
    bool EnumItem(SlipEntry *entry, void *context) override
    {
        auto *view = static_cast<FolderView *>(context);
        if (!entry)
            return true;
        ++count;
        QString caption;
        slipItemCaption(coupled, entry, caption);
        if (cursor) {
            cursor->setText(0, caption);
            cursor->setEntry(entry);
            cursor = view->nextSibling(cursor);
        } else {
            auto *item = new TreeItem();
            item->setText(0, caption);
            item->setEntry(entry);
            added.append(item);
        }
        return true;
    }
    bool BeginEnum(void *context) override
    {
        auto *view = static_cast<FolderView *>(context);
        cursor = static_cast<TreeItem *>(view->slipsItem()->child(0));
        return true;
    }
    bool EndEnum(void *context) override
    {
        auto *view = static_cast<FolderView *>(context);
        view->removeItemsFrom(view->slipsItem(), cursor);
        view->slipsItem()->addChildren(added);
        added.clear();
        return true;
    }

    bool coupled;
    TreeItem *cursor = nullptr;
    QList<QTreeWidgetItem *> added;
};

class CPopNoteObj : public CEnumTaxNoteObj
{
public:
    bool EnumItem(TaxNoteEntry *entry, void *context) override
    {
        auto *view = static_cast<FolderView *>(context);
        auto *item = new TreeItem();
        item->setText(0, noteCaption(entry));
        item->setEntry(entry);
        view->notesItem()->addChild(item);
        ++count;
        return true;
    }
};

class CPopWizObj : public CEnumTaxWizardObj
{
public:
    bool EnumItem(WizardDataEntry *entry, void *context) override
    {
        auto *view = static_cast<FolderView *>(context);
        auto *item = new TreeItem();
        item->setText(0, entry ? QString::fromUtf8(GetTaxWizardName(entry->wizardType)) : QString());
        item->setEntry(entry);
        view->wizardItem()->addChild(item);
        ++count;
        return true;
    }
};

} // namespace

bool isHiddenForm(int formType)
{
    return IsHiddenForm(formType);
}

void slipItemCaption(bool coupled, const SlipEntry *entry, QString &out)
{
    if (!entry)
        return;
    QString label = objectCaption(entry->slip);
    if (entry->slip && entry->slip->isDownloaded())
        label += QStringLiteral(" by Auto-Fill");
    if (coupled && entry->linkId > 0)
        out = QStringLiteral("S-");
    out += QString::fromUtf8(GetSlipName(entry->slipType));
    if (!label.isEmpty())
        out += QStringLiteral(" - ") + label;
}

QVariant TreeItem::data(int column, int role) const
{
    if (role == Qt::ToolTipRole) {
        const QVariant own = QTreeWidgetItem::data(column, role);
        if (!own.toString().isEmpty())
            return own;
        return QTreeWidgetItem::data(column, Qt::DisplayRole);
    }
    return QTreeWidgetItem::data(column, role);
}

FolderView::FolderView(QWidget *parent)
    : QTreeWidget(parent)
    , m_start(new TreeItem)
    , m_slips(new TreeItem)
    , m_wizard(new TreeItem)
    , m_notes(new TreeItem)
    , m_forms(new TreeItem)
    , m_result(new TreeItem)
{
    setColumnCount(1);
    // The column is as wide as the longest caption (fitColumn): the pane scrolls sideways
    // rather than cutting a form's name. The view does not measure every item's text itself
    // on each change, which costs milliseconds with hundreds of slips on a real display.
    header()->setSectionResizeMode(0, QHeaderView::Fixed);
    header()->setStretchLastSection(false);
    setUniformRowHeights(true);
    // The captions are laid out once, not again each time the tree is drawn.
    setItemDelegate(new CaptionDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QWidget::customContextMenuRequested, this, &FolderView::ShowContextMenu);
}

FolderView::~FolderView()
{
    // The group items not yet in the tree are ours; the tree deletes those it holds.
    for (TreeItem *item : {m_start, m_slips, m_wizard, m_notes, m_forms, m_result})
        if (!item->treeWidget())
            delete item;
}

void FolderView::addGroup(TreeItem *item, const QString &text)
{
    item->setText(0, text);
    if (!item->treeWidget())
        addTopLevelItem(item);
}

void FolderView::populate(FamilyTaxData *family)
{
    m_family = family;
    if (!family)
        return;
    addGroup(m_start, tr("Start"));
    addGroup(m_slips, tr("Tax Slips"));
    m_slips->setToolTip(0, tr("Right click to add more tax slips"));
    addGroup(m_wizard, tr("Express Wizard"));
    addGroup(m_notes, tr("Tax Notes"));
    rebuildNotes();
    m_notes->setExpanded(true);
    addGroup(m_forms, tr("Tax Forms"));
    rebuildAll();
    for (TreeItem *item : {m_slips, m_wizard, m_notes, m_forms})
        item->setExpanded(true);
    addGroup(m_result, tr("Result"));
    fitColumn();
}

void FolderView::rebuildForms()
{
    IndividualTaxData *member = m_family ? m_family->GetCurrentMember() : nullptr;
    if (!member)
        return;
    CPopFormObj pop(m_family->IsCoupled());
    member->EnumForms(&pop, this);
    fitColumn();
}

void FolderView::rebuildSlips()
{
    IndividualTaxData *member = m_family ? m_family->GetCurrentMember() : nullptr;
    if (!member)
        return;
    CPopSlipObj pop(m_family->IsCoupled());
    member->EnumSlips(&pop, this);
    fitColumn();
}

void FolderView::rebuildNotes()
{
    clearNotes();
    IndividualTaxData *member = m_family ? m_family->GetCurrentMember() : nullptr;
    if (!member)
        return;
    CPopNoteObj pop;
    member->EnumNotes(&pop, this);
    fitColumn();
}

void FolderView::rebuildAll()
{
    IndividualTaxData *member = m_family ? m_family->GetCurrentMember() : nullptr;
    clearNotes();
    clearBranch(m_wizard);
    if (!member)
        return;
    CPopNoteObj notes;
    member->EnumNotes(&notes, this);
    CPopWizObj wizards;
    member->EnumWizardData(&wizards, this);
    rebuildForms();
    rebuildSlips();
    rebuildNotes();
}

void FolderView::clearForms()
{
    clearBranch(m_forms);
}

void FolderView::clearSlips()
{
    clearBranch(m_slips);
}

void FolderView::clearNotes()
{
    clearBranch(m_notes);
}

void FolderView::refreshFormCaptions()
{
    const bool coupled = m_family && m_family->IsCoupled();
    for (TreeItem *item = static_cast<TreeItem *>(m_forms->child(0)); item; item = nextSibling(item))
        item->setText(0, formCaption(m_family, coupled, static_cast<FormEntry *>(item->entry())));
    fitColumn();
}

void FolderView::refreshSlipCaptions()
{
    const bool coupled = m_family && m_family->IsCoupled();
    for (TreeItem *item = static_cast<TreeItem *>(m_slips->child(0)); item; item = nextSibling(item)) {
        QString caption;
        slipItemCaption(coupled, static_cast<SlipEntry *>(item->entry()), caption);
        item->setText(0, caption);
    }
    for (TreeItem *item = static_cast<TreeItem *>(m_notes->child(0)); item; item = nextSibling(item))
        item->setText(0, noteCaption(static_cast<TaxNoteEntry *>(item->entry())));
    fitColumn();
}

void *FolderView::currentItemKey(int &kind, int &type, int &id) const
{
    kind = NodeNone;
    type = 0;
    id = 0;
    auto *item = static_cast<TreeItem *>(selectedItem());
    if (!item || !item->entry())
        return nullptr;
    QTreeWidgetItem *parent = item->parent();
    if (parent == m_forms) {
        auto *e = static_cast<FormEntry *>(item->entry());
        kind = NodeForm;
        type = e->formType;
        id = e->id;
    } else if (parent == m_slips) {
        auto *e = static_cast<SlipEntry *>(item->entry());
        kind = NodeSlip;
        type = e->slipType;
        id = e->id;
    } else if (parent == m_notes) {
        kind = NodeNote;
        id = static_cast<TaxNoteEntry *>(item->entry())->noteType;
    } else {
        return nullptr;
    }
    return item->entry();
}

void FolderView::selectItem(const int &kind, int id)
{
    QTreeWidgetItem *branch = kind == NodeSlip ? m_slips : kind == NodeNote ? m_notes : m_forms;
    QTreeWidgetItem *match = nullptr;
    if (kind == NodeForm || kind == NodeSlip || kind == NodeNote) {
        for (int i = 0; i < branch->childCount() && !match; ++i) {
            auto *item = static_cast<TreeItem *>(branch->child(i));
            if (!item->entry())
                continue;
            int itemId = 0;
            if (kind == NodeForm)
                itemId = static_cast<FormEntry *>(item->entry())->id;
            else if (kind == NodeSlip)
                itemId = static_cast<SlipEntry *>(item->entry())->id;
            else
                itemId = static_cast<TaxNoteEntry *>(item->entry())->noteType;
            if (itemId == id)
                match = item;
        }
    }
    if (!match)
        match = m_forms->child(0);
    if (match)
        setCurrentItem(match);
}

QTreeWidgetItem *FolderView::selectedItem() const
{
    const QList<QTreeWidgetItem *> items = selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

bool FolderView::detachSelectedItem()
{
    QTreeWidgetItem *item = selectedItem();
    if (!item)
        return false;
    QTreeWidgetItem *parent = item->parent();
    if (parent != m_forms && parent != m_slips && parent != m_notes)
        return false;
    delete item;
    return true;
}

TreeItem *FolderView::nextSibling(QTreeWidgetItem *item) const
{
    if (!item || !item->parent())
        return nullptr;
    QTreeWidgetItem *parent = item->parent();
    const int index = parent->indexOfChild(item);
    return static_cast<TreeItem *>(parent->child(index + 1));
}

void FolderView::removeItemsFrom(QTreeWidgetItem *branch, QTreeWidgetItem *item)
{
    if (!branch || !item || item->parent() != branch)
        return;
    const int from = branch->indexOfChild(item);
    if (from == 0) {
        clearBranch(branch);
        return;
    }
    while (branch->childCount() > from)
        delete branch->takeChild(branch->childCount() - 1);
}

void FolderView::clearBranch(QTreeWidgetItem *branch)
{
    // All at once: the view hears of one removal, not of one per item.
    if (branch)
        qDeleteAll(branch->takeChildren());
}

int FolderView::contextKindOf(QTreeWidgetItem *item, QString *title) const
{
    int kind = -1;
    const char *text = nullptr;
    if (!item)
        return -1;
    if (item == m_slips) {
        kind = CtxSlips;
        text = QT_TR_NOOP("Slips menu");
    } else if (item == m_forms) {
        kind = CtxForms;
        text = QT_TR_NOOP("Forms menu");
    } else if (item == m_notes) {
        kind = CtxNotes;
        text = QT_TR_NOOP("Note menu");
    } else if (item->parent() == m_slips) {
        kind = CtxSlip;
        text = QT_TR_NOOP("Slip menu");
    } else if (item->parent() == m_forms) {
        kind = CtxForm;
        text = QT_TR_NOOP("Form menu");
    } else if (item->parent() == m_notes) {
        kind = CtxNote;
        text = QT_TR_NOOP("Note menu");
    }
    if (title && text)
        *title = tr(text);
    return kind;
}

void FolderView::ShowContextMenu(const QPoint &pos)
{
    QString title;
    const int kind = contextKindOf(selectedItem(), &title);
    if (kind < 0)
        return;
    QMenu menu(title, this);
    mainWindowInstance(nullptr)->addItemContextActions(kind, &menu);
    menu.exec(mapToGlobal(pos));
}

void FolderView::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
}

void FolderView::changeEvent(QEvent *event)
{
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_captionWidths.clear();
        fitColumn();
    }
}

int FolderView::captionWidth(const QString &text)
{
    auto it = m_captionWidths.constFind(text);
    if (it != m_captionWidths.constEnd())
        return it.value();
    const int width = fontMetrics().horizontalAdvance(text);
    if (m_captionWidths.size() > 20000)
        m_captionWidths.clear();
    m_captionWidths.insert(text, width);
    return width;
}

void FolderView::fitColumn()
{
    // The text's margins in the item, as the style draws them, and a little room to spare.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
    const int step = indentation();
    const int first = rootIsDecorated() ? step : 0;
    int widest = 0;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *group = topLevelItem(i);
        widest = qMax(widest, first + captionWidth(group->text(0)));
        for (int k = 0; k < group->childCount(); ++k)
            widest = qMax(widest, first + step + captionWidth(group->child(k)->text(0)));
    }
    widest += margins;
    if (header()->sectionSize(0) != widest)
        header()->resizeSection(0, widest);
}
