/*
 * Shows a data source's templates as a grid of images with titles, one of which can be selected by
 * mouse, keyboard or assistive technology. tile() computes one rectangle per template into
 * m_templateRects, and hit testing, painting, scrolling, the spinner and the accessibility methods
 * all read that list. The template count is asked from the data source each time, so after its
 * content changes reloadData() must run to bring the rectangles back in step. User selection goes
 * through setSelectedTemplateIndex(), which posts the notification and tells the delegate. Inside
 * a scroll area the view follows the viewport's width through an event filter.
 */
#include "app/templates/JXTemplatesView.h"

#include "framework/controls/JXAccessibilityElement.h"
#include "framework/controls/JXProgressIndicator.h"
#include "framework/foundation/JXColorAdditions.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QScrollArea>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace jxtemplatesview {

// Rounds halves away from zero (std::round does).
double roundedPoint(double value)
{
    return std::round(value);
}

// The title wrapped at words into the band, centred; the last line that fits is cut short with an ellipsis
// when more of the title would follow.
void drawTitle(QPainter& painter, const QRectF& band, const QString& title)
{
    const QFontMetricsF metrics(painter.font());
    // Only whole lines count: a band 30 high with a line spacing of 14 gives 2. A band lower than
    // one line still gets one.
    const int lines = std::max(1, int(band.height() / metrics.lineSpacing()));
    QTextLayout layout(title, painter.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList texts;
    qsizetype lastStart = 0;
    layout.beginLayout();
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(band.width());
        // Remembers where the last kept line begins, so that the shortened text can be cut from
        // there.
        lastStart = line.textStart();
        // A wrapped line keeps the space it broke at; trimming it stops that space from pushing
        // the centred text to the left.
        texts.append(title.mid(line.textStart(), line.textLength()).trimmed());
    }
    // Asks for one line beyond those kept, just to learn whether text is left over. It has to
    // happen before endLayout().
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    if (more && !texts.isEmpty())
        texts.last() = metrics.elidedText(title.mid(lastStart).simplified(), Qt::ElideRight, band.width());
    double y = band.top();
    for (const QString& text : texts) {
        painter.drawText(QRectF(band.left(), y, band.width(), metrics.lineSpacing()),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
        y += metrics.lineSpacing();
    }
}

// The small dark rounded square that carries the spinner.
class ProgressBackgroundView : public QWidget {
public:
    explicit ProgressBackgroundView(QWidget* parent)
        : QWidget(parent)
    {
        // Also covers child widgets, so clicks on the spinner still reach the template beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A window colour in the darker half of the lightness range gets the stronger fill, since
        // faint black would hardly show on it.
        const bool dark = palette().color(QPalette::Window).lightness() < 128;
        QColor fill(Qt::black);
        fill.setAlphaF(dark ? 0.5f : 0.25f);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(path, fill);
    }
};

} // namespace jxtemplatesview

JXTemplatesViewDataSource::~JXTemplatesViewDataSource() = default;
JXTemplatesViewDelegate::~JXTemplatesViewDelegate() = default;

// The selection and text colours are read from the application palette once, here; a later palette
// change does not alter them. The default menu starts empty, and an empty menu is not shown.
JXTemplatesView::JXTemplatesView(QWidget* parent)
    : QWidget(parent)
    , m_selectionColor(QApplication::palette().color(QPalette::Active, QPalette::Highlight))
    , m_textColor(QApplication::palette().color(QPalette::Active, QPalette::Text))
{
    JXAccessibilityElement::installFactory();
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("JXTemplatesView"));
    m_defaultMenu = new QMenu(this);
}

JXTemplatesView::~JXTemplatesView()
{
    if (m_watchedViewport)
        m_watchedViewport->removeEventFilter(this);
    m_dataSource = nullptr;
    m_delegate = nullptr;
}

void JXTemplatesView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void JXTemplatesView::setSelectionColor(const QColor& color)
{
    m_selectionColor = color;
    update();
}

void JXTemplatesView::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void JXTemplatesView::setDrawsBackground(bool draws)
{
    m_drawsBackground = draws;
    update();
}

// Zero without a data source. The count can differ from the number of rectangles until the next
// tile(), which is why several methods check an index against both.
quint64 JXTemplatesView::numberOfTemplates() const
{
    return m_dataSource ? m_dataSource->numberOfTemplatesInTemplatesView(*const_cast<JXTemplatesView*>(this)) : 0;
}

// Moves the selection, fitting the index to the templates there are. With 5 templates, 9 becomes 4
// and -3 becomes 0. The value -1 is a special case: it is ignored while the current selection is
// valid, and picks the last template when the current index lies outside the range. With no
// templates the index is stored as given.
void JXTemplatesView::setSelectedTemplateIndex(qint64 index)
{
    if (index == m_selectedTemplateIndex)
        return;
    const qint64 count = qint64(numberOfTemplates());
    if (count > 0) {
        if (index == -1) {
            if (m_selectedTemplateIndex >= 0 && m_selectedTemplateIndex < count)
                return;
            index = count - 1;
        } else if (index < 0) {
            index = 0;
        } else if (index >= count) {
            index = count - 1;
        }
    }
    // The new index is stored before anyone is told, so observers and the delegate already read
    // the new selection.
    m_selectedTemplateIndex = index;
    update();
    platform::NotificationCenter::defaultCenter().post(JXTemplatesViewSelectionDidChangeNotification, this);
    if (m_delegate)
        m_delegate->templatesViewDidChangeSelection(*this);
    // The event names the template as a child by its index, so it is sent only for an index that
    // exists, and only while accessibility is in use.
    if (index >= 0 && index < count && QAccessible::isActive()) {
        QAccessibleEvent selection(this, QAccessible::Selection);
        selection.setChild(int(index));
        QAccessible::updateAccessibility(&selection);
    }
}

void JXTemplatesView::setUsesAutoLayout(bool uses)
{
    if (uses == m_usesAutoLayout)
        return;
    m_usesAutoLayout = uses;
    // Drops the minimum size that an earlier tile() set; otherwise the view could not shrink below
    // it.
    if (!uses) {
        m_widthConstraint.reset();
        m_heightConstraint.reset();
        setMinimumSize(0, 0);
    }
    tile();
}

// A scroll area holds its widget inside a viewport, so the area is the grandparent. Null means the
// view stands on its own.
QWidget* JXTemplatesView::scrollViewport() const
{
    QWidget* parent = parentWidget();
    if (parent && qobject_cast<QAbstractScrollArea*>(parent->parentWidget()))
        return parent;
    return nullptr;
}

// Recomputes the columns, the cell rectangles and the view's own size. The m_isTiling flag is up
// throughout, because resizing the view can in turn resize the viewport (a scroll bar appears),
// and eventFilter() would otherwise start the layout again from within.
void JXTemplatesView::tile()
{
    m_isTiling = true;
    m_templateRects.clear();
    const quint64 count = numberOfTemplates();
    QWidget* viewport = scrollViewport();
    // The view may have been moved into another scroll area or out of one since the last layout,
    // so the filter moves along with it.
    if (viewport != m_watchedViewport) {
        if (m_watchedViewport)
            m_watchedViewport->removeEventFilter(this);
        m_watchedViewport = viewport;
        if (viewport)
            viewport->installEventFilter(this);
    }
    // In a scroll area the viewport sets the width, since the view's own size is a result of this
    // layout.
    const QRectF frame = viewport ? QRectF(QPointF(0, 0), QSizeF(viewport->size())) : QRectF(geometry());
    const double width = frame.width();
    // As many whole cells as fit, and at least one: a width of 3.5 cells gives 3 columns, and a
    // width of 0 gives 1.
    quint64 columns = width > 0 ? quint64(std::floor(width / CellWidth)) : 0;
    if (columns < 2)
        columns = 1;
    m_numberOfTemplatesAcross = columns;
    // The spare width is shared out as one gap per column. It stays 0 when the view is narrower
    // than a cell, where the sum would turn negative.
    double gap = 0;
    if (width > CellWidth)
        gap = (width - CellWidth * double(columns)) / double(columns);
    // An empty view keeps the height of one row.
    double height = TopMargin + CellHeight + BottomMargin;
    if (count > 0) {
        const double spacing = jxtemplatesview::roundedPoint(gap);
        // Half a gap goes to each outer edge and whole gaps between the cells. Both are rounded so
        // cells start on whole pixels: a gap of 30.6 gives a spacing of 31 and a margin of 16.
        const double margin = jxtemplatesview::roundedPoint(spacing / 2);
        const double pitch = CellWidth + spacing;
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        for (quint64 i = 0; i < count; ++i) {
            // Fills row by row: with 3 columns, index 7 lands in column 1 of row 2, counting from
            // 0.
            const double column = double(i % columns);
            const double row = double(i / columns);
            // Right-to-left layouts mirror the columns, so the first template sits at the right
            // edge.
            const double x
                = rightToLeft ? frame.x() + width - margin - column * pitch - CellWidth : margin + column * pitch;
            m_templateRects.append(QRectF(x, TopMargin + row * RowPitch, CellWidth, CellHeight));
        }
        height = m_templateRects.last().y() + CellHeight + BottomMargin;
    }
    // In a scroll area only the size is set, because the area controls the position as it scrolls.
    if (viewport)
        resize(int(width), int(height));
    else
        setGeometry(QRectF(frame.x(), frame.y(), width, height).toRect());
    if (m_usesAutoLayout) {
        m_widthConstraint = width;
        m_heightConstraint = height;
        setMinimumSize(int(width), int(height));
    }
    m_isTiling = false;
}

void JXTemplatesView::reloadData()
{
    // As an unsigned number -1 is huge, so "nothing selected" passes this test too and stays -1. A
    // selection past the new end is cleared directly, without the notification or the delegate
    // call.
    if (quint64(m_selectedTemplateIndex) >= numberOfTemplates())
        m_selectedTemplateIndex = -1;
    tile();
    update();
    // The view's spoken label depends on whether it has templates, so a reload may have changed
    // it.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

// Gives an empty rectangle for an index that the data source or the last layout does not know.
QRectF JXTemplatesView::rectOfTemplateAtIndex(quint64 index) const
{
    if (index < numberOfTemplates() && index < quint64(m_templateRects.size()))
        return m_templateRects.at(qsizetype(index));
    return {};
}

// Takes a point in the view's own coordinates and gives -1 for the gaps and margins between cells.
qint64 JXTemplatesView::indexOfTemplateAtPoint(QPointF point) const
{
    for (qsizetype i = 0; i < m_templateRects.size(); ++i) {
        const QRectF& rect = m_templateRects.at(i);
        // Half-open like the platform's mouse test: the bottom and right edges belong to the next cell.
        if (point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top()
            && point.y() < rect.bottom())
            return i;
    }
    return -1;
}

void JXTemplatesView::scrollTemplateAtIndexToVisible(quint64 index)
{
    const QRectF rect = rectOfTemplateAtIndex(index);
    if (rect.isNull())
        return;
    if (QWidget* viewport = scrollViewport()) {
        // Centre plus half the size as margin asks for the whole cell: a cell from 200 to 300
        // gives centre 250 and margin 50.
        if (auto* area = qobject_cast<QScrollArea*>(viewport->parentWidget()))
            area->ensureVisible(
                int(rect.center().x()), int(rect.center().y()), int(rect.width() / 2), int(rect.height() / 2));
    }
}

// --- Spinner ---------------------------------------------------------------------------------------------------

void JXTemplatesView::startProgressIndicatorForTemplateAtIndex(quint64 index)
{
    // Checked before the running spinner is stopped, so an unknown index leaves that one alone.
    if (index >= quint64(m_templateRects.size()))
        return;
    stopProgressIndicator();
    const QRectF cell = m_templateRects.at(qsizetype(index));
    // Stands in for the image size when the data source has no image to measure.
    QSizeF size(128, 128);
    if (m_dataSource) {
        const QImage image = m_dataSource->templatesView_imageForTemplateAtIndex(*this, qint64(index));
        if (!image.isNull())
            size = image.deviceIndependentSize();
    }
    // Centres the 32-pixel square on the image, not on the cell. The floor() parts repeat the
    // image placement in paintEvent() and must change along with it. A 128-pixel image puts the
    // square 48 pixels in from its left and top.
    const double x = std::floor(cell.x() + (cell.width() - size.width()) / 2) + (size.width() - 32) / 2;
    const double y = std::floor(cell.y()) + (size.height() - 32) / 2;
    auto* background = new jxtemplatesview::ProgressBackgroundView(this);
    background->setGeometry(QRectF(x, y, 32, 32).toRect());
    auto* spinner = new JXProgressIndicator(background);
    spinner->setGeometry(background->rect());
    m_progressBackground = background;
    m_progressIndicator = spinner;
    background->show();
    spinner->startAnimation();
    // Paints at once instead of waiting for the event loop, so the view is up to date even if the
    // caller goes straight on to long work.
    repaint();
}

// Does nothing when no spinner runs. The spinner is a child of the background and is deleted with
// it, so it has to be stopped first.
void JXTemplatesView::stopProgressIndicator()
{
    if (m_progressIndicator)
        m_progressIndicator->stopAnimation();
    delete m_progressBackground.data();
    m_progressIndicator = nullptr;
}

// --- Input -----------------------------------------------------------------------------------------------------

void JXTemplatesView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const qint64 index = indexOfTemplateAtPoint(event->position());
    if (index < 0)
        return;
    setSelectedTemplateIndex(index);
}

void JXTemplatesView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const qint64 index = indexOfTemplateAtPoint(event->position());
    if (index < 0)
        return;
    // Selects first, so that the delegate finds the double-clicked template as the current
    // selection.
    setSelectedTemplateIndex(index);
    if (m_delegate)
        m_delegate->templatesViewDidReceiveDoubleClick(*this);
}

// Steps by index, so from the start of a row it goes to the end of the row above. It stops at the
// first template.
void JXTemplatesView::moveLeft()
{
    if (m_selectedTemplateIndex > 0) {
        setSelectedTemplateIndex(m_selectedTemplateIndex - 1);
        scrollTemplateAtIndexToVisible(quint64(m_selectedTemplateIndex));
    }
}

void JXTemplatesView::moveRight()
{
    if (m_selectedTemplateIndex < 0)
        return;
    if (quint64(m_selectedTemplateIndex) + 1 < quint64(m_templateRects.size())) {
        setSelectedTemplateIndex(m_selectedTemplateIndex + 1);
        scrollTemplateAtIndexToVisible(quint64(m_selectedTemplateIndex));
    }
}

// Goes one row down in the same column, or stays put if there is no template there. With 3 across,
// 4 goes to 7; with just 7 templates (0 to 6) nothing moves.
void JXTemplatesView::moveDown()
{
    const qint64 target = m_selectedTemplateIndex + qint64(m_numberOfTemplatesAcross);
    if (target >= 0 && target < qint64(m_templateRects.size())) {
        setSelectedTemplateIndex(target);
        scrollTemplateAtIndexToVisible(quint64(target));
    }
}

// With 3 across, index 1 would give -2, so the top row stays where it is.
void JXTemplatesView::moveUp()
{
    const qint64 target = m_selectedTemplateIndex - qint64(m_numberOfTemplatesAcross);
    if (target >= 0) {
        setSelectedTemplateIndex(target);
        scrollTemplateAtIndexToVisible(quint64(target));
    }
}

void JXTemplatesView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The delegate gets Return first. If it answers false, the key falls through to the default
    // branch and so to the base class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_selectedTemplateIndex >= 0 && m_delegate
        && m_delegate->templatesViewDidReceiveReturnKeyEvent(*this))
        return;
    switch (key) {
    case Qt::Key_Left:
        moveLeft();
        return;
    case Qt::Key_Right:
        moveRight();
        return;
    case Qt::Key_Up:
        moveUp();
        return;
    case Qt::Key_Down:
        moveDown();
        return;
    case Qt::Key_Tab:
        focusNextPrevChild(true);
        return;
    case Qt::Key_Backtab:
        focusNextPrevChild(false);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool JXTemplatesView::event(QEvent* event)
{
    // Tab moves to the next control instead of being eaten by the focus chain's own handling here.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

// Selects the template under the pointer before asking for the menu, so the menu applies to what
// was clicked. A point between cells gives -1, which leaves a valid selection alone. Without a
// delegate the default menu is returned.
QMenu* JXTemplatesView::menuForPoint(QPointF point)
{
    setFocus(Qt::PopupFocusReason);
    const qint64 index = indexOfTemplateAtPoint(point);
    if (index != m_selectedTemplateIndex)
        setSelectedTemplateIndex(index);
    return m_delegate ? m_delegate->contextualMenuForTemplatesView_menu(*this, m_defaultMenu) : m_defaultMenu;
}

void JXTemplatesView::contextMenuEvent(QContextMenuEvent* event)
{
    // The delegate can suppress the menu by returning null or an empty one.
    if (QMenu* menu = menuForPoint(event->pos()); menu && !menu->isEmpty())
        menu->exec(event->globalPos());
}

void JXTemplatesView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The highlight colour depends on the focus, so gaining or losing it needs a repaint.
    update();
}

void JXTemplatesView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

bool JXTemplatesView::eventFilter(QObject* watched, QEvent* event)
{
    // A new viewport width can change the number of columns, so the grid is laid out again.
    // Resizes caused by tile() itself are left out.
    if (watched == m_watchedViewport && event->type() == QEvent::Resize && !m_isTiling)
        reloadData();
    return QWidget::eventFilter(watched, event);
}

void JXTemplatesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_isTiling && !scrollViewport())
        update();
}

// --- Drawing ---------------------------------------------------------------------------------------------------

QColor JXTemplatesView::highlightColor() const
{
    if (isActiveWindow() && hasFocus())
        return m_selectionColor;
    const double fraction = JXColorAdditions::contrastsWithWhite(m_backgroundColor) ? 0.4 : 0.2;
    return JXColorAdditions::blendedColor(
        m_backgroundColor, fraction, JXColorAdditions::contrastingLabelColor(m_backgroundColor));
}

void JXTemplatesView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF dirty = QRectF(event->rect()).intersected(QRectF(rect()));
    if (m_drawsBackground)
        painter.fillRect(dirty, m_backgroundColor);
    if (!m_dataSource)
        return;
    // 11 points of the cell's own geometry, which counts in device-independent pixels.
    QFont font = QApplication::font();
    font.setPixelSize(11);
    painter.setFont(font);
    // The data source may have changed since the last layout; the smaller count keeps the loop
    // within both.
    const quint64 count = std::min<quint64>(numberOfTemplates(), quint64(m_templateRects.size()));
    constexpr double highlightRadius = 9;
    for (quint64 i = 0; i < count; ++i) {
        const QRectF cell = m_templateRects.at(qsizetype(i));
        // Cells outside the area to repaint are skipped before the data source is asked for their
        // image and title.
        if (!cell.intersects(dirty))
            continue;
        const QImage image = m_dataSource->templatesView_imageForTemplateAtIndex(*this, qint64(i));
        const QString title = m_dataSource->templatesView_titleForTemplateAtIndex(*this, qint64(i));
        const QSizeF size = image.isNull() ? QSizeF() : image.deviceIndependentSize();
        const QRectF imageRect(std::floor(cell.x() + (cell.width() - size.width()) / 2), std::floor(cell.y()),
            size.width(), size.height());
        if (qint64(i) == m_selectedTemplateIndex) {
            QPainterPath highlight;
            // Drawn before the plate, which is inset 4 pixels further on each side, so the
            // highlight shows as a frame around it. For an image 128 wide the highlight is 98 wide
            // and the plate 90.
            highlight.addRoundedRect(imageRect.adjusted(15, 1, -15, -1), highlightRadius, highlightRadius);
            painter.fillPath(highlight, highlightColor());
        }
        if (!image.isNull()) {
            const QRectF plate = imageRect.adjusted(19, 5, -19, -5);
            QPainterPath platePath;
            platePath.addRoundedRect(plate, 6, 6);
            // A soft shadow under the plate: a few widening translucent outlines.
            for (int step = 1; step <= 3; ++step) {
                QPainterPath shadow;
                shadow.addRoundedRect(plate.translated(0, 1.5).adjusted(-step, -step, step, step), 6 + step, 6 + step);
                QColor shade(0, 0, 0);
                // The wider the outline, the fainter: the third reaches 3 pixels out at an opacity
                // of about 0.027. Where they overlap they add up, so the shadow is darkest next to
                // the plate.
                shade.setAlphaF(0.08f / float(step));
                painter.fillPath(shadow, shade);
            }
            painter.fillPath(platePath, Qt::white);
            painter.save();
            // Cuts the image to the rounded plate, which hides its outer 19 pixels at the sides
            // and 5 at top and bottom. Save and restore keep the clip off the title and the next
            // cells.
            painter.setClipPath(platePath);
            painter.drawImage(imageRect, image);
            painter.restore();
        }
        if (!title.isEmpty()) {
            const QRectF titleRect(cell.x(), cell.y() + cell.height() - TitleHeight, cell.width(), TitleHeight);
            painter.setPen(m_textColor.isValid() ? m_textColor : palette().color(QPalette::Text));
            jxtemplatesview::drawTitle(painter, titleRect, title);
        }
    }
}

// --- Accessibility ---------------------------------------------------------------------------------------------

QString JXTemplatesView::accessibilityLabel() const
{
    return numberOfTemplates() == 0 ? platform::localized("empty templates area")
                                    : platform::localized("templates area");
}

// Speaks the title with its place, counted from 1: index 0 of 5 reads as 1 of 5. An index that
// matches no template gets the label of the whole area.
QString JXTemplatesView::titleOfAccessibilityElementAtIndex(qint64 index) const
{
    const quint64 count = numberOfTemplates();
    if (index < 0 || quint64(index) >= count || !m_dataSource)
        return accessibilityLabel();
    QString title = m_dataSource->templatesView_titleForTemplateAtIndex(*const_cast<JXTemplatesView*>(this), index);
    if (title.isEmpty())
        title = platform::localized("Untitled template");
    return platform::localized("%1 (%2 of %3 templates)").arg(title).arg(index + 1).arg(count);
}

QString JXTemplatesView::descriptionOfAccessibilityElementAtIndex(qint64 index) const
{
    return index == AreaElementIndex ? accessibilityLabel() : platform::localized("template");
}

// The area itself comes after the templates: with 5 of them, positions 0 to 4 are templates and 5
// is the area.
qint64 JXTemplatesView::indexOfAccessibilityElementAtPosition(int position) const
{
    return position == int(numberOfTemplates()) ? AreaElementIndex : qint64(position);
}

QString JXTemplatesView::roleOfAccessibilityElementAtIndex(qint64 index) const
{
    return index == AreaElementIndex ? JXAccessibilityGroupRole : JXAccessibilityStaticTextRole;
}

// The point is in the view's own coordinates; one that hits no template belongs to the area.
qint64 JXTemplatesView::indexOfAccessibilityElementAtPoint(QPoint point) const
{
    const qint64 index = indexOfTemplateAtPoint(QPointF(point));
    return index >= 0 ? index : AreaElementIndex;
}

// Given in screen coordinates. The rectangle is widened to whole pixels here and in the size
// method alike, so the two describe the same box.
QPoint JXTemplatesView::positionOfAccessibilityElementAtIndex(qint64 index) const
{
    return mapToGlobal(rectOfAccessibilityElementAtIndex(index).toAlignedRect().topLeft());
}

QSize JXTemplatesView::sizeOfAccessibilityElementAtIndex(qint64 index) const
{
    return rectOfAccessibilityElementAtIndex(index).toAlignedRect().size();
}

// For the area element this is just the part of the view now visible, not its full scrolled
// height.
QRectF JXTemplatesView::rectOfAccessibilityElementAtIndex(qint64 index) const
{
    if (index >= 0 && quint64(index) < numberOfTemplates() && index < m_templateRects.size())
        return m_templateRects.at(index);
    return visibleRegion().boundingRect();
}

// An unknown index is ignored here, before setSelectedTemplateIndex() could fit it to the nearest
// template.
void JXTemplatesView::focusAccessibilityElementAtIndex(qint64 index)
{
    if (index >= 0 && quint64(index) < numberOfTemplates())
        setSelectedTemplateIndex(index);
}
