#pragma once
// The framework's dialog base: a modal dialog whose object name falls back to its class name, so
// that dialogs built on it are found by name in tests and style sheets.

#include <QDialog>

class BaseDialog : public QDialog
{
    Q_OBJECT

public:
    explicit BaseDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~BaseDialog() override;
};
