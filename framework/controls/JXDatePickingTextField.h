#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXDateEditingFormatter.h"
#include "framework/controls/JXDatePickerPopover.h"
#include "framework/controls/JXTableCellTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QToolButton;

namespace platform {
class Popover;
}

// What the date fields share: the date they show, the popover made on first use and kept, and the action
// sent when the user picks a date.
class JX_EXPORT JXDatePickingFieldSupport : public JXDatePickerPopoverDelegate {
public:
    JXDatePickingFieldSupport(QWidget& field, bool offersClearButton);
    ~JXDatePickingFieldSupport() override;

    const std::optional<QDateTime>& date() const { return m_date; }
    platform::Popover* popover() const { return m_popover.get(); }
    JXDatePickerPopover* datePickerController() const { return m_controller; }
    // Shows the popover at the rectangle of the view with the field's date.
    void showPopover(const QRectF& rect, QWidget* view);
    // Sent after a pick stored its date (the field's action to its target).
    std::function<void()> action;
    // Stores a picked date in the field.
    std::function<void(const std::optional<QDateTime>&)> storePickedDate;

    void setStoredDate(const std::optional<QDateTime>& date) { m_date = date; }
    void datePickerPopover_didPickDate(JXDatePickerPopover& popover, const std::optional<QDateTime>& date) override;

private:
    QWidget& m_field;
    bool m_offersClearButton;
    std::optional<QDateTime> m_date = QDateTime::currentDateTime();
    std::unique_ptr<platform::Popover> m_popover;
    QPointer<JXDatePickerPopover> m_controller;
};

// A date typed as text, with a calendar button at the right edge that opens the date picker popover. Leaving
// the field reads the text with its formatter, else as a free-text date; an unreadable text is no date. The
// field is a line edit of the given kind (a plain one, or a table cell's).
template <class Field> class JX_EXPORT JXDatePickingLineEdit : public Field {
public:
    explicit JXDatePickingLineEdit(QWidget* parent = nullptr);
    ~JXDatePickingLineEdit() override;

    std::optional<QDateTime> date() const { return m_support.date(); }
    void setDate(const std::optional<QDateTime>& date);
    JXDateEditingFormatter& formatter() { return m_formatter; }
    QToolButton* calendarButton() const { return m_calendarButton; }
    JXDatePickingFieldSupport& support() { return m_support; }
    void showDatePickerPopover();
    // Reads the edited text into the date.
    void textDidEndEditing();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    JXDateEditingFormatter m_formatter;
    JXDatePickingFieldSupport m_support;
    QToolButton* m_calendarButton = nullptr;
};

extern template class JXDatePickingLineEdit<QLineEdit>;
extern template class JXDatePickingLineEdit<JXTableCellTextField>;

// The editable date field.
class JX_EXPORT JXDatePickingTextField : public JXDatePickingLineEdit<QLineEdit> {
public:
    using JXDatePickingLineEdit::JXDatePickingLineEdit;
};

// The same field in a table cell view: it moves between cells like any table cell field.
class JX_EXPORT JXDatePickingTableTextField : public JXDatePickingLineEdit<JXTableCellTextField> {
public:
    using JXDatePickingLineEdit::JXDatePickingLineEdit;
};

// A date label changed only through the popover, from "Change Date" in its contextual menu.
class JX_EXPORT JXStaticDatePickingTextField : public QLabel {
public:
    explicit JXStaticDatePickingTextField(QWidget* parent = nullptr);
    ~JXStaticDatePickingTextField() override;

    std::optional<QDateTime> date() const { return m_support.date(); }
    void setDate(const std::optional<QDateTime>& date);
    platform::DateFormatter& formatter() { return m_formatter; }
    JXDatePickingFieldSupport& support() { return m_support; }
    void showDatePickerPopover();
    // The proposed menu with "Change Date" after its first separator (at the top without one), and a
    // separator after it.
    std::unique_ptr<QMenu> menuForProposedMenu(const QMenu& proposed);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    platform::DateFormatter m_formatter;
    JXDatePickingFieldSupport m_support;
};
