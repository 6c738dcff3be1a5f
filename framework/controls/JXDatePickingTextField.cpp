/*
 * Lets a user set a date by typing it or by picking it in a popover that is built on first use and
 * then reused. Typed text is parsed when editing ends and handed to setDate; a pick goes from the
 * popover's controller to the shared support object, which calls storePickedDate, set by each
 * widget to its own setDate, and then action. setDate writes the stored date and the shown text
 * together, so the two stay in step. The label uses the same support without any typing.
 */
#include "framework/controls/JXDatePickingTextField.h"

#include "framework/controls/JXCalendarImages.h"
#include "framework/controls/JXDateCells.h"
#include "framework/foundation/JXStringAdditions.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <type_traits>

// --- Shared ---------------------------------------------------------------------------------------------------------

JXDatePickingFieldSupport::JXDatePickingFieldSupport(QWidget& field, bool offersClearButton)
    : m_field(field)
    , m_offersClearButton(offersClearButton)
{
}

// Defined here because the header just forward-declares the popover, and destroying the unique_ptr
// needs the full type. The body runs before the members go, so the controller can still be
// reached.
JXDatePickingFieldSupport::~JXDatePickingFieldSupport()
{
    // The popover's report after a late pick must not reach the field that is going.
    if (m_controller)
        m_controller->setDelegate(nullptr);
}

void JXDatePickingFieldSupport::showPopover(const QRectF& rect, QWidget* view)
{
    if (!m_popover) {
        m_popover = std::make_unique<platform::Popover>();
        auto* controller = new JXDatePickerPopover;
        // The popover owns its controller as a child; the QPointer turns null once that child is
        // deleted.
        controller->setParent(m_popover.get());
        controller->setDelegate(this);
        controller->setPopover(m_popover.get());
        controller->setShowsClearDateButton(m_offersClearButton);
        m_controller = controller;
        m_popover->setBehavior(platform::Popover::Behavior::Transient);
        m_popover->setContentView(controller->view());
    }
    // Set at each opening, since typing or setDate may have changed the date since the last one.
    m_controller->setDate(m_date);
    m_popover->showRelativeToRect_ofView_preferredEdge(rect, view ? view : &m_field, platform::RectEdge::MaxY);
}

void JXDatePickingFieldSupport::datePickerPopover_didPickDate(
    JXDatePickerPopover&, const std::optional<QDateTime>& date)
{
    // The label's popover has no clear button: it never stores none.
    if (!date && !m_offersClearButton)
        return;
    // Stored before the action is sent, so a handler that reads date() gets the picked one. Typed
    // dates go through setDate alone and send no action.
    if (storePickedDate)
        storePickedDate(date);
    if (action)
        action();
}

namespace {

// The calendar button stands where a calendar-button cell draws its icon; the text keeps clear of it.
QRect calendarButtonFrame(const QWidget& field)
{
    return JXCalendarButtonTextFieldCell().calendarButtonRectForBounds(QRectF(field.rect())).toRect();
}

QToolButton* makeCalendarButton(QLineEdit& field, std::function<void()> opens)
{
    auto* button = new QToolButton(&field);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setIcon(QIcon(JXCalendarImages::calendarImage(false, field.devicePixelRatioF())));
    button->setIconSize(JXCalendarImages::calendarImageSize(false));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    button->setToolTip(platform::localized("Choose a Date"));
    QObject::connect(button, &QToolButton::clicked, &field, std::move(opens));
    // Keeps typed text from running under the button: an icon 16 wide would reserve 20 at the
    // right.
    field.setTextMargins(0, 0, JXCalendarImages::calendarImageSize(false).width() + 4, 0);
    button->setGeometry(calendarButtonFrame(field));
    return button;
}

void showDateInField(QLineEdit& field, JXDatePickingFieldSupport& support, platform::DateFormatter& formatter,
    const std::optional<QDateTime>& date)
{
    // Nullopt and an invalid date are stored as given and both show as empty text. Neither touches
    // the formatter's default date, which stays at the last valid one shown.
    support.setStoredDate(date);
    if (date && date->isValid()) {
        formatter.setDefaultDate(*date);
        field.setText(formatter.stringFromDate(*date));
    } else {
        field.setText(QString());
    }
}

std::optional<QDateTime> dateOfText(const QString& text, const JXDateEditingFormatter& formatter)
{
    // Blank text, spaces included, is no date and is not parsed. Otherwise the formatter's own
    // reading wins, and the free-text reading is the fallback, with the same time zone and locale.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    if (const auto date = formatter.dateFromString(text))
        return date;
    return JXStringAdditions::dateValueWithTimeZone_locale(text, formatter.timeZone(), formatter.locale());
}

} // namespace

// --- The editable fields ---------------------------------------------------------------------------------------------

template <class Field>
JXDatePickingLineEdit<Field>::JXDatePickingLineEdit(QWidget* parent)
    : Field(parent)
    , m_support(*this, true)
{
    m_formatter.setAllowsNilValues(true);
    m_formatter.setDateStyle(platform::DateFormatter::Style::Medium);
    m_formatter.setTimeStyle(platform::DateFormatter::Style::Short);
    m_calendarButton = makeCalendarButton(*this, [this] { showDatePickerPopover(); });
    m_support.storePickedDate = [this](const std::optional<QDateTime>& date) { setDate(date); };
    QObject::connect(this, &QLineEdit::editingFinished, this, [this] { textDidEndEditing(); });
    setDate(QDateTime::currentDateTime());
}

template <class Field> JXDatePickingLineEdit<Field>::~JXDatePickingLineEdit() = default;

template <class Field> void JXDatePickingLineEdit<Field>::setDate(const std::optional<QDateTime>& date)
{
    showDateInField(*this, m_support, m_formatter, date);
}

template <class Field> void JXDatePickingLineEdit<Field>::textDidEndEditing()
{
    // The text is rewritten from the parsed date, so a loosely typed date ends up in the
    // formatter's style and an unreadable one leaves the field empty.
    setDate(dateOfText(this->text(), m_formatter));
}

template <class Field> void JXDatePickingLineEdit<Field>::showDatePickerPopover()
{
    // Ends the typing first: the popover opens on the date as just edited. A table's field keeps the focus,
    // since leaving it would end the cell's editing.
    if (this->hasFocus() || this->isModified()) {
        // Read before clearFocus, which can itself fire editingFinished: that second reading then
        // finds text already in the formatter's style.
        textDidEndEditing();
        this->setModified(false);
        if constexpr (!std::is_base_of_v<JXTableCellTextField, Field>)
            this->clearFocus();
    }
    m_support.showPopover(QRectF(m_calendarButton->geometry()), this);
}

template <class Field> void JXDatePickingLineEdit<Field>::resizeEvent(QResizeEvent* event)
{
    Field::resizeEvent(event);
    m_calendarButton->setGeometry(calendarButtonFrame(*this));
}

template <class Field> void JXDatePickingLineEdit<Field>::mousePressEvent(QMouseEvent* event)
{
    // A read-only field has no typing to finish, so a press anywhere opens the popover against the
    // whole field and never reaches the line edit.
    if (this->isReadOnly()) {
        m_support.showPopover(QRectF(this->rect()), this);
        return;
    }
    Field::mousePressEvent(event);
}

// The template bodies live in this file, so each field kind must be instantiated here and declared
// extern in the header; another kind without its line here would fail to link.
template class JXDatePickingLineEdit<QLineEdit>;
template class JXDatePickingLineEdit<JXTableCellTextField>;

// --- The label
// --------------------------------------------------------------------------------------------------------

JXStaticDatePickingTextField::JXStaticDatePickingTextField(QWidget* parent)
    : QLabel(parent)
    , m_support(*this, false)
{
    m_formatter.setDateStyle(platform::DateFormatter::Style::Medium);
    m_formatter.setTimeStyle(platform::DateFormatter::Style::Short);
    m_support.storePickedDate = [this](const std::optional<QDateTime>& date) { setDate(date); };
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setDate(QDateTime::currentDateTime());
}

JXStaticDatePickingTextField::~JXStaticDatePickingTextField() = default;

void JXStaticDatePickingTextField::setDate(const std::optional<QDateTime>& date)
{
    m_support.setStoredDate(date);
    setText(date && date->isValid() ? m_formatter.stringFromDate(*date) : QString());
}

void JXStaticDatePickingTextField::showDatePickerPopover()
{
    m_support.showPopover(QRectF(rect()), this);
}

std::unique_ptr<QMenu> JXStaticDatePickingTextField::menuForProposedMenu(const QMenu& proposed)
{
    // The new menu borrows the proposed menu's actions, since addAction does not take ownership,
    // so the proposed menu must outlive the returned one.
    auto menu = std::make_unique<QMenu>();
    const QList<QAction*> actions = proposed.actions();
    qsizetype insertAt = 0;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i]->isSeparator()) {
            insertAt = i + 1;
            break;
        }
    }
    // Runs one step past the last action so that a separator at the very end still gets its
    // insertion. For A, separator, B, insertAt is 2 and the result is A, separator, Change Date,
    // separator, B; for Copy alone it is 0 and Change Date comes first.
    for (qsizetype i = 0; i <= actions.size(); ++i) {
        if (i == insertAt) {
            QAction* change = menu->addAction(platform::localized("Change Date"));
            QObject::connect(change, &QAction::triggered, this, [this] { showDatePickerPopover(); });
            menu->addSeparator();
        }
        if (i < actions.size())
            menu->addAction(actions[i]);
    }
    return menu;
}

void JXStaticDatePickingTextField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu proposed;
    QAction* copy = proposed.addAction(platform::localized("Copy"));
    QObject::connect(copy, &QAction::triggered, this, [this] {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(text());
    });
    // exec blocks until the menu closes, which keeps the proposed menu on the stack, and its Copy
    // action, alive for as long as they are needed.
    menuForProposedMenu(proposed)->exec(event->globalPos());
}
