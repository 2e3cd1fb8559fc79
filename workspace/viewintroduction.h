#pragma once
// The start page of the main window: the known return files, newest first, narrowed by a name,
// with the commands to open, remove and create returns.

#include <QWidget>

class AppCore;
class MainWindow;
class QModelIndex;

namespace Ui {
class ViewIntroduction;
}

class ViewIntroduction : public QWidget
{
    Q_OBJECT

public:
    ViewIntroduction(AppCore *app, MainWindow *window, QWidget *parent = nullptr);
    ~ViewIntroduction() override;

public slots:
    void on_newButton_clicked();
    void on_prefButton_clicked();
    void on_openButton_clicked();
    void on_delButton_clicked();
    void on_tableView_doubleClicked(const QModelIndex &index);
    void on_importButton_clicked();
    void on_edtFilter_textChanged(const QString &text);
    void on_resetFilterButton_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The first selected row's index (column 0) in the view model; invalid when none.
    QModelIndex firstSelected() const;

    Ui::ViewIntroduction *ui;
    MainWindow *m_window;
    AppCore *m_app;
    bool m_firstShow = true;
};
