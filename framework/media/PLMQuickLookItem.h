#pragma once

#include "framework/AppKitExport.h"

#include <QFileInfo>
#include <QString>
#include <QUrl>

// A file handed to a preview under a title.
class JX_EXPORT PLMQuickLookItem {
public:
    PLMQuickLookItem() = default;
    PLMQuickLookItem(const QString& title, const QUrl& url)
        : m_title(title)
        , m_url(url)
    {
    }

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QUrl URL() const { return m_url; }
    void setURL(const QUrl& url) { m_url = url; }
    QUrl previewItemURL() const { return m_url; }
    // The title when set, else the last part of the URL's path, extension included.
    QString previewItemTitle() const { return m_title.isNull() ? QFileInfo(m_url.path()).fileName() : m_title; }

private:
    QString m_title;
    QUrl m_url;
};
