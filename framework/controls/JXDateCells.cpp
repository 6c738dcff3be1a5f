/*
 * Draws and edits date cells in item views, fitting each date's text to its column. A chooser
 * measures a year of dates in the cell's font, then picks a format by comparing widths, so
 * painting must pass it the font before asking for text. The two date cells read the date itself
 * from the edit role and form the text while painting. In the picking cell, a left press on the
 * icon opens a popover; the picked date comes back through a delegate call and is written to the
 * model index remembered at opening, until the popover closes.
 */
#include "framework/controls/JXDateCells.h"

#include "framework/controls/JXCalendarImages.h"
#include "framework/foundation/JXStringAdditions.h"
#include "platform/appkit/Popover.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

// --- The calendar-button cell ---------------------------------------------------------------------------------------

JXCalendarButtonTextFieldCell::JXCalendarButtonTextFieldCell(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QPixmap JXCalendarButtonTextFieldCell::calendarImage(qreal devicePixelRatio) const
{
    return JXCalendarImages::calendarImage(m_usesSmallIcon, devicePixelRatio);
}

QRectF JXCalendarButtonTextFieldCell::calendarButtonRectForBounds(const QRectF& bounds) const
{
    const QSizeF icon = JXCalendarImages::calendarImageSize(m_usesSmallIcon);
    // With bounds 100 wide and 21 high at the origin and a 16 by 16 icon, x is 84 and y is
    // round(2.5) = 3. Bounds lower than the icon give a negative offset, so the icon sticks out
    // above and below.
    return QRectF(bounds.x() + bounds.width() - icon.width(),
        bounds.y() + std::round((bounds.height() - icon.height()) / 2), icon.width(), icon.height());
}

QRectF JXCalendarButtonTextFieldCell::textFrameForFrame(const QRectF& frame) const
{
    // The icon's width and the gap of 4 must match what sizeHint adds, or a column sized to its
    // contents would cut the text. The room does not depend on m_drawsCalendar, so the text stays
    // in place when the icon is switched off.
    const double room = JXCalendarImages::calendarImageSize(m_usesSmallIcon).width() + 4;
    return frame.adjusted(0, 0, -room, 0);
}

void JXCalendarButtonTextFieldCell::drawCalendar(QPainter& painter, const QRectF& frame, qreal devicePixelRatio) const
{
    // The rectangle comes from a virtual call, so a subclass that moves the button moves the drawn
    // icon too. Only the top left corner is used; the pixmap sets the size.
    if (m_drawsCalendar)
        painter.drawPixmap(calendarButtonRectForBounds(frame).topLeft(), calendarImage(devicePixelRatio));
}

void JXCalendarButtonTextFieldCell::drawText(
    QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QRectF frame = textFrameForFrame(QRectF(option.rect));
    painter.setFont(option.font);
    painter.setPen(
        option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    // Eliding in the middle keeps the start and the end of a text that is too long for the
    // narrowed frame.
    const QString text = QFontMetricsF(option.font).elidedText(option.text, Qt::ElideMiddle, frame.width());
    painter.drawText(frame, Qt::AlignVCenter | Qt::AlignLeft, text);
}

void JXCalendarButtonTextFieldCell::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The style draws this copy with its text removed, which gives the background and selection
    // but no text across the full width. The text stays in the other copy for drawText, which
    // keeps it clear of the icon.
    QStyleOptionViewItem background = cell;
    background.text.clear();
    const QWidget* owner = option.widget;
    (owner ? owner->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &background, painter, owner);
    // drawText changes the painter's font and pen, and the view goes on using the same painter for
    // other cells.
    painter->save();
    // The device's pixel ratio selects the icon image for the screen being painted; a painter
    // without a device falls back to 1.
    drawCalendar(*painter, QRectF(option.rect), painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
    drawText(*painter, cell, index);
    painter->restore();
}

QSize JXCalendarButtonTextFieldCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Adds the room that textFrameForFrame takes away, so a cell given its hinted width has the
    // plain delegate's full width left for text.
    size.rwidth() += JXCalendarImages::calendarImageSize(m_usesSmallIcon).width() + 4;
    return size;
}

void JXCalendarButtonTextFieldCell::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The editor covers the text area only, so the icon stays visible and can be clicked during an
    // edit.
    editor->setGeometry(textFrameForFrame(QRectF(option.rect)).toRect());
}

// --- Choosing the date format
// -----------------------------------------------------------------------------------------

JXDateFormatChooser::JXDateFormatChooser()
{
    using Style = platform::DateFormatter::Style;
    m_short.setDateStyle(Style::Short);
    m_medium.setDateStyle(Style::Medium);
    m_medium.setTimeStyle(Style::Short);
    m_long.setDateStyle(Style::Long);
    m_long.setTimeStyle(Style::Short);
}

void JXDateFormatChooser::setPreferredDateFormatter(platform::DateFormatter* formatter)
{
    // The pointer is stored before measuring because measure() reads it. The formatter must
    // outlive its use here or be replaced first. With null, the standard formatters get a
    // default-constructed zone.
    m_preferred = formatter;
    const QTimeZone zone = formatter ? formatter->timeZone() : QTimeZone();
    for (JXDateEditingFormatter* standard : {&m_short, &m_medium, &m_long})
        standard->setTimeZone(zone);
    // Before the first font is known there is nothing to measure with; the first
    // updateMinimumWidthsForFont call does it then.
    if (m_measuredFont)
        measure();
}

void JXDateFormatChooser::setLocale(const QLocale& locale)
{
    // The preferred formatter keeps its own locale. Month and day names change length with the
    // language, so known widths have to be taken again.
    for (JXDateEditingFormatter* standard : {&m_short, &m_medium, &m_long})
        standard->setLocale(locale);
    if (m_measuredFont)
        measure();
}

void JXDateFormatChooser::setAllowsNilValues(bool allows)
{
    // The flag affects how text is read, not how dates are written, so the widths stay valid.
    for (JXDateEditingFormatter* standard : {&m_short, &m_medium, &m_long})
        standard->setAllowsNilValues(allows);
}

void JXDateFormatChooser::updateMinimumWidthsForFont(const QFont& font)
{
    // This runs on each paint of a date cell, while one measurement formats every day of a year
    // two or three times. An unchanged font must therefore return early.
    if (m_measuredFont && *m_measuredFont == font)
        return;
    m_measuredFont = font;
    measure();
}

void JXDateFormatChooser::setMeasuredYear(std::optional<int> year)
{
    if (year == m_measuredYear)
        return;
    m_measuredYear = year;
    if (m_measuredFont)
        measure();
}

void JXDateFormatChooser::measure()
{
    // Callers can watch this count to see whether a call really measured again.
    ++m_measurements;
    // The widths start from zero because the loop only ever raises them; old values from a wider
    // font or locale would otherwise remain.
    m_mediumMinWidth = m_longMinWidth = m_preferredMinWidth = 0;
    const QFontMetricsF metrics(m_measuredFont.value_or(QFont()));
    // Without a set year, the current one is looked up at each measurement and not stored in
    // m_measuredYear.
    const int year = m_measuredYear.value_or(QDate::currentDate().year());
    m_measuredDayCount = 0;
    // Every day of the year, 29 February too in a leap year: the widest rendering of each format.
    for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
        ++m_measuredDayCount;
        const QDateTime date(day, QTime(0, 0));
        m_mediumMinWidth = std::max(m_mediumMinWidth, metrics.horizontalAdvance(m_medium.stringFromDate(date)));
        m_longMinWidth = std::max(m_longMinWidth, metrics.horizontalAdvance(m_long.stringFromDate(date)));
        if (m_preferred)
            m_preferredMinWidth
                = std::max(m_preferredMinWidth, metrics.horizontalAdvance(m_preferred->stringFromDate(date)));
    }
}

JXDateFormatChooser::Choice JXDateFormatChooser::choiceForWidth(double width) const
{
    // The preferred format needs strictly more than its widest text, while the standard ones also
    // fit at equality. With medium 90, long 140 and no preferred format, width 80 gives Short, 100
    // gives Medium and 140 gives Long. Short has no measured width, as it is the last resort
    // however narrow the cell is.
    if (m_preferred && width > m_preferredMinWidth)
        return Choice::Preferred;
    if (m_mediumMinWidth > width)
        return Choice::Short;
    if (m_longMinWidth > width)
        return Choice::Medium;
    return Choice::Long;
}

const platform::DateFormatter& JXDateFormatChooser::formatterForWidth(double width) const
{
    switch (choiceForWidth(width)) {
    case Choice::Preferred:
        // choiceForWidth returns Preferred only when m_preferred is set, so the pointer is not
        // null here.
        return *m_preferred;
    case Choice::Short:
        return m_short;
    case Choice::Medium:
        return m_medium;
    case Choice::Long:
        break;
    }
    return m_long;
}

QString JXDateFormatChooser::stringForDate(const QDateTime& date, double width) const
{
    return formatterForWidth(width).stringFromDate(date);
}

// --- The date-shrinking cell
// --------------------------------------------------------------------------------------------

JXDateShrinkingTextFieldCell::JXDateShrinkingTextFieldCell(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void JXDateShrinkingTextFieldCell::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Must come before stringForDate, which compares the room with widths measured in this font.
    // The chooser is mutable because paint is const.
    m_formats.updateMinimumWidthsForFont(cell.font);
    const QDateTime date = index.data(Qt::EditRole).toDateTime();
    // Leaves 6 off the cell's width, so a cell 106 wide chooses its format for 100.
    const double room = cell.rect.width() - 6;
    // Eliding matters mainly when even the short format is too wide, since the other formats are
    // chosen by measured width.
    cell.text = QFontMetricsF(cell.font).elidedText(m_formats.stringForDate(date, room), Qt::ElideMiddle, room);
    const QWidget* owner = option.widget;
    (owner ? owner->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &cell, painter, owner);
}

// --- The date-picking cell
// ----------------------------------------------------------------------------------------------

class JXDatePickingTextFieldCell::PopoverClosing : public platform::PopoverDelegate {
public:
    explicit PopoverClosing(JXDatePickingTextFieldCell& cell)
        : m_cell(cell)
    {
    }
    // Runs when the popover closes, whoever closed it, so the cell drops its edited item in one
    // place.
    void popoverDidClose(platform::Popover&) override { m_cell.endPopoverEditing(); }

private:
    // The reference stays valid because the cell owns this object.
    JXDatePickingTextFieldCell& m_cell;
};

JXDatePickingTextFieldCell::JXDatePickingTextFieldCell(QObject* parent)
    : JXCalendarButtonTextFieldCell(parent)
    , m_closing(std::make_unique<PopoverClosing>(*this))
{
}

// Destroying m_popover also deletes the controller, whose destructor sends a change not yet
// reported. By then m_editedIndex is already destroyed, but the delegate base still counts as
// alive, so its guard would not stop the call. Both delegates are therefore detached first.
JXDatePickingTextFieldCell::~JXDatePickingTextFieldCell()
{
    if (m_controller)
        m_controller->setDelegate(nullptr);
    if (m_popover)
        m_popover->setDelegate(nullptr);
}

void JXDatePickingTextFieldCell::setAllowsNilValues(bool allows)
{
    // Kept twice: this copy decides in setModelData whether an empty text may be written, the
    // other sits in the formatters for their own reading.
    m_allowsNilValues = allows;
    m_formats.setAllowsNilValues(allows);
}

void JXDatePickingTextFieldCell::setPreferredDateFormatter(std::unique_ptr<platform::DateFormatter> formatter)
{
    // The chooser gets the new pointer before the old formatter is destroyed by the move below;
    // the other order would leave it pointing at a deleted object for a while.
    m_formats.setPreferredDateFormatter(formatter.get());
    m_ownedPreferred = std::move(formatter);
}

QRectF JXDatePickingTextFieldCell::limitedFrame(const QRectF& frame) const
{
    // A row height of 0 or less means no limit. With 17, a frame 60 high is cut to its top 17, and
    // one 15 high stays as it is.
    if (m_rowHeight <= 0 || frame.height() <= m_rowHeight)
        return frame;
    return QRectF(frame.x(), frame.y(), frame.width(), m_rowHeight);
}

QRectF JXDatePickingTextFieldCell::calendarButtonRectForBounds(const QRectF& bounds) const
{
    // Painting and the press test in editorEvent both go through this override, so the clickable
    // area stays on the drawn icon.
    return JXCalendarButtonTextFieldCell::calendarButtonRectForBounds(limitedFrame(bounds));
}

void JXDatePickingTextFieldCell::drawText(
    QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    // Used only for its width. The rectangle passed on below must still include the icon's room,
    // because the base drawText removes that room itself; passing this frame would remove it
    // twice.
    const QRectF frame = textFrameForFrame(limitedFrame(QRectF(option.rect)));
    m_formats.updateMinimumWidthsForFont(option.font);
    cell.text = m_formats.stringForDate(index.data(Qt::EditRole).toDateTime(), frame.width());
    cell.rect = limitedFrame(QRectF(option.rect)).toRect();
    JXCalendarButtonTextFieldCell::drawText(painter, cell, index);
}

QWidget* JXDatePickingTextFieldCell::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* field = new QLineEdit(parent);
    field->setFrame(false);
    // Uses the painted text's width, so the editor opens with the same format, judged by the
    // widths measured last.
    const double width = textFrameForFrame(QRectF(option.rect)).width();
    field->setText(m_formats.stringForDate(index.data(Qt::EditRole).toDateTime(), width));
    return field;
}

void JXDatePickingTextFieldCell::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (!field)
        return;
    // Text made only of spaces counts as empty.
    const QString text = field->text().trimmed();
    if (text.isEmpty()) {
        // An empty text is no date only where the column allows one; otherwise the edit is refused.
        if (m_allowsNilValues)
            model->setData(index, QVariant(), Qt::EditRole);
        return;
    }
    // The format that fits the field is tried first, as the likeliest one for the text being
    // edited. Short, medium and long follow, and the first that reads the text wins.
    const platform::DateFormatter& shown = m_formats.formatterForWidth(field->width());
    std::optional<QDateTime> date = shown.dateFromString(text);
    for (const platform::DateFormatter* other :
        {static_cast<const platform::DateFormatter*>(&m_formats.shortDateFormatter()),
            static_cast<const platform::DateFormatter*>(&m_formats.mediumDateFormatter()),
            static_cast<const platform::DateFormatter*>(&m_formats.longDateFormatter())}) {
        if (!date)
            date = other->dateFromString(text);
    }
    // Free text is the last attempt, read in the time zone and locale of the format on show.
    if (!date)
        date = JXStringAdditions::dateValueWithTimeZone_locale(text, shown.timeZone(), shown.locale());
    // A text that nothing could read leaves the model's old date in place.
    if (date)
        model->setData(index, *date, Qt::EditRole);
}

bool JXDatePickingTextFieldCell::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QRectF icon = calendarButtonRectForBounds(QRectF(option.rect));
        auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget));
        if (mouse->button() == Qt::LeftButton && icon.contains(mouse->position()) && view) {
            showDateEditingPopoverForView_index_frame(view, index, icon);
            // Reports the press as handled, so the base delegate does not see it. Other buttons
            // and presses outside the icon go on to the base.
            return true;
        }
    }
    return JXCalendarButtonTextFieldCell::editorEvent(event, model, option, index);
}

void JXDatePickingTextFieldCell::showDateEditingPopoverForView_index_frame(
    QAbstractItemView* view, const QModelIndex& index, QRectF frame)
{
    if (!view || !index.isValid())
        return;
    // Built at the first opening and reused afterwards; only the item, date and position change
    // from one showing to the next.
    if (!m_popover) {
        m_popover = std::make_unique<platform::Popover>();
        auto* controller = new JXDatePickerPopover;
        // The popover deletes the controller with itself, and the guarded m_controller then
        // becomes null.
        controller->setParent(m_popover.get());
        controller->setDelegate(this);
        controller->setPopover(m_popover.get());
        m_controller = controller;
        m_popover->setBehavior(platform::Popover::Behavior::Transient);
        m_popover->setContentView(controller->view());
        m_popover->setDelegate(m_closing.get());
    }
    m_editedView = view;
    // A persistent index follows its item when rows move. The row number is kept beside it to tell
    // later whether the item did move.
    m_editedIndex = QPersistentModelIndex(index);
    m_editedRow = index.row();
    const QDateTime date = index.data(Qt::EditRole).toDateTime();
    // An invalid date is passed as none, which the controller shows as the current time. Setting
    // it reports nothing, so opening the popover on an empty cell writes no date.
    m_controller->setDate(date.isValid() ? std::optional<QDateTime>(date) : std::nullopt);
    if (frame.isNull())
        frame = QRectF(view->visualRect(index));
    m_popover->showRelativeToRect_ofView_preferredEdge(frame, view->viewport(), platform::RectEdge::MaxY);
}

void JXDatePickingTextFieldCell::datePickerPopover_didPickDate(
    JXDatePickerPopover&, const std::optional<QDateTime>& date)
{
    // A reload that took the item away leaves nothing to write to.
    if (!m_editedIndex.isValid()) {
        if (m_popover)
            m_popover->close();
        // Closing may already have run this through the popover's delegate; a second run only
        // resets the same fields again.
        endPopoverEditing();
        return;
    }
    // An index hands out its model as const, but writing the date needs it mutable.
    auto* model = const_cast<QAbstractItemModel*>(m_editedIndex.model());
    // None becomes an invalid QVariant, the same value setModelData writes for an empty text. The
    // write may make the model re-sort at once, hence the row check afterwards.
    model->setData(m_editedIndex, date ? QVariant(*date) : QVariant(), Qt::EditRole);
    if (m_editedView)
        m_editedView->update(m_editedIndex);
    // The item moved (the list re-sorted): the popover no longer points at it.
    if (m_editedIndex.row() != m_editedRow && m_popover)
        m_popover->close();
}

void JXDatePickingTextFieldCell::endPopoverEditing()
{
    // Releasing the persistent index also spares the model from tracking an item that is no longer
    // edited.
    m_editedView = nullptr;
    m_editedIndex = QPersistentModelIndex();
    m_editedRow = -1;
}
