#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QUrl>
#include <memory>

class QLabel;
class QWidget;

// The preview of one whole file that windows ask for: a floating window with the linked-file view of the
// file (PDF files, pictures, text and RTF shown read-only; other files by icon, kind, size and date) under its
// title. A second file shown while the window is up replaces the first in place.
class PLM_EXPORT PLMQuickLookPreviewPanel {
public:
    PLMQuickLookPreviewPanel();
    ~PLMQuickLookPreviewPanel();
    PLMQuickLookPreviewPanel(const PLMQuickLookPreviewPanel&) = delete;
    PLMQuickLookPreviewPanel& operator=(const PLMQuickLookPreviewPanel&) = delete;

    void showItem(const QUrl& url, const QString& title);
    void hide();
    bool isVisible() const;
    QUrl previewItemURL() const { return m_url; }
    QString previewItemTitle() const { return m_title; }
    QWidget* window();
    // The window's linked-file view (a JXLinkedFileView); nullptr before the window is made.
    QWidget* previewView() const;
    // How often the window was loaded: it is made once and reused.
    int windowLoads() const { return m_windowLoads; }

private:
    void loadWindow();
    void reloadData();

    struct Window;
    std::unique_ptr<Window> m_window;
    QUrl m_url;
    QString m_title;
    int m_windowLoads = 0;
};
