#pragma once
// A message box with a title, two messages and a link that opens in the system's browser:
// the About and Update boxes, the T5008 note, the pre-certified filing notice.

#include "basedialog.h"

namespace Ui {
class DlgMsgWithLink;
}

class DlgMsgWithLink : public BaseDialog
{
    Q_OBJECT

public:
    DlgMsgWithLink(const QString &title, QWidget *parent = nullptr);
    ~DlgMsgWithLink() override;

    void setMsg1(const QString &text);
    void setMsg2(const QString &text);
    // The link's address; shown as its own text. An empty address hides the link.
    void setLink(const QString &url);

    QString msg1() const;
    QString msg2() const;
    QString link() const { return m_link; }

private:
    Ui::DlgMsgWithLink *ui;
    QString m_link;
};
