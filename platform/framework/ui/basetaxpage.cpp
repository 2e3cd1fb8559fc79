#include "basetaxpage.h"

BaseTaxPage::BaseTaxPage(CTaxData_Form *form, const QString &title, QWidget *parent)
    : QWidget(parent), m_form(form), m_title(title)
{
}

BaseTaxPage::~BaseTaxPage() = default;
