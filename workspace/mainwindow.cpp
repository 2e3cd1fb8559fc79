#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "appcore.h"
#include "dialogrunner.h"
#include "dlgmsgwithlink.h"
#include "familytaxdata.h"
#include "folderview.h"
#include "form_return.h"
#include "returnfile.h"
#include "viewintroduction.h"
#include "waitcursor.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

namespace {
MainWindow *g_mainWindow = nullptr;

// The range of font sizes the window accepts (also at start-up).
constexpr int kMinFont = 6;
constexpr int kMaxFont = 20;
constexpr int kDefaultFont = 12;

// The display reads a cursor from the cursor theme the first time a window shows it, which takes
// tens of milliseconds for the animated wait cursor. Loaded for a window that is never shown,
// while the start page is on the screen, they are ready when the first return opens.
void loadCursors()
{
    QWindow probe;
    probe.create();
    for (Qt::CursorShape shape : {Qt::WaitCursor, Qt::IBeamCursor})
        probe.setCursor(shape);
}

// The text of a return's pages and tree is drawn in the chosen size, which the start page does
// not use: the first return opened would render each letter of that size for the first time.
// Drawn once into a small image, at the window's resolution, while the start page is shown.
void renderTextSize(const QWidget *window, int pointSize)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(window->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(window->logicalDpiY() / 0.0254));
    QFont font = window->font();
    font.setPointSize(pointSize);
    QString letters;
    for (ushort c = 0x21; c < 0x7f; ++c)
        letters += QChar(c);
    QPainter painter(&image);
    painter.setFont(font);
    for (qreal x : {0.0, 0.25, 0.5, 0.75})
        painter.drawText(QPointF(x, 2), letters);
}

} // namespace

// The icons live in this static library: their resource is registered explicitly.
static void initWorkspaceResources()
{
    Q_INIT_RESOURCE(workspace);
}

MainWindow *mainWindowInstance(QWidget *parent)
{
    if (!g_mainWindow)
        g_mainWindow = new MainWindow(appInstance(), parent);
    return g_mainWindow;
}

void destroyMainWindowInstance()
{
    delete g_mainWindow;
    g_mainWindow = nullptr;
}

MainWindow::MainWindow(AppCore *app, QWidget *parent)
    : QMainWindow(parent), m_app(app), ui(new Ui::MainWindow)
{
    initWorkspaceResources();
    ui->setupUi(this);
    ui->toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    struct ToolEntry
    {
        QAction *action;
        const char *icon;
        const char *text;
    };
    const char *filingText = gProductType == 1 ? QT_TR_NOOP("EFile Return") : QT_TR_NOOP("NetFile Return");
    const ToolEntry tools[] = {
        {ui->actionNew, ":/res/images/icon_blank.ico", QT_TR_NOOP("&New")},
        {ui->actionOpen_File, ":/res/images/icon_book.ico", QT_TR_NOOP("&Open")},
        {ui->actionImport_Prior_Year_s_Return, ":/res/images/import_120157.ico", QT_TR_NOOP("&Import")},
        {ui->actionSave_Return, ":/res/images/icon_disk.ico", QT_TR_NOOP("&Save")},
        {ui->actionClose_Return, ":/res/images/icon_close.ico", QT_TR_NOOP("&Close")},
        {ui->actionMaximize_View, ":/res/images/icon_view.ico", QT_TR_NOOP("&Toggle")},
        {ui->actionOptimize, ":/res/images/bulb.png", QT_TR_NOOP("&Optimize")},
        {nullptr, nullptr, nullptr},
        {ui->actionAdd_a_Tax_Form, ":/res/images/icon_table.ico", QT_TR_NOOP("+&Form")},
        {ui->actionValidate_Return, ":/res/images/icon_validate.ico", QT_TR_NOOP("&Validate")},
        {ui->actionInternetFiling, ":/res/images/icon_atom.ico", filingText},
        {ui->actionGenerate_Print_pdf_Files, ":/res/images/icon_printer.ico", QT_TR_NOOP("Generate &Print")},
        {nullptr, nullptr, nullptr},
        {ui->actionPreference, ":/res/images/icon_setting.ico", QT_TR_NOOP("&Preference")},
    };
    for (const ToolEntry &t : tools) {
        if (!t.action) {
            ui->toolBar->addSeparator();
            continue;
        }
        t.action->setIcon(QIcon(QString::fromLatin1(t.icon)));
        t.action->setIconText(tr(t.text));
        ui->toolBar->addAction(t.action);
    }

    m_startPage = new ViewIntroduction(m_app, this, ui->stackedWidget);
    ui->stackedWidget->addWidget(m_startPage);
    ui->stackedWidget->setCurrentWidget(m_startPage);

    m_label1 = new QLabel(QString(), this);
    m_label2 = new QLabel(QString(), this);
    m_label3 = new QLabel(QString(), this);
    int stretch[] = {1, 1, 2};
    int i = 0;
    for (QLabel *label : {m_label1, m_label2, m_label3}) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The stretch shares the width out: a long text never squeezes its neighbours to
        // nothing (the whole text is the panel's tool tip).
        label->setMinimumWidth(1);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Empty, a panel is a pixel lower than with a text: the bar keeps the height it has with
        // a message, so that the first message (a return opened) does not lay out and draw the
        // whole window a second time.
        label->setText(QStringLiteral("X"));
        label->setMinimumHeight(label->sizeHint().height());
        label->clear();
        statusBar()->addPermanentWidget(label, stretch[i++]);
    }
    // The panels fill the bar, so the bar's own message place has no width: the messages
    // ("File saved", "File read successfully"...) are shown in the first panel.
    m_label1->setObjectName(QStringLiteral("lblMessage"));
    m_label3->setObjectName(QStringLiteral("lblResults"));


    connect(ui->actionOpen_File, &QAction::triggered, this, &MainWindow::actionOpenReturn);
    connect(ui->actionSave_Return, &QAction::triggered, this, &MainWindow::actionSaveReturn);
    connect(ui->actionClose_Return, &QAction::triggered, this, &MainWindow::actionCloseReturn);
    connect(ui->actionQuit, &QAction::triggered, this, &MainWindow::actionQuit);
    connect(ui->actionWelcome, &QAction::triggered, this, &MainWindow::actionShowWelcome);
    connect(ui->actionNew, &QAction::triggered, this, &MainWindow::actionNewReturn);

    bool ok = false;
    const int saved = m_app ? m_app->config.FontSize.toQString().toInt(&ok, 10) : 0;
    m_fontSize = ok && saved >= kMinFont && saved <= kMaxFont ? saved : kDefaultFont;

    if (gProductType == 1) {
        ui->actionInternetFiling->setText(tr("EFile to CRA"));
    } else {
        ui->menuFiling_Print->removeAction(ui->actionSubmit_E_Auth_former_T1013);
        ui->menuFiling_Print->removeAction(ui->actionSubmit_PAD_Pre_authorized_Debit);
    }
    updateTitleAndActions();
    QTimer::singleShot(0, this, loadCursors);
    QTimer::singleShot(0, this, [this]() { renderTextSize(this, m_fontSize); });
}

MainWindow::~MainWindow()
{
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
    // The return views go before the window's actions and settings they use.
    for (int i = ui->stackedWidget->count() - 1; i >= 0; --i)
        if (auto *view = qobject_cast<Form_Return *>(ui->stackedWidget->widget(i)))
            delete view;
    ui->stackedWidget->close();
    delete m_startPage;
    delete ui;
}

QList<QAction *> MainWindow::returnActions() const
{
    return {ui->actionSave_Return, ui->actionClose_Return, ui->actionDe_Couple_Return_1to2,
            ui->actionSet_Return_for_ReFile, ui->actionAdd_T3_slip, ui->actionAdd_T4_slip,
            ui->actionShare_Form_to_Spouse, ui->actionAdd_a_Tax_Form,
            ui->actionArrange_Order_of_Tax_Forms, ui->actionTax_Planning, ui->actionOptimize,
            ui->actionValidate_Return, ui->actionGenerate_Print_pdf_Files,
            ui->actionInternetFiling, ui->actionSubmit_T1135,
            ui->actionSubmit_E_Auth_former_T1013, ui->actionSubmit_PAD_Pre_authorized_Debit,
            ui->actionSend_T183_for_E_Signature, ui->actionSend_E_Auth_for_E_Signature,
            ui->actionSend_Return_File_to_Delvarin};
}

Form_Return *MainWindow::currentReturn() const
{
    return qobject_cast<Form_Return *>(ui->stackedWidget->currentWidget());
}

Form_Return *MainWindow::returnForCommand()
{
    if (m_openCount == 0)
        return nullptr;
    Form_Return *view = currentReturn();
    if (view)
        view->commitCurrentPage();
    return view;
}

bool MainWindow::canOpenMoreReturns()
{
    if (m_openCount < 2)
        return true;
    showInformation(tr("Maximum number of returns are opened already. Please click 'Close' button on top to close a return first!"),
                    this);
    return false;
}

void MainWindow::addReturnPage(int unused, const QFileInfo *file, FamilyTaxData *family)
{
    ++m_openCount;
    auto *view = new Form_Return(file, family, this, ui->stackedWidget, m_openCount, unused, m_fontSize);
    ui->stackedWidget->addWidget(view);
    ui->stackedWidget->setCurrentWidget(view);
    ui->menuWindows->addAction(view->windowAction());
    connect(view->windowAction(), &QAction::triggered, this, &MainWindow::actionShowReturn);
    updateTitleAndActions();
}

void MainWindow::updateTitleAndActions()
{
    const QString prefix = QStringLiteral("%1 (Special)").arg(gAppTitle);
    Form_Return *view = currentReturn();
    if (view) {
        setWindowTitle(QStringLiteral("%1 - %2").arg(prefix, view->returnCaption()));
        QString line;
        view->showResults(line);
        // The status line speaks of the return shown: a new return that was never saved says
        // nothing of a file.
        showStatusMessage(view->fileStatus());
    } else {
        // The start page shows no return: nothing of a closed or hidden return's file or figures.
        setWindowTitle(QStringLiteral("%1 - Welcome").arg(prefix));
        showStatusMessage(QString());
        setResultText(QString());
    }
    for (QAction *a : returnActions())
        a->setEnabled(view != nullptr);
}

void MainWindow::setResultText(const QString &text)
{
    m_label3->setText(text);
    m_label3->setToolTip(text);
}

void MainWindow::showStatusMessage(const QString &text)
{
    m_label1->setText(text);
    m_label1->setToolTip(text);
}

QString MainWindow::statusMessage() const
{
    return m_label1->text();
}

QString MainWindow::resultText() const
{
    return m_label3->text();
}

void MainWindow::addItemContextActions(int kind, QMenu *menu)
{
    if (!menu)
        return;
    QList<QAction *> actions;
    switch (kind) {
    case CtxSlips:
        actions = {ui->actionAdd_T3_slip, ui->actionAdd_T4_slip, ui->actionAdd_T4A_slip,
                   ui->actionAdd_T4A_P_slip, ui->actionAdd_T4A_OAS_slip, ui->actionAdd_T4A_RCA_slip,
                   ui->actionAdd_T4E_slip, ui->actionAdd_T4PS_slip, ui->actionAdd_T4RIF_slip,
                   ui->actionAdd_T4RSP_slip, ui->actionAdd_T5_slip, ui->actionAdd_T5003_slip,
                   ui->actionAdd_T5006_slip, ui->actionAdd_T5007, ui->actionAdd_T5008_slip,
                   ui->actionAdd_T5013_slip, ui->actionAdd_RC62_slip, ui->actionAdd_RC210_slip,
                   ui->actionAdd_NR4_slip, ui->actionAdd_PRPP_slip, ui->actionAdd_T1204_slip,
                   ui->actionAdd_T2202_slip, ui->actionAdd_Manitoba_shelter_benefit_slip};
        break;
    case CtxSlip:
        actions = {ui->actionRemove_Selected_Slip, ui->actionShare_slip_with_spouse,
                   ui->actionUn_share_slip_with_spouse};
        break;
    case CtxForms:
        actions = {ui->actionAdd_a_Tax_Form};
        break;
    case CtxForm:
        actions = {ui->actionRemove_Selected_Form_Schedule, ui->actionShare_Form_to_Spouse,
                   ui->actionUn_share_form_with_spouse};
        break;
    case CtxNotes:
        actions = {ui->actionAdd_a_tax_note};
        break;
    case CtxNote:
        actions = {ui->actionRemove_Selected_Slip};
        break;
    default:
        break;
    }
    menu->addActions(actions);
}

// ---- switching, closing and quitting --------------------------------------------------------

void MainWindow::actionShowWelcome()
{
    ui->stackedWidget->setCurrentWidget(m_startPage);
    updateTitleAndActions();
}

void MainWindow::actionShowReturn()
{
    auto *action = qobject_cast<ActionShowReturn *>(sender());
    if (!action || !action->returnView())
        return;
    ui->stackedWidget->setCurrentWidget(action->returnView());
    updateTitleAndActions();
}

void MainWindow::actionCloseReturn()
{
    Form_Return *view = returnForCommand();
    if (!view)
        return;
    QString path;
    if (!view->closeReturn(path))
        return;
    closeReturnPage(view);
}

void MainWindow::closeReturnPage(Form_Return *view)
{
    ui->stackedWidget->removeWidget(view);
    ui->menuWindows->removeAction(view->windowAction());
    view->hide();
    view->deleteLater(); // the view frees its Windows-menu action
    --m_openCount;
    updateTitleAndActions();
}

void MainWindow::reopenReturn(Form_Return *view)
{
    if (!view || ui->stackedWidget->indexOf(view) < 0)
        return;
    const QString path = view->returnFilePath();
    view->clearPages();
    closeReturnPage(view);
    openReturnFile(path);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    for (int i = 0; i < ui->stackedWidget->count(); ++i) {
        auto *view = qobject_cast<Form_Return *>(ui->stackedWidget->widget(i));
        if (!view)
            continue;
        // A value just typed counts as a change.
        view->commitCurrentPage();
        if (!view->hasFileName() || view->isModified()) {
            event->ignore();
            showInformation(tr("Close all opened return file first, then you can exit the program."), this);
            return;
        }
    }
    event->accept();
}

void MainWindow::actionQuit()
{
    // Quitting goes through the same check as the window's close button.
    if (close())
        QCoreApplication::quit();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_app)
        m_app->onMainWindowShown();
}

// ---- open and save --------------------------------------------------------------------------

Form_Return *MainWindow::returnOfFile(const QString &path) const
{
    const QFileInfo wanted(path);
    const QString canonical = wanted.canonicalFilePath();
    for (int i = 0; i < ui->stackedWidget->count(); ++i) {
        auto *view = qobject_cast<Form_Return *>(ui->stackedWidget->widget(i));
        if (!view || !view->hasFileName())
            continue;
        const QFileInfo shown(view->returnFilePath());
        if (!canonical.isEmpty() ? shown.canonicalFilePath() == canonical
                                 : shown.absoluteFilePath() == wanted.absoluteFilePath())
            return view;
    }
    return nullptr;
}

void MainWindow::actionOpenReturn()
{
    if (!canOpenMoreReturns())
        return;
    QString dir = m_app ? m_app->lastOpenPath.toQString() : QString();
    if (dir.isEmpty() && m_app)
        dir = m_app->config.RetPath.toQString();
    const QString path = gGetOpenFileName(this, tr("Open Return File"), dir,
                                          QStringLiteral("*.r20 Return files (*.r20);;All files (*.*)"));
    if (path.isEmpty())
        return;
    openReturnFile(path);
}

int MainWindow::openReturnFile(const QString &path)
{
    // A file already open is shown, not read a second time: two copies would overwrite each
    // other's edits.
    if (Form_Return *open = returnOfFile(path)) {
        ui->stackedWidget->setCurrentWidget(open);
        updateTitleAndActions();
        showStatusMessage(tr("The return file is open already."));
        return 0;
    }
    WaitCursor wait;
    ReturnFileRead read;
    try {
        read = ReadReturnFile(path);
    } catch (...) {
        read = ReturnFileRead();
        read.error = 99;
        read.text = tr("Reading the file stopped with an error.");
    }
    if (m_app) {
        // The file's canonical folder; empty for a file that is not there.
        const QFileInfo info(path);
        m_app->lastOpenPath = CString(info.canonicalFilePath().isEmpty() ? QString() : info.canonicalPath());
    }
    const QString shownPath = QDir::toNativeSeparators(path);
    // Whatever kept the file from being read whole and as saved, its backup twin is offered; a
    // file a later version wrote is not damaged, and is named so.
    const bool damaged = read.contentsChanged || (read.error != 0 && !read.laterVersion);
    const QString backup = Form_Return::backupPathOf(path);
    const bool hasBackup = damaged && QFileInfo(backup).isFile()
                           && QFileInfo(backup).absoluteFilePath() != QFileInfo(path).absoluteFilePath()
                           && !returnOfFile(backup);
    if (hasBackup) {
        wait.end();
        if (askQuestion(read.text + QStringLiteral("\n\n")
                            + tr("Open its backup copy instead?\n%1").arg(QDir::toNativeSeparators(backup)),
                        this)) {
            const int opened = openReturnFile(backup);
            forgetReplacedFile(path);
            return opened;
        }
    }
    const QString backupNote = hasBackup ? QStringLiteral("\n\n") + tr("Its backup copy is %1.").arg(QDir::toNativeSeparators(backup))
                                         : QString();
    if (read.family && read.error == 0) {
        if (read.contentsChanged) {
            wait.end();
            showInformation(read.text + QStringLiteral("\n\n")
                                + tr("It is opened as it could be read: please check its figures. It is not saved "
                                     "over without asking.")
                                + backupNote,
                            this);
        }
        FamilyTaxData *family = read.family.release();
        family->Recalculate(-1, nullptr);
        const QFileInfo info(path);
        addReturnPage(-1, &info, family);
        currentReturn()->setDiskStamp(currentReturn()->returnFilePath(), read.stamp);
        if (read.contentsChanged)
            currentReturn()->setOpenedFromDamagedFile(currentReturn()->returnFilePath());
        wait.end();
        // A file read past damage is not called a success: its figures are to be checked.
        currentReturn()->setFileStatus(read.contentsChanged ? tr("File read in part: damaged, check its figures")
                                                            : tr("File read successfully"),
                                       true);
        return 0;
    }
    const int error = read.error != 0 ? read.error : 103;
    wait.end();
    showStatusMessage(tr("File open failed"));
    if (read.family && read.partial) {
        // What could be read before the damage is shown to be looked at and kept elsewhere: it is
        // never saved over the damaged file.
        showInformation(tr("The return file cannot be read whole:\n%1\n\n%2").arg(shownPath, read.text) + backupNote
                            + QStringLiteral("\n\n")
                            + tr("What could be read is opened read-only: it cannot be saved over the damaged "
                                 "file. Use Save Return As to keep it elsewhere."),
                        this);
        WaitCursor busy;
        FamilyTaxData *family = read.family.release();
        family->Recalculate(-1, nullptr);
        const QFileInfo info(path);
        addReturnPage(-1, &info, family);
        currentReturn()->setReadOnlyFrom(currentReturn()->returnFilePath());
        return error;
    }
    showInformation(tr("The return file cannot be opened:\n%1\n\n%2").arg(shownPath, read.text) + backupNote, this);
    return error;
}

void MainWindow::forgetReplacedFile(const QString &path)
{
    // The known files list a return once: the file whose backup was opened in its place goes
    // from the list, unless the open return is kept under its name.
    if (!m_app || returnOfFile(path))
        return;
    const QFileInfo info(path);
    const QString sep = !m_app->dirSeparator.isEmpty() ? m_app->dirSeparator : QStringLiteral("/");
    const QString recorded = QDir::toNativeSeparators(info.absolutePath()) + sep + info.fileName();
    m_app->writePendingRecords();
    for (const QString &known : {recorded, path, info.absoluteFilePath()})
        m_app->dbManager.deleteRetFileByPath(known.toUtf8());
}

void MainWindow::actionSaveReturn()
{
    if (Form_Return *view = returnForCommand())
        saveReturnFile(view, false);
}

void MainWindow::on_actionSave_Return_As_triggered()
{
    if (Form_Return *view = returnForCommand())
        saveReturnFile(view, true);
}

int MainWindow::saveReturnFile(Form_Return *view, bool saveAs)
{
    if (!view || !view->family())
        return -1;
    const bool hadFile = view->hasFileName();
    const QFileInfo former(view->returnFilePath());
    if (saveAs || !hadFile) {
        QString path;
        if (!askSaveFileName(this, view->family(), path))
            return 1;
        // Two windows over one file would each save over the other's work.
        const Form_Return *other = returnOfFile(path);
        if (other && other != view) {
            showInformation(tr("%1 is open in another window: close it there first, or choose another name.")
                                .arg(QDir::toNativeSeparators(path)),
                            this);
            return 1;
        }
        const QFileInfo chosen(path);
        view->setFileInfo(&chosen);
    }
    WaitCursor wait;
    view->family()->Recalculate(-1, nullptr);
    QString written, reason;
    const int result = view->writeReturnFile(written, true, &reason);
    wait.end();
    if (result == 0) {
        view->setFileStatus(tr("File saved"), true);
    } else {
        // The return keeps the identity it had before a failed Save As.
        if (saveAs || !hadFile)
            view->setFileInfo(hadFile ? &former : nullptr);
        view->setFileStatus(tr("File save failed"), false);
        showInformation(tr("The return file cannot be saved:\n%1\n\n%2")
                            .arg(QDir::toNativeSeparators(written), reason),
                        this);
    }
    updateTitleAndActions();
    return result;
}

bool MainWindow::askSaveFileName(QWidget *parent, FamilyTaxData *family, QString &path)
{
    const QString folder = m_app ? m_app->config.RetPath.toQString() : QString();
    const QString sep = m_app && !m_app->dirSeparator.isEmpty() ? m_app->dirSeparator : QStringLiteral("/");
    const QString proposed = folder + sep + (family ? family->GetDefaultFileName() : QString()) + QStringLiteral(".r20");
    QString chosen = gGetSaveFileName(parent, tr("Save Return File"), proposed, tr("Return file (*.r20)"));
    if (chosen.isEmpty())
        return false;
    if (QFileInfo(chosen).suffix().isEmpty()) {
        chosen += QStringLiteral(".r20");
        // The chooser asked only about the name as typed: a file of that name with the suffix
        // (another client's return) is not replaced without asking.
        if (QFileInfo::exists(chosen)
            && !askQuestion(tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(chosen)),
                            parent))
            return false;
    }
    path = chosen;
    return true;
}

// ---- view commands --------------------------------------------------------------------------

void MainWindow::setFontSizeSetting(int size)
{
    size = qBound(kMinFont, size, kMaxFont);
    if (size == m_fontSize)
        return;
    m_fontSize = size;
    if (m_app)
        m_app->config.FontSize = CString(QString::number(size));
    if (Form_Return *view = currentReturn())
        view->setFontSize(size);
}

void MainWindow::on_actionSmall_triggered()
{
    setFontSizeSetting(m_fontSize - 2);
}

void MainWindow::on_actionLarge_triggered()
{
    setFontSizeSetting(m_fontSize + 2);
}

void MainWindow::on_actionBackground_Color_triggered()
{
    const QColor color = gGetColor(QColor(), nullptr);
    if (!color.isValid())
        return;
    if (m_app)
        m_app->config.BKColor = CString(color.name());
    if (Form_Return *view = returnForCommand())
        view->applyBackgroundColor();
}

void MainWindow::on_actionMaximize_View_triggered()
{
    Form_Return *view = returnForCommand();
    if (!view)
        return;
    ui->actionMaximize_View->setText(view->toggleMaximizedView() != 0 ? tr("Maximize View")
                                                                      : tr("Restore View"));
}

// ---- help boxes -----------------------------------------------------------------------------

QString MainWindow::editionTitle() const
{
    return (gProductType & 2) ? QStringLiteral("Quorvane 2020 for NetFile")
                              : QStringLiteral("Quorvane 2020 for EFile");
}

void MainWindow::on_actionAbout_Delvarin_triggered()
{
    QString date = QStringLiteral("20210416");
    date.insert(6, QLatin1Char('-')).insert(4, QLatin1Char('-'));
    DlgMsgWithLink dlg(tr("About ") + editionTitle(), this);
    dlg.setMsg1(tr("This software is released on %1").arg(date));
    gRunDialog(&dlg);
}

void MainWindow::on_actionUpdate_Quorvane_triggered()
{
    const QString page = (gProductType & 2) ? QStringLiteral("/download20-in.html")
                                            : QStringLiteral("/download20-do.html");
    DlgMsgWithLink dlg(tr("Update ") + editionTitle(), this);
    dlg.setMsg1(tr("To update, install the new version over this one: your return files are kept."));
    dlg.setMsg2(tr("You can download %1 from the following link").arg(editionTitle()));
    dlg.setLink(makerWebUrl(page));
    gRunDialog(&dlg);
}
