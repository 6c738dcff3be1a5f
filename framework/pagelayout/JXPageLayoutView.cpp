/*
 * Shows one flowing text as a run of pages: a child text view per page, sharing one layout
 * manager. Page frames are computed back from the text views' frames, not stored per page. Layout
 * drives the page count: a callback saying the last container is full adds a page, and one saying
 * the text has ended trims the surplus. A changed page setting cuts the run back to one page, lays
 * it out afresh and restores the scroll position. Geometry is kept in points, and the
 * magnification comes in where widgets are placed, scrolled or painted.
 */
#include "framework/pagelayout/JXPageLayoutView.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/pagelayout/JXParagraphFittingCalculator.h"
#include "framework/pagelayout/JXTextViewMultiPageSupport.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXBasicLayoutManager.h"
#include "framework/text/JXForwardedEvents.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScrollBar>
#include <cmath>
#include <utility>

using platform::Range;
using platform::TextContainer;
using platform::TextView;

namespace pagelayoutview {

// Keys for the two delayed calls. Each schedule first cancels the pending call under its key, so a
// burst of requests ends in a single run.
const QString TrimAction = QStringLiteral("trimPagesAfterContainerIfNotDrawing");
const QString RedisplayAction = QStringLiteral("redisplayAfterScroll");
// Most characters laid out at once after a settings change: of a 50,000 character text the first
// 20,000 are asked for, of a shorter one the whole.
constexpr qsizetype InitialLayoutLength = 20'000;
// One point above and below the text and none at the sides. The -1 and -2 in the conversions
// between page frames and text view frames make up for it, so the text still starts at the top
// margin.
constexpr QSizeF TextViewInset(0, 1);

// Whole points, halves away from zero.
double rounded(double value)
{
    return std::round(value);
}

// The smallest whole-point rectangle that holds the rectangle.
QRectF integral(QRectF rect)
{
    // The edges are widened, not the size: x 10.4 with width 5.2 ends at 15.6, so the result
    // starts at 10 and is 6 wide. Rounding the width alone could cut off the right edge.
    const double left = std::floor(rect.left());
    const double top = std::floor(rect.top());
    return QRectF(left, top, std::ceil(rect.right()) - left, std::ceil(rect.bottom()) - top);
}

// The text area of a page text view: its frame less the container inset.
QSizeF containerSizeForTextViewSize(QSizeF size)
{
    // The floor of 1 keeps the container size positive when the margins use up the page.
    return QSizeF(std::max(1.0, size.width() - 2 * TextViewInset.width()),
        std::max(1.0, size.height() - 2 * TextViewInset.height()));
}

// A one-point outline inside the rectangle.
void frameRect(QPainter& painter, QRectF rect, const QColor& color)
{
    // An empty rectangle would otherwise still leave one-point strips behind.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // Four filled strips instead of a stroked outline: a pen is centred on its path, so half of it
    // would fall outside the rectangle.
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 1), color);
    painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), color);
    painter.fillRect(QRectF(rect.left(), rect.top(), 1, rect.height()), color);
    painter.fillRect(QRectF(rect.right() - 1, rect.top(), 1, rect.height()), color);
}

QRectF withWidthExtendedTo(QRectF rect, double width)
{
    rect.setWidth(width);
    return rect;
}

QRectF withHeightExtendedTo(QRectF rect, double height)
{
    rect.setHeight(height);
    return rect;
}

} // namespace pagelayoutview

// The padding a fresh container puts at both ends of a line. The margins subtract it, so that the
// glyphs, and not the container's edge, stand on the margin.
double defaultTextPadding()
{
    // A negative value marks the padding as not asked for yet; a container is built for the
    // question once.
    static double padding = -1;
    if (padding < 0)
        padding = TextContainer().lineFragmentPadding();
    return padding;
}

// Builds its own text system. The layout manager must be joined to the storage and have its
// delegate before setUp, because setUp already adds the first page's container to it.
JXPageLayoutView::JXPageLayoutView(QRectF frame, QWidget* parent)
    : QWidget(parent)
    , m_textStorage(std::make_shared<platform::TextStorage>())
    , m_layoutManager(std::make_shared<JXBasicLayoutManager>())
{
    m_textStorage->addLayoutManager(m_layoutManager);
    m_layoutManager->setDelegate(this);
    setUp(frame);
}

// Takes the caller's layout manager, which must not be null since setUp uses it at once. Its
// delegate is left as the caller set it, so the layout callbacks that add and trim pages arrive
// here once this view is made the delegate.
JXPageLayoutView::JXPageLayoutView(
    QRectF frame, std::shared_ptr<platform::LayoutManager> layoutManager, TextViewMaker textViewMaker, QWidget* parent)
    : QWidget(parent)
    , m_layoutManager(std::move(layoutManager))
    , m_textViewMaker(std::move(textViewMaker))
{
    setUp(frame);
}

void JXPageLayoutView::setUp(QRectF frame)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    // The given origin is dropped. The size lasts until addPage below, which raises the page count
    // and so has recalculateFrame work out the real one.
    m_frame = QRectF(QPointF(0, 0), frame.size());
    resize(int(std::ceil(frame.width())), int(std::ceil(frame.height())));
    // Observed for every sender, as the page text views come and go; the handler itself sorts out
    // notices from other views.
    m_typingObservation = platform::observe(platform::TextViewDidChangeTypingAttributesNotification, nullptr,
        [this](const platform::Notification& notification) { typingAttributesDidChange(notification); });
    // The first page must exist before the shared state is set, because that state is put on the
    // first text view.
    addPage();
    setupInitialTextViewSharedState();
}

JXPageLayoutView::~JXPageLayoutView()
{
    // Observers, delayed calls, the delegate link and the scroll connections go first, since
    // deleting the views can still set off calls into this object. Qt would drop the connections
    // by itself only in the QObject destructor, after the members are gone.
    m_typingObservation.reset();
    m_drawObservations.clear();
    platform::cancelPreviousPerformRequests(this);
    // Someone else may have become the delegate meanwhile; that one is left in place.
    if (m_layoutManager->delegate() == this)
        m_layoutManager->setDelegate(nullptr);
    for (QMetaObject::Connection& connection : m_scrollConnections)
        QObject::disconnect(connection);
    // The page text views go before the text system they show, and the footnotes' views before their texts:
    // a text storage going first has its layout manager redraw and lay out its views again (a long book's
    // hundreds of footnote views took some 4 ms more that way).
    const QList<TextView*> views = textViews();
    // The list was copied beforehand, so deleting a view cannot disturb the walk. A view that has
    // been given another parent belongs to that parent and is spared.
    for (TextView* view : views) {
        if (view->parentWidget() == this)
            delete view;
    }
    // The member is emptied before the deletions, so code running during them finds no
    // half-deleted list. The guarded pointers turn null for views that have already gone.
    const QList<QPointer<TextView>> placed = std::exchange(m_footnotesViews, {});
    for (const QPointer<TextView>& view : placed) {
        if (view && view->parentWidget() == this)
            delete view.data();
    }
    // Views not placed yet have no parent: the page view is their only owner.
    const QList<QPointer<TextView>> unplaced = std::exchange(m_unplacedFootnotesViews, {});
    for (const QPointer<TextView>& view : unplaced)
        delete view.data();
}

// --- The text system

platform::TextStorage* JXPageLayoutView::textStorage() const
{
    // Read through the layout manager, so it holds for both constructors; m_textStorage is filled
    // by the first one alone.
    return m_layoutManager->textStorage();
}

TextView* JXPageLayoutView::firstTextView() const
{
    return m_layoutManager->firstTextView();
}

// Containers without a view are skipped, so a position in this list equals a container index only
// while each container has its view. Code that needs the container index asks
// indexOfTextContainer.
QList<TextView*> JXPageLayoutView::textViews() const
{
    QList<TextView*> views;
    for (const std::shared_ptr<TextContainer>& container : m_layoutManager->textContainers()) {
        if (TextView* view = container->textView())
            views.append(view);
    }
    return views;
}

// Cached form of textViews for frequent callers. The list is rebuilt when the container count, the
// first container or the last container differs from the previous call; the reference shows the
// new contents after such a rebuild.
const QList<TextView*>& JXPageLayoutView::pageTextViews() const
{
    const auto& containers = m_layoutManager->textContainers();
    const PageTextViewsKey key {containers.size(), containers.empty() ? nullptr : containers.front().get(),
        containers.empty() ? nullptr : containers.back().get()};
    if (!(key == m_pageTextViewsKey) || (m_pageTextViews.isEmpty() && !containers.empty())) {
        m_pageTextViews = textViews();
        m_pageTextViewsKey = key;
    }
    return m_pageTextViews;
}

TextView* JXPageLayoutView::makeTextView(std::shared_ptr<TextContainer> container, QRectF frame)
{
    TextView* view = m_textViewMaker ? m_textViewMaker(container, this) : new JXBaseTextView(container, this);
    // A maker may return a view with another parent. Being a child of this view is what marks a
    // page: the destructor and the draw counter both test for it.
    if (view->parentWidget() != this)
        view->setParent(this);
    configureTextView(view, frame);
    return view;
}

// Used for new pages and again for the first page after a settings change, so it sets everything
// that depends on the frame. The frame must be set first, because applying the magnification reads
// it back to size the container.
void JXPageLayoutView::configureTextView(TextView* view, QRectF frame)
{
    setFrameOfTextView(view, frame);
    view->setVerticallyResizable(false);
    view->setHorizontallyResizable(false);
    applyMagnificationToTextView(view);
    view->setTextContainerInset(pagelayoutview::TextViewInset);
    // A magnified page's container does not follow its view, so its size is given here explicitly,
    // and only when it differs.
    if (TextContainer* container = view->textContainer()) {
        const QSizeF size = pagelayoutview::containerSizeForTextViewSize(frame.size());
        if (container->size() != size)
            container->setSize(size);
    }
    // Qt does not show a child added to an already visible parent until it is told to.
    view->show();
}

QRectF JXPageLayoutView::magnified(QRectF rect) const
{
    return QRectF(rect.topLeft() * m_magnification, rect.size() * m_magnification);
}

// The frame in points. When magnified it comes from the recorded frames, because the widget holds
// whole pixels: at 1.5 a width of 433 becomes 649.5, is stored as 650 and would read back as
// 433.33.
QRectF JXPageLayoutView::frameOfTextView(const TextView* textView) const
{
    if (!textView)
        return QRectF();
    // Unmagnified, the widget's frame is the frame (footnotes and widow control shorten pages through it).
    if (m_magnification == 1.0)
        return QRectF(textView->geometry());
    const auto known = m_textViewFrames.constFind(textView);
    if (known != m_textViewFrames.constEnd())
        return *known;
    // A view with no recorded frame: the widget's geometry scaled back, exact to the pixel
    // rounding.
    const QRectF frame(textView->geometry());
    return QRectF(frame.topLeft() / m_magnification, frame.size() / m_magnification);
}

void JXPageLayoutView::setFrameOfTextView(TextView* textView, QRectF frame)
{
    if (!textView)
        return;
    // At 1.0 the widget's geometry is itself the record, and nothing is entered in the map.
    if (m_magnification == 1.0) {
        textView->setGeometry(frame.toRect());
        return;
    }
    m_textViewFrames.insert(textView, frame);
    const QRectF scaled = magnified(frame);
    // The edges are rounded, not the size, so frames that share an edge still meet. At 1.5 a frame
    // from 1 to 4 runs from 1.5 to 6 and becomes 2 to 6, 4 wide; rounding the width of 4.5 would
    // give 5 and push the right edge to 7.
    const QPoint topLeft(int(std::lround(scaled.left())), int(std::lround(scaled.top())));
    const QPoint bottomRight(int(std::lround(scaled.right())), int(std::lround(scaled.bottom())));
    textView->setGeometry(QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())));
}

// A page's text keeps its container's size in points at every magnification: the container follows the
// widget only unmagnified, where the widget's size is exact.
void JXPageLayoutView::applyMagnificationToTextView(TextView* textView)
{
    TextContainer* container = textView->textContainer();
    const bool tracks = m_magnification == 1.0;
    if (container) {
        container->setWidthTracksTextView(tracks);
        container->setHeightTracksTextView(tracks);
    }
    textView->setScaleFactor(m_magnification);
    // The size comes from the recorded frame in points, so line breaks stay the same at every
    // magnification. The view's frame must therefore be set before this method is called.
    if (container && !tracks) {
        const QSizeF size = pagelayoutview::containerSizeForTextViewSize(frameOfTextView(textView).size());
        if (container->size() != size)
            container->setSize(size);
    }
}

// Repositions the views without touching the page count or the frames in points. Zero, negative
// and unchanged values are ignored, which also protects the divisions by the magnification
// elsewhere.
void JXPageLayoutView::setMagnification(double magnification)
{
    if (magnification <= 0 || magnification == m_magnification)
        return;
    // The frames in points, as they stand before the change.
    const QList<TextView*> views = textViews();
    QList<QRectF> frames;
    for (const TextView* view : views)
        frames.append(frameOfTextView(view));
    // Set before the loop, because setFrameOfTextView and applyMagnificationToTextView read it. A
    // text view 468 wide at x 72 becomes a widget 936 wide at 144 for 2.0, with 72 and 468
    // recorded; going back to 1.0 restores exactly those numbers.
    m_magnification = magnification;
    m_textViewFrames.clear();
    for (qsizetype i = 0; i < views.size(); ++i) {
        setFrameOfTextView(views.at(i), frames.at(i));
        applyMagnificationToTextView(views.at(i));
    }
    if (magnification == 1.0)
        m_textViewFrames.clear();
    // m_frame stays in points; just the widget grows, rounded up so that the last page's edge is
    // not cut.
    resize(int(std::ceil(m_frame.width() * magnification)), int(std::ceil(m_frame.height() * magnification)));
    rebuildDrawingPageRects();
    updateTextLoadingProgressPositionIfNecessary();
    update();
}

// Run again whenever the first view or its container is replaced, since these settings and the
// focus proxy sit on that one view. The proxy passes focus given to the page view on to the text.
void JXPageLayoutView::setupInitialTextViewSharedState()
{
    TextView* first = firstTextView();
    if (!first)
        return;
    first->setRichText(true);
    first->setAllowsUndo(true);
    first->setImportsGraphics(true);
    first->setDrawsBackground(true);
    setFocusProxy(first);
}

// Keeps m_drawingTextViewCount equal to the number of pages in the middle of drawing; trimming
// waits until it is zero. The observers are stored under the view's pointer, so whoever discards a
// view must erase its entry too.
void JXPageLayoutView::followDrawing(TextView* view)
{
    const void* object = static_cast<const void*>(view);
    m_drawObservations[view] = {
        platform::observe(JXBaseTextViewWillDrawNotification, object,
            [this, view](const platform::Notification&) {
                if (view->parentWidget() == this)
                    ++m_drawingTextViewCount;
            }),
        platform::observe(JXBaseTextViewDidDrawNotification, object,
            [this, view](const platform::Notification&) {
                // The test for a positive count keeps an end-of-drawing notice without a matching
                // start from taking the count below zero.
                if (view->parentWidget() == this && m_drawingTextViewCount > 0)
                    --m_drawingTextViewCount;
            }),
    };
}

// Swaps the view of each page and keeps the containers, so the text stays divided as it was. The
// delegate sits on the first view and is carried over to its replacement.
void JXPageLayoutView::setTextViewClass(TextViewMaker maker)
{
    m_textViewMaker = std::move(maker);
    TextView* first = firstTextView();
    platform::TextViewDelegate* delegate = first ? first->delegate() : nullptr;
    const auto& containers = m_layoutManager->textContainers();
    for (const std::shared_ptr<TextContainer>& container : containers) {
        TextView* old = container->textView();
        if (!old)
            continue;
        // Read before detaching, which forgets the recorded frame.
        const QRectF frame = frameOfTextView(old);
        m_drawObservations.erase(old);
        detachTextView(old);
        TextView* replacement = makeTextView(container, frame);
        followDrawing(replacement);
    }
    if (TextView* newFirst = firstTextView())
        newFirst->setDelegate(delegate);
    setupInitialTextViewSharedState();
}

// Swaps the container of each page and keeps the views. An empty maker is stored, but the existing
// containers stay.
void JXPageLayoutView::setTextContainerClass(TextContainerMaker maker)
{
    m_textContainerMaker = std::move(maker);
    if (!m_textContainerMaker)
        return;
    const QList<TextView*> views = textViews();
    for (TextView* view : views) {
        const int index = m_layoutManager->indexOfTextContainer(view->textContainer());
        std::shared_ptr<TextContainer> container
            = m_textContainerMaker(pagelayoutview::containerSizeForTextViewSize(frameOfTextView(view).size()));
        container->setWidthTracksTextView(m_magnification == 1.0);
        container->setHeightTracksTextView(m_magnification == 1.0);
        // Insert first, remove second: for index 2 the new container takes 2, the old one moves to
        // 3 and is removed there. The layout manager keeps a container for this page throughout,
        // and the later pages end on their old indices.
        m_layoutManager->insertTextContainer(container, index);
        m_layoutManager->removeTextContainerAtIndex(index + 1);
        view->replaceTextContainer(container);
        view->setTextContainerInset(pagelayoutview::TextViewInset);
    }
    setupInitialTextViewSharedState();
}

// --- Settings

void JXPageLayoutView::setPrintInfo(const std::optional<platform::PrintInfo>& printInfo)
{
    // While print info is present it rules over setPageSize, and its margins replace the page
    // inset. The scaling is fixed at 1.0 because pages are measured here in unscaled points.
    m_printInfo = printInfo;
    if (m_printInfo)
        m_printInfo->setScalingFactor(1.0);
    updatePageSizeWithPrintInfo();
    relayoutTextViews();
}

void JXPageLayoutView::updatePageSizeWithPrintInfo()
{
    if (!m_printInfo) {
        m_pageSize = QSizeF(612, 792);
        return;
    }
    const QSizeF paper = m_printInfo->paperSize();
    // The width becomes a whole number of points while the height keeps its fraction: 595.28 by
    // 841.89 gives 595 by 841.89.
    m_pageSize = QSizeF(pagelayoutview::rounded(paper.width()), paper.height());
}

// With print info the given size is ignored, though the pages are still laid out again.
void JXPageLayoutView::setPageSize(QSizeF size)
{
    if (!m_printInfo)
        m_pageSize = QSizeF(pagelayoutview::rounded(size.width()), pagelayoutview::rounded(size.height()));
    relayoutTextViews();
}

// The margins are taken from the inset as long as there is no print info.
void JXPageLayoutView::setPageInset(QSizeF inset)
{
    m_pageInset = QSizeF(pagelayoutview::rounded(inset.width()), pagelayoutview::rounded(inset.height()));
    if (m_printInfo)
        updatePageSizeWithPrintInfo();
    relayoutTextViews();
}

// Distance from the page's edge to the container's edge: an inset of 72 with a padding of 5 gives
// 67. Lines are padded at their ends and not above or below, so the height stays.
QSizeF JXPageLayoutView::pageInsetAccountingForPadding() const
{
    return QSizeF(m_pageInset.width() - defaultTextPadding(), m_pageInset.height());
}

// The value also chooses how pages are drawn. Above 1 each page or spread has its own outline, at
// 1 or less one outline goes round all of them, and at exactly 1 a line is drawn between the
// pages. It is rounded first, so 0.5 counts as 1.
void JXPageLayoutView::setPageSeparationPadding(double padding)
{
    m_pageSeparationPadding = pagelayoutview::rounded(padding);
    relayoutTextViews();
}

void JXPageLayoutView::setTrimInsets(const QMarginsF& insets)
{
    m_trimInsets = insets;
    relayoutTextViews();
    update();
}

void JXPageLayoutView::setUsesFacingPages(bool uses)
{
    m_usesFacingPages = uses;
    relayoutTextViews();
}

void JXPageLayoutView::setUsesRightToLeftLayout(bool uses)
{
    m_usesRightToLeftLayout = uses;
    relayoutTextViews();
}

// The value 1 sets pages in a row with new ones entering at the left; other values stack them
// downwards, in pairs when facing pages are on.
void JXPageLayoutView::setLayoutOrientation(qint64 orientation)
{
    if (orientation == m_layoutOrientation)
        return;
    m_layoutOrientation = orientation;
    relayoutTextViews();
}

void JXPageLayoutView::setShowsMarginGuides(bool shows)
{
    m_showsMarginGuides = shows;
    update(visibleRect().toAlignedRect());
}

void JXPageLayoutView::setDrawsPageBorders(bool draws)
{
    m_drawsPageBorders = draws;
    update(visibleRect().toAlignedRect());
}

void JXPageLayoutView::setPageBackgroundColor(const QColor& color)
{
    m_pageBackgroundColor = color;
    update(visibleRect().toAlignedRect());
}

// --- Geometry

double JXPageLayoutView::leftMargin() const
{
    // The padding is taken off because the container adds it again at the line's start: a margin
    // of 72 with padding 5 puts the view at 67 and the glyphs at 72. Trim insets come on top. The
    // result is a whole number, so adding it to a page position keeps that whole as well.
    const double margin = m_printInfo ? m_printInfo->leftMargin() : m_pageInset.width();
    return pagelayoutview::rounded(margin - defaultTextPadding() + m_trimInsets.left());
}

double JXPageLayoutView::rightMargin() const
{
    const double margin = m_printInfo ? m_printInfo->rightMargin() : m_pageInset.width();
    return pagelayoutview::rounded(margin - defaultTextPadding() + m_trimInsets.right());
}

double JXPageLayoutView::topMargin() const
{
    // No padding is subtracted here, as it applies to line ends and not to the top and bottom.
    const double margin = m_printInfo ? m_printInfo->topMargin() : m_pageInset.height();
    return pagelayoutview::rounded(margin + m_trimInsets.top());
}

double JXPageLayoutView::bottomMargin() const
{
    const double margin = m_printInfo ? m_printInfo->bottomMargin() : m_pageInset.height();
    return pagelayoutview::rounded(margin + m_trimInsets.bottom());
}

// On a 612 by 792 page with side margins of 67 and 72 above and below, the view is at (67, 71) and
// 478 by 650. The extra point at top and bottom is the container inset, leaving 648 for text. The
// page number plays no part.
QRectF JXPageLayoutView::textViewFrameForPageFrame_atPageNumber(QRectF pageFrame, quint64) const
{
    const double left = leftMargin();
    const double right = rightMargin();
    const double top = topMargin();
    const double bottom = bottomMargin();
    return pagelayoutview::integral(QRectF(pageFrame.x() + left, pageFrame.y() + top - 1,
        pageFrame.width() - (left + right), pageFrame.height() - (top + bottom - 2)));
}

// Inverse of the method above and to be changed together with it: (67, 71) with 478 by 650 gives
// back a page of 612 by 792 at the origin. A fractional page comes back widened to whole points,
// so a height of 841.89 returns as 842.
QRectF JXPageLayoutView::pageFrameForTextViewFrame(QRectF frame) const
{
    return QRectF(frame.x() - leftMargin(), frame.y() - (topMargin() - 1), leftMargin() + rightMargin() + frame.width(),
        topMargin() + bottomMargin() - 2 + frame.height());
}

QRectF JXPageLayoutView::pageFrameForTextView(const TextView* textView) const
{
    QRectF frame;
    if (textView) {
        frame = frameOfTextView(textView);
        const QSizeF full = m_fullPageTextViewSize;
        // A view 500 high where a full one is 650 is counted as 650, so the page does not shrink
        // with its text. In vertical orientation the right edge is held and the left one moves
        // out, because such a page is shortened from the left.
        if (full.height() > frame.height() || full.width() > frame.width()) {
            // A page shortened for footnotes or widow control: its full size.
            if (m_layoutOrientation == 1)
                frame.moveLeft(frame.x() + frame.width() - full.width());
            frame.setSize(full);
        }
    }
    return pageFrameForTextViewFrame(frame);
}

QRectF JXPageLayoutView::pageFrameOfPage(qsizetype index) const
{
    const QList<TextView*> views = textViews();
    // The index counts from 0, unlike page numbers. Outside the list the result is an empty
    // rectangle.
    if (index < 0 || index >= views.size())
        return QRectF();
    return pageFrameForTextView(views.at(index));
}

// The page count must already include the new page, while its container must not be in the layout
// manager yet: the last view found is then the previous page. In vertical orientation the call
// also moves existing pages, so it must be made once per page added.
QRectF JXPageLayoutView::frameForNewPageForPrinting(bool forPrinting)
{
    const double width = pageWidth();
    const double height = pageHeight();
    const double padding = m_pageSeparationPadding;
    const bool horizontal = m_layoutOrientation != 1;
    QRectF frame(0, 0, width, height);
    // Right to left, the first page of a spread takes the right half, one point beyond the left
    // half.
    if (horizontal && m_usesFacingPages && m_usesRightToLeftLayout)
        frame.moveLeft(width + 1);
    QRectF last;
    if (forPrinting) {
        if (!m_printingPageFrames.isEmpty())
            last = m_printingPageFrames.last();
    } else {
        // The last page's view, found from the end: listing every view for it made adding pages to a long
        // book slower with each page.
        TextView* lastView = nullptr;
        const auto& containers = m_layoutManager->textContainers();
        for (auto container = containers.rbegin(); container != containers.rend() && !lastView; ++container)
            lastView = (*container)->textView();
        last = pageFrameForTextView(lastView);
    }
    if (m_realPageCount >= 2) {
        if (!horizontal) {
            // New pages of vertical text come in at the left: the others move right.
            const int shift = int(std::lround(width + padding));
            // The page views move through their frames in points. Other children, such as the
            // loading label, have no recorded frame and move by the magnified distance in pixels.
            const QList<TextView*> pages = textViews();
            for (QObject* child : children()) {
                auto* widget = qobject_cast<QWidget*>(child);
                if (!widget)
                    continue;
                if (auto* page = dynamic_cast<TextView*>(widget); page && pages.contains(page))
                    setFrameOfTextView(page, frameOfTextView(page).translated(shift, 0));
                else
                    widget->move(widget->x() + int(std::lround(shift * m_magnification)), widget->y());
            }
            if (forPrinting) {
                for (QRectF& rect : m_printingPageFrames)
                    rect.translate(width + padding, 0);
            }
        } else if (m_usesFacingPages && m_realPageCount % 2 == 0) {
            // An even page joins the one before it: page 2 stands at page 1's height, at x 613 for
            // a width of 612, or at 0 when running right to left.
            frame.moveLeft(m_usesRightToLeftLayout ? 0 : width + 1);
            frame.moveTop(last.y());
        } else {
            // An odd page, or every page without facing pages, starts a new row: after a page at 0
            // that is 792 high, a padding of 10 puts it at 802.
            frame.moveTop(last.y() + last.height() + padding);
        }
    }
    frame.moveTo(pagelayoutview::rounded(frame.x()), pagelayoutview::rounded(frame.y()));
    return frame;
}

// Turns a rectangle in container coordinates into one measured from the page's top left corner.
// Without a view there is no page to measure from and the rectangle comes back unchanged.
QRectF JXPageLayoutView::rectOnPageForRect_inTextContainer_flipped_isPrinting(
    QRectF rect, const TextContainer& container, bool flipped, bool isPrinting) const
{
    TextView* view = container.textView();
    if (!view)
        return rect;
    const QRectF page = pageFrameForTextView(view);
    rect.translate(frameOfTextView(view).topLeft() - page.topLeft());
    rect.translate(view->textContainerOrigin());
    // Measures from the bottom instead: on a page 792 high, a rectangle at y 100 with height 20
    // gets y 672.
    if (flipped)
        rect.moveTop(page.height() - (rect.y() + rect.height()));
    // Printing with alternating pages (mirrored margins on even printed pages) is set up by printing.
    (void)isPrinting;
    return rect;
}

// Zero and an unchanged count are ignored, so code that changes the page size but not the count
// has to call recalculateFrame itself.
void JXPageLayoutView::setRealPageCount(quint64 count)
{
    if (count == 0 || count == m_realPageCount)
        return;
    m_realPageCount = count;
    recalculateFrame();
    update();
}

void JXPageLayoutView::recalculateFrame()
{
    const double width = pageWidth();
    const double height = pageHeight();
    const double padding = m_pageSeparationPadding;
    const bool horizontal = m_layoutOrientation != 1;
    QRectF frame(0, 0, width, height);
    if (horizontal && m_usesFacingPages)
        frame.setWidth(frame.width() + pagelayoutview::rounded(width + 1));
    double x = 0;
    double y = 0;
    if (m_realPageCount >= 2) {
        // Runs once for each page after the first. Facing pages need a new row for every second
        // one: 3 or 4 pages add one row, 5 add two. Writing i + 2 on the left avoids subtracting
        // from an unsigned count.
        for (quint64 i = 0; i + 2 <= m_realPageCount; ++i) {
            if (!horizontal)
                x = std::ceil(x + width + padding);
            else if (!m_usesFacingPages || i % 2 == 1)
                y = std::ceil(y + height + padding);
        }
    }
    if (!horizontal)
        frame.setWidth(frame.width() + x);
    else
        frame.setHeight(frame.height() + y);
    m_frame = frame;
    resize(int(std::ceil(frame.width() * m_magnification)), int(std::ceil(frame.height() * m_magnification)));
}

// --- Pages

void JXPageLayoutView::addPage()
{
    // The count goes up first because the new frame is placed according to it, and the view must
    // have its new size before the page goes in.
    setRealPageCount(m_realPageCount + 1);
    const QRectF pageFrame = frameForNewPageForPrinting(false);
    const QRectF frame = textViewFrameForPageFrame_atPageNumber(pageFrame, m_realPageCount);
    // The first page's text view sets the full size against which shortened pages are later
    // recognised.
    if (m_realPageCount == 1)
        m_fullPageTextViewSize = frame.size();
    auto container = std::make_shared<TextContainer>(pagelayoutview::containerSizeForTextViewSize(frame.size()));
    container->setWidthTracksTextView(true);
    container->setHeightTracksTextView(true);
    TextView* view = makeTextView(container, frame);
    // Added once the view is in place, so layout that reaches the new container finds it with its
    // size and view.
    m_layoutManager->addTextContainer(container);
    // Must follow the adding of the container: it tests that this view belongs to the last one.
    addDrawingPageRectOfNewPage(view);
    if (auto* page = dynamic_cast<JXTextViewMultiPageSupport*>(view))
        page->didAddAsPage();
    followDrawing(view);
    // Sent last, when the page is complete; observers get the new view under the given key.
    platform::NotificationCenter::defaultCenter().post(JXPageLayoutViewDidAddPageNotification, this,
        {{JXPageLayoutViewNewTextViewKey, QVariant::fromValue(static_cast<QObject*>(view))}});
}

// Takes a view out of the page run. Its recorded frame is lost and its draw observers are not
// touched, so callers read the one and erase the other themselves. Without a parent it no longer
// counts as a page.
void JXPageLayoutView::detachTextView(TextView* view)
{
    // Deleted later: the view may be inside its own event handling (typing that ended the text earlier).
    m_textViewFrames.remove(view);
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}

// Removes the last page and leaves a single remaining one alone. The delegate is off the first
// view while the containers change, and goes to whichever view is first afterwards.
void JXPageLayoutView::removePage()
{
    const QList<TextView*> views = textViews();
    if (views.size() < 2)
        return;
    TextView* first = views.first();
    platform::TextViewDelegate* delegate = first->delegate();
    first->setDelegate(nullptr);

    TextView* last = views.last();
    m_drawObservations.erase(last);
    setRealPageCount(m_realPageCount - 1);
    if (auto* page = dynamic_cast<JXTextViewMultiPageSupport*>(last))
        page->willRemoveFromPageView();
    // Looked up through the view before it is detached; the container itself is removed after its
    // view has left.
    const int index = m_layoutManager->indexOfTextContainer(last->textContainer());
    detachTextView(last);
    m_layoutManager->removeTextContainerAtIndex(index);

    if (TextView* newFirst = firstTextView())
        newFirst->setDelegate(delegate);
    if (m_layoutOrientation == 1) {
        // Undoes the shift made when the page was added: with a width of 612 and padding 10, each
        // remaining page goes back 622 points to the left.
        const int shift = int(std::lround(pageWidth() + m_pageSeparationPadding));
        for (TextView* view : textViews())
            setFrameOfTextView(view, frameOfTextView(view).translated(-shift, 0));
    }
    rebuildDrawingPageRects();
    platform::NotificationCenter::defaultCenter().post(JXPageLayoutViewDidRemovePageNotification, this);
}

// Goes down to one page in a single pass, without the notification that removePage posts for each
// page. Containers are taken from the end, which leaves the indices of the others unchanged.
void JXPageLayoutView::trimAllPages()
{
    TextView* first = firstTextView();
    platform::TextViewDelegate* delegate = first ? first->delegate() : nullptr;
    if (first)
        first->setDelegate(nullptr);
    setRealPageCount(1);
    while (m_layoutManager->textContainers().size() > 1) {
        const int index = int(m_layoutManager->textContainers().size()) - 1;
        if (TextView* view = m_layoutManager->textContainers().back()->textView()) {
            m_drawObservations.erase(view);
            detachTextView(view);
        }
        m_layoutManager->removeTextContainerAtIndex(index);
    }
    const QList<TextView*> views = textViews();
    // Each page added in vertical orientation pushed the first one to the right, so it is placed
    // at the origin again.
    if (views.size() == 1 && m_layoutOrientation == 1) {
        const QRectF frame = textViewFrameForPageFrame_atPageNumber(QRectF(0, 0, pageWidth(), pageHeight()), 1);
        setFrameOfTextView(views.first(), frame);
        m_fullPageTextViewSize = frame.size();
    }
    rebuildDrawingPageRects();
    if (TextView* newFirst = firstTextView())
        newFirst->setDelegate(delegate);
}

void JXPageLayoutView::trimPagesAfterContainerIfNotDrawing(TextContainer* container)
{
    if (m_drawingTextViewCount > 0) {
        // Never while a page draws: a pass later (the container is compared by identity only).
        const QVariant argument = QVariant::fromValue(quintptr(container));
        // A retry already waiting for the same container is dropped first, so repeated callbacks
        // during one drawing lead to one trim.
        platform::cancelPreviousPerformRequests(this, pagelayoutview::TrimAction, argument);
        platform::performAfterDelay(this, pagelayoutview::TrimAction, argument, 0,
            [this, container] { trimPagesAfterContainerIfNotDrawing(container); });
        return;
    }
    // By the time of a delayed run the container may have been removed; it is then not found and
    // nothing is trimmed.
    const int index = m_layoutManager->indexOfTextContainer(container);
    if (index < 0)
        return;
    // With 5 containers and the text ending in index 2, 5 - 1 - 2 = 2 pages go.
    const int surplus = int(m_layoutManager->textContainers().size()) - 1 - index;
    for (int i = 0; i < surplus; ++i)
        removePage();
}

void JXPageLayoutView::forceInitialLayout()
{
    const platform::TextStorage* storage = textStorage();
    if (!storage || storage->length() == 0)
        return;
    m_layoutManager->ensureLayoutForCharacterRange(
        Range(0, std::min(storage->length(), pagelayoutview::InitialLayoutLength)));
}

// Lays out the whole text, however long, which can add many pages in one call; forceInitialLayout
// is the bounded form.
void JXPageLayoutView::ensureLayoutForAll()
{
    const platform::TextStorage* storage = textStorage();
    if (storage && storage->length() > 0)
        m_layoutManager->ensureLayoutForCharacterRange(Range(0, storage->length()));
}

void JXPageLayoutView::relayoutTextViews()
{
    // The size, scroll origin and first visible page are noted before any page goes, as removing
    // pages changes all three.
    const QSizeF oldSize = m_frame.size();
    const QPointF oldOrigin = visibleRect().topLeft();
    const qsizetype oldFirstVisiblePage = firstVisiblePageNumber();

    // Pages after the first are not resized: they are dropped and come back through the layout
    // callback with frames for the new settings.
    while (textViews().size() > 1)
        removePage();
    const QList<TextView*> views = textViews();
    if (views.size() == 1) {
        QRectF pageFrame(0, 0, pageWidth(), pageHeight());
        // The same starting place that frameForNewPageForPrinting gives the first page of a
        // right-to-left spread.
        if (m_layoutOrientation != 1 && m_usesFacingPages && m_usesRightToLeftLayout)
            pageFrame.moveLeft(pageWidth() + 1);
        const QRectF frame = textViewFrameForPageFrame_atPageNumber(pageFrame, 1);
        m_fullPageTextViewSize = frame.size();
        configureTextView(views.first(), frame);
        rebuildDrawingPageRects();
    }
    // Called directly because the page count may have been 1 all along, in which case
    // setRealPageCount did nothing.
    recalculateFrame();
    forceInitialLayout();
    updateTextLoadingProgressPositionIfNecessary();

    // With an equal overall size the old scroll origin still means the same place. Otherwise the
    // view returns to the page that was first in view, if that many pages exist again.
    if (m_frame.size() == oldSize) {
        const QPointF now = visibleRect().topLeft();
        if (now != oldOrigin)
            scrollRectToVisible(QRectF(oldOrigin, visibleRect().size()));
    } else if (oldFirstVisiblePage != 0 && oldFirstVisiblePage <= textViews().size()) {
        // Zero is excluded above because scrollToPage takes it to mean the last page.
        scrollToPage(quint64(oldFirstVisiblePage));
    }
}

void JXPageLayoutView::didCompleteLayoutForTextContainer(
    platform::LayoutManager& layoutManager, TextContainer* textContainer, bool atEnd)
{
    layoutManager_didCompleteLayoutForTextContainer_atEnd(layoutManager, textContainer, atEnd);
}

// Decides from the container and the end flag. The text ended in a named container: trim what
// follows. A container other than the last is full: nothing to do, since its successor exists. The
// last is full, or none is named: add a page.
void JXPageLayoutView::layoutManager_didCompleteLayoutForTextContainer_atEnd(
    platform::LayoutManager& layoutManager, TextContainer* container, bool atEnd)
{
    if (container && atEnd) {
        trimPagesAfterContainerIfNotDrawing(container);
        return;
    }
    const auto& containers = layoutManager.textContainers();
    const TextContainer* last = containers.empty() ? nullptr : containers.back().get();
    if (container && container != last)
        return;
    if (!atEnd) {
        addPage();
    } else if (last) {
        // The text ended with no container named: a page more only when the last one holds text.
        if (layoutManager.glyphRangeForTextContainer(*containers.back()).length > 0)
            addPage();
    }
}

// Handles larger typing attributes on an empty last paragraph, for example a bigger font chosen
// before anything is typed. The storage holds no character with them yet, so the space they need
// is measured here and a page added if it is lacking.
void JXPageLayoutView::typingAttributesDidChange(const platform::Notification& notification)
{
    const QList<TextView*> views = textViews();
    const auto isOurs = std::find_if(views.cbegin(), views.cend(),
        [&](const TextView* view) { return static_cast<const void*>(view) == notification.object; });
    if (isOurs == views.cend())
        return;
    platform::TextStorage* storage = textStorage();
    TextView* first = firstTextView();
    if (!storage || !first || storage->length() == 0)
        return;
    const qsizetype length = storage->length();
    // Goes on only for a single insertion point at the very end of the text; several ranges, a
    // selection or an earlier position need no new page.
    const QList<Range> selection = first->selectedRanges();
    if (selection.size() != 1 || selection.first().length != 0 || selection.first().location < length)
        return;
    // The insertion point must stand on an empty last paragraph.
    const QChar lastCharacter = storage->string().at(length - 1);
    if (lastCharacter != u'\n' && lastCharacter != u'\r' && lastCharacter != QChar(0x2029))
        return;

    // The check concerns the end of the last page, so another container holding the end of the
    // text stops it.
    TextContainer* container = m_layoutManager->textContainerForGlyphAtIndex(length - 1, nullptr, true);
    if (!container || container != m_layoutManager->textContainers().back().get())
        return;
    JXParagraphFittingCalculator calculator;
    calculator.setContainerWidth(container->size().width());
    // A line separator starts a second line in the same paragraph. Taking the first line off the
    // paragraph's height leaves what one further line needs in these attributes.
    calculator.setParagraphText(platform::AttributedString(QStringLiteral("\u2028a"), first->typingAttributes()));
    const double needed = calculator.paragraphHeight() - calculator.firstLineHeight();
    const double bottom = m_layoutManager->lineFragmentRectForGlyphAtIndex(length - 1, nullptr, true).bottom();
    // With a paragraph of 34 and a first line of 16, 18 points are needed; a last line ending at
    // 635 in a container 648 high leaves 13, so a page is added.
    if (bottom + needed <= container->size().height())
        return;
    addPage();
    // The new page's view takes the focus, as the insertion point's line belongs there now.
    if (TextView* last = textViews().isEmpty() ? nullptr : textViews().last())
        last->setFocus();
    first->scrollRangeToVisible(first->selectedRange());
}

// --- Visible pages and navigation

QRectF JXPageLayoutView::visibleRect() const
{
    // Starts from the whole view and cuts it down by each ancestor up to the window. The result is
    // in points and is empty when an ancestor hides the view entirely.
    QRectF visible = rect();
    QPoint offset(0, 0);
    const QWidget* child = this;
    for (const QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (child->isWindow())
            break;
        // The summed positions are this view's place in the ancestor, so the negative sum brings
        // the ancestor's rectangle into this view's coordinates. A view at y -300 in a viewport
        // 600 high shows 300 to 900, which at magnification 2 is 150 to 450 in points.
        offset += child->pos();
        visible &= QRectF(ancestor->rect().translated(-offset));
        child = ancestor;
    }
    // In points, as the rest of the geometry.
    return QRectF(visible.topLeft() / m_magnification, visible.size() / m_magnification);
}

// The first run of consecutive pages whose rectangle (page frame or text view frame) meets the visible
// rectangle: (first index, count), or (-1, 0).
Range JXPageLayoutView::visibleRun(const std::function<QRectF(const TextView*)>& frameOf) const
{
    const QRectF visible = visibleRect();
    const QList<TextView*> views = textViews();
    qsizetype first = -1;
    qsizetype length = 0;
    for (qsizetype i = 0; i < views.size(); ++i) {
        if (frameOf(views.at(i)).intersects(visible)) {
            if (first < 0)
                first = i;
            ++length;
        } else if (first >= 0) {
            break;
        }
    }
    return Range(first, length);
}

// Page numbers counted from 1: a run at index 2 with two pages becomes (3, 2). With nothing in
// view it is (1, 0), so callers must test the length and not the location.
Range JXPageLayoutView::visiblePageRange() const
{
    const Range run = visibleRun([this](const TextView* view) { return pageFrameForTextView(view); });
    return run.length == 0 ? Range(1, 0) : Range(run.location + 1, run.length);
}

// Unlike visiblePageRange this holds indices from 0 and tests the text views without their
// margins, so a page showing just its margin is left out. Nothing in view is again (1, 0).
Range JXPageLayoutView::visibleTextViewsRange() const
{
    const Range run = visibleRun([this](const TextView* view) { return frameOfTextView(view); });
    return run.length == 0 ? Range(1, 0) : run;
}

// Counts from 1, which leaves 0 free to mean that no page is in view.
qsizetype JXPageLayoutView::firstVisiblePageNumber() const
{
    const Range range = visiblePageRange();
    return range.length > 0 ? range.location : 0;
}

QString JXPageLayoutView::currentPageString() const
{
    const Range range = visiblePageRange();
    const auto count = static_cast<unsigned long>(m_realPageCount);
    // An empty range has location 1, so page 1 is named when nothing is in view.
    if (range.length < 2) {
        return QString::asprintf(
            qPrintable(platform::localized("Page %lu of %lu")), static_cast<unsigned long>(range.location), count);
    }
    // A location of 3 with length 2 in ten pages reads 3-4 of 10. A translation must keep three
    // %lu in this order, because the arguments are matched by position.
    return QString::asprintf(qPrintable(platform::localized("Pages %lu-%lu of %lu")),
        static_cast<unsigned long>(range.location), static_cast<unsigned long>(range.location + range.length - 1),
        count);
}

void JXPageLayoutView::updateCurrentPageInfo()
{
    const Range range = visiblePageRange();
    const bool changed = range != m_lastReportedVisiblePageRange;
    // Stored before posting, so an observer that leads back here finds no change and the
    // notification is not sent twice.
    m_lastReportedVisiblePageRange = range;
    if (changed)
        platform::NotificationCenter::defaultCenter().post(JXPageLayoutViewVisiblePagesDidChangeNotification, this);
}

QAbstractScrollArea* JXPageLayoutView::enclosingScrollArea() const
{
    // Also through a centring container between the viewport and the view.
    return platform::enclosingScrollArea(this);
}

// Moves the scroll connections and the event filter over to the scroll area now round the view.
// The old ones must go, or scrolling the former area would still be reported here.
void JXPageLayoutView::watchEnclosingScrollArea()
{
    QAbstractScrollArea* area = enclosingScrollArea();
    if (area == m_watchedScrollArea)
        return;
    for (QMetaObject::Connection& connection : m_scrollConnections)
        QObject::disconnect(connection);
    m_scrollConnections.clear();
    if (m_watchedClipView)
        m_watchedClipView->removeEventFilter(this);
    m_watchedScrollArea = area;
    m_watchedClipView = area ? area->viewport() : nullptr;
    if (!area)
        return;
    auto scrolled = [this] {
        updateCurrentPageInfo();
        enclosingScrollViewDidScroll();
    };
    m_scrollConnections.append(connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled));
    m_scrollConnections.append(connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled));
    m_watchedClipView->installEventFilter(this);
}

bool JXPageLayoutView::eventFilter(QObject* watched, QEvent* event)
{
    // The clip view is known by its own pointer: its scroll area may be mid-destruction when it sends this.
    if (event->type() == QEvent::Resize && watched == m_watchedClipView)
        updateCurrentPageInfo();
    return QWidget::eventFilter(watched, event);
}

bool JXPageLayoutView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        watchEnclosingScrollArea();
        break;
    case QEvent::Resize:
    case QEvent::Move:
        updateCurrentPageInfo();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// Scrolls by the least amount that shows the target. Outside a scroll area nothing happens, and
// the scroll bars themselves hold the values within their range.
void JXPageLayoutView::scrollRectToVisible(QRectF target)
{
    QAbstractScrollArea* area = enclosingScrollArea();
    if (!area)
        return;
    const QRectF visible = visibleRect();
    auto delta = [](double start, double end, double visibleStart, double visibleEnd) {
        if (start < visibleStart)
            return start - visibleStart;
        // With 0 to 600 in view, a target from 500 to 700 scrolls by 100, just enough for its end.
        // One from 500 to 1300 would need 700, but is held to 500 so that its start stays in view.
        if (end > visibleEnd)
            return std::min(end - visibleEnd, start - visibleStart);
        return 0.0;
    };
    // The distances are in points, the scroll bars count widget pixels.
    const double dx = delta(target.left(), target.right(), visible.left(), visible.right()) * m_magnification;
    const double dy = delta(target.top(), target.bottom(), visible.top(), visible.bottom()) * m_magnification;
    if (dx != 0)
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + int(std::lround(dx)));
    if (dy != 0)
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + int(std::lround(dy)));
}

void JXPageLayoutView::scrollToPage(quint64 pageNumber)
{
    // Page numbers count from 1 here; 0 asks for the last page.
    if (pageNumber == 0)
        pageNumber = m_realPageCount;
    QRectF page = pageFrameOfPage(qsizetype(pageNumber) - 1);
    // Cut to the visible height so that the page's top is brought into view; a taller target would
    // let scrolling stop at other parts of the page.
    page.setHeight(std::min(page.height(), visibleRect().height()));
    scrollRectToVisible(page);
}

// Goes to the last page in view if it does not fit yet, otherwise to the one after it. The scroll
// position across the reading direction is kept by reusing that side of the visible rectangle.
void JXPageLayoutView::scrollToNextPage()
{
    const Range range = visiblePageRange();
    const QList<TextView*> views = textViews();
    if (range.length == 0 || views.isEmpty()) {
        // No page in view: start from the first.
        scrollToPage(1);
        return;
    }
    const qsizetype first = range.location;
    const qsizetype length = range.length;
    const QRectF visible = visibleRect();
    // Index, counted from 0, of the last visible page: pages 2 and 3 in view give 2 + 2 - 2 = 2,
    // which is page 3.
    qsizetype k = first + length - 2;
    const QRectF last = frameOfTextView(views.at(k));
    const auto count = qsizetype(m_realPageCount);
    if (m_layoutOrientation == 1) {
        const QRectF extended
            = pagelayoutview::withHeightExtendedTo(visible, last.y() + last.height() + 50 - visible.y());
        if (length == 1 || extended.contains(last))
            k = first + length - 1;
        if (k < count && k < views.size()) {
            const QRectF page = pageFrameOfPage(k);
            scrollRectToVisible(QRectF(page.x(), visible.y(), visible.width(), page.height()));
        } else {
            scrollRectToVisible(QRectF(0, 0, 5, 5));
        }
        return;
    }
    // Stretched sideways past the page's right edge, so a page wider than the window still counts
    // as fully shown when its height fits.
    const QRectF extended = pagelayoutview::withWidthExtendedTo(visible, last.x() + last.width() + 50 - visible.x());
    bool advance = length == 1 || extended.contains(last);
    // An odd first page with one more in view is a complete spread, so the next step leaves it.
    if (m_usesFacingPages && length == 2 && first % 2 == 1)
        advance = true;
    // With facing pages the step leads to the first page of the next spread. Pages 1 and 2 in
    // view: k is 1, the sum 3 is odd, one step gives index 2, page 3. Page 1 alone: k is 0, the
    // sum 2 is even, two steps also give page 3.
    if (advance)
        k += !m_usesFacingPages ? 1 : ((first + length) % 2 == 1 ? 1 : 2);
    if (k < count && k < views.size()) {
        const QRectF page = pageFrameOfPage(k);
        scrollRectToVisible(QRectF(visible.x(), page.y(), page.width(), visible.height()));
    } else {
        // Past the last page, a small rectangle at the bottom takes the view to the end.
        scrollRectToVisible(QRectF(0, m_frame.bottom() - 5, 5, 5));
    }
}

// Returns to the start of the first page in view if that start is scrolled away, otherwise goes to
// the page before.
void JXPageLayoutView::scrollToPreviousPage()
{
    const Range range = visiblePageRange();
    const QList<TextView*> views = textViews();
    if (views.isEmpty())
        return;
    const qsizetype first = range.location;
    const QRectF visible = visibleRect();
    qsizetype k = first - 1;
    const QRectF firstFrame = frameOfTextView(views.at(std::clamp<qsizetype>(k, 0, views.size() - 1)));
    if (m_layoutOrientation == 1) {
        // Vertical text starts at the right edge, so the page's start is its rightmost 50 points.
        const QRectF strip(firstFrame.x() + firstFrame.width() - 50, firstFrame.y(), 50, firstFrame.height());
        const QRectF extended
            = pagelayoutview::withHeightExtendedTo(visible, firstFrame.y() + firstFrame.height() + 50 - visible.y());
        if (extended.contains(strip))
            k = first - 2;
        if (k < 0) {
            // The first page stands furthest to the right here, so the beginning of the text is
            // the frame's right end.
            scrollRectToVisible(QRectF(m_frame.right() - 5, 0, 5, 5));
        } else {
            const QRectF page = pageFrameOfPage(k);
            scrollRectToVisible(QRectF(page.x(), visible.y(), visible.width(), page.height()));
        }
        return;
    }
    const QRectF strip(firstFrame.x(), firstFrame.y(), firstFrame.width(), 50);
    const QRectF extended
        = pagelayoutview::withWidthExtendedTo(visible, firstFrame.x() + firstFrame.width() + 50 - visible.x());
    // With facing pages the first page of a spread leads to the first of the spread before, index
    // 2 to 0, and the second page leads to its own partner, 3 to 2. From index 0 the result is
    // negative and the view goes to the top.
    if (extended.contains(strip))
        k -= !m_usesFacingPages ? 1 : (k % 2 == 1 ? 1 : 2);
    if (k < 0) {
        scrollRectToVisible(QRectF());
    } else {
        const QRectF page = pageFrameOfPage(k);
        scrollRectToVisible(QRectF(visible.x(), page.y(), page.width(), visible.height()));
    }
}

// Each scroll step restarts the delay, so the full redraw comes once, after the scrolling has
// paused.
void JXPageLayoutView::enclosingScrollViewDidScroll()
{
    platform::cancelPreviousPerformRequests(this, pagelayoutview::RedisplayAction);
    platform::performAfterDelay(
        this, pagelayoutview::RedisplayAction, QVariant(), 0.1, [this] { redisplayAfterScroll(); });
}

void JXPageLayoutView::redisplayAfterScroll()
{
    // In the widgets' own (magnified) coordinates.
    const QRectF visible = magnified(visibleRect());
    update(visible.toAlignedRect());
    for (TextView* view : textViews()) {
        // Both rectangles are in this view's pixels; the shared part is then moved into the
        // child's own coordinates, which its update expects.
        const QRectF frame = view->geometry();
        if (frame.intersects(visible))
            view->update(visible.intersected(frame).translated(-frame.topLeft()).toAlignedRect());
    }
}

// --- Loading overlay

QWidget* JXPageLayoutView::progressIndicator() const
{
    return m_progressIndicator;
}

bool JXPageLayoutView::isShowingTextLoadingProgress() const
{
    // Asks isHidden and not isVisible, because a child of a window not shown yet is not visible
    // though it was told to show.
    return m_progressIndicator && m_progressIndicator->parentWidget() == this && !m_progressIndicator->isHidden();
}

// The first page's text is hidden while the overlay stands in its place. The two widgets are made
// on first use and then kept hidden for the next time.
void JXPageLayoutView::setShowTextLoadingProgress(bool show)
{
    if (show == isShowingTextLoadingProgress())
        return;
    if (show) {
        if (TextView* first = firstTextView())
            first->hide();
        if (!m_progressIndicator) {
            auto* spinner = new QProgressBar(this);
            // Equal limits make Qt show a busy indicator without a percentage.
            spinner->setRange(0, 0);
            spinner->setTextVisible(false);
            spinner->setFixedSize(16, 16);
            m_progressIndicator = spinner;
            m_progressTextField = new QLabel(platform::localized("Loading text..."), this);
            QFont font = QApplication::font();
            font.setPointSizeF(20);
            m_progressTextField->setFont(font);
            m_progressTextField->setFixedSize(140, 25);
            QPalette palette = m_progressTextField->palette();
            palette.setColor(QPalette::WindowText, QColor::fromRgbF(0.5f, 0.5f, 0.5f));
            m_progressTextField->setPalette(palette);
        }
        m_progressIndicator->show();
        m_progressTextField->show();
        // Must follow the show calls, since positioning does nothing while the overlay counts as
        // hidden.
        updateTextLoadingProgressPositionIfNecessary();
    } else {
        // The indicator exists here: this branch is reached only when the overlay was showing.
        m_progressIndicator->hide();
        m_progressTextField->hide();
        if (TextView* first = firstTextView())
            first->show();
    }
    update();
}

void JXPageLayoutView::updateTextLoadingProgressPositionIfNecessary()
{
    if (!isShowingTextLoadingProgress())
        return;
    // The first page (the printed page map exists only while printing).
    const QRectF page = pageFrameOfPage(0);
    // 161 is the width of the pair: the label's 140 plus the 21 at which it starts. On a page 612
    // wide it begins at 225.5.
    const double x = page.x() + (page.width() - 161) / 2;
    const double y = page.y() + (page.height() - 25) / 3;
    const double m = m_magnification;
    // The page position is scaled, but the offsets of 21 and -5 are not, as these widgets keep
    // their pixel size at every magnification.
    m_progressIndicator->move(int(std::lround(x * m)), int(std::lround(y * m)));
    m_progressTextField->move(int(std::lround(x * m + 21)), int(std::lround(y * m - 5)));
}

// --- Drawing

void JXPageLayoutView::rebuildDrawingPageRects()
{
    // Works out the rectangles that paintEvent outlines, in points and magnified. It has to run
    // again after any change to page positions, the padding, the facing setting or the
    // magnification.
    m_drawingPageRects.clear();
    m_scaledDrawingPageRects.clear();
    const QList<TextView*> views = textViews();
    m_drawingPageRectsViewCount = views.size();
    if (views.isEmpty())
        return;
    const bool horizontalFacing = m_layoutOrientation != 1 && m_usesFacingPages;
    // Pages drawn apart: one rectangle for each page or, when facing, one for each spread, taken
    // from its first page (even index) and widened over the partner.
    if (m_pageSeparationPadding > 1.0) {
        for (qsizetype i = 0; i < views.size(); ++i) {
            const QRectF page = pageFrameForTextView(views.at(i));
            if (!horizontalFacing)
                m_drawingPageRects.append(page);
            else if (i % 2 == 0)
                m_drawingPageRects.append(widenedForFacingPage(page));
        }
    } else {
        // One paper for all pages: uniting the first and the last page covers those between.
        QRectF paper = pageFrameForTextView(views.first());
        if (views.size() > 1)
            paper = paper.united(pageFrameForTextView(views.last()));
        // An odd count ends in the same column as it began, so the union is one page wide and must
        // be widened to the full spread; with an even count the last page covers the second column
        // already.
        if (horizontalFacing && (views.size() == 1 || views.size() % 2 == 1))
            paper = widenedForFacingPage(paper);
        m_drawingPageRects.append(paper);
    }
    for (const QRectF& paper : std::as_const(m_drawingPageRects))
        m_scaledDrawingPageRects.append(magnified(paper));
    updateDrawingPageRects();
}

void JXPageLayoutView::addDrawingPageRectOfNewPage(const TextView* view)
{
    // Rebuilding every page's rect for each page added made laying out a long book quadratic. Pages drawn
    // apart keep their rects; one paper for all (no padding) is rebuilt, from its first and last pages.
    const qsizetype count = qsizetype(m_layoutManager->textContainers().size());
    // Appending is right only when exactly one page has come in since the last time and it is the
    // last one; anything else falls back to rebuilding.
    if (!view || m_pageSeparationPadding <= 1.0 || count != m_drawingPageRectsViewCount + 1 || count < 2
        || m_layoutManager->textContainers().back()->textView() != view) {
        rebuildDrawingPageRects();
        return;
    }
    m_drawingPageRectsViewCount = count;
    const bool horizontalFacing = m_layoutOrientation != 1 && m_usesFacingPages;
    // An odd index is the second page of a spread, already covered by its partner's widened
    // rectangle.
    if (horizontalFacing && (count - 1) % 2 != 0)
        return;
    const QRectF page = pageFrameForTextView(view);
    m_drawingPageRects.append(horizontalFacing ? widenedForFacingPage(page) : page);
    m_scaledDrawingPageRects.append(magnified(m_drawingPageRects.last()));
    updateDrawingPageRects();
}

// Adds the facing page and the one-point gap: a page 612 wide grows by 613 to 1225, to the left
// when running right to left.
QRectF JXPageLayoutView::widenedForFacingPage(QRectF rect) const
{
    const double widened = pagelayoutview::rounded(pageWidth() + 1);
    if (m_usesRightToLeftLayout)
        return QRectF(rect.x() - widened, rect.y(), rect.width() + widened, rect.height());
    return QRectF(rect.x(), rect.y(), rect.width() + widened, rect.height());
}

void JXPageLayoutView::updateDrawingPageRects()
{
    if (QAbstractScrollArea* area = enclosingScrollArea())
        area->viewport()->update();
    else
        update();
}

bool JXPageLayoutView::isDrawingRectInsideTextViewPage(QRectF rect) const
{
    // The asker's rectangle is in the view's own (magnified) coordinates.
    rect = QRectF(rect.topLeft() / m_magnification, rect.size() / m_magnification);
    for (TextView* view : textViews()) {
        // The rectangle must lie wholly within one page and clear of its outer 2 points; one that
        // spans two pages gives false.
        if (pageFrameForTextView(view).adjusted(2, 2, -2, -2).contains(rect))
            return true;
    }
    return false;
}

// Mixes the page colour with white when it contrasts with white and with black otherwise, so the
// outline stands off from dark and light pages alike.
QColor JXPageLayoutView::frameColor() const
{
    if (JXColorAdditions::contrastsWithWhite(m_pageBackgroundColor))
        return JXColorAdditions::blendedColor(m_pageBackgroundColor, 0.15, Qt::white);
    return JXColorAdditions::blendedColor(m_pageBackgroundColor, 0.25, Qt::black);
}

QColor JXPageLayoutView::pageBorderColor() const
{
    if (JXColorAdditions::contrastsWithWhite(m_pageBackgroundColor)) {
        // The desktop's tertiary label colour: its text colour, faint.
        QColor tertiary = QApplication::palette().color(QPalette::Active, QPalette::Text);
        tertiary.setAlphaF(0.26f);
        return tertiary;
    }
    return QColor::fromRgbF(0.6f, 0.6f, 0.6f, 1.0f);
}

// Paints in three passes, each over the last: paper outlines, then margins of the pages in view
// with their lines and borders, then the blank partner of a lone last page. The text views are
// children, so Qt paints them afterwards on top.
void JXPageLayoutView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Everything is drawn in points; the magnification scales it.
    painter.scale(m_magnification, m_magnification);
    const QRectF visible = visibleRect();
    const QRectF dirty(
        QRectF(event->rect()).topLeft() / m_magnification, QRectF(event->rect()).size() / m_magnification);
    const QRectF bounds(QPointF(0, 0), QSizeF(size()) / m_magnification);
    const double width = pageWidth();
    const double widened = pagelayoutview::rounded(width + 1);
    const bool horizontal = m_layoutOrientation != 1;
    const QColor frame = frameColor();
    const QColor border = pageBorderColor();

    // Outlines of the paper.
    for (const QRectF& paper : m_drawingPageRects) {
        if (!paper.intersects(visible))
            continue;
        QColor color = frame;
        if (horizontal && m_usesFacingPages) {
            const QRectF left(paper.x(), paper.y(), width, paper.height());
            const QRectF right(paper.right() - width, paper.y(), width, paper.height());
            // In a spread 1225 wide with pages of 612, the left half ends at 612 and the right
            // begins at 613, a gap of 1.
            const double gap = right.x() - left.right();
            if (QAbstractScrollArea* area = enclosingScrollArea(); area && gap > 0) {
                // With page borders on, the gap takes the viewport's background, and so do the two
                // outlines below, since they use the same variable.
                if (m_drawsPageBorders)
                    color = area->viewport()->palette().color(area->viewport()->backgroundRole());
                painter.fillRect(QRectF(left.right(), paper.y(), gap, paper.height()), color);
            }
            pagelayoutview::frameRect(painter, left, color);
            pagelayoutview::frameRect(painter, right, color);
        } else {
            pagelayoutview::frameRect(painter, paper, color);
        }
    }

    // The paper of each page in view, round its text view (which paints its own area).
    const QList<TextView*> views = textViews();
    for (qsizetype i = 0; i < views.size(); ++i) {
        const QRectF page = pageFrameForTextView(views.at(i));
        if (!page.intersects(visible))
            continue;
        const QRectF text = textViewFrameForPageFrame_atPageNumber(page, quint64(i + 1));
        QPainterPath paper;
        // Under the odd-even rule the inner rectangle becomes a hole, so just the margins are
        // filled. The hole is a point smaller on each side than the text view, so no seam shows
        // between the two.
        paper.setFillRule(Qt::OddEvenFill);
        paper.addRect(page & dirty & bounds);
        paper.addRect(text.adjusted(1, 1, -1, -1) & dirty & bounds);
        painter.fillPath(paper, m_pageBackgroundColor);
        if (m_pageSeparationPadding == 1.0) {
            painter.setPen(QPen(frame, 1));
            if (horizontal) {
                // The half point centres the one-point line in the gap: a page ending at 792 gets
                // its line at 792.5, covering 792 to 793.
                const double y = pagelayoutview::rounded(page.y() + page.height()) + 0.5;
                painter.drawLine(QPointF(page.x(), y), QPointF(page.x() + page.width(), y));
            } else {
                const double x = pagelayoutview::rounded(page.x() + page.width()) + 0.5;
                painter.drawLine(QPointF(x, page.y()), QPointF(x, page.y() + page.height()));
            }
        }
        if (m_showsMarginGuides)
            pagelayoutview::frameRect(painter, pagelayoutview::integral(text.adjusted(-1, -1, 1, 1)), frame);
        if (m_drawsPageBorders)
            pagelayoutview::frameRect(painter, page, border);
    }

    // The empty partner of a last page that stands alone in its spread.
    if (horizontal && m_usesFacingPages && m_realPageCount % 2 == 1 && !views.isEmpty()) {
        const QRectF page = pageFrameForTextView(views.last());
        QRectF partner(m_usesRightToLeftLayout ? 0 : widened, page.y(), width, page.height());
        // With one continuous paper the partner is a full page high, measured up from the last
        // page's bottom. setY moves the top edge and keeps the bottom, which changes the height,
        // so the height must be set after it.
        if (m_pageSeparationPadding <= 1.0) {
            partner.setY(page.y() + page.height() - pageHeight());
            partner.setHeight(pageHeight());
        }
        painter.fillRect(partner, m_pageBackgroundColor);
        if (m_drawsPageBorders)
            pagelayoutview::frameRect(painter, partner, border);
    }
}

void JXPageLayoutView::forwardMouseEvent(TextView* view, QMouseEvent* event)
{
    // Both positions are in this view's pixels, so the magnification does not enter here.
    const QPointF local = event->position() - QPointF(view->geometry().topLeft());
    JXForwardedEvents::forwardMouseEvent(*this, *event, *view, local);
}

// Tests against page frames and not text views, so a press in a page's margin also reaches that
// page's text. The view is remembered, and the drag and release that follow go to it even when the
// pointer leaves the page.
void JXPageLayoutView::mousePressEvent(QMouseEvent* event)
{
    m_mouseTarget = nullptr;
    const QPointF point = event->position() / m_magnification;
    for (TextView* view : textViews()) {
        if (!pageFrameForTextView(view).contains(point))
            continue;
        // A press a page's text ignored (the right button) comes back here; it is not sent again.
        if (JXForwardedEvents::cameBack(*this, *event)) {
            event->ignore();
            return;
        }
        view->setFocus(Qt::MouseFocusReason);
        m_mouseTarget = view;
        forwardMouseEvent(view, event);
        return;
    }
}

void JXPageLayoutView::mouseMoveEvent(QMouseEvent* event)
{
    // Moves without a press on a page have no target and are dropped.
    if (m_mouseTarget)
        forwardMouseEvent(m_mouseTarget, event);
}

void JXPageLayoutView::mouseReleaseEvent(QMouseEvent* event)
{
    if (TextView* view = m_mouseTarget) {
        // Cleared before forwarding, so the drag is already over if handling the release leads
        // back into this view.
        m_mouseTarget = nullptr;
        forwardMouseEvent(view, event);
    }
}
