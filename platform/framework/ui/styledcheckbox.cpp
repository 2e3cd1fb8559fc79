#include "styledcheckbox.h"

StyledCheckBox::StyledCheckBox(QWidget *parent) : StyledCheckBox(QString(), parent)
{
}

StyledCheckBox::StyledCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

StyledCheckBox::~StyledCheckBox() = default;

void StyledCheckBox::setValue(bool on)
{
    const QSignalBlocker block(this);
    setChecked(on);
}
