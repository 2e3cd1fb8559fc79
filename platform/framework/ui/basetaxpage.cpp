#include "basetaxpage.h"

#include <QCoreApplication>

BaseTaxPage::BaseTaxPage(CTaxData_Form *form, const QString &title, QWidget *parent)
    : QWidget(parent), m_form(form), m_title(title), m_view(parent)
{
}

bool BaseTaxPage::sendToView(QEvent *event)
{
    return m_view && m_form && QCoreApplication::sendEvent(m_view, event);
}

BaseTaxPage::~BaseTaxPage() = default;
