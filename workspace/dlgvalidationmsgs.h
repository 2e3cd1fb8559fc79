#pragma once
// Shows the validation message groups of one or two people, one tab each, under section
// headings: a coloured count line per slip or form group and the numbered messages.

#include "basedialog.h"

#include <QList>
#include <QString>

struct ValidationMsgGroup;

namespace Ui {
class DlgValidationMsgs;
}

class DlgValidationMsgs : public BaseDialog
{
    Q_OBJECT

public:
    explicit DlgValidationMsgs(QWidget *parent = nullptr);
    ~DlgValidationMsgs() override;

    // Replaces the tabs: the first person's, and with second set the second person's. The
    // groups are read, not taken.
    void showMessages(const QString &firstName, const QList<ValidationMsgGroup *> &firstGroups,
                      bool second, const QString &secondName,
                      const QList<ValidationMsgGroup *> &secondGroups);
    void addPersonTab(const QString &name, const QList<ValidationMsgGroup *> &groups);

private:
    Ui::DlgValidationMsgs *ui;
};
