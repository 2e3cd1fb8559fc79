// The return view's operations on the items of the current member (slips, notes, forms, sharing
// with the spouse, removal, form order) and the family-wide tools (jurisdiction, de-coupling,
// planning, the optimiser, validation).

#include "form_return.h"
#include "ui_form_return.h"

#include "addtaxformdlg.h"
#include "datadlgchangeprov.h"
#include "datashareamtdlg.h"
#include "dialogrunner.h"
#include "dlgchangeformorder.h"
#include "dlgdecouplereturn.h"
#include "dlgoptimizereturn.h"
#include "dlgtaxplanning.h"
#include "dlgvalidationmsgs.h"
#include "familytaxdata.h"
#include "folderview.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "mainwindow.h"
#include "msgresponder.h"
#include "optimiser.h"
#include "taxdata_sch9.h"
#include "taxdata_t1032_new.h"
#include "validation.h"
#include "waitcursor.h"
#include "wizardstarters.h"

#include <memory>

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
    noteFileChanged();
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
    noteFileChanged();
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

// ---- the selected entry ---------------------------------------------------------------------

void *Form_Return::selectedEntry(int kind) const
{
    int k = NodeNone, type = 0, id = 0;
    void *entry = ui->treeFolderView->currentItemKey(k, type, id);
    return entry && k == kind ? entry : nullptr;
}

// ---- sharing with the spouse ----------------------------------------------------------------

namespace {

bool refuseUnlessCoupled(FamilyTaxData *family, QWidget *parent)
{
    if (family->IsCoupled())
        return false;
    showInformation(QObject::tr("Sharing tax form/slip can only be done in a coupled return file."), parent);
    return true;
}

const char kSharedText[] =
    "Tax form/slip is shared to spouse's return, make sure shared tax forms are claimed properly.";

} // namespace

void Form_Return::shareForm()
{
    if (!m_family || refuseUnlessCoupled(m_family, this))
        return;
    auto *entry = static_cast<FormEntry *>(selectedEntry(NodeForm));
    if (!entry || !entry->form)
        return;
    if (!IsFormSharable(entry->formType) || entry->linkId > 0) {
        showInformation(tr("This tax form cannot be shared."), this);
        return;
    }
    m_family->ShareForm(entry->form, 0);
    recalculateAndRefresh(0, entry->form, true, false);
    showInformation(tr(kSharedText), this);
}

void Form_Return::unshareForm()
{
    if (!m_family || !m_family->IsCoupled())
        return;
    auto *entry = static_cast<FormEntry *>(selectedEntry(NodeForm));
    if (!entry || !entry->form || !m_family->IsFormShared(entry->form))
        return;
    m_family->UnshareForm(entry->form);
    recalculateAndRefresh(0, entry->form, false, false);
    showInformation(tr("Tax form is unshared from spouse's return."), this);
}

void Form_Return::shareSlip()
{
    if (!m_family || refuseUnlessCoupled(m_family, this))
        return;
    auto *entry = static_cast<SlipEntry *>(selectedEntry(NodeSlip));
    if (!entry || !entry->slip)
        return;
    if (!IsSlipSharable(entry->slipType) || entry->linkId > 0) {
        showInformation(tr("This tax slip cannot be shared."), this);
        return;
    }
    CTaxData_Form *slip = entry->slip;
    m_family->ShareSlip(slip, 0);
    recalculateAndRefresh(1, slip, false, true);
    showInformation(tr(kSharedText), this);
}

void Form_Return::unshareSlip()
{
    if (!m_family || refuseUnlessCoupled(m_family, this))
        return;
    auto *entry = static_cast<SlipEntry *>(selectedEntry(NodeSlip));
    if (!entry || !entry->slip || !m_family->IsSlipShared(entry->slip))
        return;
    CTaxData_Form *slip = entry->slip;
    m_family->UnshareSlip(slip);
    recalculateAndRefresh(1, slip, false, true);
    showInformation(tr("Tax slip is unshared from spouse's return."), this);
}

// ---- removal --------------------------------------------------------------------------------

void Form_Return::removeSelectedItem()
{
    if (!m_family)
        return;
    IndividualTaxData *member = m_family->GetCurrentMember();
    int kind = NodeNone, type = 0, id = 0;
    void *entry = ui->treeFolderView->currentItemKey(kind, type, id);
    if (!member || !entry || kind == NodeNone)
        return;

    CTaxData_Form *form = nullptr;
    CTaxData_Form *slip = nullptr;
    TaxData_TaxNote *note = nullptr;
    if (kind == NodeForm) {
        form = static_cast<FormEntry *>(entry)->form;
        if (member->IsFormNeeded(type) || (form && form->isRequired())) {
            showInformation(tr("This tax form can NOT be removed, because it's mandatory or necessary for other tax slips/forms."), this);
            return;
        }
        if (form && m_family->IsFormShared(form)) {
            if (!askQuestion(tr("The tax form is shared with spouse's tax return. Do you want to un-share it and continue removing the tax form?"), this))
                return;
            m_family->UnshareForm(form);
        }
    } else if (kind == NodeSlip) {
        slip = static_cast<SlipEntry *>(entry)->slip;
        if (slip && m_family->IsSlipShared(slip)) {
            // The spouse's copy keeps the whole slip: the family never counts only a part of it.
            if (!askQuestion(tr("The tax slip is shared with spouse's tax return. Removing it here leaves the whole slip "
                                "(100%) in spouse's return. Do you want to continue removing the tax slip?"), this))
                return;
            m_family->LeaveSlipWholeWithPartner(slip);
        }
    } else if (kind == NodeNote) {
        note = static_cast<TaxNoteEntry *>(entry)->note;
    } else {
        return;
    }

    // Taking the item out moves the selection: that shows nothing. The pages let go of their
    // object before it is destroyed.
    const bool busy = m_busy;
    m_busy = true;
    if (ui->treeFolderView->detachSelectedItem()) {
        releasePages();
        ui->treeFolderView->clearSelection();
        if (form)
            m_family->RemoveForm(form);
        else if (slip)
            m_family->RemoveSlip(slip);
        else if (note)
            m_family->RemoveTaxNote(note);
    }
    recalculateAndRefresh(-1, nullptr, kind == NodeForm, kind == NodeSlip);
    m_busy = busy;
}

// ---- forms: order and adding ----------------------------------------------------------------

int Form_Return::arrangeFormOrder()
{
    if (!m_family)
        return 0;
    DlgChangeFormOrder dlg(m_family->GetCurrentMember(), this);
    if (gRunDialog(&dlg) == QDialog::Accepted)
        refreshFolderView(true, false);
    return 0;
}

namespace {

// Why a form the list offers was not made: a form of earlier years, or one this program does not
// prepare (with where its figures go instead).
QString notAddedReason(int type)
{
    const GlobalFormInfo *info = GetFormInfo(type);
    const QString name = QString::fromUtf8(GetFormShortName(type));
    const QString title = info ? QString::fromUtf8(info->title) : QString();
    if (title.contains(QLatin1String("(prior years)")))
        return QObject::tr("%1 is a form of the years before 2020: a 2020 return does not use it, so it is not "
                           "added.").arg(name);
    QString text = QObject::tr("%1 cannot be prepared with this program, so it is not added.").arg(name);
    if (title.contains(QLatin1String("AgriStability")))
        text += QLatin1Char(' ')
                + QObject::tr("Enter the farming income and expenses on a T2042 (Statement of Farming Activities) "
                              "instead.");
    return text;
}

} // namespace

void Form_Return::addTaxForm()
{
    if (!m_family)
        return;
    QList<int> jurisdictions;
    m_family->GetLoadedJurisdictions(jurisdictions);
    AddTaxFormDlg dlg(&jurisdictions, this);
    if (gRunDialog(&dlg) != QDialog::Accepted)
        return;
    const int type = dlg.chosenFormType();
    if (type == 0)
        return;
    if (!IsMultipleForm(type) && m_family->HasForm(type)) {
        showInformation(tr("This tax form already exists in the tax return."), this);
        return;
    }
    const FormEntry *entry = m_family->AddFormEntry(type, 0, true, 0, true);
    if (!entry) {
        showInformation(m_family->GetCurrentMember()
                            ? notAddedReason(type)
                            : tr("The member shown has no return of his own: no form can be added to it."),
                        this);
        return;
    }
    const int id = entry->id;
    recalculateAndRefresh(-1, nullptr, true, false);
    // A form the calculation settles by itself (RC381 or Schedule 8 by the pension plan of the
    // return, for example) goes again at once where it does not apply: the person is told so,
    // not left with a list that seems to do nothing.
    const IndividualTaxData *member = m_family->GetCurrentMember();
    if (!member || !member->FindForm(type, id)) {
        showInformation(tr("%1 does not apply to this return, so it is not kept: the calculation adds it "
                           "by itself when the return needs it.")
                            .arg(QString::fromUtf8(GetFormShortName(type))),
                        this);
        return;
    }
    // The added form is selected and its pages shown, as an added slip's are.
    ui->treeFolderView->selectItem(NodeForm, id);
}

// ---- jurisdiction and coupling --------------------------------------------------------------

void Form_Return::changeTaxProvince()
{
    if (!m_family || !m_family->GetCurrentMember())
        return;
    DataDlgChangeProv data;
    if (!runChangeProvinceWizard(this, data))
        return;
    const int oldProv = m_family->GetCurrentMember()->province;
    const int newProv = data.fld_NewTaxProv;
    if (oldProv == newProv) {
        showInformation(tr("The province chosen is the return's tax province already: nothing is changed."), this);
        return;
    }
    const bool both = data.fld_ChgBoth == 0;
    QString why;
    if (!m_family->CanChangeTaxProvince(newProv, both, why)) {
        showInformation(why, this);
        return;
    }
    // The former province's forms go with the change: the person hears first what of their own
    // would go with them.
    const QStringList lost = m_family->EntriesLostByProvinceChange(newProv, both);
    const bool kindChanges = (oldProv == 15) != (newProv == 15);
    const QString question =
        kindChanges ? tr("The return changes between a section 216 return (T1159) and a T1 return, which "
                         "does not use these forms holding your entries; they will be removed:\n\n%1\n\n"
                         "Change the tax province?")
                    : tr("The new province does not use these forms, which hold your entries; "
                         "they will be removed:\n\n%1\n\nChange the tax province?");
    if (!lost.isEmpty() && !askQuestion(question.arg(lost.join(QLatin1Char('\n'))), this))
        return;
    WaitCursor wait;
    // The change frees the former jurisdiction's forms (and a new one may take a freed address):
    // the pages let go of their object first and the same item is shown again when it stays.
    int kind = NodeNone, type = 0, id = 0;
    ui->treeFolderView->currentItemKey(kind, type, id);
    const bool busy = m_busy;
    m_busy = true;
    releasePages();
    m_family->ChangeTaxProvince(newProv, 0, both);
    // The interview data of the former jurisdiction (or kind of return) went too: every branch
    // of the tree is built again.
    ui->treeFolderView->rebuildAll();
    recalculateAndRefresh(0, nullptr, true, true);
    ui->treeFolderView->setCurrentItem(nullptr);
    ui->treeFolderView->clearSelection();
    m_busy = busy;
    // A form that went with the change (the T1 or the T1159 of a return that changed its kind)
    // gives way to the main form of the return.
    IndividualTaxData *member = m_family->GetCurrentMember();
    if ((kind == NodeNone || kind == NodeForm) && member && !member->FindForm(type, id)) {
        const CTaxData_Form *main = member->GetMainForm();
        const FormEntry *entry = main ? member->FindEntryOfForm(main) : nullptr;
        kind = NodeForm;
        id = entry ? entry->id : 0;
    }
    ui->treeFolderView->selectItem(kind, id);
    wait.end();
    showInformation(tr("The return is changed to the new tax province. Save the return file to keep the change."), this);
}

int Form_Return::formCodeOf(int formType, CString &out)
{
    out = formType == 101 ? CString("T1135") : formType == 177 ? CString("T1134") : CString("T1");
    return 0;
}

bool Form_Return::checkRefileReady()
{
    QStringList messages;
    m_family->CheckRefileEligibility(1, messages);
    if (!messages.isEmpty())
        showInformation(messages.first(), this);
    return messages.isEmpty();
}

void Form_Return::decoupleReturn()
{
    if (!m_family || !m_family->IsCoupled())
        return;
    DlgDeCoupleReturn dlg(m_family, this);
    dlg.setWindowTitle(tr("De-Couple Tax Return"));
    if (gRunDialog(&dlg) != QDialog::Accepted)
        return;
    WaitCursor wait;
    const bool busy = m_busy;
    m_busy = true;
    // The other person's objects are gone: the pages let go of theirs before anything else.
    releasePages();
    m_family->Recalculate(-1, nullptr);
    m_family->FillMemberCombo(ui->comboBox, false);
    FolderView *tree = ui->treeFolderView;
    // The items of the person taken out point at freed entries: they go before the rebuild.
    tree->clearForms();
    tree->clearSlips();
    tree->clearNotes();
    tree->populate(m_family);
    tree->selectItem(NodeForm, 0);
    if (FormEntry *t1 = m_family->FindFormEntry(1, false))
        showTaxDataPages(0, t1->form);
    setFileInfo(nullptr);
    m_busy = busy;
    QString line;
    showResults(line);
    if (m_mainWindow)
        m_mainWindow->updateTitleAndActions();
}

// ---- planning and the optimiser -------------------------------------------------------------

namespace {

struct FreeFamily
{
    void operator()(FamilyTaxData *f) const
    {
        if (f) {
            f->ClearAll();
            delete f;
        }
    }
};
using WorkingCopy = std::unique_ptr<FamilyTaxData, FreeFamily>;

// A full copy of the family that the tools may change freely; freed when it goes out of scope.
WorkingCopy workingCopyOf(const FamilyTaxData &family)
{
    WorkingCopy copy(new FamilyTaxData(family.creationFlag));
    *copy = family;
    return copy;
}

// The donations a return claims on its Schedule 9; 0 without one (none is made).
double claimedDonations(IndividualTaxData *member)
{
    auto *sch9 = dynamic_cast<TaxData_Sch9 *>(member ? member->GetFormData(9, false) : nullptr);
    return sch9 ? double(sch9->donations1) : 0.0;
}

TaxData_T1032_New *t1032Of(IndividualTaxData *member)
{
    return dynamic_cast<TaxData_T1032_New *>(member ? member->GetFormData(118, false) : nullptr);
}

} // namespace

void Form_Return::planTaxes()
{
    if (!m_family)
        return;
    WorkingCopy copy = workingCopyOf(*m_family);
    DlgTaxPlanning dlg(copy.get(), this);
    gRunDialog(&dlg);
}

void Form_Return::optimizeReturn()
{
    if (!m_family)
        return;
    if (!m_family->IsCoupled()) {
        showInformation(tr("Right now, optimize function is only targeted coupled tax return for married/common-law tax returns."), this);
        return;
    }
    DataShareAmtDlg data;
    data.setValue(QStringLiteral("fld_Donation_1_Claimed"), claimedDonations(m_family->self));
    data.setValue(QStringLiteral("fld_Donation_2_Claimed"), claimedDonations(m_family->spouse));

    TaxData_T1032_New *selfT1032 = t1032Of(m_family->self);
    TaxData_T1032_New *spouseT1032 = t1032Of(m_family->spouse);
    const TaxData_T1032_New *pension = nullptr;
    if (selfT1032 && selfT1032->role == 0)
        pension = selfT1032;
    else if (spouseT1032 && spouseT1032->role == 0)
        pension = spouseT1032;
    else if (selfT1032 && spouseT1032) {
        showInformation(tr("Please answer who is the pension transferer in form T1032 first."), this);
        return;
    }
    if (pension) {
        data.setValue(QStringLiteral("fld_Pension_1_Claimed"), pension->electedAmount);
        data.setValue(QStringLiteral("fld_Pension_2_Claimed"), pension->electedAmount);
        data.setValue(QStringLiteral("fld_Pension_1"), pension->maxSplit);
        data.setValue(QStringLiteral("fld_Pension_2"), pension->maxSplit);
    }
    if (!runShareAmountsWizard(this, m_family, data))
        return;

    double split = 0.0;
    {
        WorkingCopy copy = workingCopyOf(*m_family);
        copy->OptimizeSharedAmounts(data);
        DlgOptimizeReturn dlg(copy.get(), &data, this);
        if (gRunDialog(&dlg) != QDialog::Accepted)
            return;
        split = dlg.bestPensionSplit();
    }

    WaitCursor wait;
    const bool bothT1032 = selfT1032 && spouseT1032;
    if (bothT1032)
        writeOptimisedPensionSplit(*m_family, split);
    recalculateAndRefresh(-1, nullptr, false, false);
    if (!bothT1032 && (selfT1032 || spouseT1032)) {
        wait.end();
        showInformation(tr("The pension split was not saved because the other return has no form T1032."), this);
    }
}

// ---- validation -----------------------------------------------------------------------------

int Form_Return::validateReturn(quint8 filingMode, bool askWhenClean, bool askBeforeShowing)
{
    if (!m_family)
        return 0;
    QList<ValidationMsgGroup *> first, second;
    QString firstName, secondName;
    const bool coupled = m_family->IsCoupled();
    int count;
    if (coupled) {
        const bool currentIsSpouse = m_family->GetCurrentMemberIndex() == FamilyTaxData::SpouseIndex;
        count = m_family->ValidateReturn(filingMode, first, firstName, currentIsSpouse);
        count += m_family->ValidateReturn(filingMode, second, secondName, !currentIsSpouse);
    } else {
        count = m_family->ValidateReturn(filingMode, first, firstName, false);
    }
    struct Free
    {
        QList<ValidationMsgGroup *> &a, &b;
        ~Free()
        {
            FreeValidationGroups(a);
            FreeValidationGroups(b);
        }
    } freeGroups{first, second};

    if (count > 0) {
        if (askBeforeShowing
            && !askQuestion(tr("This return contains validation errors. Do you want to view the validation errors?"), this))
            return count;
        DlgValidationMsgs dlg(this);
        dlg.showMessages(firstName, first, coupled, secondName, second);
        dlg.resize(750, 650);
        gRunDialog(&dlg);
        return count;
    }
    if (askWhenClean
        && askQuestion(tr("This tax return passes validation check, there are no errors found.\n\nDo you want to view the warning message?"), this)) {
        int reFile = 0;
        m_family->GetIntValue(2, reFile);
        m_family->ReviewBeforeFiling(1, reFile != 0);
    }
    return 0;
}
