/*
 * Registers itself with QDesktopServices for both web schemes, so that opened URLs land in a list
 * in call order, and unregisters on destruction.
 */
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Catches the web links the desktop would open while it lives.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
    LinkCatcher()
    {
        // QDesktopServices finds the slot by this name, so the two must match.
        for (const char* scheme : {"https", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~LinkCatcher() override
    {
        for (const char* scheme : {"https", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};
