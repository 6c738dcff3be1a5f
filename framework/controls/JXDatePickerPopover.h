#pragma once

#include "framework/AppKitExport.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class JXDatePickerPopover;
class QCalendarWidget;
class QPushButton;

namespace platform {
class Popover;
enum class RectEdge;
} // namespace platform

// Told of the date picked in a date picker popover (none when the user cleared it). The popover holds its
// delegate guarded: a delegate that has gone is never called.
class JX_EXPORT JXDatePickerPopoverDelegate {
public:
    JXDatePickerPopoverDelegate();
    virtual ~JXDatePickerPopoverDelegate();
    virtual void datePickerPopover_didPickDate(JXDatePickerPopover& popover, const std::optional<QDateTime>& date) = 0;

private:
    friend class JXDatePickerPopover;
    std::shared_ptr<int> m_alive;
};

// A textual date (or time) picker whose Return and Enter run an action; without one the key goes on to the
// parent.
class JX_EXPORT JXDatePicker : public QDateTimeEdit {
public:
    using QDateTimeEdit::QDateTimeEdit;
    std::function<void(JXDatePicker&)> returnEnterKeyAction;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The content of the date picker popover: a calendar, a textual date and a textual time (Qt has no graphical
// clock) and a button that clears the date. A stream of changes is reported once, 0.1 seconds after the last;
// the date is always whole minutes.
class JX_EXPORT JXDatePickerPopover : public QObject {
public:
    // Milliseconds between the last change and the report.
    static constexpr int reportDelay = 100;

    JXDatePickerPopover();
    ~JXDatePickerPopover() override;

    JXDatePickerPopoverDelegate* delegate() const;
    void setDelegate(JXDatePickerPopoverDelegate* delegate);
    QDateTime date() const { return m_date; }
    // None is now; seconds are dropped. Every picker shows the date.
    void setDate(const std::optional<QDateTime>& date);
    void setShowsClearDateButton(bool shows);
    bool dateDidChange() const { return m_dateDidChange; }
    // The popover showing this content (not owned).
    platform::Popover* popover() const { return m_popover; }
    void setPopover(platform::Popover* popover) { m_popover = popover; }

    QWidget* view() const { return m_view; }
    QCalendarWidget* graphicalDatePicker() const { return m_calendar; }
    JXDatePicker* textualDatePicker() const { return m_textualDate; }
    JXDatePicker* textualTimePicker() const { return m_textualTime; }
    QPushButton* clearDateButton() const { return m_clearButton; }

    // The actions of the pickers and the button.
    void changeDate(const QDate& picked, bool closesPopover = false);
    void changeTime(const QTime& picked);
    void clearDate();
    void closePopoverOnReturn();
    void sendDelegateMessage();

    // A popover owned by the view, with its content and delegate, shown at the rectangle.
    static platform::Popover* showDatePickerPopoverWithDelegate_view_frame_preferredEdge(
        JXDatePickerPopoverDelegate* delegate, QWidget* view, const QRectF& frame, platform::RectEdge edge);

private:
    void showDateInPickers();
    void scheduleReport();
    void report(const std::optional<QDateTime>& date);

    JXDatePickerPopoverDelegate* m_delegate = nullptr;
    std::weak_ptr<int> m_delegateAlive;
    QDateTime m_date;
    bool m_dateDidChange = false;
    QPointer<platform::Popover> m_popover;
    QPointer<QWidget> m_view;
    QCalendarWidget* m_calendar = nullptr;
    JXDatePicker* m_textualDate = nullptr;
    JXDatePicker* m_textualTime = nullptr;
    QPushButton* m_clearButton = nullptr;
    QTimer m_reportTimer;
};
