#include "viewintroduction.h"

#include "appcore.h"

#include <QLabel>
#include <QVBoxLayout>

ViewIntroduction::ViewIntroduction(AppCore *app, MainWindow *window, QWidget *parent)
    : QWidget(parent), m_app(app), m_window(window), m_title(new QLabel(this))
{
    setObjectName(QStringLiteral("ViewIntroduction"));
    auto *layout = new QVBoxLayout(this);
    m_title->setText(tr("<h2>%1</h2><p>Open a return file with <b>Open</b>, or start a new one with "
                        "<b>New</b>.</p>").arg(gAppTitle.toHtmlEscaped()));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    layout->addWidget(m_title);
}

ViewIntroduction::~ViewIntroduction() = default;
