#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "appcore.h"

namespace {
MainWindow *g_mainWindow = nullptr;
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
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , m_app(app)
{
    ui->setupUi(this);
    setWindowTitle(gAppTitle);
}

MainWindow::~MainWindow()
{
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
    delete ui;
}

void MainWindow::on_actionPreference_triggered()
{
    // The preferences dialog is opened from here once it exists.
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_app)
        m_app->onMainWindowShown();
}
