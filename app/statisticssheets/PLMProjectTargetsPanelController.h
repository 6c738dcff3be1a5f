#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMStatisticsProjectPort.h"
#include "app/projectfiles/PLMProjectSettings.h"
#include "framework/controls/JXProgressBar.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimeEdit>
#include <QTimer>

#include <memory>
#include <vector>

class QSpinBox;
class QWidget;

// Posted (object: the project) after every progress update, with "DraftPercentage" and "SessionPercentage".
inline const QString PLMProjectTargetsDidUpdateProgressNotification
    = QStringLiteral("PLMProjectTargetsDidUpdateProgressNotification");

// The project's targets panel: sets the draft target (words, characters or pages, with deadline and
// overrun) and the session target (typed or worked out from the deadline), shows both as bars, tells the
// user when one is reached or lost, and resets the session at the chosen time of day.
//
// One per project, made when the project window is; it keeps counting while hidden as long as notifications
// or permanent counting are on. The panel window is made on first show. Main thread only.
class PLM_EXPORT PLMProjectTargetsPanelController final : public QObject {
public:
    explicit PLMProjectTargetsPanelController(std::unique_ptr<PLMStatisticsProjectPort> project);
    ~PLMProjectTargetsPanelController() override;

    // The one definition of the draft's size: the counted items' words and characters (either may be absent).
    static void getCurrentCompiledDraftWordCount_characterCount_forMainDocument(
        qint64* words, qint64* characters, PLMStatisticsProjectPort& project);

    PLMStatisticsProjectPort& project() const { return *m_project; }
    // Takes over the project's targets and session, counts, and arms the end of day.
    void attach();

    qint64 draftWordCount() const { return m_draftWordCount; }
    qint64 draftCharacterCount() const { return m_draftCharacterCount; }
    qint64 draftPageCount() const { return m_draftPageCount; }
    qint64 sessionWordCount() const { return m_sessionWordCount; }
    qint64 sessionCharacterCount() const { return m_sessionCharacterCount; }
    qint64 draftTarget() const { return m_draftTarget; }
    qint64 sessionTarget() const { return m_sessionTarget; }
    qint64 draftTargetType() const { return m_draftTargetType; }
    qint64 sessionTargetType() const { return m_sessionTargetType; }
    void setDraftTarget(qint64 target);
    void setDraftTargetType(qint64 type);
    void setSessionTarget(qint64 target);
    void setSessionTargetType(qint64 type);
    double draftProgressAsPercentage() const;
    double sessionProgressAsPercentage() const;
    bool showsUserNotifications() const { return m_showUserNotifications; }

    bool alwaysUpdateStatistics() const { return m_alwaysUpdateStatistics; }
    void setAlwaysUpdateStatistics(bool always);
    void updateStatisticsIfNecessary();

    // --- The panel window
    QWidget* window();
    bool isVisible() const;
    void showWindow();
    void close();
    void toggle();

    // --- Counting
    void recalculateWordAndCharacterCountsOnlyIfVisible_postUserNotificationIfNecessary(
        bool onlyIfVisible, bool postUserNotification);
    void updateProgressWithUI(bool setBars);
    // Lays out the draft's pages (page targets only).
    void updatePageCountPostingUserNotificationIfNecessary(bool notify);

    // --- The session and its end of day
    // Answers whether the stored end of day had passed.
    bool resetEndOfDayTimerOnlyIfNecessary(bool onlyIfNecessary);
    void endOfDayTimerFired();
    QDateTime endOfDayDate() const { return m_endOfDayDate; }
    // The end-of-day check of activation and key changes: a passed end of day resets the session now.
    void catchUpWithEndOfDay();
    void resetSessionCount();
    qint64 daysRemainingUntilDeadline() const;
    bool sessionTargetIsCalculatedAutomatically() const;
    void recalculateSessionCountFromDraftDeadline();

    // --- Editing the settings (the controls' actions)
    void updateTargets(QObject* sender);
    void updateOverrunSettings();
    void updateSessionCountSettings();
    void updateCompileGroupTitle();

    // --- Sharing the progress
    // The message of the day's progress, from the stored counts and targets.
    QString progressMessage() const;
    // Puts the message and a picture of the panel on the clipboard and says so.
    void tweetStatistics();
    QString hideTwitterButtonAutosaveName() const;

    // The controls, for tests and the options sheet.
    QLineEdit* draftTargetTextField() const { return m_draftTargetTextField; }
    QLineEdit* sessionTargetTextField() const { return m_sessionTargetTextField; }
    QComboBox* draftTargetTypePopUp() const { return m_draftTargetTypePopUp; }
    QComboBox* resetPopUp() const { return m_resetPopUp; }
    QTimeEdit* resetTimeDatePicker() const { return m_resetTimeDatePicker; }
    QCheckBox* hasDeadlineButton() const { return m_hasDeadlineButton; }
    QDateEdit* deadlineDatePicker() const { return m_deadlineDatePicker; }
    QCheckBox* calculateFromDeadlineButton() const { return m_calculateFromDeadlineButton; }
    QCheckBox* showGrowlNotificationsButton() const { return m_showGrowlNotificationsButton; }
    QCheckBox* showOverrunButton() const { return m_showOverrunButton; }
    QLineEdit* overrunTextField() const { return m_overrunTextField; }
    QLabel* draftWordOrCharacterCountTextField() const { return m_draftCountField; }
    QLabel* deadlineTextField() const { return m_deadlineTextField; }
    QPushButton* tweetButton() const { return m_tweetButton; }
    QCheckBox* showTweetOptionButton() const { return m_showTweetOptionButton; }
    JXProgressBar* draftTargetProgressBar() const { return m_draftBar; }
    JXProgressBar* sessionTargetProgressBar() const { return m_sessionBar; }
    QDialog* optionsPanel() const { return m_optionsPanel; }

private:
    void windowDidLoad();
    void buildOptionsPanel();
    void refreshAfterRecount();
    void updateCountFields();
    void updateDeadlineTextField();
    void updateDraftOverrunSettings();
    void updatePanelSize();
    void updateTweetButtonVisibility();
    void startEndOfDayTimer();
    void postNotice(const struct PLMTargetNotice& notice) const;
    qint64 storedDraftCount() const;
    qint64 storedSessionCount() const;
    qint64 currentSessionCount() const;
    QSet<qint64> writingDaysFromControl() const;

    std::unique_ptr<PLMStatisticsProjectPort> m_project;
    qint64 m_draftWordCount = 0;
    qint64 m_draftCharacterCount = 0;
    qint64 m_draftPageCount = 0;
    qint64 m_sessionWordCount = 0;
    qint64 m_sessionCharacterCount = 0;
    qint64 m_draftTarget = 0;
    qint64 m_sessionTarget = 0;
    qint64 m_draftTargetType = 0;
    qint64 m_sessionTargetType = 0;
    bool m_showUserNotifications = true;
    bool m_alwaysUpdateStatistics = false;
    bool m_attached = false;
    bool m_fillingControls = false;
    // One shot, armed again at each firing for the next end of day by the clock (never a fixed period,
    // which drifts at each clock change).
    QTimer m_endOfDayTimer;
    QDateTime m_endOfDayDate;
    std::vector<platform::ObserverToken> m_observers;

    std::unique_ptr<QWidget> m_window;
    QPointer<JXProgressBar> m_draftBar;
    QPointer<JXProgressBar> m_sessionBar;
    QPointer<QLineEdit> m_draftTargetTextField;
    QPointer<QLineEdit> m_sessionTargetTextField;
    QPointer<QComboBox> m_draftTargetTypePopUp;
    QPointer<QComboBox> m_sessionTargetTypePopUp;
    QPointer<QLabel> m_draftCountField;
    QPointer<QLabel> m_sessionCountField;
    QPointer<QLabel> m_draftTitleTextField;
    QPointer<QLabel> m_deadlineTextField;
    QPointer<QPushButton> m_updatePageCountButton;
    QPointer<QPushButton> m_tweetButton;
    QPointer<QDialog> m_optionsPanel;
    QPointer<QCheckBox> m_exportableOnlyButton;
    QPointer<QCheckBox> m_currentCompileGroupOnlyButton;
    QPointer<QCheckBox> m_hasDeadlineButton;
    QPointer<QDateEdit> m_deadlineDatePicker;
    QPointer<QCheckBox> m_sessionTargetsIncludeAllButton;
    QPointer<QCheckBox> m_allowNegativesButton;
    QPointer<QComboBox> m_resetPopUp;
    QPointer<QTimeEdit> m_resetTimeDatePicker;
    QPointer<QCheckBox> m_calculateFromDeadlineButton;
    QList<QPointer<QCheckBox>> m_writingDayButtons;
    QPointer<QCheckBox> m_includeDeadlineDayButton;
    QPointer<QCheckBox> m_showGrowlNotificationsButton;
    QPointer<QCheckBox> m_showOverrunButton;
    QPointer<QLineEdit> m_overrunTextField;
    QPointer<QLabel> m_overrunUnitsTextField;
    QPointer<QCheckBox> m_showTweetOptionButton;
};
