#include "app/shell/PLMQuickLookPreviewPanel.h"

#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/images/JXImageQuickLookAdditions.h"
#include "platform/foundation/Localized.h"

#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

struct PLMQuickLookPreviewPanel::Window {
    std::unique_ptr<QDialog> window;
    QLabel* picture = nullptr;
    QLabel* title = nullptr;
    QLabel* kind = nullptr;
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
    m_window->picture = new QLabel(window);
    m_window->picture->setAlignment(Qt::AlignCenter);
    m_window->picture->setMinimumSize(256, 256);
    m_window->title = new QLabel(window);
    m_window->title->setAlignment(Qt::AlignCenter);
    QFont bold = m_window->title->font();
    bold.setBold(true);
    m_window->title->setFont(bold);
    m_window->kind = new QLabel(window);
    m_window->kind->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_window->picture, 1);
    layout->addWidget(m_window->title);
    layout->addWidget(m_window->kind);
    window->resize(420, 440);
}

QWidget* PLMQuickLookPreviewPanel::window()
{
    loadWindow();
    return m_window->window.get();
}

void PLMQuickLookPreviewPanel::reloadData()
{
    const QString path = m_url.isLocalFile() ? m_url.toLocalFile() : QString();
    const QString title = m_title.isEmpty() ? QFileInfo(path).fileName() : m_title;
    m_window->window->setWindowTitle(title);
    m_window->title->setText(title);
    m_window->kind->setText(path.isEmpty() ? m_url.toString() : JXFileManagerExtensions::fileKindForPath(path));
    const platform::Image image
        = JXImageQuickLookAdditions::iconWithQuickLookPreviewOfFileAtPath_size_isIcon(path, QSizeF(256, 256), false);
    m_window->picture->setPixmap(!image.isNull() ? QPixmap::fromImage(image.rasterised(QSize(256, 256))) : QPixmap());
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
