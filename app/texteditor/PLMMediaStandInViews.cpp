#include "app/texteditor/PLMMediaStandInViews.h"

#include "app/texteditor/PLMWebArchive.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/appkit/Workspace.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QTransform>
#include <QVBoxLayout>
#include <cmath>
#include <poppler-qt6.h>

PLMMediaImageViewing::~PLMMediaImageViewing() = default;
PLMMediaPDFViewing::~PLMMediaPDFViewing() = default;
PLMMediaPlayerViewing::~PLMMediaPlayerViewing() = default;
PLMMediaWebViewing::~PLMMediaWebViewing() = default;
PLMMediaLinkedFileViewing::~PLMMediaLinkedFileViewing() = default;

namespace plmmediastandins {

constexpr double MinimumScale = 0.1;
constexpr double MaximumScale = 8.0;

// Zoom steps of 25 percent, kept to whole percents within the limits.
double zoomedScale(double scale, bool in)
{
    const double next = in ? scale * 1.25 : scale / 1.25;
    return std::clamp(std::round(next * 100) / 100, MinimumScale, MaximumScale);
}

QLabel* makeCentredLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace plmmediastandins

using namespace plmmediastandins;

// --- Image

PLMStandInImageView::PLMStandInImageView(QWidget* parent)
    : QScrollArea(parent)
    , m_label(makeCentredLabel(this))
{
    setObjectName(QStringLiteral("imageView"));
    setAlignment(Qt::AlignCenter);
    setWidget(m_label);
    setWidgetResizable(false);
}

bool PLMStandInImageView::loadFromFile(const QString& path)
{
    QImageReader reader(path);
    if (!QImageReader::supportedMimeTypes().contains(reader.format()) && reader.format().isEmpty())
        return false;
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    setImage(image);
    return true;
}

void PLMStandInImageView::setImage(const QImage& image)
{
    m_image = image;
    redraw();
}

void PLMStandInImageView::setScaleFactor(double factor)
{
    factor = std::max(factor, MinimumScale);
    if (factor == m_scaleFactor)
        return;
    m_scaleFactor = factor;
    redraw();
    if (scaleFactorDidChange)
        scaleFactorDidChange();
}

void PLMStandInImageView::setImageScaling(int scaling)
{
    if (scaling == m_scaling)
        return;
    m_scaling = scaling;
    if (scaling != ScaleNone)
        m_scaleFactor = 1.0;
    redraw();
    if (scaleTypeDidChange)
        scaleTypeDidChange();
}

void PLMStandInImageView::setImageRotation(int degrees)
{
    m_rotation = degrees;
    redraw();
}

void PLMStandInImageView::setFlippedHorizontally(bool flipped)
{
    m_flippedHorizontally = flipped;
    redraw();
}

void PLMStandInImageView::setFlippedVertically(bool flipped)
{
    m_flippedVertically = flipped;
    redraw();
}

bool PLMStandInImageView::canZoomIn() const
{
    return m_scaling == ScaleNone && std::lround(m_scaleFactor * 100) < 800;
}

bool PLMStandInImageView::canZoomOut() const
{
    return m_scaling == ScaleNone && std::lround(m_scaleFactor * 100) > 10;
}

void PLMStandInImageView::zoomIn()
{
    if (!canZoomIn()) {
        platform::beep();
        return;
    }
    setScaleFactor(zoomedScale(m_scaleFactor, true));
}

void PLMStandInImageView::zoomOut()
{
    if (!canZoomOut()) {
        platform::beep();
        return;
    }
    setScaleFactor(zoomedScale(m_scaleFactor, false));
}

QSize PLMStandInImageView::drawnImageSize() const
{
    return m_label->pixmap().isNull() ? QSize() : m_label->pixmap().size();
}

void PLMStandInImageView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (m_scaling != ScaleNone)
        redraw();
}

void PLMStandInImageView::redraw()
{
    if (m_image.isNull()) {
        m_label->clear();
        m_label->resize(0, 0);
        return;
    }
    QTransform transform;
    transform.rotate(m_rotation);
    transform.scale(m_flippedHorizontally ? -1 : 1, m_flippedVertically ? -1 : 1);
    QImage turned = m_image.transformed(transform, Qt::SmoothTransformation);
    const QSize area = viewport()->size();
    if (m_scaling == ScaleNone)
        turned = turned.scaled(turned.size() * m_scaleFactor, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else if (turned.width() > area.width() || turned.height() > area.height())
        turned = turned.scaled(area.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_label->setPixmap(QPixmap::fromImage(turned));
    m_label->resize(turned.size());
}

// --- Player

PLMStandInPlayerView::PLMStandInPlayerView(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("playerView"));
    setAlignment(Qt::AlignCenter);
}

void PLMStandInPlayerView::loadMediaFromURL_atTime(const QUrl& url, double seconds)
{
    if (url.isEmpty() || (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))) {
        m_url.clear();
        m_time = 0;
        clear();
        return;
    }
    m_url = url;
    m_time = std::max(0.0, seconds);
    setText(url.fileName());
}

void PLMStandInPlayerView::setBacktrackAmount(int seconds)
{
    m_backtrackAmount = std::max(0, seconds);
    if (m_backtrackButton)
        m_backtrackButton->setChecked(m_backtrackAmount > 0);
}

void PLMStandInPlayerView::setBacktrackButton(QAbstractButton* button)
{
    m_backtrackButton = button;
    if (button)
        button->setChecked(m_backtrackAmount > 0);
}

// --- Web

PLMStandInWebView::PLMStandInWebView(QWidget* parent)
    : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("webView"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    m_baseFontSize = font().pointSizeF();
    connect(this, &QTextBrowser::anchorClicked, this, &PLMStandInWebView::clickLink);
}

PLMStandInWebView::~PLMStandInWebView() = default;

void PLMStandInWebView::loadArchive(const PLMWebArchive& archive, const QUrl& fileURL)
{
    if (decideNavigation && !decideNavigation(fileURL, NavigationType::Other, false))
        return;
    m_archive = std::make_unique<PLMWebArchive>(archive);
    m_scriptsEnabled = false;
    m_url = fileURL;
    const QUrl base = archive.mainResource().url.isEmpty() ? fileURL : archive.mainResource().url;
    showHTML(archive.mainResourceText(), base);
}

void PLMStandInWebView::loadHTMLFile(const QUrl& fileURL)
{
    m_readableFolder.clear();
    loadHTMLFile_allowingReadAccessToFolder(fileURL, QString());
}

void PLMStandInWebView::loadHTMLFile_allowingReadAccessToFolder(const QUrl& fileURL, const QString& folder)
{
    if (decideNavigation && !decideNavigation(fileURL, NavigationType::Other, false))
        return;
    m_readableFolder = folder.isEmpty() ? QString() : QDir(folder).canonicalPath();
    m_archive.reset();
    m_scriptsEnabled = false;
    m_url = fileURL;
    QFile file(fileURL.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) {
        if (didFailLoad)
            didFailLoad();
        return;
    }
    const QByteArray bytes = file.readAll();
    showHTML(QString::fromUtf8(bytes), fileURL);
}

void PLMStandInWebView::loadRequest(const QUrl& url)
{
    if (decideNavigation && !decideNavigation(url, NavigationType::Other, false))
        return;
    m_archive.reset();
    m_url = url;
    if (url.isLocalFile()) {
        loadHTMLFile(url);
        return;
    }
    // Pages from the web need the framework's web view; this view fetches nothing.
    m_scriptsEnabled = true;
    if (didFailLoad)
        didFailLoad();
}

void PLMStandInWebView::stopLoading() { }

QString PLMStandInWebView::title() const
{
    return document()->metaInformation(QTextDocument::DocumentTitle);
}

void PLMStandInWebView::setTextSizeMultiplier(double multiplier)
{
    m_textSizeMultiplier = std::clamp(multiplier, 0.5, 3.0);
    QFont base = font();
    base.setPointSizeF(m_baseFontSize * m_textSizeMultiplier);
    document()->setDefaultFont(base);
}

bool PLMStandInWebView::canMakeTextLarger() const
{
    return m_textSizeMultiplier * 1.2 <= 3.0;
}

bool PLMStandInWebView::canMakeTextSmaller() const
{
    return m_textSizeMultiplier / 1.2 >= 0.5;
}

void PLMStandInWebView::makeTextLarger()
{
    if (canMakeTextLarger())
        setTextSizeMultiplier(m_textSizeMultiplier * 1.2);
}

void PLMStandInWebView::makeTextSmaller()
{
    if (canMakeTextSmaller())
        setTextSizeMultiplier(m_textSizeMultiplier / 1.2);
}

void PLMStandInWebView::clickLink(const QUrl& url)
{
    const QUrl target = m_url.resolved(url);
    if (url.toString().startsWith(QLatin1Char('#'))) {
        scrollToAnchor(url.fragment());
        return;
    }
    if (decideNavigation && !decideNavigation(target, NavigationType::LinkClicked, false))
        return;
    if (m_archive && m_archive->resourceForURL(target))
        return; // another page of the archive would need the framework's view
    loadRequest(target);
}

QVariant PLMStandInWebView::loadResource(int type, const QUrl& name)
{
    Q_UNUSED(type);
    if (m_archive) {
        const QUrl base = m_archive->mainResource().url.isEmpty() ? m_url : m_archive->mainResource().url;
        if (const PLMWebArchiveResource* resource = m_archive->resourceForURL(base.resolved(name))) {
            if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource)
                return QString::fromUtf8(resource->data);
            return resource->data;
        }
    }
    // A page of the program's own reads the files of its folder (no subfolders, no way out of it).
    if (!m_readableFolder.isEmpty() && !m_archive) {
        const QUrl resolved = m_url.resolved(name);
        const QFileInfo info(resolved.toLocalFile());
        if (resolved.isLocalFile() && info.isFile() && info.canonicalPath() == m_readableFolder) {
            QFile file(info.canonicalFilePath());
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray data = file.readAll();
                if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource)
                    return QString::fromUtf8(data);
                return data;
            }
        }
    }
    // Nothing else is read: neither other files nor the network.
    m_refused.append(name.toString());
    return {};
}

void PLMStandInWebView::showHTML(const QString& html, const QUrl& base)
{
    m_refused.clear();
    document()->setBaseUrl(base);
    setHtml(html);
    setTextSizeMultiplier(m_textSizeMultiplier);
    if (didCommitLoad)
        didCommitLoad();
    if (didFinishLoad)
        didFinishLoad();
}

void PLMStandInWebView::findString(const QString& string, bool forwards, bool caseSensitive, bool wrap,
    const std::function<void(bool found, bool wrapped)>& answer)
{
    QTextDocument::FindFlags flags;
    if (!forwards)
        flags |= QTextDocument::FindBackward;
    if (caseSensitive)
        flags |= QTextDocument::FindCaseSensitively;
    bool found = !string.isEmpty() && find(string, flags);
    bool wrapped = false;
    if (!found && wrap && !string.isEmpty()) {
        wrapped = true;
        QTextCursor cursor = textCursor();
        const QTextCursor kept = cursor;
        cursor.movePosition(forwards ? QTextCursor::Start : QTextCursor::End);
        setTextCursor(cursor);
        found = find(string, flags);
        if (!found)
            setTextCursor(kept);
    }
    if (answer)
        answer(found, wrapped && found);
}
