// The return view's operations on the items of the current member: slips and notes.

#include "form_return.h"
#include "ui_form_return.h"

#include "familytaxdata.h"
#include "folderview.h"
#include "individualtaxdata.h"

int Form_Return::addSlip(int slipType)
{
    if (!m_family)
        return 0;
    // No recalculation here: a new slip holds no amounts yet.
    SlipEntry *entry = m_family->AddSlip(slipType, 0, 0);
    if (!entry)
        return 0;
    FolderView *tree = ui->treeFolderView;
    tree->rebuildSlips();
    tree->selectItem(NodeSlip, entry->id);
    return 0;
}

void Form_Return::addTaxNote()
{
    if (!m_family)
        return;
    TaxNoteEntry *entry = m_family->AddTaxNote(0);
    if (!entry)
        return;
    FolderView *tree = ui->treeFolderView;
    tree->rebuildNotes();
    // Notes share their type, so the key would name the first one: select the new note's own item.
    QTreeWidgetItem *branch = tree->notesItem();
    for (int i = 0; i < branch->childCount(); ++i) {
        auto *item = static_cast<TreeItem *>(branch->child(i));
        if (item->entry() == entry) {
            tree->setCurrentItem(item);
            return;
        }
    }
}
