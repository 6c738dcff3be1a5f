/*
 * Shows one page or two facing pages of a PDF as a single image in a label inside a scroll area,
 * with text selection, markup, zoom and paging. Changes of page, scale, mode or selection lead to
 * redraw(), which renders pages only when its cache key differs, tints copies of them and records
 * the geometry drawn. The mouse code uses that geometry to turn label positions into page points,
 * so it relies on the last redraw(). Markup changes the document itself, registers its inverse for
 * undo and drops the cached pages.
 */
#include "framework/media/JXPDFView.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/media/JXMediaContextMenu.h"
#include "framework/text/JXSelectedTextLookUps.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/ColorPanel.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace jxpdfview {

constexpr double MinimumScale = 0.1;
constexpr double MaximumScale = 8.0;

// Each step is a factor of 1.25 rounded to whole percents, then held within the limits: 1.25 zooms
// in to 1.5625, kept as 1.56, and 1.56 zooms out to 1.248, kept as 1.25.
double zoomedScale(double scale, bool in)
{
    const double next = in ? scale * 1.25 : scale / 1.25;
    return std::clamp(std::round(next * 100) / 100, MinimumScale, MaximumScale);
}

// The distance is 0 inside the rectangle. Outside, each axis contributes its gap to the nearer
// edge: for x from 10 to 20 and y from 0 to 10, the point (23, 14) has gaps of 3 and 4 and a
// distance of 5.
double distanceToRect(const QRectF& rect, QPointF point)
{
    const double dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    const double dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

// The view's markup types are the engine's markup kinds.
int markupType(const platform::PDFAnnotationBounds& annotation)
{
    // The cast below is valid only while both enumerations use the same numbers, so a change to
    // either one stops the build here.
    static_assert(int(platform::PDFMarkupKind::Highlight) == JXPDFView::HighlightMarkup
        && int(platform::PDFMarkupKind::StrikeOut) == JXPDFView::StrikeOutMarkup
        && int(platform::PDFMarkupKind::Underline) == JXPDFView::UnderlineMarkup);
    return int(annotation.kind);
}

void setAntiAlias(platform::PDFEngineDocument& document, bool antiAlias)
{
    document.setRenderHint(platform::PDFRenderHint::Antialiasing, antiAlias);
    document.setRenderHint(platform::PDFRenderHint::TextAntialiasing, antiAlias);
}

// Annotation boundaries are fractions of the page's size.
QRectF toPoints(const QRectF& normalized, QSizeF page)
{
    return {normalized.x() * page.width(), normalized.y() * page.height(), normalized.width() * page.width(),
        normalized.height() * page.height()};
}

QRectF toNormalized(const QRectF& points, QSizeF page)
{
    // A page without area would make the divisions below divide by zero, so it gives an empty
    // rectangle.
    if (page.isEmpty())
        return {};
    return {points.x() / page.width(), points.y() / page.height(), points.width() / page.width(),
        points.height() / page.height()};
}

} // namespace jxpdfview

using namespace jxpdfview;

JXPDFView::JXPDFView(QWidget* parent)
    : QScrollArea(parent)
    , m_label(new QLabel(this))
    , m_currentHighlightColor(JXColorAdditions::yellowHighlightColor())
    , m_ownUndoManager(std::make_unique<platform::UndoManager>())
{
    setObjectName(QStringLiteral("pdfView"));
    m_label->setAlignment(Qt::AlignCenter);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The scroll area takes ownership of the label but does not size it, as widgetResizable stays
    // off; redraw() resizes it to fit the image.
    setWidget(m_label);
    // Mouse events over the page go to the label, so the view takes them from there in
    // eventFilter().
    m_label->installEventFilter(this);
    m_label->setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    registerCommands();
}

JXPDFView::~JXPDFView() = default;

QColor JXPDFView::overstrikeColor()
{
    return QColor::fromRgbF(0.65f, 0.0f, 0.0f, 1.0f);
}

void JXPDFView::setDocument(std::shared_ptr<platform::PDFDocument> document)
{
    m_document = std::move(document);
    // The cache key holds the document's bare address, which a new document may reuse after the
    // old one is freed, so the rendered pages are dropped explicitly.
    invalidateRendering();
    // No page has index -1, so the next request for text boxes reads the new document.
    m_textBoxesPage = -1;
    m_textBoxes.clear();
    m_pageIndex = 0;
    m_currentSelection.reset();
    m_dragStart.reset();
    // Markup steps refer to the document they were made on.
    undoManager()->removeAllActions(this);
    // The hints are set on the engine document, so each new document needs the view's current
    // setting before it is first drawn.
    if (m_document)
        setAntiAlias(m_document->engineDocument(), m_antiAlias);
    redraw();
}

void JXPDFView::goToPageIndex(int index)
{
    // An index outside the document, or the page already shown, changes nothing and reports
    // nothing.
    if (!m_document || index < 0 || index >= m_document->pageCount() || index == m_pageIndex)
        return;
    m_pageIndex = index;
    redraw();
    // This puts the new page's top in view; a caller that wants another position, as scrollPage()
    // does going backwards, must set it after this method returns.
    verticalScrollBar()->setValue(0);
    viewDidChange(ViewChange::Page);
}

bool JXPDFView::canGoToNextPage() const
{
    if (!m_document)
        return false;
    // Facing pages turn two at a time.
    const int step = m_displayMode >= 2 ? 2 - m_pageIndex % 2 : 1;
    // With facing pages, both index 2 and index 3 lead to index 4, by steps of 2 and 1. In a
    // document of four pages neither can go on, since 4 is not below the page count.
    return m_pageIndex + step < m_document->pageCount();
}

bool JXPDFView::canGoToPreviousPage() const
{
    return m_document && m_pageIndex > 0;
}

void JXPDFView::scrollToTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void JXPDFView::setScaleFactor(double factor)
{
    // Clamping comes before the comparison, so asking for 10 while the factor is already 8 counts
    // as no change.
    factor = std::clamp(factor, MinimumScale, MaximumScale);
    if (factor == m_scaleFactor)
        return;
    m_scaleFactor = factor;
    redraw();
    viewDidChange(ViewChange::Scale);
}

void JXPDFView::setAutoScales(bool autoScales)
{
    const bool changed = autoScales != m_autoScales;
    m_autoScales = autoScales;
    if (changed)
        redraw();
    // The notification goes out even if the value stays the same, and after the redraw, so
    // observers find the new scale already drawn. viewDidChange() is called only for a real
    // change.
    platform::NotificationCenter::defaultCenter().post(
        JXPDFViewDidChangeAutoscaleSettingNotification, notificationObject());
    if (changed)
        viewDidChange(ViewChange::AutoScale);
}

void JXPDFView::setDisplayMode(int mode)
{
    // Modes run from 0 to 3, and others are ignored. The code that follows the mode tells only 0
    // and 1, one page, from 2 and 3, facing pages.
    if (mode == m_displayMode || mode < 0 || mode > 3)
        return;
    m_displayMode = mode;
    redraw();
    viewDidChange(ViewChange::DisplayMode);
}

void JXPDFView::setShouldAntiAlias(bool antiAlias)
{
    // Without a document the flag is just kept, and setDocument() applies it later. The hints must
    // be set before redraw(), whose cache key includes the flag and so renders the pages anew when
    // it changes.
    m_antiAlias = antiAlias;
    if (m_document) {
        setAntiAlias(m_document->engineDocument(), antiAlias);
        redraw();
    }
}

bool JXPDFView::canZoomIn() const
{
    return m_document && m_scaleFactor < MaximumScale;
}

bool JXPDFView::canZoomOut() const
{
    return m_document && m_scaleFactor > MinimumScale;
}

void JXPDFView::zoomIn()
{
    // Automatic scaling goes off first, because redraw() fits the pages to the width and passes
    // over m_scaleFactor while it is on.
    setAutoScales(false);
    setScaleFactor(zoomedScale(m_scaleFactor, true));
}

void JXPDFView::zoomOut()
{
    setAutoScales(false);
    setScaleFactor(zoomedScale(m_scaleFactor, false));
}

void JXPDFView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // Only the automatic scale depends on the viewport's width; at a fixed scale the image stays
    // valid and the scroll area handles the new size.
    if (m_autoScales)
        redraw();
}

void JXPDFView::redraw()
{
    if (!m_document || m_document->pageCount() == 0) {
        m_drawn = QImage();
        m_label->clear();
        m_label->resize(0, 0);
        return;
    }
    const platform::PDFEngineDocument& document = m_document->engineDocument();
    // Facing pages put the even-numbered page (1-based) on the left.
    const bool facing = m_displayMode >= 2;
    // The pair starts at an even zero-based index: index 3 steps back to 2, so 2 is drawn on the
    // left and 3 on the right. In a document of five pages, index 4 has no partner and count
    // becomes 1.
    int first = m_pageIndex;
    if (facing && first % 2 == 1)
        --first;
    const int count = facing ? std::min(2, m_document->pageCount() - first) : 1;
    std::vector<std::unique_ptr<platform::PDFEnginePage>> pages;
    double pointsWide = 0;
    for (int i = 0; i < count; ++i) {
        pages.push_back(document.page(first + i));
        if (pages.back())
            pointsWide += pages.back()->size().width();
    }
    double scale = m_scaleFactor;
    // Fits the pages' total width, leaving 20 pixels free: a viewport 632 wide shows a 612-point
    // page at scale 1, and a facing pair of such pages at 0.5. Only the lower limit applies here,
    // so a wide window may pass MaximumScale. The test for a positive width avoids dividing by
    // zero.
    if (m_autoScales && pointsWide > 0)
        scale = std::max(MinimumScale, (viewport()->width() - 20) / pointsWide);
    // pagePointAt() and eventFilter() read these three members to map the mouse. A page that
    // cannot be loaded still gets an entry, of width 0, so positions in the list keep matching
    // page indexes.
    m_drawnFirstPage = first;
    m_drawnScale = scale;
    m_drawnPageWidths.clear();
    for (const auto& page : pages)
        m_drawnPageWidths.append(page ? page->size().width() : 0.0);
    // Rendering is the slow part: a drag that only moves the selection's tint draws over the pages rendered
    // before.
    const double pixelsPerPoint = scale * devicePixelRatioF();
    // The key must name whatever affects the rendered pixels. Scale 1.5 on a screen of ratio 2
    // gives 3 pixels per point, which is 216 per inch in render(). Annotations are not in the key,
    // so code that edits them has to call invalidateRendering().
    const RenderedPages wanted {m_document.get(), first, count, pixelsPerPoint, m_antiAlias, {}};
    if (!m_rendered.sameAs(wanted)) {
        m_rendered = wanted;
        for (const auto& page : pages) {
            if (page)
                m_rendered.images.push_back(page->render(72.0 * pixelsPerPoint, 72.0 * pixelsPerPoint));
        }
    }
    std::vector<QImage> images;
    int width = 0;
    int height = 0;
    for (const QImage& rendered : m_rendered.images) {
        // Painting on this copy detaches it from the cached image, so the tints never reach
        // m_rendered and the next redraw can start from plain pages.
        images.push_back(rendered);
        const int pageIndex = first + int(images.size()) - 1;
        // Search marks and the selection lie over the page's text like a marker's ink.
        QPainter marker(&images.back());
        marker.setCompositionMode(QPainter::CompositionMode_Multiply);
        // The selection is appended last and so tints over the search marks. It gets its own blue
        // whatever colour it carries, while a mark with no valid colour falls back to yellow.
        QList<platform::PDFSelection> marked = m_highlightedSelections;
        if (m_currentSelection)
            marked.append(platform::PDFSelection {
                m_currentSelection->pageIndex, m_currentSelection->bounds, QColor(164, 200, 255)});
        for (const platform::PDFSelection& selection : marked) {
            if (selection.pageIndex != pageIndex)
                continue;
            for (const QRectF& rect : selection.bounds) {
                // Selections are held in page points and the image in device pixels: at 3 pixels
                // per point, a line starting at x = 100 is filled from pixel 300.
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
        // Pages of different heights are aligned at the top on white. The minimum of 1 keeps the
        // image valid to paint on even when no page could be rendered.
        joined = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
        joined.fill(Qt::white);
        QPainter painter(&joined);
        int x = 0;
        for (const QImage& image : images) {
            painter.drawImage(x, 0, image);
            x += image.width();
        }
    }
    // The ratio is set only after the pages are joined, so the joining works pixel for pixel. The
    // label then takes the logical size: 1224 pixels at ratio 2 make it 612 wide.
    joined.setDevicePixelRatio(devicePixelRatioF());
    m_drawn = joined;
    m_label->setPixmap(QPixmap::fromImage(joined));
    m_label->resize(joined.deviceIndependentSize().toSize());
}

void JXPDFView::setHighlightedSelections(const QList<platform::PDFSelection>& selections)
{
    m_highlightedSelections = selections;
    redraw();
}

void JXPDFView::setCurrentSelection(const std::optional<platform::PDFSelection>& selection)
{
    m_currentSelection = selection;
    redraw();
}

void JXPDFView::setCurrentFindSelection(const platform::PDFSelection& selection, bool)
{
    // The page is turned first, so the selection is drawn on the page that holds it. The unnamed
    // second argument has no effect.
    if (selection.pageIndex != m_pageIndex)
        goToPageIndex(selection.pageIndex);
    setCurrentSelection(selection);
}

// --- Text by line

const std::vector<JXPDFView::TextBox>& JXPDFView::textBoxesOfPage(int pageIndex) const
{
    // Boxes are kept for one page at a time. The reference returned is to the member itself, so a
    // call for another page replaces what an earlier caller still holds.
    if (m_textBoxesPage == pageIndex)
        return m_textBoxes;
    m_textBoxes.clear();
    // The index is stored before the page is read, so a page that cannot be loaded is remembered
    // as having no text and is not tried again until another page or document comes in between.
    m_textBoxesPage = pageIndex;
    if (!m_document)
        return m_textBoxes;
    const std::unique_ptr<platform::PDFEnginePage> page = m_document->engineDocument().page(pageIndex);
    if (!page)
        return m_textBoxes;
    for (const platform::PDFTextBox& box : page->textBoxes())
        m_textBoxes.push_back({box.bounds, box.text});
    return m_textBoxes;
}

// Selects whole text boxes, from the one nearest to the start to the one nearest to the end, with
// all boxes between them in the page's order. The points need not lie on text. A page without
// boxes gives no selection.
std::optional<platform::PDFSelection> JXPDFView::selectionByLineFromPoint_toPoint(
    int pageIndex, QPointF from, QPointF to) const
{
    const std::vector<TextBox>& boxes = textBoxesOfPage(pageIndex);
    if (boxes.empty())
        return std::nullopt;
    auto nearest = [&boxes](QPointF point) {
        size_t best = 0;
        double bestDistance = std::numeric_limits<double>::max();
        for (size_t i = 0; i < boxes.size(); ++i) {
            const double distance = distanceToRect(boxes[i].bounds, point);
            // The strict comparison lets the earliest box win when several are equally near, for
            // instance when a point lies in two overlapping boxes.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return best;
    };
    size_t first = nearest(from);
    size_t last = nearest(to);
    // A drag backwards through the text meets the later box first; swapping makes both directions
    // select the same range.
    if (first > last)
        std::swap(first, last);
    // Boxes in reading order join one line while each starts beside the last and overlaps its height.
    platform::PDFSelection selection {pageIndex, {}, QColor()};
    QRectF line;
    for (size_t i = first; i <= last; ++i) {
        const QRectF& box = boxes[i].bounds;
        // With a line spanning y from 100 to 112, a box to its right with its centre at 107 joins
        // it, while a box with its centre at 121 starts a new line. The half point allows for
        // small differences at the left edge.
        const bool sameLine = !line.isNull() && box.left() >= line.left() - 0.5 && box.center().y() > line.top()
            && box.center().y() < line.bottom();
        if (sameLine) {
            line = line.united(box);
        } else {
            if (!line.isNull())
                selection.bounds.append(line);
            line = box;
        }
    }
    if (!line.isNull())
        selection.bounds.append(line);
    return selection;
}

void JXPDFView::selectAll()
{
    const std::vector<TextBox>& boxes = textBoxesOfPage(m_pageIndex);
    if (boxes.empty()) {
        platform::beep();
        return;
    }
    // The centres of the first and last boxes serve as the ends of an imagined drag. The inner
    // call asks for the same page, so the cached list that boxes refers to is not replaced.
    setCurrentSelection(
        selectionByLineFromPoint_toPoint(m_pageIndex, boxes.front().bounds.center(), boxes.back().bounds.center()));
}

QString JXPDFView::textOfSelection(const platform::PDFSelection& selection) const
{
    if (!m_document)
        return {};
    const std::unique_ptr<platform::PDFEnginePage> page = m_document->engineDocument().page(selection.pageIndex);
    if (!page)
        return {};
    // Each rectangle stands for one line of the selection, so the pieces are joined with line
    // breaks; lines that yield no text leave no blank line behind.
    QStringList pieces;
    for (const QRectF& rect : selection.bounds) {
        if (const QString text = page->text(rect); !text.isEmpty())
            pieces.append(text);
    }
    return pieces.join(u'\n');
}

QString JXPDFView::selectedString() const
{
    return m_currentSelection ? textOfSelection(*m_currentSelection) : QString();
}

// --- Markup

void JXPDFView::toggleHighlightTextSelection()
{
    if (!m_allowsMarkUp) {
        platform::beep();
        return;
    }
    if (!m_currentHighlightColor.isValid())
        m_currentHighlightColor = JXColorAdditions::yellowHighlightColor();
    const platform::PDFSelection selection = m_currentSelection.value_or(platform::PDFSelection {});
    // An invalid colour asks the shared method to remove the markup, a valid one to add it, and
    // the annotation found at the selection decides which.
    if (markupAnnotationOfType_existsAtSelection(HighlightMarkup, m_currentSelection))
        toggleAnnotationOfType_color_atSelection(HighlightMarkup, QColor(), selection);
    else
        toggleAnnotationOfType_color_atSelection(HighlightMarkup, m_currentHighlightColor, selection);
}

void JXPDFView::strikethrough()
{
    if (!m_allowsMarkUp) {
        platform::beep();
        return;
    }
    const platform::PDFSelection selection = m_currentSelection.value_or(platform::PDFSelection {});
    if (markupAnnotationOfType_existsAtSelection(StrikeOutMarkup, m_currentSelection))
        toggleAnnotationOfType_color_atSelection(StrikeOutMarkup, QColor(), selection);
    else
        toggleAnnotationOfType_color_atSelection(StrikeOutMarkup, overstrikeColor(), selection);
}

void JXPDFView::changeColor(const QColor& color)
{
    // Only an existing highlight is recoloured. Without one the colour is dropped, and
    // m_currentHighlightColor keeps its value too.
    if (!color.isValid() || !m_currentSelection
        || !markupAnnotationOfType_existsAtSelection(HighlightMarkup, m_currentSelection))
        return;
    toggleAnnotationOfType_color_atSelection(HighlightMarkup, color, *m_currentSelection);
}

bool JXPDFView::markupAnnotationOfType_existsAtSelection(
    int type, const std::optional<platform::PDFSelection>& selection) const
{
    if (!m_document || !selection || selection->bounds.isEmpty())
        return false;
    // The first line stands for the whole selection. With y growing downwards, a line with its
    // left at 72 and its bottom at 112 is tested at (72.5, 111.5).
    const QRectF line = selection->bounds.first();
    // The annotation under the line's lower-left corner, a hair inside it.
    const QPointF corner(line.left() + 0.5, line.bottom() - 0.5);
    const std::unique_ptr<platform::PDFEnginePage> page = m_document->engineDocument().page(selection->pageIndex);
    if (!page)
        return false;
    const QSizeF size = page->size();
    for (const platform::PDFAnnotationBounds& annotation : page->annotations()) {
        if (toPoints(annotation.boundary, size).contains(corner))
            return markupType(annotation) == type;
    }
    return false;
}

QList<QRectF> JXPDFView::markupBoundsOfType_onPage(int type, int pageIndex) const
{
    QList<QRectF> result;
    if (!m_document)
        return result;
    const std::unique_ptr<platform::PDFEnginePage> page = m_document->engineDocument().page(pageIndex);
    if (!page)
        return result;
    for (const platform::PDFAnnotationBounds& annotation : page->annotations()) {
        if (markupType(annotation) == type)
            result.append(toPoints(annotation.boundary, page->size()));
    }
    return result;
}

// A valid colour replaces the markup of this type on the selected lines, and an invalid one
// removes it. Undo calls this method again with the inverse colour, and that call registers its
// own inverse, which serves as the redo step. The page comes from the selection, so a step also
// works while another page is shown.
void JXPDFView::toggleAnnotationOfType_color_atSelection(
    int type, const QColor& color, const platform::PDFSelection& selection)
{
    if (!m_allowsMarkUp)
        return;
    // The colour is remembered for the next highlight and for undoing a removal, which adds the
    // highlight back in it.
    if (type == HighlightMarkup && color.isValid())
        m_currentHighlightColor = color;
    // Undo removes what was added, or adds back in the type's colour what was removed.
    const QColor inverse = color.isValid() ? QColor()
        : type == HighlightMarkup          ? m_currentHighlightColor
                                           : overstrikeColor();
    platform::UndoManager* undo = undoManager();
    // The lambda holds its own copy of the selection, so later selection changes do not alter what
    // the step acts on.
    undo->registerUndo(
        this, [this, type, inverse, selection] { toggleAnnotationOfType_color_atSelection(type, inverse, selection); });
    if (!undo->isUndoing())
        undo->setActionName(
            type == StrikeOutMarkup ? platform::localized("PDF Strike Out") : platform::localized("PDF Highlight"));

    const std::unique_ptr<platform::PDFEnginePage> page
        = m_document ? m_document->engineDocument().page(selection.pageIndex) : nullptr;
    if (page) {
        const QSizeF size = page->size();
        // The annotations are read again for each line, because removals made for the line before
        // have shifted the indexes.
        for (const QRectF& line : selection.bounds) {
            // From the last, so that the indexes of those still to look at stay.
            const QList<platform::PDFAnnotationBounds> annotations = page->annotations();
            for (qsizetype index = annotations.size() - 1; index >= 0; --index) {
                const platform::PDFAnnotationBounds& annotation = annotations.at(index);
                // Any overlap is enough, so an annotation reaching beyond the selected line is
                // removed as a whole.
                if (markupType(annotation) == type && toPoints(annotation.boundary, size).intersects(line))
                    page->removeAnnotation(int(index));
            }
        }
        // Adding comes after removing, so a new colour takes the place of the old markup instead
        // of lying on top of it. Each selected line gets an annotation of its own.
        if (color.isValid()) {
            const platform::PDFMarkupKind kind
                = type == StrikeOutMarkup ? platform::PDFMarkupKind::StrikeOut : platform::PDFMarkupKind::Highlight;
            for (const QRectF& line : selection.bounds)
                page->addMarkup(kind, toNormalized(line, size), color);
        }
    }
    // The cache key cannot show that annotations changed, so without this call redraw() would
    // reuse the pages rendered before the edit.
    invalidateRendering();
    redraw();
    postMarkupChange();
}

void JXPDFView::postMarkupChange()
{
    platform::NotificationCenter::defaultCenter().post(
        JXPDFViewAnnotationMarkupDidChangeNotification, notificationObject());
}

// --- Look-ups

void JXPDFView::lookUpSelectedRangeInGoogle()
{
    JXSelectedTextLookUps::lookUpInWebSearch(selectedString());
}

void JXPDFView::lookUpSelectedRangeInWikipedia()
{
    JXSelectedTextLookUps::lookUpInEncyclopaedia(selectedString());
}

void JXPDFView::lookUpSelectedRangeInDictionary()
{
    JXSelectedTextLookUps::lookUpInDictionary(selectedString());
}

void JXPDFView::lookUpSelectedRangeInSpotlight()
{
    platform::beep();
}

// --- Paging

void JXPDFView::scrollPageDown()
{
    scrollPage(true);
}

void JXPDFView::scrollPageUp()
{
    scrollPage(false);
}

void JXPDFView::scrollPage(bool down)
{
    QScrollBar* bar = verticalScrollBar();
    // When the whole page fits the viewport, the bar's minimum and maximum are equal, so both
    // directions count as being at the end and the page turns at once.
    const bool atEnd = down ? bar->value() >= bar->maximum() : bar->value() <= bar->minimum();
    if (atEnd) {
        if (down ? !canGoToNextPage() : !canGoToPreviousPage())
            return;
        // Facing pages go forward to the start of the next pair, from 2 or 3 to 4. Backwards the
        // step is a full 2, so 3 goes to 1, which redraw() shows together with 0.
        const int step = m_displayMode >= 2 ? 2 - (down ? m_pageIndex % 2 : 0) : 1;
        goToPageIndex(down ? m_pageIndex + step : std::max(0, m_pageIndex - step));
        // The next page shows its top, the previous its bottom.
        bar->setValue(down ? bar->minimum() : bar->maximum());
        return;
    }
    // One screen less the overlap the scroll bar keeps between screens.
    const int overlap = bar->singleStep();
    // A viewport 600 high with a single step of 20 moves by 580. The minimum of 1 keeps a very
    // small viewport moving, and the bar itself stops at its ends, so the next press turns the
    // page.
    const int amount = std::max(1, viewport()->height() - overlap);
    bar->setValue(down ? bar->value() + amount : bar->value() - amount);
}

void JXPDFView::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is masked out so that the paging keys on the keypad act like the main ones.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // The paging keys send the view's paging commands.
    if (event->key() == Qt::Key_Space && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        runCommand(modifiers == Qt::NoModifier ? jxcommand::scrollPageDown : jxcommand::scrollPageUp, nullptr);
        return;
    }
    if (modifiers == Qt::NoModifier && (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp)) {
        runCommand(event->key() == Qt::Key_PageDown ? jxcommand::scrollPageDown : jxcommand::scrollPageUp, nullptr);
        return;
    }
    QScrollArea::keyPressEvent(event);
}

// --- Mouse

std::unique_ptr<QMenu> JXPDFView::makeContextMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    std::vector<JXMediaContextMenu::Command> commands = JXMediaContextMenu::lookUpCommands();
    // Without permission to mark up, the menu ends after the look-ups. The pair with an empty
    // command becomes the separator in addCommands().
    if (m_allowsMarkUp) {
        commands.emplace_back(QString(), platform::CommandId());
        commands.emplace_back(platform::localized("Highlight Text"), jxcommand::toggleHighlightTextSelection);
        commands.emplace_back(platform::localized("Strikethrough"), jxcommand::strikethrough);
        commands.emplace_back(platform::localized("Show Colors"), jxcommand::orderFrontFontForegroundColorPanel);
    }
    JXMediaContextMenu::addCommands(*menu, *this, commands);
    return menu;
}

void JXPDFView::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu = makeContextMenu();
    // exec() returns only after the menu has closed, so the menu, owned by this function, is still
    // alive when the chosen command runs.
    menu->exec(event->globalPos());
}

// Turns a position in the label into a page index and a point on that page by walking over the
// drawn widths. At scale 0.5 with two 612-point pages, x = 400 is 800 points, which is 188 on the
// second page. A position beyond the last page counts as on it.
std::optional<std::pair<int, QPointF>> JXPDFView::pagePointAt(QPoint labelPoint) const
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

bool JXPDFView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_label)
        return QScrollArea::eventFilter(watched, event);
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    // Events other than mouse events pass on, and so does the right button, which therefore leaves
    // the selection as it is for the context menu.
    if (!mouse || mouse->button() == Qt::RightButton)
        return QScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        setFocus(Qt::MouseFocusReason);
        // When nothing is drawn there is no start point, and the moves and the release that follow
        // are then swallowed without effect.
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
        // Widths of the pages left of the starting one are subtracted, so a drag that strays onto
        // the neighbouring page still gives coordinates on the first.
        double left = 0;
        for (int i = m_drawnFirstPage; i < m_dragStart->first; ++i)
            left += m_drawnPageWidths.value(i - m_drawnFirstPage);
        const QPointF to(end.x() - left, end.y());
        // The press has already cleared the selection, and a movement of at most one point adds
        // none, so a plain click just deselects.
        if (QLineF(m_dragStart->second, to).length() > 1)
            setCurrentSelection(selectionByLineFromPoint_toPoint(m_dragStart->first, m_dragStart->second, to));
        if (event->type() == QEvent::MouseButtonRelease)
            m_dragStart.reset();
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

// --- Commands

void JXPDFView::registerCommands()
{
    using Item = platform::MenuItemState;
    const auto hasText = [this](Item&) { return !selectedString().isEmpty(); };
    const auto hasDocument = [this](Item&) { return m_document != nullptr; };
    // A mark-up command shows whether the selection already carries its kind of annotation.
    const auto markUp = [this](MarkupType type, bool needsTag) {
        // The inner lambda copies type and needsTag, because it is called long after
        // registerCommands() and its locals are gone.
        return [this, type, needsTag](Item& item) {
            if (!m_allowsMarkUp)
                return false;
            // The state is set before the answer on enabling, so a menu item can show its check
            // mark even while it is disabled.
            item.state = markupAnnotationOfType_existsAtSelection(type, m_currentSelection)
                ? platform::ControlState::On
                : platform::ControlState::Off;
            return (!needsTag || item.tag >= 0) && !selectedString().isEmpty();
        };
    };
    commands().add(
        jxcommand::toggleHighlightTextSelection, [this] { toggleHighlightTextSelection(); },
        markUp(HighlightMarkup, true));
    commands().add(
        jxcommand::strikethrough, [this] { strikethrough(); }, markUp(StrikeOutMarkup, false));
    // The sender carries the colour in its "color" property. A missing sender or property gives an
    // invalid colour, which changeColor() ignores.
    commands().add(platform::command::changeColor,
        [this](QObject* sender) { changeColor(sender ? sender->property("color").value<QColor>() : QColor()); });
    commands().add(jxcommand::orderFrontFontForegroundColorPanel, [] { platform::ColorPanel::shared().orderFront(); });
    commands().add(platform::command::selectAll, [this] { selectAll(); });
    commands().add(
        jxcommand::scrollPageUp, [this] { scrollPageUp(); }, hasDocument);
    commands().add(
        jxcommand::scrollPageDown, [this] { scrollPageDown(); }, hasDocument);
    commands().add(
        platform::command::undo, [this] { undoManager()->undo(); },
        [this](Item& item) {
            // The undo manager's title, which names the step to be undone, goes into the item
            // during validation, so whoever shows the item must read the title afterwards.
            item.title = undoManager()->undoMenuItemTitle();
            return undoManager()->canUndo();
        });
    commands().add(
        platform::command::redo, [this] { undoManager()->redo(); },
        [this](Item& item) {
            item.title = undoManager()->redoMenuItemTitle();
            return undoManager()->canRedo();
        });
    commands().add(
        jxcommand::lookUpSelectedRangeInGoogle, [this] { lookUpSelectedRangeInGoogle(); }, hasText);
    commands().add(
        jxcommand::lookUpSelectedRangeInWikipedia, [this] { lookUpSelectedRangeInWikipedia(); }, hasText);
    commands().add(
        jxcommand::lookUpSelectedRangeInDictionary, [this] { lookUpSelectedRangeInDictionary(); }, hasText);
    // The validator answers false each time, in keeping with the method itself, which only beeps.
    commands().add(
        jxcommand::lookUpSelectedRangeInSpotlight, [this] { lookUpSelectedRangeInSpotlight(); },
        [](Item&) { return false; });
}
