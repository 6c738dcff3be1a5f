#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXDateEditingFormatter.h"
#include "framework/controls/JXDatePickerPopover.h"

#include <QFont>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <memory>
#include <optional>

class QAbstractItemView;

namespace platform {
class Popover;
}

// A text cell that keeps room at its right edge for a calendar icon (drawn or not) and draws it there; its text
// and its editor take the rest.
class JX_EXPORT JXCalendarButtonTextFieldCell : public QStyledItemDelegate {
public:
    explicit JXCalendarButtonTextFieldCell(QObject* parent = nullptr);

    bool drawsCalendar() const { return m_drawsCalendar; }
    void setDrawsCalendar(bool draws) { m_drawsCalendar = draws; }
    bool usesSmallCalendarIcon() const { return m_usesSmallIcon; }
    void setUsesSmallCalendarIcon(bool small) { m_usesSmallIcon = small; }
    QPixmap calendarImage(qreal devicePixelRatio = 1.0) const;

    // The icon at the bounds' right edge, centred vertically (rounded half away from zero).
    virtual QRectF calendarButtonRectForBounds(const QRectF& bounds) const;
    // The frame less the icon's room (its width and 4 points), whether or not the icon is drawn.
    QRectF textFrameForFrame(const QRectF& frame) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // Draws the text of the cell in its (narrowed) frame.
    virtual void drawText(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void drawCalendar(QPainter& painter, const QRectF& frame, qreal devicePixelRatio) const;

private:
    bool m_drawsCalendar = true;
    bool m_usesSmallIcon = false;
};

// The widest renderings of a year's dates in the three standard formats (short date; medium and long with a
// short time) and the choice of the longest that fits a width.
class JX_EXPORT JXDateFormatChooser {
public:
    enum class Choice { Short, Medium, Long, Preferred };

    JXDateFormatChooser();
    JXDateEditingFormatter& shortDateFormatter() { return m_short; }
    JXDateEditingFormatter& mediumDateFormatter() { return m_medium; }
    JXDateEditingFormatter& longDateFormatter() { return m_long; }
    // Owned by the caller; its time zone goes to the three standard formatters.
    platform::DateFormatter* preferredDateFormatter() const { return m_preferred; }
    void setPreferredDateFormatter(platform::DateFormatter* formatter);
    void setLocale(const QLocale& locale);
    void setAllowsNilValues(bool allows);

    // Measured again only when the font differs from the one measured last.
    void updateMinimumWidthsForFont(const QFont& font);
    // The year whose every day is measured (none: the current year); a change measures again.
    std::optional<int> measuredYear() const { return m_measuredYear; }
    void setMeasuredYear(std::optional<int> year);
    // How many days the last measurement rendered (366 in a leap year).
    int measuredDayCount() const { return m_measuredDayCount; }
    double mediumDateMinWidth() const { return m_mediumMinWidth; }
    double longDateMinWidth() const { return m_longMinWidth; }
    double preferredDateMinWidth() const { return m_preferredMinWidth; }
    int measurements() const { return m_measurements; }

    Choice choiceForWidth(double width) const;
    const platform::DateFormatter& formatterForWidth(double width) const;
    // The date's text for a cell of the width.
    QString stringForDate(const QDateTime& date, double width) const;

private:
    void measure();

    JXDateEditingFormatter m_short;
    JXDateEditingFormatter m_medium;
    JXDateEditingFormatter m_long;
    platform::DateFormatter* m_preferred = nullptr;
    std::optional<QFont> m_measuredFont;
    double m_mediumMinWidth = 0;
    double m_longMinWidth = 0;
    double m_preferredMinWidth = 0;
    int m_measurements = 0;
    std::optional<int> m_measuredYear;
    int m_measuredDayCount = 0;
};

// A date column's cell without a calendar icon: the longest date format that fits the column.
class JX_EXPORT JXDateShrinkingTextFieldCell : public QStyledItemDelegate {
public:
    explicit JXDateShrinkingTextFieldCell(QObject* parent = nullptr);
    JXDateFormatChooser& formats() const { return m_formats; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    mutable JXDateFormatChooser m_formats;
};

// A date column's cell with a calendar icon: the longest format that fits, typed dates read as the editing
// formatter reads them, and the date picker popover over the icon, whose date is written to the item the
// popover was opened for (through the model), never to whatever row the item's place holds after a re-sort.
class JX_EXPORT JXDatePickingTextFieldCell : public JXCalendarButtonTextFieldCell, public JXDatePickerPopoverDelegate {
public:
    explicit JXDatePickingTextFieldCell(QObject* parent = nullptr);
    ~JXDatePickingTextFieldCell() override;

    JXDateFormatChooser& formats() const { return m_formats; }
    bool allowsNilValues() const { return m_allowsNilValues; }
    void setAllowsNilValues(bool allows);
    platform::DateFormatter* preferredDateFormatter() const { return m_formats.preferredDateFormatter(); }
    void setPreferredDateFormatter(std::unique_ptr<platform::DateFormatter> formatter);
    // When above 0 the cell draws, tracks and places its icon in the top rowHeight points of its frame.
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    QRectF limitedFrame(const QRectF& frame) const;
    QRectF calendarButtonRectForBounds(const QRectF& bounds) const override;

    // Opens the popover pointing at the frame (the cell's own when the frame is null) and remembers the item
    // it edits.
    void showDateEditingPopoverForView_index_frame(QAbstractItemView* view, const QModelIndex& index, QRectF frame);
    platform::Popover* popover() const { return m_popover.get(); }
    JXDatePickerPopover* datePickerController() const { return m_controller; }
    QModelIndex editedIndex() const { return m_editedIndex; }

    // Writes the picked date (none included) to the edited item, while it is still where it was.
    void datePickerPopover_didPickDate(JXDatePickerPopover& popover, const std::optional<QDateTime>& date) override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

protected:
    void drawText(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    class PopoverClosing;
    void endPopoverEditing();

    mutable JXDateFormatChooser m_formats;
    std::unique_ptr<platform::DateFormatter> m_ownedPreferred;
    bool m_allowsNilValues = false;
    double m_rowHeight = 0;
    std::unique_ptr<PopoverClosing> m_closing;
    std::unique_ptr<platform::Popover> m_popover;
    QPointer<JXDatePickerPopover> m_controller;
    QPointer<QAbstractItemView> m_editedView;
    QPersistentModelIndex m_editedIndex;
    int m_editedRow = -1;
};
