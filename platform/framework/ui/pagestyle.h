#pragma once
// The application's style: the platform's own, except that the line edits of form pages are
// drawn as plain frames. A long page holds hundreds of them, and the rounded, anti-aliased frame
// of the platform style costs a fifth of painting a page; a plain frame is the same size, so no
// layout changes. Line edits elsewhere (dialogs, wizards, the start page) keep their look.

#include <QProxyStyle>

class PageStyle : public QProxyStyle
{
public:
    // Over the platform's style (or the one the person chose with -style).
    PageStyle();
    // Makes a new PageStyle the application's style (the application owns it).
    static void install();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
