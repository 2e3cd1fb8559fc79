#pragma once
// The start page of the main window: shown while no return is current.

#include <QWidget>

class AppCore;
class MainWindow;
class QLabel;

class ViewIntroduction : public QWidget
{
    Q_OBJECT

public:
    ViewIntroduction(AppCore *app, MainWindow *window, QWidget *parent = nullptr);
    ~ViewIntroduction() override;

private:
    AppCore *m_app;
    MainWindow *m_window;
    QLabel *m_title;
};
