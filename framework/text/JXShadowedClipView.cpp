/*
 * Paints what lies behind and around a scrolled document: the background, the paper of its pages
 * and their shadows. Drawing branches three ways, for a text view, a paged view and any other
 * view, and works on the real document view, taken out of its centering wrapper if it has one. The
 * same view gets the fixed width, which is applied again whenever the clip view is resized or the
 * setting changes. Shadows come from a cache of blurred images shared by all clip views. Mouse and
 * context menu events are offered to the text view before the platform handles them, except that a
 * press goes to both.
 */
#include "JXShadowedClipView.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/text/JXCenteringDocumentView.h"
#include "framework/text/JXPagedDocumentView.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace jxshadowedclip {

// Three box blurs of the alpha channel come close to a Gaussian of the radius.
void boxBlurAlpha(QImage& image, int radius)
{
    // Works on an image with one byte per pixel; a radius of 0 or less leaves it as it is.
    if (radius <= 0)
        return;
    const int width = image.width();
    const int height = image.height();
    std::vector<int> line(std::max(width, height));
    // Blurs one row or column, reached through the accessor. The values are copied first, since
    // the sums must read the old ones while the new ones are written. The window's sum then slides
    // along, adding the value that enters and dropping the one that leaves, so the cost does not
    // grow with the radius. With radius 1, the values 0 0 255 0 0 become 0 85 85 85 0. Beyond the
    // ends the outermost value is repeated.
    auto blurLine = [&](auto at, int length) {
        for (int i = 0; i < length; ++i)
            line[i] = at(i);
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += line[std::clamp(i, 0, length - 1)];
        for (int i = 0; i < length; ++i) {
            at(i) = uchar(sum / (2 * radius + 1));
            sum += line[std::min(i + radius + 1, length - 1)] - line[std::max(i - radius, 0)];
        }
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            uchar* row = image.scanLine(y);
            blurLine([row](int i) -> uchar& { return row[i]; }, width);
        }
        for (int x = 0; x < width; ++x)
            blurLine([&image, x](int i) -> uchar& { return image.scanLine(i)[x]; }, height);
    }
}

// Without a view the colour is invalid.
QColor backgroundColorOfView(const QWidget* view)
{
    if (const auto* text = qobject_cast<const platform::TextView*>(view))
        return text->backgroundColor();
    return view ? view->palette().color(QPalette::Base) : QColor();
}

} // namespace jxshadowedclip

using namespace jxshadowedclip;

JXShadowedClipView::JXShadowedClipView(QWidget* parent)
    : platform::ClipView(parent)
{
}

JXShadowedClipView::~JXShadowedClipView() = default;

void JXShadowedClipView::setDrawsShadow(bool draws)
{
    m_drawsShadow = draws;
    update();
}

void JXShadowedClipView::setCentersContent(bool centers)
{
    m_centersContent = centers;
    update();
}

void JXShadowedClipView::setUsesFixedDocumentWidth(bool uses)
{
    m_usesFixedDocumentWidth = uses;
    updateFixedWidthIfNecessary();
}

void JXShadowedClipView::setFixedDocumentWidth(double width)
{
    // Widths below 10, zero and negative ones included, fall back to 490.
    m_fixedDocumentWidth = width < 10 ? 490.0 : width;
    updateFixedWidthIfNecessary();
}

// Null when there is no document view, or when the centering view holds none.
QWidget* JXShadowedClipView::realDocumentView() const
{
    QWidget* document = documentView();
    if (auto* centering = qobject_cast<JXCenteringDocumentView*>(document))
        return centering->documentView();
    return document;
}

QRectF JXShadowedClipView::realDocumentFrame() const
{
    QWidget* document = realDocumentView();
    if (!document)
        return QRectF();
    return document == documentView() ? documentFrame() : QRectF(document->geometry());
}

void JXShadowedClipView::updateFixedWidthIfNecessary()
{
    if (!m_usesFixedDocumentWidth)
        return;
    QWidget* document = realDocumentView();
    if (!document)
        return;
    // The rulers are the scroll view's margins: the clip view's width is already what they leave.
    const double available = width();
    const double fixed = m_fixedDocumentWidth;
    // A fixed width kept at the left when there is room, else the width there is.
    const int wanted = int(available > fixed ? std::round(fixed) : available);
    // An unchanged width stops here, so the document is not resized and laid out again for
    // nothing.
    if (document->width() == wanted)
        return;
    if (auto* text = qobject_cast<platform::TextView*>(document))
        text->setFrameSize(QSize(wanted, document->height()));
    else
        document->resize(wanted, document->height());
}

void JXShadowedClipView::setDocumentView(QWidget* view)
{
    platform::ClipView::setDocumentView(view);
    // Recentres only if centering is already switched on when the view is set; setCentersContent()
    // itself only repaints.
    if (auto* centering = qobject_cast<JXCenteringDocumentView*>(view); centering && m_centersContent)
        centering->recenter();
}

void JXShadowedClipView::resizeEvent(QResizeEvent* event)
{
    // Qt sends the event once the new size is in place, so width() is current for the update that
    // follows.
    platform::ClipView::resizeEvent(event);
    updateFixedWidthIfNecessary();
}

QColor JXShadowedClipView::pageColorForDocumentView(const QWidget* view)
{
    // The page interface is not a QObject, so qobject_cast cannot find it.
    if (const auto* paged = dynamic_cast<const JXPagedDocumentView*>(view))
        return paged->pageBackgroundColor();
    return backgroundColorOfView(view);
}

namespace jxshadowedclip {

QRectF shadowedPartOfPage(QRectF page, QRectF visible)
{
    // The paper of all pages is one rectangle as long as the text: only the part in view needs its blurred
    // shadow. Cut in whole steps from the paper's own top and bottom, well beyond what shows, so that the cut
    // edges never show and the part (and the cached shadow of its size) stays the same while scrolling.
    constexpr double step = 512;
    // Example: a page from 0 to 10000 with 2000 to 2800 in view. The top limit 1488 is cut down to
    // two steps, 1024; the bottom limit 3312 lies 6688 above the page's end, 13 whole steps, which
    // gives 3344. A page that ends within one step of the view keeps its own edge.
    QRectF part = page;
    const double top = visible.top() - step;
    const double bottom = visible.bottom() + step;
    if (top > page.top())
        part.setTop(page.top() + std::floor((top - page.top()) / step) * step);
    if (bottom < page.bottom())
        part.setBottom(page.bottom() - std::floor((page.bottom() - bottom) / step) * step);
    const double left = visible.left() - step;
    const double right = visible.right() + step;
    if (left > page.left())
        part.setLeft(page.left() + std::floor((left - page.left()) / step) * step);
    if (right < page.right())
        part.setRight(page.right() - std::floor((page.right() - right) / step) * step);
    return part;
}

} // namespace jxshadowedclip

// Returns a black shadow for a page of this size, larger than the page by the margin on every
// side.
QImage JXShadowedClipView::shadowImage(QSizeF size, double blurRadius, double alpha, int* margin)
{
    static QHash<QString, QImage> cache;
    // Room for the blur to run out: radius 12 gives 24 pixels, while three passes with a box
    // radius of 6 reach 18.
    const int spread = int(std::ceil(blurRadius)) * 2;
    // Set before the cache is searched, so that a cached image comes with its margin too.
    if (margin)
        *margin = spread;
    const QString key = QStringLiteral("%1x%2/%3/%4").arg(size.width()).arg(size.height()).arg(blurRadius).arg(alpha);
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    QImage mask(
        int(std::ceil(size.width())) + 2 * spread, int(std::ceil(size.height())) + 2 * spread, QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The inner block ends the painter before the blur touches the image's bytes.
        QPainter painter(&mask);
        painter.fillRect(QRectF(QPointF(spread, spread), size), QColor(0, 0, 0, 255));
    }
    // The platform's blur radius is about twice the spread of one box.
    boxBlurAlpha(mask, std::max(1, int(std::round(blurRadius / 2))));
    QImage shadow(mask.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter painter(&shadow);
        painter.fillRect(shadow.rect(), QColor::fromRgbF(0, 0, 0, alpha));
        // Keeps the black fill only as far as the mask covers it: full alpha inside, fading to
        // nothing at the rim.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, mask);
    }
    // The cache is emptied as a whole once it has grown past 64 images, which bounds it while
    // pages are resized or zoomed.
    if (cache.size() > 64)
        cache.clear();
    cache.insert(key, shadow);
    return shadow;
}

void JXShadowedClipView::drawShadowRing(QPainter& painter, QRectF page, QPointF offset, double blurRadius, double alpha,
    const QColor& pageColor, bool centred)
{
    int margin = 0;
    const QImage shadow = shadowImage(page.size(), blurRadius, alpha, &margin);
    // Moved back by the margin, so that the shadow's core, not the image's corner, sits at the
    // page plus the offset.
    painter.drawImage(page.topLeft() + offset - QPointF(margin, margin), shadow);
    // The ring in the page colour: only the shadow it casts shows round the page, which draws over the rest.
    QRectF inner
        = centred ? page.adjusted(4, 4, -4, -4).translated(0, -4) : page.adjusted(3, 4, -3, -4).translated(-3, -4);
    // Odd-even filling leaves out the area both rectangles share. For a centred page the ring is 4
    // wide left and right, 8 at the bottom and nothing at the top; otherwise it is 6 at the right
    // and 8 at the bottom.
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(page);
    ring.addRect(inner);
    painter.fillPath(ring, pageColor);
}

void JXShadowedClipView::drawRect(QPainter& painter, QRectF rect)
{
    const QRectF bounds = this->bounds();
    const QRectF dirty = bounds.intersected(rect);
    QWidget* document = realDocumentView();
    const QRectF documentFrame = realDocumentFrame();
    if (qobject_cast<platform::TextView*>(document)) {
        platform::ClipView::drawRect(painter, rect);
        // The platform has painted by now; the background goes over it and the text's column over
        // that, down the whole visible height even if the text is shorter.
        if (m_usesFixedDocumentWidth) {
            if (drawsBackground())
                painter.fillRect(dirty, backgroundColor());
            // The text's column in its own background colour, over the visible height.
            const QRectF column
                = QRectF(documentFrame.x(), bounds.y(), documentFrame.width(), bounds.height()).intersected(bounds);
            painter.fillRect(column.intersected(dirty), backgroundColorOfView(document));
        }
        return;
    }
    const auto* paged = dynamic_cast<const JXPagedDocumentView*>(document);
    // The dirty part lies wholly inside one text page, so no paper edge or shadow can show there.
    // The test wants the document's coordinates: with the frame at y -300, a dirty y of 50 becomes
    // 350.
    if (paged && paged->isDrawingRectInsideTextViewPage(dirty.translated(-documentFrame.topLeft())))
        return;
    platform::ClipView::drawRect(painter, rect);
    if (!document)
        return;
    const QColor pageColor = pageColorForDocumentView(document);
    const QList<QRectF> pages = paged ? paged->drawingPageRects() : QList<QRectF>();
    // Page rectangles in bounds coordinates: pages follow the document's frame.
    auto placedPage = [&](QRectF page) {
        page.moveTop(documentFrame.y() + page.y());
        // A centred page is never placed left of the view's edge: a frame at -20 with a page at 5
        // gives 0, not -15.
        page.moveLeft(m_centersContent ? std::max(0.0, documentFrame.x() + page.x()) : documentFrame.x() + page.x());
        return page;
    };
    if (drawsBackground()) {
        if (!pages.isEmpty()) {
            for (const QRectF& page : pages) {
                const QRectF placed = placedPage(page);
                if (placed.intersects(dirty))
                    painter.fillRect(placed.intersected(dirty), pageColor);
            }
        } else {
            // A view that is neither text nor pages gets its background where its own frame is.
            painter.fillRect(documentFrame.intersected(dirty), pageColor);
        }
    }
    if (!m_drawsShadow)
        return;
    painter.save();
    if (pages.isEmpty()) {
        // Sizes are cut to whole numbers, so frames that differ by a fraction share one cached
        // shadow.
        const QRectF page(
            documentFrame.topLeft(), QSizeF(std::trunc(documentFrame.width()), std::trunc(documentFrame.height())));
        // The platform's offset (2.5, -2.5) has y upwards.
        drawShadowRing(painter, page, QPointF(2.5, 2.5), 5.5, 0.6, pageColor, m_centersContent);
    } else {
        const platform::ScrollView* scrollView = this->scrollView();
        const bool darkBackground = scrollView && scrollView->drawsBackground()
            && JXColorAdditions::contrastsWithWhite(scrollView->backgroundColor());
        // The stronger shadow is used only when the scroll view's background and the page colour
        // both contrast with white.
        const double alpha = darkBackground && JXColorAdditions::contrastsWithWhite(pageColor) ? 0.2 : 0.15;
        const QPointF offset = m_centersContent ? QPointF(0, 3) : QPointF(1, 3);
        // The whole bounds, not the dirty part, choose the piece of the page, so a small repaint
        // uses the same shadow as a full one.
        const QRectF visible = bounds;
        for (const QRectF& page : pages) {
            QRectF placed = placedPage(page);
            placed.setSize(QSizeF(std::trunc(placed.width()), std::trunc(placed.height())));
            // Widened by the shadow's reach: a page that ended 5 above the view still gets its
            // shadow drawn.
            if (placed.adjusted(-4, -6, 4, 6).intersects(visible))
                drawShadowRing(painter, jxshadowedclip::shadowedPartOfPage(placed, visible), offset, 12, alpha,
                    pageColor, m_centersContent);
        }
    }
    painter.restore();
}

// True when the text view took the event; the move, release and double-click handlers then skip
// the platform's handling.
bool JXShadowedClipView::forwardMouseEvent(QMouseEvent* event)
{
    // A click beside a fixed-width text (not centred) goes to the text.
    return JXCenteringDocumentView::forwardMouseEventToTextView(*this, *event, documentView());
}

void JXShadowedClipView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!JXCenteringDocumentView::forwardContextMenuEventToTextView(*this, *event, documentView()))
        platform::ClipView::contextMenuEvent(event);
}

void JXShadowedClipView::mousePressEvent(QMouseEvent* event)
{
    // Unlike the other handlers, a press always runs the platform's handling first and is then
    // offered to the text, whatever the outcome.
    platform::ClipView::mousePressEvent(event);
    forwardMouseEvent(event);
}

void JXShadowedClipView::mouseMoveEvent(QMouseEvent* event)
{
    if (!forwardMouseEvent(event))
        platform::ClipView::mouseMoveEvent(event);
}

void JXShadowedClipView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!forwardMouseEvent(event))
        platform::ClipView::mouseReleaseEvent(event);
}

void JXShadowedClipView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!forwardMouseEvent(event))
        platform::ClipView::mouseDoubleClickEvent(event);
}
