#include "scrolltaxform.h"

#include <QColor>

ScrollTaxForm::ScrollTaxForm(const QString &color, QWidget *parent, QWidget *content)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    if (content)
        setWidget(content);
    setBKColor(color);
}

ScrollTaxForm::~ScrollTaxForm() = default;

void ScrollTaxForm::setBKColor(const QString &color)
{
    const QColor c(color);
    if (!c.isValid())
        return;
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, c);
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
    if (QWidget *w = widget()) {
        QPalette wp = w->palette();
        wp.setColor(QPalette::Window, c);
        w->setPalette(wp);
        w->setAutoFillBackground(true);
    }
}
