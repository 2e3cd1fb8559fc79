#include "form_return.h"
#include "ui_form_return.h"

#include "appcore.h"
#include "basetaxpage.h"
#include "enumtaxobj.h"
#include "ctaxdata_form.h"
#include "taxdata_taxnote.h"
#include "familytaxdata.h"
#include "featureflags.h"
#include "folderview.h"
#include "frameworkutils.h"
#include "globalformsinfo.h"
#include "individualtaxdata.h"
#include "mainwindow.h"
#include "msgresponder.h"
#include "myevent.h"
#include "savecopyfile.h"
#include "scrolltaxform.h"
#include "taxdata_t1013new.h"
#include "waitcursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QProxyStyle>
#include <QSplitter>
#include <QTextBrowser>
#include <QTabBar>
#include <QTimer>
#include <QUrl>

namespace {

const char kTabBarStyle[] =
    "QTabBar::tab {background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #E1E1E1, stop: 0.4 #DDDDDD, stop: 0.5 #D8D8D8, stop: 1.0 #D3D3D3);border: 2px solid #C4C4C3;border-bottom-color: #C2C7CB;border-top-left-radius: 2px;border-top-right-radius: 2px;min-width: 40px;height: 16px;padding: 3px;}"
    "QTabBar::tab:selected, QTabBar::tab:hover {background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #fafafa, stop: 0.4 #f4f4f4, stop: 0.5 #e7e7e7, stop: 1.0 #fafafa);}"
    "QTabBar::tab:selected {border-color: #9B9B9B;border-bottom-color: #C2C7CB;color: green;}"
    "QTabBar::tab:!selected {margin-top: 2px;}";

// The frame around a form's pages: a dark line under the tabs over a grey to teal shade. It is
// drawn by a style of the tab widget alone, not by a style sheet, which would style every widget
// of every page as well (and keep their fonts from following the page's).
class PaneStyle : public QProxyStyle
{
public:
    explicit PaneStyle(const QString &base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_FrameTabWidget) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QRect pane = option->rect;
        const QRect shaded = pane.adjusted(0, kBorder, 0, 0);
        QLinearGradient shade(shaded.topLeft(), shaded.bottomLeft());
        shade.setColorAt(0, QColor(0xE1, 0xE1, 0xE1));
        shade.setColorAt(1, QColor(0x18, 0x66, 0x65));
        painter->fillRect(shaded, shade);
        painter->fillRect(QRect(pane.left(), pane.top(), pane.width(), kBorder), QColor(0x1B, 0x1B, 0x1B));
    }

    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        if (element == SE_TabWidgetTabContents)
            return subElementRect(SE_TabWidgetTabPane, option, widget)
                .adjusted(kPadding, kBorder + kPadding, -kPadding, -kPadding);
        QRect rect = QProxyStyle::subElementRect(element, option, widget);
        // The pane begins under the tabs rather than behind their lower edge.
        if (element == SE_TabWidgetTabPane)
            rect.setTop(rect.top() + QProxyStyle::pixelMetric(PM_TabBarBaseOverlap, option, widget));
        return rect;
    }

private:
    static constexpr int kBorder = 2;
    static constexpr int kPadding = 2;
};

CT1AppConfig *config()
{
    AppCore *app = appInstance();
    return app ? &app->config : nullptr;
}

QString bkColor()
{
    CT1AppConfig *c = config();
    return c ? c->BKColor.toQString() : QStringLiteral("#d0f1ff");
}

QString dirSeparator()
{
    AppCore *app = appInstance();
    return app && !app->dirSeparator.isEmpty() ? app->dirSeparator : QStringLiteral("/");
}

// Where an object lives in a member's return: 0 form, 1 slip, 2 interview object, 3 note;
// -1 when it is in none of the lists (removed).
struct FindForm : CEnumTaxFormObj
{
    const CTaxData_Form *object;
    bool found = false;
    explicit FindForm(const CTaxData_Form *o) : object(o) {}
    bool EnumItem(FormEntry *e, void *) override
    {
        found = found || (e && e->form == object);
        return !found;
    }
};
struct FindSlip : CEnumTaxSlipObj
{
    const CTaxData_Form *object;
    bool found = false;
    explicit FindSlip(const CTaxData_Form *o) : object(o) {}
    bool EnumItem(SlipEntry *e, void *) override
    {
        found = found || (e && e->slip == object);
        return !found;
    }
};
struct FindNote : CEnumTaxNoteObj
{
    const CTaxData_Form *object;
    bool found = false;
    explicit FindNote(const CTaxData_Form *o) : object(o) {}
    bool EnumItem(TaxNoteEntry *e, void *) override
    {
        found = found || (e && static_cast<const CTaxData_Form *>(e->note) == object);
        return true;
    }
};
struct FindWizard : CEnumTaxWizardObj
{
    const CTaxData_Form *object;
    bool found = false;
    explicit FindWizard(const CTaxData_Form *o) : object(o) {}
    bool EnumItem(WizardDataEntry *e, void *) override
    {
        found = found || (e && e->data == object);
        return true;
    }
};

// Tabs added or taken in a row: the tab widget lays its tabs out once, when it is shown again,
// rather than all of them again for every tab added or taken (which costs milliseconds on a long
// form). Batches inside a batch leave the work to the outermost.
class TabBatch
{
public:
    explicit TabBatch(QTabWidget *tabs) : m_tabs(tabs), m_hidden(!tabs->isHidden())
    {
        if (m_hidden)
            m_tabs->hide();
    }
    ~TabBatch()
    {
        if (m_hidden)
            m_tabs->show();
    }
    TabBatch(const TabBatch &) = delete;
    TabBatch &operator=(const TabBatch &) = delete;

private:
    QTabWidget *m_tabs;
    bool m_hidden;
};

int kindOfObject(IndividualTaxData *member, const CTaxData_Form *object)
{
    if (!member || !object)
        return -1;
    FindForm f(object);
    member->EnumForms(&f, nullptr);
    if (f.found)
        return 0;
    FindSlip s(object);
    member->EnumSlips(&s, nullptr);
    if (s.found)
        return 1;
    FindWizard w(object);
    member->EnumWizardData(&w, nullptr);
    if (w.found)
        return 2;
    FindNote n(object);
    member->EnumNotes(&n, nullptr);
    if (n.found)
        return 3;
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------------------------

ActionShowReturn::ActionShowReturn(Form_Return *view, const QString &text, QObject *parent)
    : QAction(text, parent), m_view(view)
{
}

ActionShowReturn::~ActionShowReturn() = default;

// ---------------------------------------------------------------------------------------------

Form_Return::Form_Return(const QFileInfo *fileInfo, FamilyTaxData *family, MainWindow *mainWindow,
                         QWidget *parent, int returnNumber, int spare, int fontSize)
    : QWidget(parent)
    , ui(new Ui::Form_Return)
    , m_fontSize(fontSize)
    , m_returnNumber(returnNumber)
    , m_mainWindow(mainWindow)
    , m_family(family)
    , m_spare(spare)
{
    WaitCursor wait;
    m_busy = true;
    ui->setupUi(this);
    auto *pane = new PaneStyle(style()->objectName());
    pane->setParent(this);
    ui->tabForm->setStyle(pane);
    ui->tabForm->tabBar()->setStyleSheet(QString::fromLatin1(kTabBarStyle));

    m_action = new ActionShowReturn(this, QString(), mainWindow);
    m_viewName = QStringLiteral("Return %1").arg(returnNumber);
    m_action->setObjectName(m_viewName);
    setFileInfo(fileInfo);
    applyBackgroundColor();

    if (m_family) {
        int shown = 0, kind = 0, key = 0;
        m_family->settings.GetSelection(shown, kind, key);
        if (!m_family->IsCoupled())
            shown = 0;
        m_family->FillMemberCombo(ui->comboBox, shown != 0);

        ui->treeFolderView->populate(m_family);
        ui->treeFolderView->selectItem(NodeForm, 0);

        if (IndividualTaxData *member = m_family->GetCurrentMember()) {
            FormEntry *main = member->FindFormEntry(1, false);
            if (!main)
                main = member->FindFormEntry(161, false);
            if (main && main->form)
                showTaxDataPages(0, main->form);
        }
        m_snapshot = new FamilyTaxData(m_family->creationFlag);
        *m_snapshot = *m_family;
    }
    ui->lblFormDesc->setText(tr("Return opened"));
    recordRecentFile();

    m_timer = new QTimer(this);
    m_timer->setInterval(6000);
    connect(m_timer, &QTimer::timeout, this, &Form_Return::timerTimeout);

    connect(ui->treeFolderView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Form_Return::onFolderViewSelChange);

    if (CT1AppConfig *c = config())
        if (c->CanCreateNetfile || c->MODEDEBUG)
            featureFlags().enableAll();
    m_busy = false;
}

Form_Return::~Form_Return()
{
    // The pages point into the family: they go first.
    m_busy = true;
    for (BaseTaxPage *page : qAsConst(m_pages))
        page->releaseForm();
    clearPagesNow();
    dropKeptPages(true);
    if (m_family) {
        m_family->ClearAll();
        delete m_family;
    }
    if (m_snapshot) {
        m_snapshot->ClearAll();
        delete m_snapshot;
    }
    if (m_timer)
        m_timer->stop();
    delete m_action;
    delete ui;
}

FolderView *Form_Return::folderView() const
{
    return ui->treeFolderView;
}

// ---- layout ---------------------------------------------------------------------------------

void Form_Return::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    CT1AppConfig *c = config();
    restoreSplitter(c ? c->LeftPaneSize.toQString().toInt() : 270);
}

void Form_Return::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}

int Form_Return::restoreSplitter(int width)
{
    const QList<int> sizes = ui->splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (width < 10 || width > total)
        width = total > 270 ? 270 : 1;
    ui->splitter->setSizes({width, total - width});
    return 1;
}

void Form_Return::saveSplitterWidth()
{
    if (CT1AppConfig *c = config())
        c->LeftPaneSize = CString(QString::number(ui->splitter->sizes().value(0)));
}

int Form_Return::toggleMaximizedView()
{
    const QList<int> sizes = ui->splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (sizes.value(0) > 10) {
        ui->splitter->setSizes({1, total - 1});
        return 0;
    }
    const int left = total > 270 ? 270 : 30;
    ui->splitter->setSizes({left, total - left});
    return 1;
}

void Form_Return::setTreeStyle(const QString &color, int fontSize)
{
    ui->treeFolderView->setStyleSheet(
        QStringLiteral("QTreeWidget {color:black;background-color:%1;font-size:%2pt;}").arg(color).arg(fontSize));
}

void Form_Return::applyBackgroundColor()
{
    dropKeptPages();
    const QString color = bkColor();
    setTreeStyle(color, m_fontSize);
    for (int i = 0; i < ui->tabForm->count(); ++i)
        if (auto *scroll = qobject_cast<ScrollTaxForm *>(ui->tabForm->widget(i)))
            scroll->setBKColor(color);
}

void Form_Return::setFontSize(int size)
{
    if (size == m_fontSize)
        return;
    // A value typed but not stored yet is kept: the page is committed before it is rebuilt.
    keepPendingEdit();
    m_fontSize = size;
    dropKeptPages();
    if (m_current)
        showTaxDataPages(0, m_current);
}

// ---- pages ----------------------------------------------------------------------------------

int Form_Return::showTaxDataPages(int, CTaxData_Form *object)
{
    if (!object)
        return 0;
    WaitCursor wait;
    TabBatch batch(ui->tabForm);
    if (showKeptPages(object))
        return m_pages.size();
    clearPages();
    m_current = object;
    QList<QWidget *> made;
    object->createPages(this, made);
    for (QWidget *w : qAsConst(made)) {
        if (auto *page = qobject_cast<BaseTaxPage *>(w))
            m_pages.append(page);
        else
            delete w;
    }
    if (m_pages.isEmpty()) {
        ui->lblFormDesc->clear();
        return -1;
    }
    const QString color = bkColor();
    {
        TabBatch batch(ui->tabForm);
        for (BaseTaxPage *page : qAsConst(m_pages)) {
            // The page's text takes the chosen size from the page's font (a style sheet of its
            // own would have every widget of it styled and polished again each time it moves).
            QFont font = page->font();
            font.setPointSize(m_fontSize);
            page->setFont(font);
            auto *scroll = new ScrollTaxForm(color, ui->tabForm, page);
            ui->tabForm->addTab(scroll, escapeMnemonics(page->getTitle()));
        }
    }
    for (BaseTaxPage *page : qAsConst(m_pages)) {
        page->syncData();
        connect(page, &BaseTaxPage::signalCalc, this, &Form_Return::onSignalCalc);
    }
    const int kind = kindOfObject(m_family ? m_family->GetCurrentMember() : nullptr, object);
    QString desc;
    if (kind == 1)
        desc = QString::fromUtf8(GetSlipInfo(object->formType()) ? GetSlipInfo(object->formType())->title : "");
    else if (kind == 2)
        desc = QString::fromUtf8(GetTaxWizardName(object->formType()));
    else if (kind == 3)
        desc = tr("Tax note");
    else
        desc = QString::fromUtf8(GetFormTitle(object->formType()));
    ui->lblFormDesc->setText(desc);
    return m_pages.size();
}

int Form_Return::showQuickHelp(const QString &, const QString &url)
{
    clearPages();
    m_current = nullptr;
    auto *browser = new QTextBrowser();
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl(url));
    auto *scroll = new ScrollTaxForm(QStringLiteral("white"), this, browser);
    ui->tabForm->addTab(scroll, tr("Quick Help"));
    return 99;
}

void Form_Return::clearPages()
{
    ui->lblFormDesc->clear();
    for (BaseTaxPage *page : qAsConst(m_pages))
        disconnect(page, nullptr, this, nullptr);
    for (QWidget *w : takeTabs()) {
        w->hide();
        w->deleteLater();
    }
    m_pages.clear();
}

QList<QWidget *> Form_Return::takeTabs()
{
    // The shown tab goes last: taking it earlier would show (and build) each following page.
    QList<QWidget *> taken;
    TabBatch batch(ui->tabForm);
    const int current = ui->tabForm->currentIndex();
    for (int i = ui->tabForm->count() - 1; i >= 0; --i) {
        if (i == current)
            continue;
        taken.append(ui->tabForm->widget(i));
        ui->tabForm->removeTab(i);
    }
    if (ui->tabForm->count() > 0) {
        taken.append(ui->tabForm->widget(0));
        ui->tabForm->removeTab(0);
    }
    return taken;
}

void Form_Return::keepPagesOfMember(int memberIndex)
{
    dropKeptPagesOf(memberIndex);
    if (m_pages.isEmpty() || !m_current) {
        clearPages();
        return;
    }
    KeptPages kept;
    kept.object = m_current;
    kept.formType = m_current->formType();
    kept.className = m_current->schema().className();
    kept.pages = m_pages;
    kept.currentTab = ui->tabForm->currentIndex();
    kept.description = ui->lblFormDesc->text();
    for (int i = 0; i < ui->tabForm->count(); ++i)
        kept.titles.append(ui->tabForm->tabText(i));
    for (int i = 0; i < ui->tabForm->count(); ++i)
        kept.tabs.append(ui->tabForm->widget(i));
    for (BaseTaxPage *page : qAsConst(m_pages))
        disconnect(page, nullptr, this, nullptr);
    for (QWidget *w : takeTabs())
        w->hide();
    m_pages.clear();
    ui->lblFormDesc->clear();
    m_keptPages.insert(memberIndex, kept);
}

bool Form_Return::showKeptPages(CTaxData_Form *object)
{
    if (!m_family)
        return false;
    const int member = m_family->GetCurrentMemberIndex();
    auto it = m_keptPages.find(member);
    if (it == m_keptPages.end())
        return false;
    // The kept object must still be the member's (an address is only read once it is known to
    // be a live object of the return) and of the same class as when its pages were made.
    const bool same = it->object == object && objectInCurrentMember(object)
                      && object->formType() == it->formType
                      && object->schema().className() == it->className;
    if (!same) {
        dropKeptPagesOf(member);
        return false;
    }
    const KeptPages kept = it.value();
    m_keptPages.erase(it);
    clearPages();
    m_current = object;
    m_pages = kept.pages;
    {
        TabBatch batch(ui->tabForm);
        for (int i = 0; i < kept.tabs.size(); ++i)
            ui->tabForm->addTab(kept.tabs.at(i), kept.titles.value(i));
        ui->tabForm->setCurrentIndex(kept.currentTab);
    }
    for (BaseTaxPage *page : qAsConst(m_pages)) {
        page->syncData();
        connect(page, &BaseTaxPage::signalCalc, this, &Form_Return::onSignalCalc);
    }
    ui->lblFormDesc->setText(kept.description);
    return true;
}

void Form_Return::dropKeptPagesOf(int memberIndex, bool now)
{
    auto it = m_keptPages.find(memberIndex);
    if (it == m_keptPages.end())
        return;
    const KeptPages kept = it.value();
    m_keptPages.erase(it);
    for (BaseTaxPage *page : kept.pages)
        page->releaseForm();
    if (now) {
        qDeleteAll(kept.tabs);
        return;
    }
    for (QWidget *w : kept.tabs)
        w->deleteLater();
}

void Form_Return::dropKeptPages(bool now)
{
    for (int member : m_keptPages.keys())
        dropKeptPagesOf(member, now);
}

void Form_Return::clearPagesNow()
{
    m_pages.clear();
    qDeleteAll(takeTabs());
}

void Form_Return::refreshPages()
{
    for (BaseTaxPage *page : qAsConst(m_pages))
        page->refreshData();
}

BaseTaxPage *Form_Return::visiblePage() const
{
    if (m_pages.isEmpty())
        return nullptr;
    auto *scroll = qobject_cast<ScrollTaxForm *>(ui->tabForm->currentWidget());
    return scroll ? qobject_cast<BaseTaxPage *>(scroll->getCtntWgt()) : nullptr;
}

void Form_Return::commitCurrentPage()
{
    BaseTaxPage *page = visiblePage();
    if (!page)
        return;
    page->storeData();
    onSignalCalc(m_current, nullptr);
}

void Form_Return::keepPendingEdit()
{
    BaseTaxPage *page = visiblePage();
    if (page && m_current && objectInCurrentMember(m_current) && page->storeData())
        onSignalCalc(m_current, nullptr);
}

bool Form_Return::objectInCurrentMember(const CTaxData_Form *object) const
{
    return kindOfObject(m_family ? m_family->GetCurrentMember() : nullptr, object) >= 0;
}

void Form_Return::releasePages()
{
    dropKeptPages();
    for (BaseTaxPage *page : qAsConst(m_pages))
        page->releaseForm();
    clearPages();
    m_current = nullptr;
}

bool Form_Return::dropPagesOfRemovedObject()
{
    if (!m_current || objectInCurrentMember(m_current))
        return false;
    // The shown object left the return (an automatic form removed, a province changed): its
    // pages let go of it before anything can reach them (an edit of the page may be running
    // right now: they are deleted later), and the first form is shown instead.
    releasePages();
    return true;
}

void Form_Return::onSignalCalc(CTaxData_Form *pData, CField *)
{
    if (!m_family)
        return;
    int kind = -1;
    if (pData) {
        kind = kindOfObject(m_family->GetCurrentMember(), pData);
        if (kind == 3)
            kind = -1;
    }
    recalculateAndRefresh(kind, pData, false, false);
}

int Form_Return::recalculateAndRefresh(int kind, CTaxData_Form *changed, bool rebuildForms,
                                       bool rebuildSlips)
{
    if (!m_family)
        return 0;
    const int before = m_family->GetFormCount(0);
    const int changedForms = m_family->Recalculate(kind, changed);
    const int after = m_family->GetFormCount(0);
    const bool gone = dropPagesOfRemovedObject();
    refreshPages();
    refreshTreeAndResults(rebuildForms || before != after || changedForms != 0 || gone, rebuildSlips, gone);
    return changedForms;
}

void Form_Return::refreshTreeAndResults(bool rebuildForms, bool rebuildSlips, bool selectFirstForm)
{
    // The rebuild may move the selection: that is no request to show another object.
    const bool busy = m_busy;
    m_busy = true;
    refreshFolderView(rebuildForms, rebuildSlips);
    m_busy = busy;
    if (selectFirstForm && !m_busy) {
        ui->treeFolderView->clearSelection();
        ui->treeFolderView->selectItem(NodeForm, 0);
    }
    QString line;
    showResults(line);
    noteFileChanged();
}

void Form_Return::refreshFolderView(bool rebuildForms, bool rebuildSlips)
{
    FolderView *tree = ui->treeFolderView;
    if (rebuildForms)
        tree->rebuildForms();
    else
        tree->refreshFormCaptions();
    if (rebuildSlips)
        tree->rebuildSlips();
    else
        tree->refreshSlipCaptions();
}

void Form_Return::showResults(QString &resultLine)
{
    if (!m_family)
        return;
    resultLine = m_family->GetMemberResultsLine();
    QString self, spouse, family;
    m_family->GetBalanceLabels(self, spouse, family);
    // The window's status line speaks of the return shown only: a return worked in the
    // background (its pending edit taken before a quit, say) keeps its figures to its own labels.
    if (m_mainWindow && m_mainWindow->currentReturn() == this)
        m_mainWindow->setResultText(resultLine);
    ui->lblResultLine1->setText(self);
    ui->lblResultLine2->setText(spouse);
    ui->lblResultLine3->setText(family);
}

bool Form_Return::getT1Text(int code, CString &text) const
{
    if (!m_family)
        return false;
    QString t;
    const bool ok = m_family->GetT1Text(code, t);
    text = CString(t);
    return ok;
}

// ---- member switch and tree selection -------------------------------------------------------

void Form_Return::on_comboBox_currentIndexChanged(int index)
{
    if (m_busy || !m_family || index < 0)
        return;
    const int newIndex = ui->comboBox->itemData(index).toInt();
    const int oldIndex = m_family->GetCurrentMemberIndex();
    if (newIndex == oldIndex)
        return;
    WaitCursor wait;
    // What was typed on the member's page counts before the member is left.
    keepPendingEdit();
    int kind, type, id;
    ui->treeFolderView->currentItemKey(kind, type, id);
    m_family->settings.SetSelection(oldIndex == FamilyTaxData::SpouseIndex ? 1 : 0, kind, id);
    m_family->SetCurrentMember(newIndex);
    if (m_family->GetCurrentMemberIndex() == oldIndex)
        return;
    m_busy = true;
    TabBatch batch(ui->tabForm);
    ui->treeFolderView->clearForms();
    ui->treeFolderView->clearSlips();
    ui->treeFolderView->clearNotes();
    // The pages of the member left are kept for the way back.
    keepPagesOfMember(oldIndex);
    m_current = nullptr;
    ui->treeFolderView->rebuildAll();
    m_busy = false;
    int newKind = 0, newId = 0;
    m_family->settings.GetSelectionOf(newIndex == FamilyTaxData::SpouseIndex ? 1 : 0, newKind, newId);
    ui->treeFolderView->setCurrentItem(nullptr);
    ui->treeFolderView->selectItem(newKind, newId);
    if (m_mainWindow)
        m_mainWindow->setResultText(m_family->GetMemberResultsLine());
}

QString Form_Return::helpUrl(const QString &page) const
{
    const QString folder = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../help"));
    return QUrl::fromLocalFile(folder + QLatin1Char('/') + page).toString();
}

void Form_Return::onFolderViewSelChange(const QItemSelection &, const QItemSelection &)
{
    if (m_busy)
        return;
    showObjectOfItem();
}

void Form_Return::showObjectOfItem()
{
    FolderView *tree = ui->treeFolderView;
    if (!tree->selectedItem() || !m_family)
        return;
    WaitCursor wait;
    // The page being left keeps what was typed on it. The recalculation this runs may rebuild
    // the tree, so the selected item is taken afterwards.
    keepPendingEdit();
    auto *item = static_cast<TreeItem *>(tree->selectedItem());
    if (!item)
        return;
    const QString title = QStringLiteral("Tax Return Start");
    QTreeWidgetItem *parent = item->parent();
    if (item == tree->resultItem()) {
        if (IndividualTaxData *member = m_family->GetCurrentMember())
            if (FormEntry *e = member->FindFormEntry(93, false))
                showTaxDataPages(0, e->form);
    } else if (parent == tree->formsItem() && item->entry()) {
        showTaxDataPages(0, static_cast<FormEntry *>(item->entry())->form);
    } else if (parent == tree->slipsItem() && item->entry()) {
        showTaxDataPages(0, static_cast<SlipEntry *>(item->entry())->slip);
    } else if (parent == tree->wizardItem() && item->entry()) {
        showTaxDataPages(0, static_cast<WizardDataEntry *>(item->entry())->data);
    } else if (parent == tree->notesItem() && item->entry()) {
        showTaxDataPages(0, static_cast<TaxNoteEntry *>(item->entry())->note);
    } else if (item == tree->startItem()) {
        showQuickHelp(title, helpUrl(QStringLiteral("qvrn_start.html")));
    } else if (item == tree->slipsItem()) {
        showQuickHelp(title, helpUrl(QStringLiteral("qvrn_slip.html")));
    } else if (item == tree->wizardItem()) {
        showQuickHelp(title, helpUrl(QStringLiteral("qvrn_wiz.html")));
    } else if (item == tree->formsItem()) {
        showQuickHelp(title, helpUrl(QStringLiteral("qvrn_form.html")));
    }
}

void Form_Return::timerTimeout()
{
}

// ---- custom events --------------------------------------------------------------------------

bool Form_Return::event(QEvent *e)
{
    switch (int(e->type())) {
    case EvtForwardEdit: {
        const int type = static_cast<MyEvent *>(e)->value();
        const QString name = QString::fromUtf8(GetFormTitle(type));
        if (askQuestion(tr("Do you want to go to form [%1]").arg(name), this))
            openFormByType(type);
        return true;
    }
    case EvtPreparerInfo:
        if (m_family)
            m_family->UpdatePreparerInfo();
        refreshPages();
        return true;
    case EvtCopyMailingAddress:
        if (m_family && m_family->CopyMailingAddressToSpouse() > 0)
            showInformation(tr("Mailing address is copied into spouse's return!"), this);
        return true;
    case EvtT1013Representative:
        if (auto *t1013 = dynamic_cast<TaxData_T1013New *>(m_current)) {
            if (CT1AppConfig *c = config()) {
                auto pick = [](const CString &a, const CString &b, const CString &d) {
                    return !a.IsEmpty() ? a : !b.IsEmpty() ? b : d;
                };
                const QString person = (c->T1013RepFirstName.toQString() + QLatin1Char(' ')
                                        + c->T1013RepLastName.toQString()).trimmed();
                t1013->repNumber = pick(c->T1013RepID, c->T1013GroupID, c->T1013BusiNumber).toQString();
                t1013->repName = !person.isEmpty() ? person
                    : pick(c->T1013GroupName, c->T1013BusiName, CString()).toQString();
                t1013->phone = c->T1013Phone.toQString();
                t1013->repId = c->T1013RepID.toQString();
                t1013->repFirstName = c->T1013RepFirstName.toQString();
                t1013->repLastName = c->T1013RepLastName.toQString();
                t1013->groupId = c->T1013GroupID.toQString();
                t1013->groupName = c->T1013GroupName.toQString();
                t1013->businessNumber = c->T1013BusiNumber.toQString();
                t1013->businessName = c->T1013BusiName.toQString();
                t1013->mailAddress = c->T1013MailAddr.toQString();
                t1013->repPhone = c->T1013Phone.toQString();
            }
        }
        refreshPages();
        return true;
    case EvtT183Signature:
        sendT183ForSignature();
        return true;
    case EvtT183SignatureStatus:
        querySignatureStatus();
        return true;
    case EvtChangeTaxProvince:
        changeTaxProvince();
        return true;
    default:
        return QWidget::event(e);
    }
}

// ---- item operations ------------------------------------------------------------------------

void Form_Return::openFormByType(int formType)
{
    if (formType == 0 || !m_family)
        return;
    IndividualTaxData *member = m_family->GetCurrentMember();
    if (!member)
        return;
    WaitCursor wait;
    // The form is found or made first; its provincial counterpart only together with it.
    FormEntry *entry = member->FindFormEntry(formType, false);
    if (!entry && member->CountFormsOfType(formType) == 0)
        entry = member->FindFormEntry(formType, true);
    if (!entry)
        return;
    const int counterpart = m_family->GetProvincialFormType(formType);
    if (counterpart > 0)
        member->FindFormEntry(counterpart, true);
    const int id = entry->id;
    refreshFolderView(true, false);
    ui->treeFolderView->selectItem(NodeForm, id);
}

// ---- file identity --------------------------------------------------------------------------

void Form_Return::setFileInfo(const QFileInfo *fileInfo)
{
    if (fileInfo) {
        m_folder = CString(QDir::toNativeSeparators(fileInfo->absolutePath()));
        m_fileName = CString(fileInfo->fileName());
    } else {
        m_folder = CString();
        m_fileName = CString();
    }
    if (m_action)
        m_action->setText(escapeMnemonics(m_viewName + QStringLiteral(" - ") + returnCaption()));
}

bool Form_Return::hasFileName() const
{
    return !m_folder.IsEmpty() && !m_fileName.IsEmpty();
}

void Form_Return::returnFilePath(QString &path) const
{
    path = returnFilePath();
}

QString Form_Return::returnFilePath() const
{
    // An untitled return has no path (never a bare separator).
    if (!hasFileName())
        return QString();
    return m_folder.toQString() + dirSeparator() + m_fileName.toQString();
}

QString Form_Return::returnCaption() const
{
    if (hasFileName())
        return m_folder.toQString() + QDir::separator() + m_fileName.toQString();
    return tr("Untitled (unsaved)");
}

int Form_Return::recordRecentFile()
{
    AppCore *app = appInstance();
    if (!m_family || !hasFileName() || !app)
        return 99;
    QString self, spouse;
    m_family->GetMemberNames(self, spouse);
    app->recordReturnFileSoon(self, spouse, returnFilePath());
    return 0;
}

void Form_Return::setFileStatus(const QString &text, bool saysSaved)
{
    m_fileStatus = text;
    m_statusSaysSaved = saysSaved;
    if (m_mainWindow && m_mainWindow->currentReturn() == this)
        m_mainWindow->showStatusMessage(text);
}

QString Form_Return::changedStatusText()
{
    return tr("Changed since the file was saved");
}

void Form_Return::noteFileChanged()
{
    if (m_statusSaysSaved && isModified())
        setFileStatus(changedStatusText(), false);
}

bool Form_Return::isModified() const
{
    if (!m_family || !m_snapshot)
        return false;
    return m_family->IsDifferentFrom(*m_snapshot);
}

// ---- writing --------------------------------------------------------------------------------

QString Form_Return::backupPathOf(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.exists() ? info.canonicalPath() : info.absolutePath();
    const QString name = info.fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return folder + QLatin1Char('/') + name + QStringLiteral("_backup");
    return folder + QLatin1Char('/') + name.left(dot) + QStringLiteral("_backup.") + name.mid(dot + 1);
}

bool Form_Return::copyToBackup(const QString &path, const QString &backupPath)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    return SaveCopyFile::write(backupPath, bytes) == SaveCopyFile::Written;
}

int Form_Return::writeReturnFile(QString &path, bool allowBackup, QString *errorText)
{
    WaitCursor wait;
    if (errorText)
        errorText->clear();
    if (!m_family)
        return -1;
    int kind, type, id;
    ui->treeFolderView->currentItemKey(kind, type, id);
    m_family->settings.SetSelection(
        m_family->GetCurrentMemberIndex() == FamilyTaxData::SpouseIndex ? 1 : 0, kind, id);

    path = returnFilePath();
    const QString named = path;
    int status = 0;
    if (path.isEmpty()) {
        status = -1;
        if (errorText)
            *errorText = tr("The return has no file name yet; use Save Return As.");
    } else if (m_readOnlyOverDamaged && m_damagedFile == path) {
        status = 1;
        if (errorText)
            *errorText = tr("This return is what could be read of a damaged file and is not saved over it; "
                            "use Save Return As to keep it elsewhere.");
    } else if (!m_damagedFile.isEmpty() && m_damagedFile == path
               && !askQuestion(tr("%1 was damaged when it was opened: its contents changed after it was saved.\n\n"
                                  "Save this return over it?").arg(QDir::toNativeSeparators(path)), this)) {
        status = 1;
        if (errorText)
            *errorText = tr("The damaged file was left as it was; use Save Return As to keep the return elsewhere.");
    } else if (!settleOtherSave(path, wait, status, errorText)) {
        // Nothing saved: status and errorText say why.
    } else {
        CT1AppConfig *c = config();
        // A damaged file never takes the place of the good backup twin.
        if (allowBackup && c && c->SaveBackup != 0 && QFileInfo::exists(path) && m_damagedFile != path) {
            // The twin keeps the file as it was before this save. A backup that cannot be
            // written does not stop the save of the return itself.
            copyToBackup(path, backupPathOf(path));
        }
        ReturnFileStamp written;
        status = SaveFamilyTaxData(*m_family, path, errorText, &written);
        if (status == 0) {
            setDiskStamp(path, written);
            if (m_damagedFile == path)
                m_damagedFile.clear();
            if (!m_snapshot || !m_snapshot->CopyValuesFrom(*m_family)) {
                if (!m_snapshot)
                    m_snapshot = new FamilyTaxData(m_family->creationFlag);
                *m_snapshot = *m_family;
            }
            recordRecentFile();
        } else if (path != named) {
            // Kept beside the other copy's save, and that failed: the return keeps its file.
            const QFileInfo former(named);
            setFileInfo(&former);
        }
    }
    saveSplitterWidth();
    return status;
}

QString Form_Return::freeNameBeside(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString name = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                             + QStringLiteral(" (%1)").arg(n) + suffix;
        if (!QFileInfo::exists(name))
            return name;
    }
}

bool Form_Return::settleOtherSave(QString &path, WaitCursor &wait, int &status, QString *errorText)
{
    if (path != m_stampPath || !m_diskStamp.exists)
        return true;
    const ReturnFileStamp now = ReturnFileStampOf(path);
    // A file gone since is simply written again.
    if (!now.exists || now == m_diskStamp)
        return true;
    const QString beside = freeNameBeside(path);
    MsgRequest ask;
    ask.kind = MsgRequest::Question;
    ask.productType = gProductType;
    ask.text = tr("%1 was saved by another copy of the program after this return was read or saved here.\n\n"
                  "Keep both: this return is saved as %2, and the other save stays as it is.\n"
                  "Reload: the file is opened again as the other copy saved it; the changes made here are "
                  "dropped.\n"
                  "Replace: this return is saved over the other copy's save.")
                   .arg(QDir::toNativeSeparators(path), QFileInfo(beside).fileName());
    ask.buttons = MsgButton::Save | MsgButton::Open | MsgButton::Yes | MsgButton::Cancel;
    ask.defaultButton = MsgButton::Save;
    ask.buttonTexts = {{MsgButton::Save, tr("Keep both")},
                       {MsgButton::Open, tr("Reload")},
                       {MsgButton::Yes, tr("Replace")}};
    ask.parent = this;
    wait.end();
    const int answer = gMsgBox(ask);
    if (answer == MsgButton::Yes)
        return true;
    if (answer == MsgButton::Save) {
        const QFileInfo info(beside);
        setFileInfo(&info);
        path = returnFilePath();
        return true;
    }
    status = 1;
    if (answer == MsgButton::Open) {
        if (errorText)
            *errorText = tr("The return was not saved: the file is opened again as the other copy saved it.");
        // Once the command that saves is over: the view that asks is closed by the reload.
        if (MainWindow *window = m_mainWindow) {
            QPointer<Form_Return> view(this);
            QMetaObject::invokeMethod(
                window, [window, view] {
                    if (view)
                        window->reopenReturn(view);
                },
                Qt::QueuedConnection);
        }
    } else if (errorText) {
        *errorText = tr("The return was not saved: another copy of the program saved the file after it was "
                        "read here, and its save was left as it is.");
    }
    return false;
}

int Form_Return::writeCurrentFile(bool allowBackup)
{
    QString path;
    return writeReturnFile(path, allowBackup);
}

bool Form_Return::closeReturn(QString &path)
{
    commitCurrentPage();
    if (!hasFileName()) {
        if (!askQuestion(tr("You haven't save this return file, confirm 'Yes' to discard this return file?"), this))
            return false;
        clearPages();
        return true;
    }
    if (isModified()) {
        const int answer = askQuestionWithButtons(
            tr("Do you want to save changed data to return file before closing?\n\n'Yes' to save it, 'No' to discard changes, or 'Cancel' closing"),
            this, MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
        if (answer == MsgButton::Cancel || answer == MsgButton::NoButton)
            return false;
        if (answer == MsgButton::Yes) {
            QString reason;
            if (writeReturnFile(path, true, &reason) != 0) {
                // The edits are not on the disk: the return stays open.
                showInformation(tr("The return file cannot be saved: %1").arg(reason), this);
                return false;
            }
        }
    }
    clearPages();
    return true;
}
