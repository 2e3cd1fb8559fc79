#pragma once
// The application's main window.

#include <QMainWindow>

class AppCore;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(AppCore *app, QWidget *parent = nullptr);
    ~MainWindow() override;

    AppCore *application() const { return m_app; }

public slots:
    void on_actionPreference_triggered();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::MainWindow *ui;
    AppCore *m_app;
};

// The one main window of the process: built on the first call with the application object and
// the parent, returned unchanged afterwards. destroyMainWindowInstance frees it (at exit).
MainWindow *mainWindowInstance(QWidget *parent);
void destroyMainWindowInstance();
