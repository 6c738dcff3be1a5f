/*
 * Builds the date picker's content and keeps its calendar, date field and time field on one shared
 * date. A user's change goes through changeDate or changeTime, which update that date, refresh the
 * three pickers with their signals blocked, and restart a short timer. When the timer fires, the
 * delegate is told once. Clearing goes to the delegate directly. The delegate is reached through a
 * weak token, so it may be destroyed before the popover.
 */
#include "framework/controls/JXDatePickerPopover.h"

#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>

// The number is never read; only the token's lifetime counts. It is released with the delegate,
// which makes the controller's weak pointer expire.
JXDatePickerPopoverDelegate::JXDatePickerPopoverDelegate()
    : m_alive(std::make_shared<int>(0))
{
}

JXDatePickerPopoverDelegate::~JXDatePickerPopoverDelegate() = default;

void JXDatePicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (returnEnterKeyAction) {
            returnEnterKeyAction(*this);
            return;
        }
        event->ignore();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

namespace {

QDateTime wholeMinutes(const QDateTime& date)
{
    // Converts to local time before cutting, so 14:37:52 local becomes 14:37:00 and the pickers
    // show local hours.
    const QDateTime local = date.toLocalTime();
    return QDateTime(local.date(), QTime(local.time().hour(), local.time().minute()));
}

} // namespace

JXDatePickerPopover::JXDatePickerPopover()
{
    // Created without a parent; the destructor deletes it if nobody has adopted it by then.
    auto* view = new QWidget;
    m_view = view;
    auto* layout = new QGridLayout(view);
    m_calendar = new QCalendarWidget(view);
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_textualDate = new JXDatePicker(view);
    m_textualDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    m_textualDate->setCalendarPopup(false);
    m_textualTime = new JXDatePicker(view);
    // Hours and minutes: the date keeps whole minutes.
    m_textualTime->setDisplayFormat(QLocale().timeFormat(QLocale::ShortFormat).remove(QStringLiteral(":ss")));
    m_clearButton = new QPushButton(platform::localized("Clear Date"), view);
    layout->addWidget(m_calendar, 0, 0, 1, 2);
    layout->addWidget(m_textualDate, 1, 0);
    layout->addWidget(m_textualTime, 1, 1);
    layout->addWidget(m_clearButton, 2, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The popover takes the content at its size: the small size the controls ask for.
    view->adjustSize();

    m_reportTimer.setSingleShot(true);
    m_reportTimer.setInterval(reportDelay);
    connect(&m_reportTimer, &QTimer::timeout, this, [this] { sendDelegateMessage(); });
    // Clicking a new day fires both this signal and selectionChanged, and the timer merges them
    // into one report. This one also covers a click on the day already selected.
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& date) { changeDate(date); });
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] { changeDate(m_calendar->selectedDate()); });
    // Return or Enter in the calendar picks its date and closes.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate& date) { changeDate(date, true); });
    connect(m_textualDate, &QDateTimeEdit::dateChanged, this, [this](const QDate& date) { changeDate(date); });
    connect(m_textualTime, &QDateTimeEdit::timeChanged, this, [this](const QTime& time) { changeTime(time); });
    connect(m_clearButton, &QPushButton::clicked, this, [this] { clearDate(); });
    for (JXDatePicker* picker : {m_textualDate, m_textualTime})
        picker->returnEnterKeyAction = [this](JXDatePicker&) { closePopoverOnReturn(); };
    // Starts at the current time. Signals are blocked inside, so this does not count as a change.
    setDate(std::nullopt);
}

JXDatePickerPopover::~JXDatePickerPopover()
{
    // A change not reported yet goes to a delegate that is still there, never to one that has gone.
    if (m_dateDidChange)
        sendDelegateMessage();
    m_reportTimer.stop();
    // The guarded pointer is null when the view has already gone, and a view with a parent is left
    // for that parent to delete.
    if (m_view && !m_view->parent())
        delete m_view;
}

JXDatePickerPopoverDelegate* JXDatePickerPopover::delegate() const
{
    // The raw pointer may dangle once the token has expired, so callers go through this check.
    return m_delegateAlive.expired() ? nullptr : m_delegate;
}

void JXDatePickerPopover::setDelegate(JXDatePickerPopoverDelegate* delegate)
{
    m_delegate = delegate;
    m_delegateAlive = delegate ? std::weak_ptr<int>(delegate->m_alive) : std::weak_ptr<int>();
}

void JXDatePickerPopover::setDate(const std::optional<QDateTime>& date)
{
    // An invalid date is treated like none and becomes the current time.
    m_date = wholeMinutes(date && date->isValid() ? *date : QDateTime::currentDateTime());
    showDateInPickers();
}

void JXDatePickerPopover::showDateInPickers()
{
    // Without the blockers, setting the pickers would call changeDate and changeTime, and a date
    // set by code would be reported as the user's.
    const QSignalBlocker calendar(m_calendar);
    const QSignalBlocker textualDate(m_textualDate);
    const QSignalBlocker textualTime(m_textualTime);
    m_calendar->setSelectedDate(m_date.date());
    m_textualDate->setDate(m_date.date());
    m_textualTime->setTime(m_date.time());
}

void JXDatePickerPopover::setShowsClearDateButton(bool shows)
{
    m_clearButton->setVisible(shows);
}

void JXDatePickerPopover::scheduleReport()
{
    m_dateDidChange = true;
    // Starting a running timer restarts it: changes at 0, 60 and 120 ms give one report at about
    // 220 ms.
    m_reportTimer.start();
}

void JXDatePickerPopover::changeDate(const QDate& picked, bool closesPopover)
{
    if (!picked.isValid())
        return;
    // Only the day is replaced: with 3 March 14:37 shown, picking 5 March gives 5 March 14:37.
    setDate(QDateTime(picked, m_date.time()));
    scheduleReport();
    if (closesPopover && m_popover)
        m_popover->close();
}

void JXDatePickerPopover::changeTime(const QTime& picked)
{
    if (!picked.isValid())
        return;
    // Keeps the day and drops the seconds of the picked time.
    setDate(QDateTime(m_date.date(), QTime(picked.hour(), picked.minute())));
    scheduleReport();
}

void JXDatePickerPopover::clearDate()
{
    setDate(std::nullopt);
    // setDate turns none into the current time, so the empty value has to be passed to the
    // delegate separately.
    report(std::nullopt);
}

void JXDatePickerPopover::closePopoverOnReturn()
{
    if (m_popover)
        m_popover->close();
}

void JXDatePickerPopover::sendDelegateMessage()
{
    // The flag is cleared before the report so that the destructor does not send the same change
    // again. Stopping the timer does the same for a direct call.
    m_dateDidChange = false;
    m_reportTimer.stop();
    report(m_date);
}

void JXDatePickerPopover::report(const std::optional<QDateTime>& date)
{
    if (JXDatePickerPopoverDelegate* target = delegate())
        target->datePickerPopover_didPickDate(*this, date);
}

platform::Popover* JXDatePickerPopover::showDatePickerPopoverWithDelegate_view_frame_preferredEdge(
    JXDatePickerPopoverDelegate* delegate, QWidget* view, const QRectF& frame, platform::RectEdge edge)
{
    auto* popover = new platform::Popover(view);
    auto* controller = new JXDatePickerPopover;
    // The view owns the popover and the popover owns the controller, so destroying the view
    // removes them all. The caller need not delete the result.
    controller->setParent(popover);
    controller->setDelegate(delegate);
    controller->setPopover(popover);
    popover->setBehavior(platform::Popover::Behavior::Transient);
    popover->setContentView(controller->view());
    popover->showRelativeToRect_ofView_preferredEdge(frame, view, edge);
    return popover;
}
