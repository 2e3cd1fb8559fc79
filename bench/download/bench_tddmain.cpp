// The stored downloads from the main window, offscreen in a temporary HOME:
// - the list of 1,000 stored Auto-Fill records shown (target 100 ms);
// - View of a record of 256 slips until the wizard's first page shows (target 250 ms);
// - a record applied to the open return with its recalculation and the refresh of the return
//   view (target 100 ms), for 20 and 256 slips.

#include "appcore.h"
#include "dataafr.h"
#include "dlgtddmain.h"
#include "familytaxdata.h"
#include "form_return.h"
#include "mainwindow.h"
#include "ppgdatanewreturnbasic.h"
#include "scripteddialoghandler.h"
#include "scriptedmsgresponder.h"
#include "tddbenchdata.h"
#include "tddtaxdataoneperson.h"
#include "tddwebservice.h"
#include "windowbench.h"

#include <QDebug>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QWizard>
#include <benchmark/benchmark.h>

using namespace tddbench;

namespace {

MainWindow *gWindow = nullptr;

QSqlDatabase appDb()
{
    return appInstance()->dbManager.database();
}

void clearRecords()
{
    QSqlQuery q(appDb());
    q.exec(QStringLiteral("delete from tb_taxdata"));
    q.exec(QStringLiteral("delete from tb_taxpayers"));
}

// One stored record of a taxpayer with that many slips; its row id.
int storeRecord(int slips)
{
    clearRecords();
    TddWebService service;
    service.readerWaitMs = 0;
    service.sinList << sinOf(0);
    service.parseAndSaveTaxData(nullptr, makeReply(1, slips));
    QSqlQuery q(appDb());
    return q.exec(QStringLiteral("select id from tb_taxdata")) && q.next() ? q.value(0).toInt() : 0;
}

void BM_ListThousand(benchmark::State &state)
{
    clearRecords();
    QSqlDatabase db = appDb();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into tb_taxpayers (name, sin) values ('', ?)"));
    for (int i = 0; i < 1000; ++i) {
        q.addBindValue(QStringLiteral("0464%1").arg(i, 5, 10, QLatin1Char('0')));
        q.exec();
    }
    q.prepare(QStringLiteral("insert into tb_taxdata (uid, create_time, data1, html1, taxyear) "
                             "select id, '2021-03-01T10:' || substr('0' || (id % 60), -2) || ':00', '<x/>', '<p/>', 2020 "
                             "from tb_taxpayers"));
    if (!q.exec())
        qWarning() << q.lastError().text();
    db.commit();
    int shown = 0;
    for (auto _ : state) {
        DlgTDDMain dlg(DlgTDDMain::AutoFill, &db, CString(), nullptr, gWindow);
        dlg.show();
        QCoreApplication::processEvents();
        shown = dlg.findChild<QTableView *>()->model()->rowCount();
    }
    state.counters["rows"] = shown;
}
BENCHMARK(BM_ListThousand)->Unit(benchmark::kMillisecond);

void BM_ViewToFirstPage(benchmark::State &state)
{
    storeRecord(256);
    QSqlDatabase db = appDb();
    ScriptedDialogHandler dialogs;
    DlgTDDMain dlg(DlgTDDMain::AutoFill, &db, CString(sinOf(0)), nullptr, gWindow);
    dlg.show();
    dlg.findChild<QTableView *>()->selectRow(0);
    auto *view = dlg.findChild<QPushButton *>(QStringLiteral("btnView"));
    for (auto _ : state) {
        // The wizard is shown with its first page, then closed.
        dialogs.onDialog([](QDialog *wizard) {
            QCoreApplication::processEvents();
            benchmark::DoNotOptimize(qobject_cast<QWizard *>(wizard)->currentId());
            return int(QDialog::Rejected);
        });
        view->click();
        state.PauseTiming();
        dialogs.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewToFirstPage)->Unit(benchmark::kMillisecond);

void BM_ApplyAndRefresh(benchmark::State &state)
{
    const int id = storeRecord(int(state.range(0)));
    QSqlDatabase db = appDb();
    DlgTDDMain reader(DlgTDDMain::AutoFill, &db, CString(), nullptr, nullptr);
    TDDTaxDataOnePerson person(2020);
    if (reader.loadEntryData(id, person) != DlgTDDMain::EntryRead) {
        state.SkipWithError("record not stored");
        return;
    }
    PPgDataNewReturnBasic data;
    data.fld_FirstName = QStringLiteral("Ann");
    data.fld_LastName = QStringLiteral("Lee");
    data.fld_sin = sinOf(0);
    data.fld_dob = QDate(1980, 5, 1);
    data.fld_TaxPronv = 9;
    data.fld_MaritalStatus = 5;
    auto *family = new FamilyTaxData(1);
    family->ApplyNewReturnWizard(data);
    gWindow->addReturnPage(-1, nullptr, family);
    Form_Return *view = gWindow->currentReturn();
    QCoreApplication::processEvents();
    DataAFR options;
    options.fld_iFillOption = DataAFR::FillAll;
    for (auto _ : state) {
        benchmark::DoNotOptimize(view->applyAutoFill(person, options));
        QCoreApplication::processEvents();
    }
    ScriptedMsgResponder discard(MsgButton::Yes);
    gWindow->actionCloseReturn();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ApplyAndRefresh)->Arg(20)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qvbench::runWithMainWindow(argc, argv, gWindow);
}
