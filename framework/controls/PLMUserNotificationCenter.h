#pragma once

#include "framework/AppKitExport.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>

class QDBusConnection;
class QWidget;
class JXNotificationPanel;

namespace platform {
class DesktopNotifications;
}

// The one place that tells the user of events while they write: a notification of the desktop (a snapshot was
// taken, a target was reached) and the short message that fades away over a window (a save in composition
// mode).
class JX_EXPORT PLMUserNotificationCenter {
public:
    // The key of a notification's user information that lets it show while the program is active.
    static const QString ShowWhenActiveKey;
    // Descriptions up to this length are the notification's text; longer ones give way to the short one.
    static constexpr qsizetype MaximumDescriptionLength = 60;

    static PLMUserNotificationCenter& defaultUserNotificationCenter();

    PLMUserNotificationCenter();
    ~PLMUserNotificationCenter();
    PLMUserNotificationCenter(const PLMUserNotificationCenter&) = delete;
    PLMUserNotificationCenter& operator=(const PLMUserNotificationCenter&) = delete;

    // The bus of the desktop's notification service (the session bus unless set; tests set a private one).
    void setNotificationBus(const QDBusConnection& bus);

    // Hands one notification to the desktop. The name tells the caller's kind of event and is not passed on.
    // The desktop shows every notification it gets, also over the active program, so one that may not show
    // while the program is active is not sent then.
    void postUserNotificationWithTitle_description_shortDescription_notificationName_useSound_showWhenActive(
        const QString& title, const QString& description, const QString& shortDescription,
        const QString& notificationName, bool useSound, bool showWhenActive);

    // Whether a notification with this user information may show now (programActive: the program is the
    // active application).
    static bool userNotificationCenter_shouldPresentNotification(bool programActive, const QVariantMap& userInfo);
    // The notification's text: the description when short enough, else the short description (either may
    // be null).
    static QString informativeTextForDescription_shortDescription(
        const QString& description, const QString& shortDescription);

    // Shows the message in a small panel centred over the window (or in the top right corner of its screen)
    // that starts fading after a second and closes itself; answers the panel while it lives.
    QPointer<JXNotificationPanel> showNotificationPanelWithMessage_fontSize_relativeToWindow_placeInCorner(
        const QString& message, double fontSize, QWidget* window, bool placeInCorner);

private:
    std::unique_ptr<platform::DesktopNotifications> m_notifications;
};
