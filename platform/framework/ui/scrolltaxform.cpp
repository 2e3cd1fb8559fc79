#include "scrolltaxform.h"

#include <QApplication>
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
    // The content keeps the background of a window rather than taking the colour around it.
    if (QWidget *w = widget()) {
        QPalette wp = w->palette();
        wp.setColor(QPalette::Window, QApplication::palette(w).color(QPalette::Window));
        w->setPalette(wp);
        w->setAutoFillBackground(true);
    }
}
