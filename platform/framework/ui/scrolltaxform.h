#pragma once
// The scrolling host of one page in the return view's tabs: it owns its content widget and paints
// the background colour around it.

#include <QScrollArea>

class ScrollTaxForm : public QScrollArea
{
    Q_OBJECT

public:
    // color: a colour name ("#e0e8f0", "white"); content: taken over (may be null).
    ScrollTaxForm(const QString &color, QWidget *parent, QWidget *content);
    ~ScrollTaxForm() override;

    QWidget *getCtntWgt() const { return widget(); }
    void setBKColor(const QString &color);
};
