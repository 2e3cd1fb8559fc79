#pragma once
// Catches the links the program opens through the desktop instead of the desktop's viewer:
// install it with QDesktopServices::setUrlHandler(scheme, &catcher, "open"). A test that uses it
// lists this header among its sources, so that it is run through moc.

#include <QList>
#include <QObject>
#include <QUrl>

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};
