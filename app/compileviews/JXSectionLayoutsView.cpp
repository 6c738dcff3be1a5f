/*
 * Shows the sections as a centred column of boxes with sample text, and handles their selection,
 * edit icons, keyboard and accessibility. reloadData() runs tile(), which asks the data source and
 * the delegate about each section, caches one rectangle and one sample per section and sizes the
 * widget; painting, hit testing and scrolling then read that cache, so a change that affects
 * geometry has to be followed by a reload. A mouse press records which box or icon was hit and the
 * release acts on it. Selection changes are posted as a notification, which setDelegate() has
 * wired to the delegate. The view and its scroll area hold each other, and either may be destroyed
 * first.
 */
#include "JXSectionLayoutsView.h"

#include "app/compileviews/PLMCompileSheetImages.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/foundation/JXStringAdditions.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAlignment.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <QtDebug>
#include <cmath>

namespace jxsectionlayoutsview {

// Used for the titles inside the boxes as well as the page and section break labels.
constexpr double SmallSystemFontSize = 11;

// Halves away from zero, as the layout rules round.
double roundPoint(double value)
{
    return std::round(value);
}

// Alpha runs from 0, invisible, to 1, solid black. Painted over a fill it darkens the fill by that
// share, which is how the borders, break labels and pressed states get their greys.
QColor blackAt(double alpha)
{
    QColor colour(Qt::black);
    colour.setAlphaF(float(alpha));
    return colour;
}

QColor whiteAt(double alpha)
{
    QColor colour(Qt::white);
    colour.setAlphaF(float(alpha));
    return colour;
}

// Fills on whole pixels: the raster engine blends fractional rectangles span by span, many times slower.
QRect pixelRect(const QRectF& rect)
{
    return rect.toRect();
}

// Maps the text system's alignment to Qt's for fillTextDocument(). An alignment without a case of
// its own is laid out from the left.
Qt::Alignment blockAlignment(platform::TextAlignment alignment)
{
    switch (alignment) {
    case platform::TextAlignment::Center:
        return Qt::AlignHCenter;
    case platform::TextAlignment::Right:
        return Qt::AlignRight;
    case platform::TextAlignment::Justified:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

// Keeps the view out of its scroll area's teardown: the view's owner deletes it, whoever goes first.
class ScrollArea : public QScrollArea {
public:
    // The view outlives a scroll area its window deletes: it stops watching the clip view while this is
    // still a scroll area, since the clip view's own destruction sends it events.
    ~ScrollArea() override
    {
        // Null when the view's destructor has already taken itself out, in which case there is no
        // filter to remove.
        if (QWidget* view = widget())
            viewport()->removeEventFilter(view);
        // A scroll area owns its widget and would delete it along with itself. Taking the view out
        // first clears that parent link.
        takeWidget();
    }
};

} // namespace jxsectionlayoutsview

// Builds the view together with the scroll area that holds it. No boxes exist yet: the first
// tiling comes with a delegate, a reload or a resize of the viewport.
JXSectionLayoutsView::JXSectionLayoutsView()
{
    using namespace jxsectionlayoutsview;
    setObjectName(QStringLiteral("sectionLayoutsView"));
    // Without tracking, Qt reports moves only while a button is held, and the edit icon would not
    // follow the mouse.
    setMouseTracking(true);
    m_backgroundColor = JXColorPlmAppKitAdditions::plumenerBackgroundColor();
    m_floatingHeaderFont = platform::FontManager::systemFont(12);
    m_floatingFooterFont = platform::FontManager::systemFont(12);
    m_inlineHeaderFont = platform::FontManager::systemFont(SmallSystemFontSize);
    // The line heights are measured once here, and both tile() and the painting code build on
    // them. A font changed without its height would put titles outside the room reserved for them.
    m_floatingHeaderHeight = JXDefaultLineHeightForFont(m_floatingHeaderFont, false);
    m_floatingFooterHeight = JXDefaultLineHeightForFont(m_floatingFooterFont, false);
    m_inlineHeaderHeight = JXDefaultLineHeightForFont(m_inlineHeaderFont, false);
    // Gives sizeHint() an answer until the first tile() works out the real size.
    m_requiredSize = size();
    setFocusPolicy(Qt::StrongFocus);
    installAccessibilityFactory();

    auto* scrollArea = new ScrollArea;
    scrollArea->setObjectName(QStringLiteral("sectionLayoutsScrollView"));
    scrollArea->setAccessibleName(platform::localized("Section Layouts"));
    // tile() sets the view's size itself. A resizable widget would be stretched by the scroll
    // area, against that size.
    scrollArea->setWidgetResizable(false);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidget(this);
    // The box width follows the viewport's width, so eventFilter() has to hear of the viewport's
    // resizes.
    scrollArea->viewport()->installEventFilter(this);
    m_scrollArea = scrollArea;
}

// Undoes the ties in order: the delegate's observer first, so that no notification can call into a
// destroyed view, then the filter, then the parent link, and last the scroll area itself, which
// this class deletes.
JXSectionLayoutsView::~JXSectionLayoutsView()
{
    if (m_delegate)
        platform::NotificationCenter::defaultCenter().removeObserver(m_delegate, SelectionDidChangeNotification, this);
    // The window may have deleted the scroll area before the view, so it is checked first.
    if (m_scrollArea) {
        m_scrollArea->viewport()->removeEventFilter(this);
        m_scrollArea->takeWidget();
        delete m_scrollArea.data();
    }
}

QWidget* JXSectionLayoutsView::view()
{
    // This is what a caller puts into a layout. Once the scroll area is gone, the bare view stands
    // in for it.
    return m_scrollArea ? static_cast<QWidget*>(m_scrollArea.data()) : this;
}

// --- Settings --------------------------------------------------------------------------------------------------

void JXSectionLayoutsView::setDelegate(PLMSectionLayoutsViewDelegate* delegate)
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The observer is registered under the delegate's own pointer, so the old one has to be
    // removed before m_delegate is overwritten. Otherwise the former delegate would go on hearing
    // of selections.
    if (m_delegate)
        center.removeObserver(m_delegate, SelectionDidChangeNotification, this);
    m_delegate = delegate;
    if (!delegate)
        return;
    // The lambda keeps the bare pointer, so a delegate has to be replaced or cleared here before
    // it is destroyed. The registration is limited to notifications posted by this view.
    center.addObserver(delegate, SelectionDidChangeNotification, this,
        [this, delegate](const platform::Notification&) { delegate->sectionLayoutsViewSelectionDidChange(*this); });
    reloadData();
}

// Titles take up room above, below or inside the boxes, so a repaint is not enough and everything
// is tiled again.
void JXSectionLayoutsView::setShowsTitles(bool shows)
{
    m_showsTitles = shows;
    reloadData();
}

// An upper limit only: tile() makes the boxes narrower when the container is too small for it.
void JXSectionLayoutsView::setMaxBoxWidth(double width)
{
    m_maxBoxWidth = width;
    reloadData();
}

// The width is the least margin left and right of the boxes; the height is the gap above each box
// and below the last one.
void JXSectionLayoutsView::setInterBoxPadding(QSizeF padding)
{
    m_interBoxPadding = padding;
    reloadData();
}

void JXSectionLayoutsView::setAllowsSelection(bool allows)
{
    if (allows == m_allowsSelection)
        return;
    // Has to be stored before the selection is cleared. setSelectedSectionIndex() accepts -1
    // unconditionally once selection is off, but without toggle selection it would otherwise keep
    // a valid box selected.
    m_allowsSelection = allows;
    setFocusPolicy(allows ? Qt::StrongFocus : Qt::NoFocus);
    if (!allows)
        setSelectedSectionIndex(-1);
}

// Changes how a selected box looks without the focus: with fading on, the other boxes are washed
// out and the selected one gets a black border; with it off, a band behind the selected box stays
// visible. Only colours depend on it, so no tiling is needed.
void JXSectionLayoutsView::setFadesUnselectedWhenUnfocussed(bool fades)
{
    m_fadesUnselectedWhenUnfocussed = fades;
    update();
}

void JXSectionLayoutsView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void JXSectionLayoutsView::setLayoutAppearance(int appearance)
{
    // The box geometry follows at the next reload.
    m_layoutAppearance = appearance;
    update();
}

// Keeps the edit icon drawn on this box, with a pale circle behind it, wherever the mouse is. The
// delegate still has to allow an icon for that section.
void JXSectionLayoutsView::setHighlightedEditIconIndex(qint64 index)
{
    m_highlightedEditIconIndex = index;
    update();
}

void JXSectionLayoutsView::setShowsEditIconOnMouseOver(bool shows)
{
    m_showsEditIconOnMouseOver = shows;
    update();
}

void JXSectionLayoutsView::setCurrentTrackedSectionIndex(qint64 index)
{
    // Every mouse move ends up here, so the view is repainted only when the mouse has gone to
    // another box.
    if (index == m_currentTrackedSectionIndex)
        return;
    m_currentTrackedSectionIndex = index;
    update();
}

bool JXSectionLayoutsView::drawsDark() const
{
    // Lightness runs from 0 to 255, so this splits in the middle. It reads the palette's window
    // colour, not m_backgroundColor.
    return palette().color(QPalette::Window).lightness() < 128;
}

// --- Geometry ---------------------------------------------------------------------------------------------------

qint64 JXSectionLayoutsView::numberOfSections() const
{
    // Asked afresh on each call, so the answer may differ from the number of cached rectangles
    // until the next tile(). Without a data source there are no sections. The cast is there
    // because the data source takes a view that is not const.
    return m_dataSource
        ? qint64(m_dataSource->numberOfSectionsInSectionLayoutsView(const_cast<JXSectionLayoutsView&>(*this)))
        : 0;
}

QSize JXSectionLayoutsView::sizeHint() const
{
    return m_requiredSize.toSize();
}

void JXSectionLayoutsView::reloadData()
{
    // A selection beyond the new end is dropped silently: the member is written directly and no
    // notification is posted.
    if (m_selectedSectionIndex >= numberOfSections())
        m_selectedSectionIndex = -1;
    tile();
    update();
}

void JXSectionLayoutsView::tile()
{
    // resize() below can send resize events straight back to this view and its viewport. The flag
    // makes both handlers ignore them, which would otherwise start a second tiling inside this
    // one.
    m_isTiling = true;
    m_sectionRects.clear();
    m_sectionSamples.clear();
    const qint64 count = numberOfSections();
    // Inside the scroll area the visible width counts; standing alone, the view's own frame does.
    const QRectF container = m_scrollArea && m_scrollArea->widget() == this
        ? QRectF(QPointF(0, 0), QSizeF(m_scrollArea->viewport()->size()))
        : QRectF(geometry());
    const double width = container.width();
    double y = 0;
    if (count > 0) {
        // With a width of 500, a padding of 20 and a maximum of 400, the box is min(400, 460) =
        // 400 wide and starts at 50. With a width of 300 it is 260 wide and starts at 20. Rounding
        // down keeps the edges on whole pixels.
        const double boxWidth = std::min(m_maxBoxWidth, std::floor(width - 2 * m_interBoxPadding.width()));
        const double x = std::floor((width - boxWidth) / 2);
        for (qint64 i = 0; i < count; ++i) {
            // The room above and below the text: a border of 1 and an inset of 10 on either side.
            // drawInteriorOfSectionAtIndex() steps through the same distances, so the two have to
            // change together.
            double height = 22;
            // Only appearance 2 draws the title inside the box. Its band is the title's line plus
            // 3, and a section without a title gets no band.
            if (m_showsTitles && m_layoutAppearance == 2
                && !m_dataSource->sectionLayoutsView_titleForSection(*this, i).isEmpty())
                height = m_inlineHeaderHeight + 3 + 22;
            if (m_delegate) {
                // Null is passed for both strings as only the type matters here, so a delegate has
                // to accept null for either of them.
                const qint64 kind
                    = m_delegate
                          ->sectionLayoutsView_beforeSeparatorTypeForSection_customSeparatorString_parentheticalString(
                              *this, i, nullptr, nullptr);
                if (kind == 1 || kind == 2)
                    height += PageOrSectionSeparatorHeight;
            }
            double textHeight = 0;
            // The sample is kept as well as measured, so that painting shows the very text the
            // height was worked out from and need not ask for it again. Samples and rectangles are
            // added in step and share their indexes.
            m_sectionSamples.push_back(attributedStringForSectionAtIndex(i, boxWidth, &textHeight));
            height += textHeight;
            y += m_interBoxPadding.height();
            // Appearance 1 puts the title above the box and so moves the box down; appearance 0
            // puts it below and adds the room after the box. With a padding of 20, a footer line
            // of 15 and boxes 100 high, appearance 0 gives tops of 20 and 159: 20 + 100 + 15 + 4 +
            // 20.
            const double top = m_showsTitles && m_layoutAppearance == 1 ? y + m_floatingHeaderHeight + 4 : y;
            m_sectionRects.emplace_back(x, top, boxWidth, height);
            y = top + height;
            if (m_showsTitles && m_layoutAppearance == 0)
                y += m_floatingFooterHeight + 4;
        }
    }
    // At least as high as the container, so the view also covers the space under the last box,
    // paints its background and receives clicks there.
    const double height = std::max(y + m_interBoxPadding.height(), container.height());
    m_requiredSize = QSizeF(width, height);
    resize(int(std::ceil(width)), int(std::ceil(height)));
    updateGeometry();
    m_isTiling = false;
    // Tool tips are asked at the moment they show (event()), the mouse-over box by every move.
    if (m_currentTrackedSectionIndex >= qint64(m_sectionRects.size()))
        setCurrentTrackedSectionIndex(-1);
}

QRectF JXSectionLayoutsView::rectOfSectionAtIndex(qint64 index) const
{
    // Both counts are checked because the data source may have gained or lost sections since the
    // last tile(). An index outside either one gives a null rectangle, which callers test for.
    if (index < 0 || index >= numberOfSections() || index >= qint64(m_sectionRects.size()))
        return {};
    return m_sectionRects[size_t(index)];
}

QRectF JXSectionLayoutsView::editIconRectOfSection(qint64 index) const
{
    const QRectF box = rectOfSectionAtIndex(index);
    if (box.isNull())
        return {};
    // 16 by 16, set 4 in from the top and right edges. For a box with its right edge at 450 and
    // its top at 100 it covers 430 to 446 and 104 to 120.
    return {box.right() - 20, box.top() + 4, 16, 16};
}

QRectF JXSectionLayoutsView::selectionRectForSectionAtIndex(qint64 index) const
{
    // The index must belong to a laid out box, since an empty rectangle would be grown below like
    // any other.
    QRectF rect = rectOfSectionAtIndex(index);
    if (m_layoutAppearance == 2)
        return rect.adjusted(-10, -10, 10, 10);
    if (m_layoutAppearance == 1)
        return rect.adjusted(-1, -1, 1, 1);
    // Without fading, the selection is a band across the whole view, reaching halfway into the
    // gaps. With a padding of 20, a box from 100 to 150 gets a band from 90 to 160, and the
    // title's room is added below.
    if (!m_fadesUnselectedWhenUnfocussed) {
        const double grow = jxsectionlayoutsview::roundPoint(m_interBoxPadding.height() / 2);
        rect = QRectF(0, rect.top() - grow, width(), rect.height() + 2 * grow);
    }
    if (m_showsTitles && m_dataSource)
        rect.setHeight(rect.height() + m_floatingFooterHeight + 4);
    return rect;
}

qint64 JXSectionLayoutsView::indexOfSectionAtPoint(QPointF point) const
{
    // Works on the cached rectangles alone. Titles and gaps belong to no box and give -1.
    for (size_t i = 0; i < m_sectionRects.size(); ++i) {
        const QRectF& rect = m_sectionRects[i];
        // Half-open on the right and bottom edges, as the platform's mouse test is.
        if (point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top()
            && point.y() < rect.bottom())
            return qint64(i);
    }
    return -1;
}

// --- Selection --------------------------------------------------------------------------------------------------

void JXSectionLayoutsView::setSelectedSectionIndex(qint64 index)
{
    // With selection off, whatever is asked for becomes -1.
    qint64 chosen = m_allowsSelection ? index : -1;
    if (chosen == m_selectedSectionIndex)
        return;
    // Toggle selection takes the index as given. Otherwise it is brought into range: with five
    // boxes, 9 becomes 4 and -3 becomes 0. This comes after the comparison above, so a request for
    // 9 while 4 is selected still posts the notification.
    if (!m_usesToggleSelection) {
        const qint64 count = numberOfSections();
        if (!m_allowsSelection || count == 0) {
            chosen = -1;
        } else if (chosen == -1) {
            // Nothing chosen keeps a box that is selected; otherwise the last box.
            if (m_selectedSectionIndex >= 0 && m_selectedSectionIndex < count)
                return;
            chosen = count - 1;
        } else if (chosen < 0) {
            chosen = 0;
        } else if (chosen >= count) {
            chosen = count - 1;
        }
    }
    m_selectedSectionIndex = chosen;
    update();
    platform::NotificationCenter::defaultCenter().post(SelectionDidChangeNotification, this);
}

// Goes around setSelectedSectionIndex(), which may hold on to a selected box when asked for -1.
// The notification is posted even when nothing was selected.
void JXSectionLayoutsView::deselectAll()
{
    m_selectedSectionIndex = -1;
    update();
    platform::NotificationCenter::defaultCenter().post(SelectionDidChangeNotification, this);
}

// --- Scrolling --------------------------------------------------------------------------------------------------

void JXSectionLayoutsView::scrollSectionAtIndexToVisible(qint64 index)
{
    const QRectF rect = rectOfSectionAtIndex(index);
    if (rect.isNull() || !m_scrollArea)
        return;
    // The centre with half the size as margins asks for the whole box to be brought into view.
    m_scrollArea->ensureVisible(
        int(rect.center().x()), int(rect.center().y()), int(rect.width() / 2), int(rect.height() / 2));
}

void JXSectionLayoutsView::scrollSectionAtIndexToCenter(qint64 index)
{
    const QRectF rect = rectOfSectionAtIndex(index);
    if (rect.isNull() || !m_scrollArea)
        return;
    const double visibleHeight = m_scrollArea->viewport()->height();
    double y = 0;
    // A box that fits is centred: a top of 500, a height of 100 and a viewport of 400 give 500 +
    // 50 - 200 = 350. Near the start the result would be negative and is held at 0.
    if (rect.height() < visibleHeight) {
        y = std::max(0.0, jxsectionlayoutsview::roundPoint(rect.top() + rect.height() / 2 - visibleHeight / 2));
    } else if (!m_showsTitles || m_layoutAppearance == 2) {
        scrollSectionAtIndexToVisible(index);
        // A box taller than the viewport cannot be centred. With no title outside it, bringing it
        // into view is enough; the branches below line up the edge that carries the title.
        return;
    } else if (m_layoutAppearance == 1) {
        y = rect.top() - (m_floatingHeaderHeight + 2);
    } else {
        // Puts the end of the title at the bottom of the viewport: a box bottom of 900, a footer
        // line of 15 and a viewport of 400 give 900 + 15 + 4 - 400 = 519.
        y = rect.bottom() + m_floatingFooterHeight + 4 - visibleHeight;
    }
    m_scrollArea->verticalScrollBar()->setValue(int(y));
}

void JXSectionLayoutsView::scrollToOrigin()
{
    if (m_scrollArea)
        m_scrollArea->verticalScrollBar()->setValue(0);
}

// --- Sample texts -----------------------------------------------------------------------------------------------

platform::Attributes JXSectionLayoutsView::attributesForSeparatorsFromText(const platform::AttributedString& text)
{
    // A separator takes over the look of the sample's last character, then is made centred,
    // unindented, plain and colourless. An empty sample starts from no attributes and so gets the
    // user font.
    platform::Attributes attributes
        = text.isEmpty() ? platform::Attributes() : text.attributesAtIndex(text.length() - 1);
    const QVariant styleValue = attributes.value(platform::ParagraphStyleAttributeName);
    platform::ParagraphStyle style
        = styleValue.isValid() ? styleValue.value<platform::ParagraphStyle>() : platform::ParagraphStyle();
    style.setAlignment(platform::TextAlignment::Center);
    style.setFirstLineHeadIndent(0);
    style.setTailIndent(0);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    const QVariant fontValue = attributes.value(platform::FontAttributeName);
    QFont font = fontValue.isValid() ? fontValue.value<QFont>() : platform::FontManager::userFont();
    // Limits the size without ever raising it: 24 points become 14, while 11 stay 11.
    if (font.pointSizeF() > 14)
        font = platform::FontManager::convertFontToSize(font, 14);
    font = platform::FontManager::convertFontToNotHaveTrait(font, platform::BoldFontMask);
    font = platform::FontManager::convertFontToNotHaveTrait(font, platform::ItalicFontMask);
    // Where the family has no plain face the conversion answers the font as it was.
    font.setBold(false);
    font.setItalic(false);
    attributes.insert(platform::FontAttributeName, QVariant::fromValue(font));
    attributes.remove(platform::ForegroundColorAttributeName);
    attributes.remove(platform::BackgroundColorAttributeName);
    return attributes;
}

// Puts together what a box shows: a custom separator or blank lines for page padding, then the
// sample, then, where there is a separator between sections, that separator and the sample once
// more. Custom separators come with type 3 and padding with types 1 and 2, so one box does not get
// both. Passing null for the height skips the measuring.
platform::AttributedString JXSectionLayoutsView::attributedStringForSectionAtIndex(
    qint64 index, double boxWidth, double* height)
{
    if (height)
        *height = 0;
    const std::optional<platform::AttributedString> sample
        = m_dataSource ? m_dataSource->sectionLayoutsView_attributedStringForSection(*this, index) : std::nullopt;
    QString custom;
    quint64 padding = 0;
    bool hasCustom = false;
    if (m_delegate) {
        const qint64 kind
            = m_delegate->sectionLayoutsView_beforeSeparatorTypeForSection_customSeparatorString_parentheticalString(
                *this, index, &custom, nullptr);
        if (kind == 3)
            hasCustom = !custom.isEmpty();
        else if (kind == 1 || kind == 2)
            padding = m_delegate->sectionLayoutsView_pagePaddingForSection(*this, index);
    }
    const QString between
        = m_delegate ? m_delegate->sectionLayoutsView_betweenCustomSeparatorTypeForSection(*this, index) : QString();
    platform::AttributedString result;
    if (padding > 0 || hasCustom || !between.isEmpty()) {
        const platform::AttributedString base = sample.value_or(platform::AttributedString());
        platform::MutableAttributedString text(base);
        // Each newline pushes the sample down by one line. They carry no attributes, so
        // fillTextDocument() sets them in the user font.
        if (padding > 0)
            text.insert(platform::AttributedString(QString(qsizetype(padding), QLatin1Char('\n'))), 0);
        // Taken from the untouched sample, so the padding just inserted has no say in how the
        // separator looks.
        const platform::Attributes separator = attributesForSeparatorsFromText(base);
        if (hasCustom) {
            text.insert(platform::AttributedString(custom + QLatin1Char('\n'), separator), 0);
            // Covers the separator without its newline: "***" before "Text" gives "***", a newline
            // and "Text", with a range of 0 to 3. The separators font is applied first, so the
            // delegate has the last word on the same range.
            const platform::Range range(0, custom.length());
            if (m_separatorsFont)
                text.addAttribute(platform::FontAttributeName, QVariant::fromValue(*m_separatorsFont), range);
            m_delegate->sectionLayoutsView_updateAttributedCustomSeparatorInText_atRange(*this, text, range);
        }
        if (!between.isEmpty()) {
            // One past the end, to skip the newline that closes the sample's last paragraph. For
            // "Text" and "#" the start is 5; the separator's attributes cover "#" and the newline
            // after it, while the font and the delegate's changes are limited to "#".
            const qsizetype start = text.length() + 1;
            text.replaceCharacters(platform::Range(text.length(), 0), QLatin1Char('\n') + between + QLatin1Char('\n'));
            text.setAttributes(separator, platform::Range(start, between.length() + 1));
            const platform::Range range(start, between.length());
            if (m_separatorsFont)
                text.addAttribute(platform::FontAttributeName, QVariant::fromValue(*m_separatorsFont), range);
            m_delegate->sectionLayoutsView_updateAttributedCustomSeparatorInText_atRange(*this, text, range);
            // The sample shows the separator between two sections laid out alike.
            text.append(base);
        }
        result = text;
    } else {
        result = sample.value_or(platform::AttributedString());
    }
    if (height)
        *height = heightForSectionText(result, boxWidth);
    return result;
}

void JXSectionLayoutsView::setUpTextDocumentIfNecessary()
{
    if (m_drawingDocument)
        return;
    m_drawingDocument = std::make_unique<QTextDocument>();
    // Qt's default margin would add to the measured height and shift the drawn text.
    m_drawingDocument->setDocumentMargin(0);
    // The document is refilled for every box measured or drawn, and an undo history of that would
    // serve nobody.
    m_drawingDocument->setUndoRedoEnabled(false);
}

void JXSectionLayoutsView::fillTextDocument(const platform::AttributedString& text, double width)
{
    setUpTextDocumentIfNecessary();
    QTextDocument& document = *m_drawingDocument;
    // Setting the width starts a new layout, so it is left alone when it has not changed. Boxes
    // share one width, which makes that the usual case.
    if (document.textWidth() != width)
        document.setTextWidth(width);
    // The old content goes in the same edit as the new one comes: one layout for both.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // An emptied document still has one block, which would pass the previous sample's formats on
    // to the new text.
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
    const QString& string = text.string();
    bool firstBlock = true;
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const platform::Range range = text.runRange(run);
        const platform::Attributes& attributes = text.runAttributes(run);
        QTextCharFormat format;
        const QVariant font = attributes.value(platform::FontAttributeName);
        format.setFont(font.isValid() ? font.value<QFont>() : platform::FontManager::userFont());
        const QVariant color = attributes.value(platform::ForegroundColorAttributeName);
        // Text without a colour of its own is set to black explicitly, as the boxes are white by
        // default even where the window is dark.
        format.setForeground(color.isValid() ? color.value<QColor>() : QColor(Qt::black));
        const QVariant background = attributes.value(platform::BackgroundColorAttributeName);
        if (background.isValid())
            format.setBackground(background.value<QColor>());
        const QVariant styleValue = attributes.value(platform::ParagraphStyleAttributeName);
        QTextBlockFormat block;
        if (styleValue.isValid()) {
            const auto style = styleValue.value<platform::ParagraphStyle>();
            block.setAlignment(jxsectionlayoutsview::blockAlignment(style.alignment()));
            // Qt counts the first line's indent from the left margin, while the style counts both
            // from the edge. A head indent of 20 with a first line at 0 becomes a margin of 20 and
            // an indent of -20, a hanging paragraph.
            block.setTextIndent(style.firstLineHeadIndent() - style.headIndent());
            block.setLeftMargin(style.headIndent());
            // A negative tail indent is measured from the right edge and turns into a margin; zero
            // and positive values set none.
            if (style.tailIndent() < 0)
                block.setRightMargin(-style.tailIndent());
        }
        // Every newline in a run starts a new block. A run of "Title" and a newline splits into
        // "Title" and an empty piece, so it leaves an empty block open, and the next run's first
        // piece goes on in that block.
        const QStringList lines = string.mid(range.location, range.length).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                cursor.insertBlock(block, format);
            } else if (firstBlock) {
                // The document already has its first block, so that one is formatted in place.
                // Inserting one here would leave a blank line on top.
                cursor.setBlockFormat(block);
                firstBlock = false;
            }
            if (!lines.at(i).isEmpty())
                cursor.insertText(lines.at(i), format);
        }
        // The paragraph takes the style of the run that ends it.
        if (!lines.isEmpty())
            cursor.setBlockFormat(block);
    }
    cursor.endEditBlock();
}

double JXSectionLayoutsView::heightForSectionText(const platform::AttributedString& text, double boxWidth)
{
    if (text.isEmpty())
        return 16;
    // The 20 are the 10 left free on each side of the text. drawSectionText() has to get the same
    // width, or the lines break elsewhere and the height no longer fits.
    fillTextDocument(text, boxWidth - 20);
    // Rounded up so that the last line is not cut short, and at least 16, which is also the height
    // of an empty sample.
    return std::max(16.0, std::ceil(m_drawingDocument->documentLayout()->documentSize().height()));
}

void JXSectionLayoutsView::drawSectionText(
    QPainter& painter, const platform::AttributedString& text, const QRectF& rect)
{
    if (text.isEmpty())
        return;
    // Compares the width with the one tile() measured with. The 1 added on both sides keeps
    // qFuzzyCompare usable near zero, where it does not work. A mismatch is only reported, and the
    // text is still drawn.
    if (!m_sectionRects.empty() && !qFuzzyCompare(rect.width() + 1, m_sectionRects.front().width() - 20 + 1))
        qWarning("** JXSectionLayoutsView: incorrect width passed in to -drawSectionText:inRect:");
    fillTextDocument(text, rect.width());
    painter.save();
    // The layout draws from the document's origin, so the painter is moved to the box's text area
    // and restored afterwards for the caller.
    painter.translate(rect.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_drawingDocument->documentLayout()->draw(&painter, context);
    painter.restore();
}

// --- Drawing ----------------------------------------------------------------------------------------------------

bool JXSectionLayoutsView::isFocused() const
{
    // A view that cannot be selected in counts as focused, so its boxes are not faded.
    if (!m_allowsSelection)
        return true;
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus)) && window() && window()->isActiveWindow();
}

bool JXSectionLayoutsView::delegateShowsEditIcon(qint64 index)
{
    return m_delegate && m_delegate->sectionLayoutsView_showsEditIconForSection(*this, index);
}

// Paints each box in layers, where the order matters: selection band, fill, border, interior, the
// wash over unselected boxes, title, and the shade of a pressed box. The wash comes before the
// title, which therefore keeps its full strength.
void JXSectionLayoutsView::paintEvent(QPaintEvent* event)
{
    using namespace jxsectionlayoutsview;
    QPainter painter(this);
    const QRectF dirty = QRectF(event->rect()).intersected(QRectF(rect()));
    const bool dark = drawsDark();
    painter.fillRect(pixelRect(dirty), m_layoutAppearance == 1 ? QColor(Qt::white) : m_backgroundColor);

    const bool drawsTitles = m_showsTitles && m_dataSource && m_layoutAppearance != 2;
    const QColor titleColour
        = m_layoutAppearance == 1 ? blackAt(0.5) : JXColorAdditions::contrastingLabelColor(m_backgroundColor);
    const QFont titleFont = m_layoutAppearance == 1 ? m_floatingHeaderFont : m_floatingFooterFont;
    if (m_sectionRects.empty())
        return;

    const bool focused = isFocused();
    const bool unfocused = m_allowsSelection && !focused;
    const qint64 count = qint64(m_sectionRects.size());
    for (qint64 i = 0; i < count; ++i) {
        const QRectF box = m_sectionRects[size_t(i)];
        // Titles and selection bands reach outside the box, so the dirty area is widened before
        // boxes are skipped. Otherwise a strip that holds only a title would be left blank.
        if (!box.intersects(dirty.adjusted(-20, -40, 20, 40)))
            continue;
        const bool selected = m_allowsSelection && i == m_selectedSectionIndex;
        QColor selection;
        if (selected) {
            // Appearance 0 with the focus gets a blended band and, on top, a ring of 3 in the
            // system's selection colour; the other appearances use that colour for the band
            // itself. Without the focus and with fading on, the colour stays invalid and no band
            // is drawn.
            if (focused && m_layoutAppearance != 0)
                selection = platform::alternateSelectedControlColor();
            else if (focused || !m_fadesUnselectedWhenUnfocussed)
                selection = dark ? JXColorAdditions::blendedColor(Qt::white, 0.9, m_backgroundColor)
                                 : JXColorAdditions::blendedColor(Qt::black, 0.7, m_backgroundColor);
            if (selection.isValid()) {
                painter.fillRect(pixelRect(selectionRectForSectionAtIndex(i)), selection);
                if (focused && m_layoutAppearance == 0)
                    painter.fillRect(pixelRect(box.adjusted(-3, -3, 3, 3)), platform::alternateSelectedControlColor());
            }
        }
        const QColor fill = m_delegate ? m_delegate->sectionLayoutsView_backgroundColorForSection(*this, i) : QColor();
        painter.fillRect(pixelRect(box), fill.isValid() ? fill : QColor(Qt::white));

        // The border: a 1-point line along the box inset by half a point.
        QPen border(Qt::NoPen);
        const QRectF line = box.adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_layoutAppearance == 1) {
            // The box under the mouse gets a solid darker border when it has an edit icon to
            // offer, whatever border type the delegate asks for.
            if (i == m_currentTrackedSectionIndex && m_showsEditIconOnMouseOver && delegateShowsEditIcon(i)) {
                border
                    = QPen(selected && selection.isValid() ? JXColorAdditions::blendedColor(selection, 0.5, Qt::black)
                                                           : blackAt(0.5),
                        1);
            } else {
                // Type 1 is a faint solid line; type 0 is dashed, or solid in the selection colour
                // when selected. Any other type leaves the box without a border.
                const qint64 kind = m_delegate ? m_delegate->sectionLayoutsView_flatBorderTypeForSection(*this, i) : 0;
                if (kind == 1) {
                    border = QPen(blackAt(0.2), 1);
                } else if (kind == 0) {
                    if (selected && selection.isValid()) {
                        border = QPen(selection, 1);
                    } else {
                        border = QPen(blackAt(0.3), 1);
                        border.setDashPattern({3, 3});
                    }
                }
            }
        } else if (!dark) {
            // An unfocused, fading view draws no selection band, so a full black border marks the
            // selected box instead.
            const bool emphasised = m_allowsSelection && m_fadesUnselectedWhenUnfocussed && unfocused && selected;
            border = QPen(emphasised ? QColor(Qt::black) : blackAt(0.5), 1);
        }
        if (border.style() == Qt::SolidLine) {
            // The line lies on the box's outer pixels, just filled: drawn as four opaque pixel rows and
            // columns of the colour it makes over that fill, which the raster engine fills directly.
            const QColor under = fill.isValid() ? fill : QColor(Qt::white);
            const QColor shown = JXColorAdditions::blendedColor(under, border.color().alphaF(), border.color());
            QColor opaque = shown;
            opaque.setAlpha(255);
            const QRect edge = pixelRect(box);
            painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), 1), opaque);
            // QRect's bottom() and right() are the last row and column inside the rectangle: a top
            // of 10 and a height of 50 give row 59. The line therefore stays on the box and does
            // not spill below it.
            painter.fillRect(QRect(edge.left(), edge.bottom(), edge.width(), 1), opaque);
            painter.fillRect(QRect(edge.left(), edge.top(), 1, edge.height()), opaque);
            painter.fillRect(QRect(edge.right(), edge.top(), 1, edge.height()), opaque);
        } else if (border.style() != Qt::NoPen) {
            border.setCosmetic(true);
            painter.setPen(border);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(line);
        }

        drawInteriorOfSectionAtIndex(painter, i, box.adjusted(1, 1, -1, -1));

        if (m_allowsSelection && m_fadesUnselectedWhenUnfocussed && unfocused && !selected) {
            QColor wash = m_backgroundColor;
            wash.setAlphaF(0.7f);
            painter.fillRect(pixelRect(box), wash);
        }
        if (drawsTitles) {
            const QString title = m_dataSource->sectionLayoutsView_titleForSection(*this, i);
            if (!title.isEmpty()) {
                QRectF titleRect = box.adjusted(2, 0, -2, 0);
                // Sets the top before the height, since moving the top of a QRectF changes its
                // height. With a line of 15, appearance 1 runs from 18 to 1 above the box, and
                // appearance 0 from 2 to 19 below it, both within the 19 that tile() reserves.
                if (m_layoutAppearance == 1) {
                    titleRect.setTop(box.top() - (m_floatingHeaderHeight + 3));
                    titleRect.setHeight(m_floatingHeaderHeight + 2);
                } else {
                    titleRect.setTop(box.bottom() + 2);
                    titleRect.setHeight(m_floatingFooterHeight + 2);
                }
                QColor colour = titleColour;
                // Without fading, the selection band also lies behind the title, so the title has
                // to contrast with the band rather than with the background.
                if (selected && !m_fadesUnselectedWhenUnfocussed && focused && m_layoutAppearance != 1
                    && selection.isValid())
                    colour = JXColorAdditions::contrastingLabelColor(selection);
                painter.setPen(colour);
                painter.setFont(titleFont);
                const QString shown = QFontMetricsF(titleFont).elidedText(title, Qt::ElideRight, titleRect.width());
                painter.drawText(titleRect,
                    (m_layoutAppearance == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine,
                    shown);
            }
        }
        if (m_allowsClickNotifications && i == m_clickedSectionIndex)
            painter.fillRect(pixelRect(box), blackAt(0.1));
    }
}

// Draws what is inside the border: title band, break line, sample and edit icon. The rectangle
// passed in is the box less 1 on each side. It moves down by the same amounts tile() added up, so
// a distance changed here has to be changed there too.
void JXSectionLayoutsView::drawInteriorOfSectionAtIndex(QPainter& painter, qint64 index, QRectF rect)
{
    using namespace jxsectionlayoutsview;
    if (m_showsTitles && m_layoutAppearance == 2 && m_dataSource) {
        const QString title = m_dataSource->sectionLayoutsView_titleForSection(*this, index);
        if (!title.isEmpty()) {
            // For a title line of 14 the band is 17: 16 of light fill with a dividing line of 1
            // beneath.
            const double band = m_inlineHeaderHeight + 3;
            painter.fillRect(pixelRect(QRectF(rect.left(), rect.top() + band - 1, rect.width(), 1)), blackAt(0.5));
            painter.fillRect(pixelRect(QRectF(rect.left(), rect.top(), rect.width(), band - 1)),
                QColor::fromRgbF(0.98f, 0.98f, 0.98f));
            const QRectF titleRect = QRectF(rect.left(), rect.top(), rect.width(), band - 1).adjusted(2, 1, -2, -1);
            painter.setPen(Qt::black);
            painter.setFont(m_inlineHeaderFont);
            painter.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine,
                QFontMetricsF(m_inlineHeaderFont).elidedText(title, Qt::ElideRight, titleRect.width()));
            // Everything that follows is placed below the band. The edit icon is the exception: it
            // is placed from the whole box and so lies over the band.
            rect.setTop(rect.top() + band);
        }
    }
    double y = rect.top() + 10;
    if (m_delegate) {
        QString parenthetical;
        const qint64 kind
            = m_delegate->sectionLayoutsView_beforeSeparatorTypeForSection_customSeparatorString_parentheticalString(
                *this, index, nullptr, &parenthetical);
        if (kind == 1 || kind == 2) {
            QString label = kind == 1 ? platform::localized("Page Break") : platform::localized("Section Break");
            if (!parenthetical.isEmpty())
                label = QStringLiteral("%1 (%2)").arg(label, parenthetical);
            QPen dashed(blackAt(0.3), 1);
            dashed.setDashPattern({6, 5});
            dashed.setCosmetic(true);
            painter.setPen(dashed);
            // The extra half puts the line on the centre of a pixel row, where a 1-wide pen stays
            // sharp: a y of 111 gives 126.5.
            const double lineY = roundPoint(y + 15) + 0.5;
            painter.drawLine(QPointF(rect.left(), lineY), QPointF(rect.right(), lineY));
            const QFont font = platform::FontManager::systemFont(SmallSystemFontSize);
            const QFontMetricsF metrics(font);
            const QSizeF labelSize(metrics.horizontalAdvance(label), metrics.height());
            // A label wider than the box is left out, and the dashed line then runs through
            // unbroken.
            if (labelSize.width() <= rect.width()) {
                const QRectF labelRect(rect.left() + roundPoint((rect.width() - labelSize.width()) / 2),
                    y + roundPoint((PageOrSectionSeparatorHeight - labelSize.height()) / 2), labelSize.width(),
                    labelSize.height());
                // Clears a gap in the dashed line, 2 wider than the label on each side.
                painter.fillRect(pixelRect(labelRect.adjusted(-2, 0, 2, 0)), Qt::white);
                painter.setPen(blackAt(0.3));
                painter.setFont(font);
                painter.drawText(labelRect, Qt::AlignCenter | Qt::TextSingleLine, label);
            }
            y += PageOrSectionSeparatorHeight;
        }
    }
    // The sample the last tile measured for this box (the same box width).
    const platform::AttributedString sample = index < qint64(m_sectionSamples.size())
        ? m_sectionSamples[size_t(index)]
        : attributedStringForSectionAtIndex(index, rect.width() + 2, nullptr);
    // Brings the text to 10 from the box's edges, as the rectangle is already 1 inside them. A box
    // of 400 arrives as 398 and leaves 380 for the text, the same 400 - 20 that
    // heightForSectionText() lays out with.
    drawSectionText(painter, sample, QRectF(rect.left() + 9, y, rect.width() - 18, rect.bottom() - y));

    // The icon shows on the box under the mouse, if that is switched on, or on the highlighted
    // box. In both cases the delegate is asked before it is drawn.
    const bool iconShown
        = (index == m_currentTrackedSectionIndex && m_showsEditIconOnMouseOver) || index == m_highlightedEditIconIndex;
    if (iconShown && delegateShowsEditIcon(index)) {
        const QRectF icon = editIconRectOfSection(index);
        // The circle behind the icon is darker while the icon is pressed than while it is merely
        // highlighted.
        if (index == m_clickedEditIconIndex || index == m_highlightedEditIconIndex) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(blackAt(index == m_clickedEditIconIndex ? 0.2 : 0.1));
            painter.drawEllipse(icon);
            painter.setBrush(Qt::NoBrush);
        }
        painter.drawImage(
            icon, PLMCompileSheetImages::imageNamed(QStringLiteral("SectionLayoutEdit"), devicePixelRatioF()));
    }
}

// --- Mouse ------------------------------------------------------------------------------------------------------

void JXSectionLayoutsView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPointF point = event->position();
    m_pressPosition = point;
    // A press is where the mouse is, even when no move told of it (a popover closing over the view).
    updateMouseOverAt(point);
    const qint64 index = indexOfSectionAtPoint(point);
    // The icon can be pressed only on a box that shows it for the mouse; elsewhere its area counts
    // as part of the box. At most one of the two clicked indexes is set, and a press in a gap
    // leaves both at -1.
    if (index >= 0 && m_showsEditIconOnMouseOver && index == m_currentTrackedSectionIndex
        && delegateShowsEditIcon(index)) {
        if (editIconRectOfSection(index).contains(point)) {
            m_clickedEditIconIndex = index;
            m_clickedSectionIndex = -1;
        } else {
            m_clickedSectionIndex = index;
            m_clickedEditIconIndex = -1;
        }
    } else {
        m_clickedSectionIndex = index;
        m_clickedEditIconIndex = -1;
    }
    update();
    if (m_allowsSelection)
        setFocus(Qt::MouseFocusReason);
}

// Qt sends press, release, double click, release. The first release has thus already acted as a
// single click, for example by changing the selection, before this one is reported as a double
// click.
void JXSectionLayoutsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: pressed like the first, released as a double click.
    mousePressEvent(event);
    m_pendingDoubleClick = true;
}

void JXSectionLayoutsView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const qint64 clickCount = m_pendingDoubleClick ? 2 : 1;
    m_pendingDoubleClick = false;
    finishMouseUp(clickCount);
}

// Acts on what was pressed, wherever the mouse is by the time of the release. The edit icon comes
// first, then the double click, and both return before the selection is touched.
void JXSectionLayoutsView::finishMouseUp(qint64 clickCount)
{
    if (m_clickedEditIconIndex >= 0) {
        const qint64 index = m_clickedEditIconIndex;
        if (m_delegate)
            m_delegate->sectionLayoutsView_didClickEditIconForSection_iconRect(
                *this, index, editIconRectOfSection(index));
        // Cleared after the delegate has been called, so the icon still counts as pressed if the
        // view is painted during that call.
        m_clickedEditIconIndex = -1;
        update();
        return;
    }
    if (clickCount == 2 && m_clickedSectionIndex >= 0 && m_delegate) {
        const qint64 index = m_clickedSectionIndex;
        // Cleared before the delegate is called, so the view is settled by then and touches
        // nothing of its own afterwards.
        m_clickedSectionIndex = -1;
        update();
        m_delegate->sectionLayoutsView_didDoubleClickSection(*this, index);
        return;
    }
    if (m_allowsClickNotifications && m_clickedSectionIndex >= 0 && m_delegate)
        m_delegate->sectionLayoutsView_didClickSection(*this, m_clickedSectionIndex);
    // With toggle selection, a click on the selected box or in a gap clears the selection. Without
    // it, a click in a gap changes nothing.
    if (m_allowsSelection) {
        if (m_usesToggleSelection)
            setSelectedSectionIndex(m_clickedSectionIndex == m_selectedSectionIndex ? -1 : m_clickedSectionIndex);
        else if (m_clickedSectionIndex >= 0)
            setSelectedSectionIndex(m_clickedSectionIndex);
    }
    m_clickedSectionIndex = -1;
    update();
}

void JXSectionLayoutsView::updateMouseOverAt(QPointF point)
{
    // While a button is held, moves arrive even from outside the visible part of the view. Those
    // points must not mark a box that is scrolled out of sight.
    const QRect visible = visibleRegion().boundingRect();
    setCurrentTrackedSectionIndex(
        m_showsEditIconOnMouseOver && visible.contains(point.toPoint()) ? indexOfSectionAtPoint(point) : -1);
}

void JXSectionLayoutsView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    updateMouseOverAt(event->position());
}

void JXSectionLayoutsView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setCurrentTrackedSectionIndex(-1);
}

// --- Keyboard and focus -----------------------------------------------------------------------------------------

void JXSectionLayoutsView::moveDown()
{
    if (!m_allowsSelection)
        return;
    // With nothing selected the first box is chosen. On the last box the key does nothing; there
    // is no wrapping round.
    const qint64 next = m_selectedSectionIndex < 0 ? 0 : m_selectedSectionIndex + 1;
    if (next >= qint64(m_sectionRects.size()))
        return;
    setSelectedSectionIndex(next);
    if (m_scrollArea) {
        // The selection's rectangle is used rather than the box's, so the band around it comes
        // into view as well. The horizontal margin of 0 leaves the sideways position to the centre
        // alone.
        const QRectF rect = selectionRectForSectionAtIndex(next);
        m_scrollArea->ensureVisible(int(rect.center().x()), int(rect.center().y()), 0, int(rect.height() / 2));
    }
}

void JXSectionLayoutsView::moveUp()
{
    if (!m_allowsSelection)
        return;
    // With nothing selected the last box is chosen, and the first box is where it stops.
    const qint64 previous = m_selectedSectionIndex < 0 ? numberOfSections() - 1 : m_selectedSectionIndex - 1;
    if (previous < 0)
        return;
    setSelectedSectionIndex(previous);
    if (m_scrollArea) {
        const QRectF rect = selectionRectForSectionAtIndex(previous);
        m_scrollArea->ensureVisible(int(rect.center().x()), int(rect.center().y()), 0, int(rect.height() / 2));
    }
}

void JXSectionLayoutsView::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys end here even when the selection cannot move, as a key event counts as
    // accepted unless it is ignored. Passed on, they would reach the scroll area and scroll it.
    switch (event->key()) {
    case Qt::Key_Down:
        moveDown();
        return;
    case Qt::Key_Up:
        moveUp();
        return;
    default:
        // Tab and Backtab move the focus along the window's chain.
        QWidget::keyPressEvent(event);
    }
}

// The selection colours and the wash both depend on isFocused(), so gaining or losing the focus
// calls for a repaint.
void JXSectionLayoutsView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void JXSectionLayoutsView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void JXSectionLayoutsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Standing alone the view's own frame is the container; in its scroll area the viewport's change counts.
    if (!m_isTiling && !(m_scrollArea && m_scrollArea->widget() == this))
        reloadData();
}

bool JXSectionLayoutsView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_scrollArea && watched == m_scrollArea->viewport() && event->type() == QEvent::Resize && !m_isTiling)
        reloadData();
    // The event is only observed: the base class's answer lets the viewport handle its own resize
    // as usual.
    return QWidget::eventFilter(watched, event);
}

bool JXSectionLayoutsView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAtPoint(help->pos());
        // Moving to a gap, or to a box without a tip, takes down the one still showing. The
        // rectangle passed below makes Qt hide the tip once the mouse leaves the box.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(
                help->globalPos(), text, this, rectOfSectionAtIndex(indexOfSectionAtPoint(help->pos())).toRect());
        return true;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // Focus painting follows the active window.
        update();
        break;
    case QEvent::Hide:
        // Keeps a view that is shown again from starting with an edit icon on the box the mouse
        // was last over.
        setCurrentTrackedSectionIndex(-1);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

QString JXSectionLayoutsView::toolTipAtPoint(QPointF point) const
{
    if (!m_delegate)
        return {};
    const qint64 index = indexOfSectionAtPoint(point);
    // The point is matched against the cached boxes, so the index is checked against the current
    // count before the delegate sees it.
    if (index < 0 || index >= numberOfSections())
        return {};
    const std::optional<QString> text
        = m_delegate->sectionLayoutsView_toolTipForSection(const_cast<JXSectionLayoutsView&>(*this), index);
    return text ? JXStringAdditions::drawingString(*text) : QString();
}

// --- Accessibility ----------------------------------------------------------------------------------------------

void JXSectionLayoutsView::focusAccessibilityElementAtIndex(qint64 index)
{
    // An index outside the sections is ignored here, whereas setSelectedSectionIndex() could turn
    // it into the nearest box.
    if (index >= 0 && index < numberOfSections())
        setSelectedSectionIndex(index);
}

QRect JXSectionLayoutsView::accessibilityRectOfElementAtIndex(qint64 index) const
{
    QRectF rect = rectOfSectionAtIndex(index);
    // The element for the whole area, and an index without a box, get the visible part of the
    // view. The result is in screen coordinates, as accessibility clients expect.
    if (index == AreaElementIndex || rect.isNull())
        rect = QRectF(visibleRegion().boundingRect());
    return QRect(mapToGlobal(rect.topLeft().toPoint()), rect.size().toSize());
}

QString JXSectionLayoutsView::descriptionOfAccessibilityElementAtIndex(qint64 index) const
{
    if (index == AreaElementIndex)
        return numberOfSections() > 0 ? platform::localized("section layouts area")
                                      : platform::localized("empty section layouts area");
    return platform::localized("template");
}

QString JXSectionLayoutsView::titleOfAccessibilityElementAtIndex(qint64 index) const
{
    const qint64 count = numberOfSections();
    // Past this test the count is above zero, which means there is a data source, so m_dataSource
    // can be used below without a check.
    if (index < 0 || index >= count)
        return count > 0 ? QStringLiteral("section layouts area") : platform::localized("empty section layouts area");
    auto& self = const_cast<JXSectionLayoutsView&>(*this);
    QString name = m_dataSource->sectionLayoutsView_titleForSection(self, index);
    // A section without a title is named by its sample text, and one without either gets a fixed
    // name.
    if (name.isEmpty())
        name = m_dataSource->sectionLayoutsView_attributedStringForSection(self, index)
                   .value_or(platform::AttributedString())
                   .string();
    if (name.isEmpty())
        name = platform::localized("Untitled layout");
    // Indexes start at 0 but are read out from 1: index 1 of five sections is announced as 2 of 5.
    return platform::localized("%1 (%2 of %3 templates)").arg(name).arg(index + 1).arg(count);
}
