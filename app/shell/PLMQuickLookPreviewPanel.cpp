/*
 * Shows one file at a time in a tool window that is built on first use and kept for later files.
 * showItem stores the URL and title, makes sure the window exists and only then refreshes it,
 * because reloadData uses m_window without a check. Hiding forgets the item but keeps the window.
 */
#include "app/shell/PLMQuickLookPreviewPanel.h"

#include "framework/media/JXLinkedFileView.h"

#include <QDialog>
#include <QFileInfo>
#include <QVBoxLayout>

struct PLMQuickLookPreviewPanel::Window {
    std::unique_ptr<QDialog> window;
    JXLinkedFileView* preview = nullptr;
};

PLMQuickLookPreviewPanel::PLMQuickLookPreviewPanel() = default;
PLMQuickLookPreviewPanel::~PLMQuickLookPreviewPanel() = default;

void PLMQuickLookPreviewPanel::loadWindow()
{
    if (m_window)
        return;
    ++m_windowLoads;
    m_window = std::make_unique<Window>();
    m_window->window = std::make_unique<QDialog>(nullptr, Qt::Tool);
    QDialog* window = m_window->window.get();
    window->setObjectName(QStringLiteral("QuickLookPreviewPanel"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The dialog owns the view, so this pointer is valid as long as the dialog lives.
    m_window->preview = new JXLinkedFileView(window);
    layout->addWidget(m_window->preview);
    window->resize(560, 640);
}

QWidget* PLMQuickLookPreviewPanel::window()
{
    loadWindow();
    return m_window->window.get();
}

void PLMQuickLookPreviewPanel::reloadData()
{
    // A URL that isn't a local file gives an empty path, and without a title the caption is then
    // empty too.
    const QString path = m_url.isLocalFile() ? m_url.toLocalFile() : QString();
    // Without a title, /a/notes.pdf is shown as "notes.pdf".
    const QString title = m_title.isEmpty() ? QFileInfo(path).fileName() : m_title;
    m_window->window->setWindowTitle(title);
    m_window->preview->setFilePath_title(path, title);
}

QWidget* PLMQuickLookPreviewPanel::previewView() const
{
    return m_window ? m_window->preview : nullptr;
}

void PLMQuickLookPreviewPanel::showItem(const QUrl& url, const QString& title)
{
    m_url = url;
    m_title = title;
    loadWindow();
    reloadData();
    if (!m_window->window->isVisible())
        m_window->window->show();
    m_window->window->raise();
}

void PLMQuickLookPreviewPanel::hide()
{
    if (m_window && m_window->window->isVisible())
        m_window->window->hide();
    m_url = QUrl();
    m_title.clear();
}

bool PLMQuickLookPreviewPanel::isVisible() const
{
    return m_window && m_window->window->isVisible();
}
