/*
 * Draws an outline's background, stripes, grid and selection beneath its rows, and steers in-place
 * edits and the clicks that end them. Each paint lays down these layers in order and then hands
 * over to the base class, whose rows are drawn with the highlight made transparent so that the
 * layers show through. An edit started by a click can place the caret under the pointer, while
 * other edits may narrow a full selection to the title part. When an edit ends through a click on
 * a lower row, that row is remembered, and the mouse handlers drop the click if another row has
 * moved under the pointer by then. The delegate is consulted throughout, and a null delegate or an
 * empty answer falls back to built-in behaviour.
 */
#include "JXRoundedSelectionOutlineView.h"

#include "framework/controls/JXColorHSLAdditions.h"
#include "framework/controls/JXControlSizes.h"
#include "framework/controls/JXFieldEditor.h"
#include "framework/controls/JXTextHeights.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Cell.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Colors.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <cmath>

namespace jxroundedselection {

// Names the delayed request that forgets a recorded click, so that cancelling it leaves other
// requests pending on the same view alone.
const QString clearClickedRowAction = QStringLiteral("clearClickedRowOnEndEditing");

// Used to keep a caret in front of a line's terminator, and to recognise an edited text whose
// title part is empty. It covers the Unicode line and paragraph separators and the next-line
// character as well as the two ASCII breaks.
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0x85);
}

QColor opaqueGrey(double white)
{
    return QColor::fromRgbF(float(white), float(white), float(white), 1.0f);
}

} // namespace jxroundedselection

// --- Delegate defaults -------------------------------------------------------------------------------------------

std::optional<QColor> JXRoundedSelectionOutlineViewDelegate::outlineView_colorForRowByItem(
    JXRoundedSelectionOutlineView&, const platform::OutlineItem&)
{
    // No answer means no fill in the background pass, while the selection pass blends against
    // plain black or white instead.
    return std::nullopt;
}

std::optional<double> JXRoundedSelectionOutlineViewDelegate::outlineView_iconOffsetForTableColumn_row(
    JXRoundedSelectionOutlineView&, const platform::TableColumn&, int)
{
    return std::nullopt;
}

void JXRoundedSelectionOutlineViewDelegate::outlineView_isPreparingToEditColumn_row(
    JXRoundedSelectionOutlineView&, int, int)
{
}

void JXRoundedSelectionOutlineViewDelegate::outlineViewDidFinishPreparationForEditing(JXRoundedSelectionOutlineView&) {
}

std::optional<bool> JXRoundedSelectionOutlineViewDelegate::outlineView_shouldInsertCursorOnDoubleClickInColumn(
    JXRoundedSelectionOutlineView&, int)
{
    // No answer counts as false, so the edit goes on to the title selection instead of placing the
    // caret.
    return std::nullopt;
}

std::optional<double> JXRoundedSelectionOutlineViewDelegate::outlineView_heightOffsetForEditingColumn_row(
    JXRoundedSelectionOutlineView&, int, int)
{
    return std::nullopt;
}

std::optional<QRect> JXRoundedSelectionOutlineViewDelegate::outlineView_outlineCellFrame_atRow(
    JXRoundedSelectionOutlineView&, const QRect&, int)
{
    // No answer keeps the proposed frame, and drawBranches then leaves the drawing to the base
    // class.
    return std::nullopt;
}

std::optional<QString> JXRoundedSelectionOutlineViewDelegate::emptyMessageForOutlineView(JXRoundedSelectionOutlineView&)
{
    return std::nullopt;
}

// --- The view ------------------------------------------------------------------------------------------------------

JXRoundedSelectionOutlineView::JXRoundedSelectionOutlineView(QWidget* parent)
    : JXOutlineView(parent)
{
    // The view draws the stripes and the selection itself.
    m_usesAlternatingRowColors = alternatingRowColors();
    // Has to follow the read of the flag above: the base flag is off from here on, and the view's
    // own copy decides whether stripes are painted.
    setAlternatingRowColors(false);
    setUsesVariableRowHeights(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFieldEditorMaker([](QWidget* parent) { return new JXFieldEditor(parent); });
    // The preview is the outline's while a delegate can show it.
    commands().addWhile(
        jxcommand::quickLookPreviewItems, [this] { return m_roundedDelegate != nullptr; },
        [this](QObject*) { m_quickLookShown = quickLookAt(nullptr); });
    // A change of focus between the view, its field editor and the rest of the window changes the colours.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Counts the view itself and all its descendants, so a move of focus from the outline to
        // its field editor repaints too, as does focus arriving from or leaving for another
        // widget.
        const auto inside = [this](QWidget* widget) { return widget && (widget == this || isAncestorOf(widget)); };
        if (inside(old) || inside(now))
            viewport()->update();
    });
}

JXRoundedSelectionOutlineView::~JXRoundedSelectionOutlineView()
{
    // The watch has the view as its context object, but Qt drops such connections only in the
    // QObject destructor. Cut here, no focus change during the base classes' teardown can run the
    // lambda on a half-destroyed view.
    disconnect(m_focusWatch);
    // Cancels without a name, so it covers whatever is still pending for this view. The request
    // that forgets a click captures the view and could otherwise fire up to 3 seconds later.
    platform::cancelPreviousPerformRequests(this);
}

void JXRoundedSelectionOutlineView::setDelegate(JXRoundedSelectionOutlineViewDelegate* delegate)
{
    // The typed pointer is kept beside the one given to the base class. Both must change together,
    // since the drawing here uses this one and the inherited messages go through the other.
    m_roundedDelegate = delegate;
    JXOutlineView::setDelegate(delegate);
}

void JXRoundedSelectionOutlineView::setUsesAlternatingRowColors(bool uses)
{
    m_usesAlternatingRowColors = uses;
    viewport()->update();
}

void JXRoundedSelectionOutlineView::setUsesCustomRowColors(bool uses)
{
    m_usesCustomRowColors = uses;
    viewport()->update();
}

void JXRoundedSelectionOutlineView::setBackgroundColor(const QColor& color)
{
    // Remembered apart from the base class's colour, because hasStandardBackground must tell a
    // colour that was set from one that was not. An invalid colour makes the background count as
    // standard again.
    m_explicitBackgroundColor = color;
    JXOutlineView::setBackgroundColor(color);
}

bool JXRoundedSelectionOutlineView::hasStandardBackground() const
{
    return !m_explicitBackgroundColor.isValid() || m_explicitBackgroundColor == QColor(Qt::white);
}

bool JXRoundedSelectionOutlineView::drawsPlatformAlternatingRows() const
{
    return hasStandardBackground() && m_usesAlternatingRowColors && !m_usesCustomRowColors;
}

void JXRoundedSelectionOutlineView::setGridStyleMask(unsigned mask)
{
    m_gridStyleMask = mask;
    viewport()->update();
}

QColor JXRoundedSelectionOutlineView::gridColor() const
{
    return m_gridColor.isValid() ? m_gridColor : platform::calibratedWhiteColor(0.8);
}

void JXRoundedSelectionOutlineView::setGridColor(const QColor& color)
{
    m_gridColor = color;
    viewport()->update();
}

// Derives the selection fill from the system's selection colour by changing saturation and
// lightness while keeping the hue. In dark mode a saturation of 0.8 becomes 0.32 and a lightness
// of 0.5 becomes 0.45. In light mode the lightness moves three quarters of the way to white, so
// 0.5 becomes 0.875. The source's alpha is read but not passed on: the result is opaque.
QColor JXRoundedSelectionOutlineView::highlightColorForDarkMode(bool dark) const
{
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
    double alpha = 1;
    JXColorHSLAdditions::getHue_saturation_lightness_alpha(
        platform::alternateSelectedControlColor(), &hue, &saturation, &lightness, &alpha);
    if (dark) {
        saturation *= 0.4;
        lightness *= 0.9;
    } else {
        lightness += (1.0 - lightness) * 0.75;
    }
    return JXColorHSLAdditions::colorWithDeviceHue_saturation_lightness_alpha(hue, saturation, lightness, 1.0);
}

bool JXRoundedSelectionOutlineView::isDarkAppearance() const
{
    return JXViewAdditions::usesDarkMode(this);
}

bool JXRoundedSelectionOutlineView::isFocused() const
{
    // A window remembers its focus widget while it is inactive, so the focus test alone would keep
    // a background window's selection in the focused colours. Hence the added check for the active
    // window.
    const QWidget* focus = window() ? window()->focusWidget() : nullptr;
    return focus && (focus == this || isAncestorOf(focus)) && isActiveWindow();
}

QColor JXRoundedSelectionOutlineView::dropHighlightBackgroundColor() const
{
    return JXColorAdditions::blendedColor(backgroundColor(), 0.1, platform::alternateSelectedControlColor());
}

// Gives the colour that the selection's band and lines are blended with. It falls back to black or
// white by appearance, not to the view's background colour, when custom colours are off, no
// delegate is set or the delegate gives no valid colour.
QColor JXRoundedSelectionOutlineView::baseColorOfRow(int row, bool dark)
{
    if (m_usesCustomRowColors && m_roundedDelegate) {
        const std::optional<QColor> colour = m_roundedDelegate->outlineView_colorForRowByItem(*this, itemAtRow(row));
        if (colour && colour->isValid())
            return *colour;
    }
    return dark ? QColor(Qt::black) : QColor(Qt::white);
}

QColor JXRoundedSelectionOutlineView::stripeColor() const
{
    const QColor background = backgroundColor();
    const QColor rgb = background.toRgb();
    double fraction = 0.1;
    if (rgb.isValid()) {
        const double mean = (rgb.redF() + rgb.greenF() + rgb.blueF()) / 3.0;
        // Picks the strength of the stripe from the mean of red, green and blue. Very dark (up to
        // 0.1) and light (0.6 and above) backgrounds take a fraction of 0.1, and those between
        // take 0.02. A mean of 0.3 therefore gives 0.02, and one of 0.75 gives 0.1.
        fraction = mean <= 0.1 ? 0.1 : mean < 0.6 ? 0.02 : 0.1;
    }
    return JXColorAdditions::blendedColor(background, fraction, JXColorAdditions::contrastingLabelColor(background));
}

// --- Drawing -------------------------------------------------------------------------------------------------------

void JXRoundedSelectionOutlineView::paintEvent(QPaintEvent* event)
{
    const QRect clip = event->rect();
    {
        // This painter lives in its own scope because the base class paints the same viewport
        // afterwards, and Qt allows one active painter per device at a time. The order matters as
        // well: the background fill covers the whole clip, so grid and selection must follow it.
        QPainter painter(viewport());
        painter.setClipRect(clip);
        drawBackgroundInClipRect(painter, clip);
        if (m_gridStyleMask != GridNone)
            drawGridInClipRect(painter, clip);
        if (numberOfRows() > 0)
            highlightSelectionInClipRect(painter, clip);
    }
    JXOutlineView::paintEvent(event);
}

void JXRoundedSelectionOutlineView::drawBackgroundInClipRect(QPainter& painter, const QRect& clip)
{
    const QColor background = backgroundColor();
    painter.fillRect(clip, background);
    const int rows = numberOfRows();
    // The three cases exclude one another: an empty outline shows its message and no stripes, and
    // custom colours with a delegate take precedence over stripes.
    if (rows == 0) {
        drawEmptyMessageInClipRect(painter, clip);
    } else if (m_usesCustomRowColors && m_roundedDelegate) {
        // Goes over all rows and fills just those that meet the clip. A row without a valid colour
        // keeps the background painted above.
        for (int row = 0; row < rows; ++row) {
            const QRect rect = rectOfRow(row);
            if (!rect.intersects(clip))
                continue;
            const std::optional<QColor> colour
                = m_roundedDelegate->outlineView_colorForRowByItem(*this, itemAtRow(row));
            if (colour && colour->isValid())
                painter.fillRect(rect & clip, *colour);
        }
    } else if (m_usesAlternatingRowColors) {
        const QColor stripe = hasStandardBackground() ? palette().color(QPalette::AlternateBase) : stripeColor();
        if (clip.bottom() < 0)
            return;
        // The height used for stripes below the last row, where there is no row to measure.
        const int nominal = qRound(rowHeight() + intercellSpacing().height());
        int y = 0;
        int row = 0;
        const int width = std::max(clip.right() + 1, viewport()->width());
        // Walks from row 0 even when the view is scrolled, because heights vary and the parity of
        // a stripe follows the row number. Past the last row it goes on with imagined rows: with
        // three rows of 20 ending at y 60, row 3 is made up at 60 and striped, so the pattern runs
        // on to the bottom of the clip.
        while (y <= clip.bottom()) {
            const QRect rect = row < rows ? rectOfRow(row) : QRect(0, y, width, nominal);
            // A rectangle without height would not advance y, and the loop might never end.
            if (rect.height() <= 0)
                break;
            if (row % 2 == 1 && rect.intersects(clip))
                painter.fillRect(rect & clip, stripe);
            // QRect's bottom is the last pixel inside the rectangle, so the next row starts one
            // further down.
            y = rect.bottom() + 1;
            ++row;
        }
    }
    if (hasDropTarget()) {
        const DropIndicator indicator = dropIndicator();
        if (!indicator.frame.isNull())
            painter.fillRect(indicator.frame, dropHighlightBackgroundColor());
    }
}

void JXRoundedSelectionOutlineView::drawGridInClipRect(QPainter& painter, const QRect& clip)
{
    const int rows = numberOfRows();
    if (rows == 0)
        return;
    QRect area = clip;
    // With vertical lines alone the grid runs the full height of the clip. Any other mask ends it
    // at the bottom of the last row, and the vertical lines stop there too.
    if (m_gridStyleMask != GridSolidVerticalLine) {
        const QRect last = rectOfRow(rows - 1);
        area = clip & QRect(QPoint(0, 0), QPoint(std::max(last.right(), viewport()->width() - 1), last.bottom()));
    }
    if (area.isEmpty())
        return;
    painter.save();
    painter.setClipRect(area);
    if (m_gridStyleMask & GridSolidVerticalLine) {
        for (int column = 0; column < int(tableColumns().size()); ++column) {
            if (isColumnHidden(column))
                continue;
            // The line takes the last pixel of the column: a section at 100 that is 80 wide gets
            // its line at 179.
            const int x = header()->sectionViewportPosition(column) + header()->sectionSize(column) - 1;
            painter.fillRect(QRect(x, area.top(), 1, area.height()), gridColor());
        }
    }
    if (m_gridStyleMask & (GridSolidHorizontalLine | GridDashedHorizontalLine)) {
        // Dashed wins when both horizontal styles are set. The flat cap keeps dashes and line ends
        // from reaching past their length.
        QPen pen(gridColor(), 1, (m_gridStyleMask & GridDashedHorizontalLine) ? Qt::DashLine : Qt::SolidLine);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        for (int row = 0; row < rows; ++row) {
            const QRect rect = rectOfRow(row);
            // Rows run from top to bottom, so the first one below the area ends the loop.
            if (rect.top() > area.bottom())
                break;
            if (rect.bottom() < area.top())
                continue;
            // The half point puts the pen on the centre of the row's last pixel line: a row
            // covering 0 to 19 gets its line at 19.5.
            painter.drawLine(QPointF(area.left(), rect.bottom() + 0.5), QPointF(area.right() + 1, rect.bottom() + 0.5));
        }
    }
    painter.restore();
}

void JXRoundedSelectionOutlineView::highlightSelectionInClipRect(QPainter& painter, const QRect&)
{
    const bool dark = isDarkAppearance();
    const bool focused = isFocused();
    const QColor line
        = focused ? platform::alternateSelectedControlColor() : jxroundedselection::opaqueGrey(dark ? 0.8 : 0.45);
    const QColor fill = focused ? highlightColorForDarkMode(dark) : jxroundedselection::opaqueGrey(dark ? 0.6 : 0.8);
    const bool horizontalGrid = m_gridStyleMask & (GridSolidHorizontalLine | GridDashedHorizontalLine);
    platform::IndexSet rows = selectedRowIndexes();
    // The row under the field editor gets a frame instead of a band. It is removed before the runs
    // are worked out, so editing row 3 of a selection of 2, 3 and 4 leaves two runs of one row,
    // each with its own top and bottom line.
    const int edited = isEditingWithFieldEditor() ? editedRow() : -1;
    if (edited >= 0)
        rows.remove(edited);
    const QList<qsizetype> list = rows.toList();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const int row = int(list[i]);
        const QRect rect = rectOfRow(row);
        if (rect.isEmpty())
            continue;
        const QColor base = baseColorOfRow(row, dark);
        painter.fillRect(rect, JXColorAdditions::blendedColor(fill, 0.4, base));
        // A run is a stretch of consecutive row numbers, found by comparing neighbours in the
        // list, which therefore has to be ascending. For rows 2, 3 and 5, row 2 opens a run, row 3
        // closes it, and row 5 does both.
        const bool firstOfRun = i == 0 || list[i - 1] != row - 1;
        const bool lastOfRun = i + 1 == list.size() || list[i + 1] != row + 1;
        if (firstOfRun)
            painter.fillRect(
                QRect(rect.left(), rect.top(), rect.width(), 1), JXColorAdditions::blendedColor(line, 0.2, base));
        if (lastOfRun) {
            // For a row at 40 with a height of 20 the closing line lies at 59, or at 58 when a
            // horizontal grid style is on.
            const int y = rect.top() + rect.height() - 1 - (horizontalGrid ? 1 : 0);
            painter.fillRect(QRect(rect.left(), y, rect.width(), 1), JXColorAdditions::blendedColor(line, 0.2, base));
        }
    }
    if (edited >= 0)
        drawEditedCellFrame(painter, line, dark);
}

// Paints a rounded box behind the cell being edited, as wide as the cell and as high as the row.
// It reads the edited row and column afresh and draws nothing if either rectangle is empty.
void JXRoundedSelectionOutlineView::drawEditedCellFrame(QPainter& painter, const QColor& line, bool dark)
{
    const int row = editedRow();
    const int column = editedColumn();
    const QRect rowRect = rectOfRow(row);
    QRect cell = frameOfCellAtColumn_row(column, row);
    if (rowRect.isEmpty() || cell.isEmpty())
        return;
    QRectF frame(cell.left(), rowRect.top(), cell.width(), rowRect.height());
    // A single column's box reaches the end of the row. The added 1 turns QRect's inclusive right
    // edge into the exclusive one of QRectF.
    if (tableColumns().size() == 1)
        frame.setRight(rowRect.right() + 1);
    if (m_roundedDelegate) {
        if (const platform::TableColumn* tableColumn = tableColumnAt(column)) {
            const double offset
                = m_roundedDelegate->outlineView_iconOffsetForTableColumn_row(*this, *tableColumn, row).value_or(0);
            frame.setLeft(frame.left() + offset);
        }
    }
    frame.adjust(1, 1, -1, -1);
    if (m_gridStyleMask & (GridSolidHorizontalLine | GridDashedHorizontalLine))
        frame.setHeight(frame.height() - 1);
    // Rounds outwards to whole pixels, since the delegate's icon offset may be fractional. A cell
    // at 20 with an offset of 16.5 and the inset of 1 starts at 37.5, which becomes 37.
    frame = QRectF(QPointF(std::floor(frame.left()), std::floor(frame.top())),
        QPointF(std::ceil(frame.right()), std::ceil(frame.bottom())));
    frame.adjust(-0.5, -0.5, 0.5, 0.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.0);
    painter.fillPath(path, backgroundColor());
    painter.setPen(QPen(JXColorAdditions::blendedColor(line, 0.2, baseColorOfRow(row, dark)), 1));
    painter.drawPath(path);
    painter.restore();
}

void JXRoundedSelectionOutlineView::drawEmptyMessageInClipRect(QPainter& painter, const QRect&)
{
    if (numberOfRows() > 0 || !m_roundedDelegate)
        return;
    const QString message = m_roundedDelegate->emptyMessageForOutlineView(*this).value_or(QString());
    if (message.isEmpty())
        return;
    const QColor background = backgroundColor();
    const QColor colour = JXColorAdditions::contrastsWithWhite(background) ? QColor::fromRgbF(1, 1, 1, 0.6f)
                                                                           : QColor::fromRgbF(0, 0, 0, 0.7f);
    const QFont font = platform::FontManager::systemFont(JXControlSizes::smallSystemFontSize);
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, font);
    const QRect visible = viewport()->rect();
    // Leaves 30 points free on each side. In a viewport 400 wide a message wider than 340 is
    // wrapped to 340, and its height is then measured for that width.
    const double available = visible.width() - 60.0;
    const QFontMetricsF metrics(font);
    QSizeF size(metrics.horizontalAdvance(message), metrics.height());
    const bool wraps = size.width() > available;
    if (wraps)
        size = QSizeF(available, JXHeightForStringDrawing(message, attributes, false, false, available));
    const double x = std::round((visible.width() - size.width()) / 2.0);
    // A message higher than the viewport starts at the top instead of being centred, which would
    // cut off its first lines.
    const double y = std::round(std::max(0.0, (visible.height() - size.height()) / 2.0));
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    // The extra point in each direction makes up for fractional text sizes, which could otherwise
    // wrap or clip a message that just fits.
    painter.drawText(QRectF(x, y, size.width() + 1, size.height() + 1),
        Qt::AlignHCenter | Qt::AlignTop | (wraps ? Qt::TextWordWrap : Qt::TextSingleLine), message);
    painter.restore();
}

void JXRoundedSelectionOutlineView::drawRow(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The selection is drawn under the rows already: the style's highlight stays out.
    QStyleOptionViewItem rowOption = option;
    rowOption.palette.setBrush(QPalette::Highlight, Qt::transparent);
    // Selected text would otherwise take the highlighted text colour, which is meant for the
    // style's own highlight and not for the band drawn here.
    rowOption.palette.setColor(QPalette::HighlightedText, rowOption.palette.color(QPalette::Text));
    rowOption.state &= ~QStyle::State_HasFocus;
    JXOutlineView::drawRow(painter, rowOption, index);
}

QRect JXRoundedSelectionOutlineView::frameOfOutlineCellAtRow(int row) const
{
    const QModelIndex index = indexForRow(row);
    if (!index.isValid())
        return {};
    const QRect cell = visualRect(index);
    const int indent = indentation();
    // The proposed frame is one indentation wide and ends where the first column's cell begins: a
    // cell at 40 with an indentation of 20 gives 20 to 39.
    const QRect proposed(cell.left() - indent, cell.top(), indent, cell.height());
    if (m_roundedDelegate) {
        // The delegate's messages take a non-const view, while Qt's drawing methods that lead here
        // are const.
        auto& self = const_cast<JXRoundedSelectionOutlineView&>(*this);
        if (const std::optional<QRect> frame
            = m_roundedDelegate->outlineView_outlineCellFrame_atRow(self, proposed, row))
            return *frame;
    }
    return proposed;
}

void JXRoundedSelectionOutlineView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (!m_roundedDelegate) {
        JXOutlineView::drawBranches(painter, rect, index);
        return;
    }
    const int row = rowForIndex(index.siblingAtColumn(0));
    const QRect frame = frameOfOutlineCellAtRow(row);
    const QModelIndex first = indexForRow(row);
    // Rebuilds the unchanged frame from the rectangle being painted, to find out whether the
    // delegate moved the triangle. If the two are equal, the base class draws the branch in the
    // ordinary way.
    const QRect proposed(visualRect(first).left() - indentation(), rect.top(), indentation(), rect.height());
    if (frame == proposed) {
        JXOutlineView::drawBranches(painter, rect, index);
        return;
    }
    // The delegate moved the triangle: drawn in its frame alone.
    if (!model()->hasChildren(index) && !isExpandable(itemAtRow(row)))
        return;
    QStyleOption branch;
    branch.initFrom(this);
    branch.rect = frame;
    branch.state = QStyle::State_Item | QStyle::State_Children;
    if (isExpanded(index))
        branch.state |= QStyle::State_Open;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, painter, this);
}

void JXRoundedSelectionOutlineView::drawDropIndicator(QPainter& painter, const DropIndicator& indicator)
{
    // Without a frame there is no row to outline, and the base class draws its own indicator.
    if (indicator.frame.isNull()) {
        JXOutlineView::drawDropIndicator(painter, indicator);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(platform::alternateSelectedControlColor(), 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the outline, so insetting by 1 keeps the whole stroke
    // inside the row. If the target's row has no usable rectangle, the indicator's own frame is
    // used with the same inset.
    const QRectF frame = QRectF(rectOfRow(rowForItem(dropTarget().item))).adjusted(1, 1, -1, -1);
    painter.drawRect(frame.isEmpty() ? QRectF(indicator.frame).adjusted(1, 1, -1, -1) : frame);
    painter.restore();
}

void JXRoundedSelectionOutlineView::changeEvent(QEvent* event)
{
    // Window activation is half of what isFocused tests, and it can change without a move of focus
    // inside the window, so the selection colours need a repaint here as well.
    JXOutlineView::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        viewport()->update();
}

// --- Cells and editing ---------------------------------------------------------------------------------------------

void JXRoundedSelectionOutlineView::delegateWillDisplayCell(
    platform::Cell& cell, const platform::TableColumn& column, int row)
{
    // Cell text paints no background of its own: the view's rows and selection show through.
    if (auto* text = dynamic_cast<platform::TextFieldCell*>(&cell))
        text->setDrawsBackground(false);
    // Comes after the background is switched off, so anything this call does to the cell has the
    // last word.
    JXOutlineView::delegateWillDisplayCell(cell, column, row);
}

void JXRoundedSelectionOutlineView::editColumn_row_withEvent_select(
    int column, int row, const platform::Event* event, bool select)
{
    // The edit under way ends first, before the owner prepares (and perhaps reloads) for the next one.
    if (isEditingWithFieldEditor())
        endFieldEditing(platform::OtherTextMovement);
    if (m_roundedDelegate && m_sendsEditPreparationMessages)
        m_roundedDelegate->outlineView_isPreparingToEditColumn_row(*this, column, row);
    // The delegate is told before and after this call. The second message goes out even if no edit
    // came about, because the checks on the editor follow it.
    JXOutlineView::editColumn_row_withEvent_select(column, row, event, select);
    if (m_roundedDelegate && m_sendsEditPreparationMessages)
        m_roundedDelegate->outlineViewDidFinishPreparationForEditing(*this);
    platform::TextView* editor = fieldEditor(false);
    // The caret and selection work below needs a field editor that really holds the window's
    // focus. The preparation or the messages to the delegate may have left none.
    if (!editor || !isEditingWithFieldEditor() || !window() || window()->focusWidget() != editor)
        return;
    const QString text = editor->string();
    // An edit started without an event, as cancelOperation does, has no click position and goes on
    // to the title selection.
    if (event && m_roundedDelegate
        && m_roundedDelegate->outlineView_shouldInsertCursorOnDoubleClickInColumn(*this, column).value_or(false)) {
        QPointF point
            = QPointF(editor->mapFrom(window(), event->locationInWindow.toPoint())) - editor->textContainerOrigin();
        // Shifts the point after its conversion to text container coordinates, so the offset is in
        // the editor's own units, with positive values pointing down.
        point.ry() += m_roundedDelegate->outlineView_heightOffsetForEditingColumn_row(*this, column, row).value_or(0);
        qsizetype caret = 0;
        platform::LayoutManager* layout = editor->layoutManager();
        if (layout && editor->textContainer() && !text.isEmpty()) {
            double fraction = 0;
            const qsizetype c = layout->characterIndexForPoint(point, *editor->textContainer(), &fraction);
            caret = c;
            // A click on the far half of a character puts the caret behind it: index 4 with a
            // fraction of 0.7 gives 5. Line breaks are excepted, since stepping over one would
            // move the caret to the start of the next line when the user clicked past the end of
            // this one.
            if (fraction > 0.5 && c < text.size() && !jxroundedselection::isLineBreak(text.at(c)))
                caret = c + 1;
            caret = std::clamp<qsizetype>(caret, 0, text.size());
        }
        editor->setSelectedRange(platform::Range(caret, 0));
        return;
    }
    const platform::TextStorage* storage = editor->textStorage();
    // Narrows the selection only if the whole text is selected, so a partial selection or a bare
    // caret made by the base class or the delegate stays as it is.
    if (m_titleDelimiterAttribute.isEmpty() || !storage || text.size() < 2
        || editor->selectedRange() != platform::Range(0, text.size()))
        return;
    // A delimiter right at the start means the title is empty. The selection then skips that line
    // break and takes the rest of the text.
    if (jxroundedselection::isLineBreak(text.at(0)) && storage->attribute(m_titleDelimiterAttribute, 0).isValid()) {
        editor->setSelectedRange(platform::Range(1, text.size() - 1));
        return;
    }
    platform::Range run;
    // Looks for the stretch from the start over which the attribute keeps one value. If a text of
    // 12 characters carries the attribute from index 5 on, the run ends at 5 and the first five
    // characters are selected. Without the attribute anywhere, the run covers the whole text and
    // everything stays selected.
    storage->attribute(m_titleDelimiterAttribute, 0, &run, platform::Range(0, text.size()));
    editor->setSelectedRange(platform::Range(0, run.max()));
}

void JXRoundedSelectionOutlineView::textDidEndEditing(int movement)
{
    if (!isEditingWithFieldEditor()) {
        JXOutlineView::textDidEndEditing(movement);
        return;
    }
    if (m_rowHeightsChangeOnEditing) {
        // Forgets an earlier click first, so an edit ended by the keyboard leaves no record
        // behind.
        m_rowIndexClickedToEndEditing = -1;
        const platform::Event current = currentEvent();
        if (current.type == platform::EventType::LeftMouseDown && current.window == window() && window()) {
            const QPoint point = viewport()->mapFrom(window(), current.locationInWindow.toPoint());
            const int row = viewport()->rect().contains(point) ? rowAtPoint(point) : -1;
            // Only a row below the edited one is recorded, as a change in the edited row's height
            // shifts just the rows beneath it. This has to happen before the base class ends the
            // edit, while editedRow and the row positions still describe what the user clicked.
            if (row >= 0 && row > editedRow()) {
                m_rowIndexClickedToEndEditing = row;
                // Drops the timer of an earlier click, which would otherwise wipe the new record
                // before its 3 seconds are over.
                platform::cancelPreviousPerformRequests(this, jxroundedselection::clearClickedRowAction);
                platform::performAfterDelay(this, jxroundedselection::clearClickedRowAction, QVariant(), 3.0,
                    [this] { clearClickedRowOnEndEditing(); });
            }
        }
    }
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Return ends the edit where it is: it never carries the edit to the next row.
    const bool returned = movement == platform::ReturnTextMovement;
    JXOutlineView::textDidEndEditing(returned ? platform::OtherTextMovement : movement);
    // The focus returns to the outline after Return, so that its keys work again. Other movements
    // leave the focus where the base class put it.
    if (returned)
        setFocus(Qt::OtherFocusReason);
    // Ending the edit may scroll the view, so the earlier position is put back. The scroll bars
    // limit the values to their range if the content has become shorter.
    if (QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()) != scroll) {
        horizontalScrollBar()->setValue(scroll.x());
        verticalScrollBar()->setValue(scroll.y());
    }
}

void JXRoundedSelectionOutlineView::clearClickedRowOnEndEditing()
{
    m_rowIndexClickedToEndEditing = -1;
    m_ignoreNextDoubleClick = false;
}

void JXRoundedSelectionOutlineView::fieldEditorCancelOperation()
{
    cancelOperation();
}

void JXRoundedSelectionOutlineView::cancelOperation()
{
    // Escape works as a toggle: it ends a running edit, and without one it starts an edit in the
    // selected row. Callers that only want to end an edit must check isEditing first, as
    // dragEnterEvent does.
    if (isEditing()) {
        // Taking the focus ends the edit, as any change of focus does.
        if (isEditingWithFieldEditor())
            endFieldEditing(platform::OtherTextMovement);
        else
            JXOutlineView::cancelOperation();
        setFocus(Qt::OtherFocusReason);
        return;
    }
    const int row = selectedRow();
    if (row < 0) {
        platform::beep();
        return;
    }
    for (int logical = 0; logical < int(tableColumns().size()); ++logical) {
        // The counter is a visual position, which the header turns into a column index. After the
        // user has reordered columns, the first suitable one as displayed is edited. If none
        // qualifies, nothing happens.
        const int column = header()->logicalIndex(logical);
        const platform::TableColumn* tableColumn = tableColumnAt(column);
        if (!tableColumn || isColumnHidden(column) || !tableColumn->editable)
            continue;
        if (m_escapeEditsOnlyTextCells && (!tableColumn->dataCell || !tableColumn->dataCell->isTextFieldCell()))
            continue;
        editColumn_row_withEvent_select(column, row, nullptr, true);
        return;
    }
}

// --- Keys, clicks and previews ---------------------------------------------------------------------------------------

bool JXRoundedSelectionOutlineView::delegateKeyDown(QKeyEvent& event)
{
    // Escape is handled before the delegate is asked, so the delegate's key messages never see it.
    if (event.key() == Qt::Key_Escape) {
        cancelOperation();
        return true;
    }
    const platform::Event key = platform::Event::fromQtEvent(event, window());
    if (m_roundedDelegate) {
        // Each key message lets the delegate claim the key by returning true. An unclaimed key
        // falls through to the preview command or the inherited handling.
        if (key.keyCode == platform::KeyCode::Return
            && m_roundedDelegate->outlineViewDidReceiveReturnKeyEvent_modifierFlags(*this, key.modifierFlags))
            return true;
        if ((event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete)
            && m_roundedDelegate->outlineViewDidReceiveDeleteKeyEvent_modifierFlags(*this, key.modifierFlags))
            return true;
        if (event.key() == Qt::Key_Space
            && m_roundedDelegate->outlineViewDidReceiveSpaceKeyEvent_modifierFlags(*this, key.modifierFlags))
            return true;
        // F2 renames, as in the framework's other outlines.
        if (event.key() == Qt::Key_F2 && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
            && m_roundedDelegate->outlineViewDidReceiveRenameKeyEvent(*this))
            return true;
    }
    // There is no preview gesture here: Space sends the preview command for the selection while the outline
    // answers it, and is used when the delegate showed the preview.
    if (event.key() == Qt::Key_Space && commands().contains(jxcommand::quickLookPreviewItems)) {
        // Cleared first because the command reports its result only through this flag. If the
        // command's handler does not run, an old true would swallow the key.
        m_quickLookShown = false;
        runCommand(jxcommand::quickLookPreviewItems, nullptr);
        if (m_quickLookShown)
            return true;
    }
    return platform::OutlineView::delegateKeyDown(event);
}

bool JXRoundedSelectionOutlineView::quickLookAt(const QPoint* viewportPoint)
{
    if (!m_roundedDelegate)
        return false;
    platform::IndexSet rows;
    const int row = viewportPoint ? rowAtPoint(*viewportPoint) : -1;
    // A point on a selected row stands for the whole selection, and one on an unselected row for
    // that row alone. With rows 2 and 3 selected, a point on row 3 previews both and a point on
    // row 5 previews only 5. A point below the rows passes an empty set to the delegate.
    if (!viewportPoint || (row >= 0 && isRowSelected(row)))
        rows = selectedRowIndexes();
    else if (row >= 0)
        rows.add(row);
    return m_roundedDelegate->outlineView_quickLookForRows(*this, rows).value_or(false);
}

bool JXRoundedSelectionOutlineView::swallowsClick(QMouseEvent* event, bool secondClick)
{
    if (!m_rowHeightsChangeOnEditing || event->button() != Qt::LeftButton)
        return false;
    // The press of this double click was dropped earlier, so its second half is dropped too.
    // Otherwise it would open or edit the row that slid under the pointer.
    if (m_ignoreNextDoubleClick && secondClick) {
        m_ignoreNextDoubleClick = false;
        return true;
    }
    m_ignoreNextDoubleClick = false;
    // The record is used up by the next left click, whichever way the comparison goes, so it can
    // affect one click at most.
    const int recorded = m_rowIndexClickedToEndEditing;
    m_rowIndexClickedToEndEditing = -1;
    // If the click was aimed at row 4 and the edited row above it shrank, the same point may now
    // lie on row 5 or below the last row. Both differ from 4, and the click is dropped. If the
    // point still lies on row 4, the click goes through.
    if (recorded >= 0 && rowAtPoint(event->position().toPoint()) != recorded) {
        // The rows moved under the pointer when the edit ended: the click was meant for another row.
        platform::cancelPreviousPerformRequests(this, jxroundedselection::clearClickedRowAction);
        m_ignoreNextDoubleClick = true;
        return true;
    }
    return false;
}

void JXRoundedSelectionOutlineView::mousePressEvent(QMouseEvent* event)
{
    if (swallowsClick(event, false)) {
        // A dropped click must not leave the flag set, or a later click would be taken for the one
        // that brought the focus.
        m_focusGainedByClick = false;
        event->accept();
        return;
    }
    // The base class goes first, so the check that follows sees the selection as this click left
    // it.
    JXOutlineView::mousePressEvent(event);
    announceSelectionAfterFocusClick(event);
}

void JXRoundedSelectionOutlineView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (swallowsClick(event, true)) {
        event->accept();
        return;
    }
    JXOutlineView::mouseDoubleClickEvent(event);
}

void JXRoundedSelectionOutlineView::focusInEvent(QFocusEvent* event)
{
    // The click that gave the focus is known only when it arrives.
    m_focusGainedByClick = event->reason() == Qt::MouseFocusReason && (QApplication::mouseButtons() & Qt::LeftButton);
    platform::OutlineView::focusInEvent(event);
}

void JXRoundedSelectionOutlineView::announceSelectionAfterFocusClick(QMouseEvent* event)
{
    // The flag is read and cleared in one step, so it is spent even when another button was
    // pressed.
    if (!std::exchange(m_focusGainedByClick, false) || event->button() != Qt::LeftButton)
        return;
    const int row = rowAtPoint(event->position().toPoint());
    // Clicking the one row that is already selected changes nothing and would go unannounced, yet
    // observers may need to react now that this outline has the focus. The notification is
    // therefore posted by hand, for a single selected row under the pointer.
    if (row >= 0 && row == selectedRow() && selectedRowIndexes().count() == 1)
        platform::NotificationCenter::defaultCenter().post(platform::OutlineViewSelectionDidChangeNotification, this);
}

void JXRoundedSelectionOutlineView::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag over a window in the background ends the edit there first.
    if (!isActiveWindow() && isEditing())
        cancelOperation();
    JXOutlineView::dragEnterEvent(event);
}
