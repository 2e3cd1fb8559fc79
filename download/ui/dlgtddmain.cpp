#include "dlgtddmain.h"
#include "ui_dlgtddmain.h"

#include "afr_data.h"
#include "afr_message.h"
#include "afr_option.h"
#include "appcore.h"
#include "dataafr.h"
#include "dialogrunner.h"
#include "dlgfilingterm.h"
#include "dlgtddentersin.h"
#include "dlgtddprogresswait.h"
#include "familytaxdata.h"
#include "msgresponder.h"
#include "tddreturnview.h"
#include "tddtaxdataoneperson.h"
#include "wizardbase.h"

#include <tinyxml.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <memory>

// At global scope, as the resource initialiser must be.
static void initTddUiResources()
{
    Q_INIT_RESOURCE(tddui);
}

TddReturnView::~TddReturnView() = default;

namespace {

QWidget *mainWindowOrNull()
{
    AppCore *app = appInstance();
    return app ? app->mainWindow : nullptr;
}

void inform(const QString &text, QWidget *parent)
{
    gMsgInformation(gProductType, text, parent);
}

// The digits of a SIN, whatever separators it was stored or typed with.
QString sinDigits(const QString &sin)
{
    QString digits;
    for (const QChar c : sin)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    return digits;
}

// True when the file lies inside the folder (links resolved).
bool isInsideFolder(const QString &file, const QString &folder)
{
    const QString dir = QDir(QDir::fromNativeSeparators(folder)).canonicalPath();
    const QString path = QFileInfo(file).canonicalFilePath();
    return !dir.isEmpty() && !path.isEmpty() && path.startsWith(dir + QLatin1Char('/'));
}

} // namespace

DlgTDDMain::DlgTDDMain(TddServiceType type, QSqlDatabase *database, const CString &returnSin,
                       TddReturnView *formReturn, QWidget *parent)
    : QDialog(parent), returnSin(returnSin), database(database), serviceType(type), formReturn(formReturn),
      ui(new Ui::DlgTDDMain)
{
    initTddUiResources();
    ui->setupUi(this);
    if (serviceType != AutoFill)
        setWindowTitle(QStringLiteral("Express Notice of Assessment"));
}

DlgTDDMain::~DlgTDDMain()
{
    delete ui;
}

void DlgTDDMain::showEvent(QShowEvent *event)
{
    reloadEntries();
    sortProxy.setSourceModel(&entriesModel);
    sortProxy.setFilterKeyColumn(TDDDataEntriesModel::ColTaxYear);
    ui->tableView->setModel(&sortProxy);
    // Newest first, as listed, until the user sorts by a header.
    ui->tableView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ui->tableView->setColumnWidth(TDDDataEntriesModel::ColSin, 120);
    ui->tableView->setColumnWidth(TDDDataEntriesModel::ColUpdateTime, 260);
    ui->tableView->setColumnWidth(TDDDataEntriesModel::ColTaxYear, 50);
    QDialog::showEvent(event);
}

// ---- the stored records ---------------------------------------------------------------------

int DlgTDDMain::loadEntries(const QString &sql)
{
    if (!database)
        return 0;
    QSqlQuery q(*database);
    if (!q.prepare(sql) || !q.exec())
        return 0;
    int n = 0;
    while (q.next()) {
        entriesModel.addEntry(new TDDDataEntry(q.value(QStringLiteral("id")).toInt(),
                                               q.value(QStringLiteral("sin")).toString(),
                                               q.value(QStringLiteral("create_time")).toString(),
                                               q.value(QStringLiteral("taxyear")).toInt()));
        ++n;
    }
    return n;
}

int DlgTDDMain::loadTaxDataEntries()
{
    return loadEntries(QStringLiteral("select p.sin, d.id, d.create_time, d.taxyear from tb_taxdata d, tb_taxpayers p "
                                      "where d.uid=p.id order by create_time desc"));
}

int DlgTDDMain::loadNoaEntries()
{
    return loadEntries(QStringLiteral("select p.sin, d.id, d.create_time, d.taxyear from tb_taxnoa d, tb_taxpayers p "
                                      "where d.uid=p.id order by create_time desc"));
}

void DlgTDDMain::reloadEntries()
{
    entriesModel.clear();
    if (serviceType == AutoFill)
        loadTaxDataEntries();
    else
        loadNoaEntries();
}

int DlgTDDMain::loadEntryView(int id, CString &sin, int &taxYear, CString &view)
{
    if (!database)
        return 0;
    const bool autoFill = serviceType == AutoFill;
    QSqlQuery q(*database);
    q.prepare(autoFill ? QStringLiteral("select p.sin, html1, create_time, taxyear from tb_taxdata d, tb_taxpayers p "
                                        "where d.id=:id and p.id=d.uid order by create_time desc")
                       : QStringLiteral("select p.sin, htmlfile, create_time from tb_taxnoa d, tb_taxpayers p "
                                        "where d.id=:id and p.id=d.uid order by create_time desc"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return 0;
    sin = CString(q.value(QStringLiteral("sin")).toString());
    if (autoFill) {
        taxYear = q.value(QStringLiteral("taxyear")).toInt();
        view = CString(q.value(QStringLiteral("html1")).toString());
    } else {
        view = CString(q.value(QStringLiteral("htmlfile")).toString());
    }
    return 1;
}

int DlgTDDMain::loadEntryData(int id, TDDTaxDataOnePerson &person, QString *why)
{
    if (!database)
        return EntryMissing;
    QSqlQuery q(*database);
    q.prepare(QStringLiteral("select data1, create_time from tb_taxdata where id=:id order by create_time desc"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return EntryMissing;
    // A stored item the reader does not take is as unusable as one that does not parse.
    switch (person.readStoredItem(q.value(QStringLiteral("data1")).toString().toUtf8(), why)) {
    case TDDTaxDataOnePerson::StoredItemRead:
        return EntryRead;
    case TDDTaxDataOnePerson::StoredItemRefused:
        return EntryRefused;
    default:
        return EntryDamaged;
    }
}

int DlgTDDMain::deleteEntry(int id, QString *errorText)
{
    if (!database)
        return -1;
    CString sin, page;
    int taxYear = 0;
    const bool hasPage = serviceType != AutoFill && loadEntryView(id, sin, taxYear, page) == 1
        && !page.toQString().startsWith(QLatin1String("For "));
    QSqlQuery q(*database);
    q.prepare(serviceType == AutoFill ? QStringLiteral("delete from tb_taxdata where id=:uid")
                                      : QStringLiteral("delete from tb_taxnoa where id=:uid"));
    q.bindValue(QStringLiteral(":uid"), id);
    if (!q.exec()) {
        if (errorText)
            *errorText = q.lastError().text();
        return -1;
    }
    // The page goes with its record, but only a page the download wrote into the NOA folder.
    AppCore *app = appInstance();
    if (hasPage && app && isInsideFolder(page, app->config.NoaPath))
        QFile::remove(page);
    return 0;
}

TDDDataEntry *DlgTDDMain::selectedEntry() const
{
    const QItemSelectionModel *selection = ui->tableView->selectionModel();
    if (!selection)
        return nullptr;
    const QModelIndexList rows = selection->selectedRows(0);
    if (rows.isEmpty())
        return nullptr;
    return entriesModel.entryAt(sortProxy.mapToSource(rows.first()).row());
}

bool DlgTDDMain::mayApply(const CString &recordSin) const
{
    const QString own = sinDigits(returnSin);
    return !own.isEmpty() && own == sinDigits(recordSin);
}

// ---- the buttons ------------------------------------------------------------------------------

void DlgTDDMain::on_btnClose_clicked()
{
    reject();
}

void DlgTDDMain::on_btnNew_clicked()
{
    const bool autoFill = serviceType == AutoFill;
    {
        DlgFilingTerm terms(0, this);
        terms.setTerms(tr("I agree to the terms and conditions"), QString(),
                       autoFill ? tr("Auto-Fill Tax Return") : tr("Express NOA"),
                       autoFill ? ":/tdd/tdd/tdd_efile.txt" : ":/tdd/tdd/noa_efile.txt");
        if (gRunDialog(&terms) != QDialog::Accepted)
            return;
    }
    QList<QByteArray> sins;
    {
        DlgTDDEnterSin enter(&sins, this);
        if (gRunDialog(&enter) != QDialog::Accepted)
            return;
    }
    TddResults results;
    {
        QStringList sinList;
        for (const QByteArray &sin : qAsConst(sins))
            sinList.append(QString::fromLatin1(sin));
        DlgTDDProgressWait wait(autoFill ? AutoFill : ExpressNoa, &sinList, this);
        gRunDialog(&wait);
        results.savedCount = wait.savedCount();
        results.noaMessages = wait.noaMessages();
        results.noaPageErrors = wait.noaPageErrors();
        results.refusals = wait.refusals();
    }
    // Data refused for an amount that may not enter a return is told, whatever else was stored.
    for (const QString &text : qAsConst(results.refusals))
        inform(text, mainWindowOrNull());
    if (results.savedCount < 1) {
        if (results.refusals.isEmpty())
            inform(tr("No record is found at the CRA system, please try later!"), mainWindowOrNull());
        return;
    }
    reloadEntries();
    showNoaMessages(results);
}

void DlgTDDMain::showNoaMessages(const TddResults &results)
{
    QMap<QString, QString> boxes = results.noaMessages;
    for (auto it = results.noaPageErrors.constBegin(); it != results.noaPageErrors.constEnd(); ++it)
        boxes.insert(it.key(), tr("For tax payer (S.I.N. %1), the notice page could not be retrieved (%2).")
                                   .arg(it.key(), it.value()));
    for (const QString &text : qAsConst(boxes))
        inform(text, mainWindowOrNull());
}

void DlgTDDMain::on_btnView_clicked()
{
    const TDDDataEntry *entry = selectedEntry();
    if (!entry)
        return;
    CString sin, view;
    int taxYear = entry->taxYear();
    loadEntryView(entry->id, sin, taxYear, view);
    if (serviceType == AutoFill)
        viewAutoFill(entry->id, sin, taxYear, view);
    else
        viewNoa(view);
}

void DlgTDDMain::viewAutoFill(int id, const CString &sin, int taxYear, const QString &summary)
{
    const bool applicable = mayApply(sin) && formReturn;
    DataAFR options;
    WizardBase wizard(this, tr("Auto-Fill Tax Return"));
    AFR_Data dataPage(&summary, &wizard);
    wizard.addPage(&dataPage);
    // The notice and the options exist only where the record can be applied: made as children of
    // the wizard but never added, they would be drawn over the data.
    std::unique_ptr<AFR_Message> messagePage;
    std::unique_ptr<AFR_Option> optionPage;
    if (applicable) {
        messagePage = std::make_unique<AFR_Message>(&options, &wizard);
        optionPage = std::make_unique<AFR_Option>(&options, &wizard);
        wizard.addPage(messagePage.get());
        wizard.addPage(optionPage.get());
        wizard.setButtonText(QWizard::FinishButton, tr("Auto-Fill Return"));
    } else {
        // A viewer only: its button closes it, and the page says why nothing can be applied.
        const QString recordSin = sinDigits(sin);
        dataPage.setNote(formReturn ? tr("This tax data is of S.I.N. %1, not of the member shown: it can only be "
                                         "viewed here. To auto-fill a return with it, show the return of that "
                                         "person (a spouse's through the member list above the forms) and view "
                                         "this record again.").arg(recordSin)
                                    : tr("No return of a person is shown: this tax data can only be viewed here. To "
                                         "auto-fill a return with it, show the return of S.I.N. %1 and view this "
                                         "record again.").arg(recordSin));
        wizard.setButtonText(QWizard::FinishButton, tr("Close"));
        wizard.setOption(QWizard::NoCancelButton, true);
        wizard.setOption(QWizard::NoBackButtonOnStartPage, true);
    }
    wizard.initUI(800, 700);
    wizard.setWizardStyle(QWizard::ClassicStyle);
    const bool accepted = gRunDialog(&wizard) == QDialog::Accepted;
    if (accepted && applicable)
        applyRecord(id, taxYear, options);
}

void DlgTDDMain::applyRecord(int id, int taxYear, const DataAFR &options)
{
    beginWaitCursor();
    TDDTaxDataOnePerson person(taxYear);
    QString why;
    const int read = loadEntryData(id, person, &why);
    if (read != EntryRead) {
        endWaitCursor();
        inform(read == EntryRefused ? tr("The stored tax data of this record cannot be used: %1. Nothing has been "
                                         "applied to the return.").arg(why)
                                    : tr("The stored tax data of this record cannot be read. Nothing has been applied "
                                         "to the return."),
               this);
        return;
    }
    const int result = formReturn->applyAutoFill(person, options);
    endWaitCursor();
    if (result == FamilyTaxData::AutoFillAmountRefused) {
        inform(tr("The stored tax data of this record cannot be used: %1 is not an amount that can be used. Nothing "
                  "has been applied to the return.").arg(person.refusedAmount()),
               this);
        return;
    }
    if (result < 0) {
        inform(tr("The member shown has no return of his own. Nothing has been applied."), this);
        return;
    }
    if (person.leftOutSlipCount() > 0)
        inform(person.leftOutSlipText(), this);
    accept();
}

void DlgTDDMain::viewNoa(const QString &view)
{
    if (view.startsWith(QLatin1String("For "))) {
        inform(view, this);
        return;
    }
    if (view.isEmpty() || !QFileInfo(view).isFile()) {
        inform(tr("cannot find the file for viewing"), this);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(view));
}

void DlgTDDMain::on_btnRemove_clicked()
{
    const TDDDataEntry *entry = selectedEntry();
    if (!entry)
        return;
    const QModelIndexList rows = ui->tableView->selectionModel()->selectedRows(0);
    const QModelIndex source = sortProxy.mapToSource(rows.first());
    QString why;
    if (deleteEntry(entry->id, &why) != 0) {
        inform(tr("The record cannot be removed from the database: %1").arg(why), this);
        return;
    }
    entriesModel.removeEntry(source);
}
