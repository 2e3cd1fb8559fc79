#include "basedialog.h"

BaseDialog::BaseDialog(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setModal(true);
}

BaseDialog::~BaseDialog() = default;
