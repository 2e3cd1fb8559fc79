// The return workspace on a preparer's typical family: a couple, each with 10 slips and 15
// forms, and two dependants. Targets: open to a shown page 200 ms; an edit to the refreshed page,
// tree and results line 15 ms; a member switch 10 ms (the pages of the member left are kept);
// Save with the backup 20 ms. On a family of 300 slips: open 50 ms, the first open of the
// process included; a member switch 10 ms. Run it on a display as well as offscreen
// (QT_QPA_PLATFORM=xcb under Xvfb): painting and text measuring cost more there. Each timed step
// lasts until the screen has settled (see settle()); the "paints" counter shows what was drawn.
// The first open comes after the start page is on the screen, as it does for a person.

#include "appcore.h"
#include "doublelineedit.h"
#include "familyjson.h"
#include "familytaxdata.h"
#include "folderview.h"
#include "form_return.h"
#include "individualtaxdata.h"
#include "mainwindow.h"
#include "scriptedmsgresponder.h"
#include "tabwndapp.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir *g_dir = nullptr;
QString g_path;

QJsonObject person(const char *first, int seed)
{
    QJsonArray slips;
    for (int i = 0; i < 10; ++i) {
        QJsonObject fields;
        if (i % 2 == 0) {
            fields.insert(QStringLiteral("issuer"), QStringLiteral("Employer %1").arg(i));
            fields.insert(QStringLiteral("box14"), 20000.0 + seed * 1000 + i * 500);
            fields.insert(QStringLiteral("box22"), 3000.0 + i * 100);
            slips.append(QJsonObject{{QStringLiteral("type"), 1}, {QStringLiteral("fields"), fields}});
        } else {
            slips.append(QJsonObject{{QStringLiteral("type"), 8}});
        }
    }
    QJsonObject t1{{QStringLiteral("firstName"), QString::fromLatin1(first)},
                   {QStringLiteral("lastName"), QStringLiteral("Lee")},
                   {QStringLiteral("sin"), QStringLiteral("046454286")},
                   {QStringLiteral("birthDate"), QStringLiteral("1980-05-01")}};
    return QJsonObject{{QStringLiteral("province"), 9},
                       {QStringLiteral("maritalStatus"), 0},
                       {QStringLiteral("forms"), QJsonArray{QJsonObject{{QStringLiteral("type"), 1},
                                                                         {QStringLiteral("fields"), t1}}}},
                       {QStringLiteral("slips"), slips}};
}

QJsonObject dependant(const char *first, int year)
{
    return QJsonObject{{QStringLiteral("firstName"), QString::fromLatin1(first)},
                       {QStringLiteral("lastName"), QStringLiteral("Lee")},
                       {QStringLiteral("relationship"), 0}, {QStringLiteral("infirm"), 0},
                       {QStringLiteral("netIncome"), 0}, {QStringLiteral("birthYear"), year},
                       {QStringLiteral("birthMonth"), 4}, {QStringLiteral("sin"), QString()},
                       {QStringLiteral("address"), QString()}, {QStringLiteral("monthsLivedWith"), 12}};
}

// Fills a member's return up to 15 forms with forms the form library makes.
void addForms(IndividualTaxData *member)
{
    for (int type = 2; type < 186 && member->GetFormCount(0) < 15; ++type) {
        if (type == 93 || type == 159 || type == 161 || type == 165 || member->HasForm(type))
            continue;
        member->AddFormEntry(type, 0, true, 0, true);
    }
}

bool makeFamilyFile()
{
    FamilyTaxData family(0);
    const QJsonObject doc{{QStringLiteral("taxpayer"), person("Ann", 30)},
                          {QStringLiteral("spouse"), person("Bob", 10)},
                          {QStringLiteral("dependants"),
                           QJsonArray{dependant("Max", 2012), dependant("Mia", 2015)}}};
    QString error;
    if (!familyjson::build(doc, family, &error))
        return false;
    family.FixUpAfterLoad(gProductType);
    addForms(family.GetMember(FamilyTaxData::SelfIndex));
    addForms(family.GetMember(FamilyTaxData::SpouseIndex));
    family.Recalculate(-1, nullptr);
    g_path = g_dir->filePath(QStringLiteral("family.r20"));
    return SaveFamilyTaxData(family, g_path) == 0;
}

MainWindow *window()
{
    return mainWindowInstance(nullptr);
}

// Counts the events the application delivers, so that settle() knows when nothing is left to
// do, and the paint events, so that a benchmark shows its screen was drawn.
class EventCounter : public QObject
{
public:
    int delivered = 0;
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        ++delivered;
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
EventCounter *g_events = nullptr;

// Runs the event loop until a whole pass delivers nothing: the layouts are done, the widgets
// shown later by their layouts are shown, and the window is painted and flushed to the display.
// Then one round trip to the display (asking where the pointer is) waits until it has drawn
// everything sent to it.
void settle()
{
    for (int pass = 0; pass < 50; ++pass) {
        const int before = g_events->delivered;
        QCoreApplication::processEvents();
        if (g_events->delivered == before)
            break;
    }
    QCursor::pos();
}

// The paint events per iteration, to show the timed work included drawing the screen.
void countPaints(benchmark::State &state, int paintsBefore)
{
    state.counters["paints"] = benchmark::Counter(g_events->paints - paintsBefore, benchmark::Counter::kAvgIterations);
}

void closeCurrent()
{
    if (QAction *close = window()->findChild<QAction *>(QStringLiteral("actionClose_Return")))
        close->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
}

// A family of 300 slips: 200 for the taxpayer, 100 for the spouse, each slip with its issuer.
QString g_largePath;

QJsonObject personWithSlips(const char *first, int count)
{
    QJsonObject p = person(first, count);
    QJsonArray slips;
    const int types[] = {1, 8, 9, 2, 5};
    for (int i = 0; i < count; ++i) {
        const int type = types[i % 5];
        QJsonObject fields;
        fields.insert(QStringLiteral("issuer"), QStringLiteral("Issuer number %1 of %2").arg(i).arg(QLatin1String(first)));
        if (type == 1) {
            fields.insert(QStringLiteral("box14"), 1000.0 + i);
            fields.insert(QStringLiteral("box22"), 100.0);
        }
        slips.append(QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("fields"), fields}});
    }
    p.insert(QStringLiteral("slips"), slips);
    return p;
}

bool makeLargeFamilyFile()
{
    FamilyTaxData family(0);
    const QJsonObject doc{{QStringLiteral("taxpayer"), personWithSlips("Ann", 200)},
                          {QStringLiteral("spouse"), personWithSlips("Bob", 100)},
                          {QStringLiteral("dependants"), QJsonArray{dependant("Max", 2012)}}};
    QString error;
    if (!familyjson::build(doc, family, &error))
        return false;
    family.FixUpAfterLoad(gProductType);
    family.Recalculate(-1, nullptr);
    g_largePath = g_dir->filePath(QStringLiteral("large.r20"));
    return SaveFamilyTaxData(family, g_largePath) == 0;
}

// Opens the 300-slip family and lets the window settle (laid out and painted).
bool openLarge()
{
    window()->openReturnFile(g_largePath);
    settle();
    return window()->currentReturn() && !window()->currentReturn()->pages().isEmpty();
}

void BM_OpenLargeFamily(benchmark::State &state)
{
    const int paints = g_events->paints;
    for (auto _ : state) {
        if (!openLarge())
            state.SkipWithError("not opened");
        state.PauseTiming();
        closeCurrent();
        state.ResumeTiming();
    }
    countPaints(state, paints);
}
// The first open of the process (fonts, modules and pages made for the first time): once, before
// the repeated opens.
BENCHMARK(BM_OpenLargeFamily)->Name("BM_OpenLargeFamilyFirst")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenLargeFamily)->Unit(benchmark::kMillisecond);

// Switches between the taxpayer and the spouse of the open return, then closes it.
void switchMembers(benchmark::State &state)
{
    Form_Return *v = window()->currentReturn();
    auto *combo = v ? v->findChild<QComboBox *>(QStringLiteral("comboBox")) : nullptr;
    if (!combo || combo->count() < 2) {
        state.SkipWithError("no spouse");
        return;
    }
    settle();
    const int paints = g_events->paints;
    int i = 0;
    for (auto _ : state) {
        combo->setCurrentIndex(++i % 2);
        settle();
    }
    countPaints(state, paints);
    closeCurrent();
}

void BM_MemberSwitchLargeFamily(benchmark::State &state)
{
    openLarge();
    switchMembers(state);
}
BENCHMARK(BM_MemberSwitchLargeFamily)->Unit(benchmark::kMillisecond);

void BM_OpenToShownPage(benchmark::State &state)
{
    const int paints = g_events->paints;
    for (auto _ : state) {
        window()->openReturnFile(g_path);
        settle();
        if (!window()->currentReturn() || window()->currentReturn()->pages().isEmpty())
            state.SkipWithError("no page shown");
        state.PauseTiming();
        closeCurrent();
        state.ResumeTiming();
    }
    countPaints(state, paints);
}
BENCHMARK(BM_OpenToShownPage)->Unit(benchmark::kMillisecond);

Form_Return *openOnSlip()
{
    window()->openReturnFile(g_path);
    Form_Return *v = window()->currentReturn();
    if (!v)
        return nullptr;
    const auto items = v->folderView()->findItems(QStringLiteral("T4"), Qt::MatchStartsWith | Qt::MatchRecursive);
    if (items.isEmpty())
        return nullptr;
    v->folderView()->setCurrentItem(items.first());
    return v;
}

void BM_EditToRefreshedPage(benchmark::State &state)
{
    Form_Return *v = openOnSlip();
    auto *edit = v ? v->findChild<DoubleLineEdit *>(QStringLiteral("fld_box14")) : nullptr;
    if (!edit) {
        state.SkipWithError("no T4 page");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        edit->setText(QString::number(40000 + (++i % 2) * 1000));
        emit edit->editingFinished();
        settle();
    }
    closeCurrent();
}
BENCHMARK(BM_EditToRefreshedPage)->Unit(benchmark::kMillisecond);

void BM_MemberSwitch(benchmark::State &state)
{
    window()->openReturnFile(g_path);
    switchMembers(state);
}
BENCHMARK(BM_MemberSwitch)->Unit(benchmark::kMillisecond);

void BM_SaveWithBackup(benchmark::State &state)
{
    Form_Return *v = openOnSlip();
    if (!v) {
        state.SkipWithError("not opened");
        return;
    }
    appInstance()->config.SaveBackup = 1;
    for (auto _ : state) {
        if (window()->saveReturnFile(v, false) != 0)
            state.SkipWithError("save failed");
    }
    closeCurrent();
}
BENCHMARK(BM_SaveWithBackup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + QStringLiteral("/.run")).toUtf8());
    std::unique_ptr<TabWndApp> app(createAppInstance(argc, argv));
    ScriptedMsgResponder answers; // nothing may wait for a person
    if (app->init() != AppCore::InitOk)
        return 1;
    QTemporaryDir dir;
    g_dir = &dir;
    if (!makeFamilyFile() || !makeLargeFamilyFile())
        return 1;
    EventCounter events;
    g_events = &events;
    app->installEventFilter(&events);
    MainWindow *w = window();
    app->mainWindow = w;
    w->resize(1270, 800);
    w->show();
    // The start page is on the screen before the person can open anything: the window is
    // mapped, exposed and painted before the first benchmark.
    QElapsedTimer shown;
    shown.start();
    while (!(w->windowHandle() && w->windowHandle()->isExposed()) && shown.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    settle();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app->removeEventFilter(&events);
    app->mainWindow = nullptr;
    destroyMainWindowInstance();
    return 0;
}
