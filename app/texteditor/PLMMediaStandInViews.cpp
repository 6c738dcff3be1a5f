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

// --- PDF

PLMStandInPDFView::PLMStandInPDFView(QWidget* parent)
    : QScrollArea(parent)
    , m_label(makeCentredLabel(this))
{
    setObjectName(QStringLiteral("pdfView"));
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(m_label);
    m_label->installEventFilter(this);
    m_label->setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
}

PLMStandInPDFView::~PLMStandInPDFView() = default;

void PLMStandInPDFView::setDocument(std::shared_ptr<platform::PDFDocument> document)
{
    m_document = std::move(document);
    m_rendered = {};
    m_pageIndex = 0;
    m_currentSelection.reset();
    m_dragStart.reset();
    if (m_document) {
        m_document->popplerDocument().setRenderHint(Poppler::Document::Antialiasing, m_antiAlias);
        m_document->popplerDocument().setRenderHint(Poppler::Document::TextAntialiasing, m_antiAlias);
    }
    redraw();
}

void PLMStandInPDFView::goToPageIndex(int index)
{
    if (!m_document || index < 0 || index >= m_document->pageCount() || index == m_pageIndex)
        return;
    m_pageIndex = index;
    redraw();
    verticalScrollBar()->setValue(0);
    if (didChange)
        didChange(Change::Page);
}

void PLMStandInPDFView::scrollToTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void PLMStandInPDFView::setScaleFactor(double factor)
{
    factor = std::clamp(factor, MinimumScale, MaximumScale);
    if (factor == m_scaleFactor)
        return;
    m_scaleFactor = factor;
    redraw();
    if (didChange)
        didChange(Change::Scale);
}

void PLMStandInPDFView::setAutoScales(bool autoScales)
{
    if (autoScales == m_autoScales)
        return;
    m_autoScales = autoScales;
    redraw();
    if (didChange)
        didChange(Change::AutoScale);
}

void PLMStandInPDFView::setDisplayMode(int mode)
{
    if (mode == m_displayMode || mode < 0 || mode > 3)
        return;
    m_displayMode = mode;
    redraw();
    if (didChange)
        didChange(Change::DisplayMode);
}

void PLMStandInPDFView::setShouldAntiAlias(bool antiAlias)
{
    m_antiAlias = antiAlias;
    if (m_document) {
        m_document->popplerDocument().setRenderHint(Poppler::Document::Antialiasing, antiAlias);
        m_document->popplerDocument().setRenderHint(Poppler::Document::TextAntialiasing, antiAlias);
        redraw();
    }
}

bool PLMStandInPDFView::canZoomIn() const
{
    return m_document && m_scaleFactor < MaximumScale;
}

bool PLMStandInPDFView::canZoomOut() const
{
    return m_document && m_scaleFactor > MinimumScale;
}

void PLMStandInPDFView::zoomIn()
{
    setAutoScales(false);
    setScaleFactor(zoomedScale(m_scaleFactor, true));
}

void PLMStandInPDFView::zoomOut()
{
    setAutoScales(false);
    setScaleFactor(zoomedScale(m_scaleFactor, false));
}

void PLMStandInPDFView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (m_autoScales)
        redraw();
}

void PLMStandInPDFView::redraw()
{
    if (!m_document || m_document->pageCount() == 0) {
        m_drawn = QImage();
        m_label->clear();
        m_label->resize(0, 0);
        return;
    }
    Poppler::Document& document = m_document->popplerDocument();
    // Facing pages put the even-numbered page (1-based) on the left.
    const bool facing = m_displayMode >= 2;
    int first = m_pageIndex;
    if (facing && first % 2 == 1)
        --first;
    const int count = facing ? std::min(2, m_document->pageCount() - first) : 1;
    std::vector<std::unique_ptr<Poppler::Page>> pages;
    double pointsWide = 0;
    for (int i = 0; i < count; ++i) {
        pages.push_back(document.page(first + i));
        if (pages.back())
            pointsWide += pages.back()->pageSizeF().width();
    }
    double scale = m_scaleFactor;
    if (m_autoScales && pointsWide > 0)
        scale = std::max(MinimumScale, (viewport()->width() - 20) / pointsWide);
    m_drawnFirstPage = first;
    m_drawnScale = scale;
    m_drawnPageWidths.clear();
    for (const auto& page : pages)
        m_drawnPageWidths.append(page ? page->pageSizeF().width() : 0.0);
    // Rendering is the slow part: a drag that only moves the selection's tint draws over the pages rendered
    // before.
    const double pixelsPerPoint = scale * devicePixelRatioF();
    const RenderedPages wanted {m_document.get(), first, count, pixelsPerPoint, m_antiAlias, {}};
    if (!m_rendered.sameAs(wanted)) {
        m_rendered = wanted;
        for (const auto& page : pages) {
            if (page)
                m_rendered.images.push_back(page->renderToImage(72.0 * pixelsPerPoint, 72.0 * pixelsPerPoint));
        }
    }
    std::vector<QImage> images;
    int width = 0;
    int height = 0;
    for (const QImage& rendered : m_rendered.images) {
        images.push_back(rendered);
        const int pageIndex = first + int(images.size()) - 1;
        // Highlights lie over the page's text like a marker's ink.
        QPainter marker(&images.back());
        marker.setCompositionMode(QPainter::CompositionMode_Multiply);
        QList<platform::PDFSelection> marked = m_highlightedSelections;
        if (m_currentSelection)
            marked.append(platform::PDFSelection {
                m_currentSelection->pageIndex, m_currentSelection->bounds, QColor(164, 200, 255)});
        for (const platform::PDFSelection& selection : marked) {
            if (selection.pageIndex != pageIndex)
                continue;
            for (const QRectF& rect : selection.bounds) {
                const QRectF pixels(rect.x() * pixelsPerPoint, rect.y() * pixelsPerPoint, rect.width() * pixelsPerPoint,
                    rect.height() * pixelsPerPoint);
                marker.fillRect(pixels, selection.color.isValid() ? selection.color : QColor(Qt::yellow));
            }
        }
        width += images.back().width();
        height = std::max(height, images.back().height());
    }
    QImage joined;
    if (images.size() == 1) {
        joined = images.front();
    } else {
        joined = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
        joined.fill(Qt::white);
        QPainter painter(&joined);
        int x = 0;
        for (const QImage& image : images) {
            painter.drawImage(x, 0, image);
            x += image.width();
        }
    }
    joined.setDevicePixelRatio(devicePixelRatioF());
    m_drawn = joined;
    m_label->setPixmap(QPixmap::fromImage(joined));
    m_label->resize(joined.deviceIndependentSize().toSize());
}

void PLMStandInPDFView::setHighlightedSelections(const QList<platform::PDFSelection>& selections)
{
    m_highlightedSelections = selections;
    redraw();
}

void PLMStandInPDFView::setCurrentSelection(const std::optional<platform::PDFSelection>& selection)
{
    m_currentSelection = selection;
    redraw();
}

void PLMStandInPDFView::setCurrentFindSelection(const platform::PDFSelection& selection, bool)
{
    if (selection.pageIndex != m_pageIndex)
        goToPageIndex(selection.pageIndex);
    setCurrentSelection(selection);
}

QString PLMStandInPDFView::selectedString() const
{
    if (!m_document || !m_currentSelection)
        return {};
    const std::unique_ptr<Poppler::Page> page = m_document->popplerDocument().page(m_currentSelection->pageIndex);
    if (!page)
        return {};
    QStringList pieces;
    for (const QRectF& rect : m_currentSelection->bounds) {
        if (const QString text = page->text(rect); !text.isEmpty())
            pieces.append(text);
    }
    return pieces.join(u'\n');
}

std::optional<std::pair<int, QPointF>> PLMStandInPDFView::pagePointAt(QPoint labelPoint) const
{
    if (!m_document || m_drawnPageWidths.isEmpty() || m_drawnScale <= 0)
        return std::nullopt;
    double x = labelPoint.x() / m_drawnScale;
    const double y = labelPoint.y() / m_drawnScale;
    for (qsizetype i = 0; i < m_drawnPageWidths.size(); ++i) {
        if (x < m_drawnPageWidths.at(i) || i + 1 == m_drawnPageWidths.size())
            return std::make_pair(m_drawnFirstPage + int(i), QPointF(x, y));
        x -= m_drawnPageWidths.at(i);
    }
    return std::nullopt;
}

bool PLMStandInPDFView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_label)
        return QScrollArea::eventFilter(watched, event);
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse || mouse->button() == Qt::RightButton)
        return QScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        setFocus(Qt::MouseFocusReason);
        m_dragStart = pagePointAt(mouse->position().toPoint());
        if (m_currentSelection)
            setCurrentSelection(std::nullopt);
        return true;
    }
    if ((event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
        || event->type() == QEvent::MouseButtonRelease) {
        if (!m_dragStart)
            return true;
        // The drag stays on the page it started on.
        const QPointF end = mouse->position() / m_drawnScale;
        double left = 0;
        for (int i = m_drawnFirstPage; i < m_dragStart->first; ++i)
            left += m_drawnPageWidths.value(i - m_drawnFirstPage);
        const QRectF rect = QRectF(m_dragStart->second, QPointF(end.x() - left, end.y())).normalized();
        if (rect.width() > 1 && rect.height() > 1)
            setCurrentSelection(platform::PDFSelection {m_dragStart->first, {rect}, QColor()});
        if (event->type() == QEvent::MouseButtonRelease)
            m_dragStart.reset();
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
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

// --- Linked file

PLMStandInLinkedFileView::PLMStandInLinkedFileView(QWidget* parent)
    : QWidget(parent)
    , m_iconLabel(makeCentredLabel(this))
    , m_titleLabel(makeCentredLabel(this))
    , m_openButton(new QPushButton(tr("Open with Default Application"), this))
{
    setObjectName(QStringLiteral("linkedFileView"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_openButton, 0, Qt::AlignCenter);
    layout->addStretch(1);
    m_titleLabel->setWordWrap(true);
    m_openButton->setVisible(false);
    connect(m_openButton, &QPushButton::clicked, this, [this] {
        if (!m_path.isEmpty())
            platform::Workspace::openURL(QUrl::fromLocalFile(m_path));
    });
}

void PLMStandInLinkedFileView::setFilePath_title(const QString& path, const QString& title)
{
    m_path = path;
    m_title = title;
    m_titleLabel->setText(title);
    m_openButton->setVisible(!path.isEmpty());
    if (path.isEmpty()) {
        m_iconLabel->clear();
        return;
    }
    // An image previews itself; any other file shows its type's icon.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && size.width() > 0) {
        reader.setScaledSize(size.scaled(256, 256, Qt::KeepAspectRatio));
        const QImage thumbnail = reader.read();
        if (!thumbnail.isNull()) {
            m_iconLabel->setPixmap(QPixmap::fromImage(thumbnail));
            return;
        }
    }
    m_iconLabel->setPixmap(QFileIconProvider().icon(QFileInfo(path)).pixmap(128, 128));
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
