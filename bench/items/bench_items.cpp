// The item operations of the return view on the real window, offscreen in a temporary HOME:
// - adding a slip to a return that holds 100 slips, to its shown pages (target 30 ms);
// - removing a form with the recalculation and the refresh (target 30 ms);
// - validating a coupled family to the shown dialog (target 100 ms).

#include "appcore.h"
#include "ctaxdata_form.h"
#include "dialogrunner.h"
#include "familyjson.h"
#include "familytaxdata.h"
#include "folderview.h"
#include "form_return.h"
#include "individualtaxdata.h"
#include "mainwindow.h"
#include "scriptedmsgresponder.h"
#include "tabwndapp.h"
#include "windowbench.h"

#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

MainWindow *gWindow = nullptr;
QString gFolder;

// Shows each dialog, lets it paint, and closes it as accepted.
class ShowAndAccept : public DialogHandler
{
public:
    int runDialog(QDialog *dialog) override
    {
        dialog->show();
        QCoreApplication::processEvents();
        dialog->hide();
        return QDialog::Accepted;
    }
    QString chooseFile(const FileRequest &) override { return QString(); }
    QColor chooseColor(const QColor &, QWidget *, const QString &) override { return QColor(); }
};

QJsonObject corpusFamily(const char *name)
{
    QFile f(QStringLiteral(QV_CORPUS_DIR "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Saves the family of the document and opens it in the window; the view, or null.
Form_Return *openFamily(const QJsonObject &doc, const QString &name)
{
    FamilyTaxData family(1);
    if (!familyjson::build(doc, family))
        return nullptr;
    const QString path = gFolder + QLatin1Char('/') + name;
    if (SaveFamilyTaxData(family, path) != 0)
        return nullptr;
    family.ClearAll();
    gWindow->openReturnFile(path);
    return gWindow->currentReturn();
}

ScriptedMsgResponder *gMsgs = nullptr;

void closeCurrent()
{
    gMsgs->setDefaultAnswer(MsgButton::No);
    gWindow->actionCloseReturn();
    gMsgs->setDefaultAnswer(MsgButton::NoButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The view of a corpus family opened in the window; null after marking the benchmark skipped.
Form_Return *openOrSkip(benchmark::State &state, const QJsonObject &doc, const QString &name)
{
    Form_Return *view = openFamily(doc, name);
    if (!view)
        state.SkipWithError("no return");
    return view;
}

void BM_AddSlipTo100(benchmark::State &state)
{
    QJsonObject doc = corpusFamily("on_employee.json");
    QJsonObject person = doc.value(QStringLiteral("taxpayer")).toObject();
    QJsonArray slips;
    for (int i = 0; i < 100; ++i)
        slips.append(QJsonObject{{QStringLiteral("type"), 1 + i % 2 * 7},
                                 {QStringLiteral("fields"), QJsonObject{}}});
    person.insert(QStringLiteral("slips"), slips);
    doc.insert(QStringLiteral("taxpayer"), person);
    Form_Return *view = openOrSkip(state, doc, QStringLiteral("slips100.r20"));
    if (!view)
        return;
    IndividualTaxData *member = view->family()->GetCurrentMember();
    for (auto _ : state) {
        view->addSlip(1);
        benchmark::DoNotOptimize(view->pages().size());
        state.PauseTiming();
        if (member->slips.size() != 101 || view->currentObject() != member->slips.last()->slip) {
            state.SkipWithError("the slip was not added and shown");
            break;
        }
        // Back to 100 slips for the next round.
        member->RemoveSlip(member->slips.last()->slip);
        view->folderView()->clearSelection();
        view->clearPages();
        view->folderView()->rebuildSlips();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    closeCurrent();
}
BENCHMARK(BM_AddSlipTo100)->Unit(benchmark::kMillisecond);

void BM_RemoveForm(benchmark::State &state)
{
    Form_Return *view = openOrSkip(state, corpusFamily("on_investor.json"), QStringLiteral("remove.r20"));
    if (!view)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        FormEntry *e = view->family()->AddFormEntry(125, 0, true, 0, true);
        view->refreshFolderView(true, false);
        view->folderView()->clearSelection();
        view->folderView()->selectItem(NodeForm, e->id);
        state.ResumeTiming();
        view->removeSelectedItem();
        state.PauseTiming();
        if (view->family()->GetCurrentMember()->CountFormsOfType(125) != 0) {
            state.SkipWithError("the form was not removed");
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    closeCurrent();
}
BENCHMARK(BM_RemoveForm)->Unit(benchmark::kMillisecond);

void BM_ValidateCoupled(benchmark::State &state)
{
    Form_Return *view = openOrSkip(state, corpusFamily("on_pensioners.json"), QStringLiteral("couple.r20"));
    if (!view)
        return;
    // A fault in each return, so the message dialog is built and shown.
    for (IndividualTaxData *r : {view->family()->self, view->family()->spouse})
        r->GetMainForm()->setFieldValue(QStringLiteral("taxBeneficiary"), 1);
    ShowAndAccept shower;
    DialogHandler *previous = DialogHandler::install(&shower);
    int groups = 0;
    if (view->validateReturn(gProductType, false, false) == 0) {
        DialogHandler::install(previous);
        state.SkipWithError("no message to show");
        return;
    }
    for (auto _ : state) {
        groups = view->validateReturn(gProductType, false, false);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    DialogHandler::install(previous);
    state.counters["groups"] = groups;
    closeCurrent();
}
BENCHMARK(BM_ValidateCoupled)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qvbench::runWithMainWindow(
        argc, argv, gWindow,
        [](const QString &home) {
            gFolder = home;
            return true;
        },
        &gMsgs);
}
