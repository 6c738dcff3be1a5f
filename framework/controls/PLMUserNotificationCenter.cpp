/*
 * Sends event notices to the desktop and shows short fading messages in a panel of its own; the
 * two paths share no state. A post first packs its show-when-active wish into a map, drops out
 * when the program is in front and the map does not allow it, then picks the text and sends it
 * over the bus that was set, or over a fresh default one. The panel path measures the message,
 * sizes a panel around it and hands it over to fade.
 */
#include "framework/controls/PLMUserNotificationCenter.h"

#include "framework/controls/JXNotificationPanel.h"
#include "platform/appkit/DesktopNotifications.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextLayoutFonts.h"

#include <QDBusConnection>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QtDebug>
#include <cmath>

const QString PLMUserNotificationCenter::ShowWhenActiveKey = QStringLiteral("ShowWhenActive");

PLMUserNotificationCenter& PLMUserNotificationCenter::defaultUserNotificationCenter()
{
    static PLMUserNotificationCenter center;
    return center;
}

PLMUserNotificationCenter::PLMUserNotificationCenter() = default;
// Defined here because the header only forward-declares DesktopNotifications, and unique_ptr needs
// the complete type to delete it.
PLMUserNotificationCenter::~PLMUserNotificationCenter() = default;

void PLMUserNotificationCenter::setNotificationBus(const QDBusConnection& bus)
{
    m_notifications = std::make_unique<platform::DesktopNotifications>(bus);
}

QString PLMUserNotificationCenter::informativeTextForDescription_shortDescription(
    const QString& description, const QString& shortDescription)
{
    // A null description gives no text even when a short one exists. An empty but non-null one has
    // size 0 and is returned as it is. With the limit of 60, 60 characters are kept and 61 switch
    // to the short description.
    if (description.isNull())
        return QString();
    return description.size() <= MaximumDescriptionLength ? description : shortDescription;
}

bool PLMUserNotificationCenter::userNotificationCenter_shouldPresentNotification(
    bool programActive, const QVariantMap& userInfo)
{
    // A missing key yields an invalid QVariant, which reads as false, so an empty map forbids
    // showing. The result is also false for an inactive program, which is why the caller asks only
    // when active.
    return programActive && userInfo.value(ShowWhenActiveKey).toBool();
}

void PLMUserNotificationCenter::
    postUserNotificationWithTitle_description_shortDescription_notificationName_useSound_showWhenActive(
        const QString& title, const QString& description, const QString& shortDescription,
        const QString& notificationName, bool useSound, bool showWhenActive)
{
    const QVariantMap userInfo = showWhenActive ? QVariantMap {{ShowWhenActiveKey, true}} : QVariantMap {};
    const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    // The desktop shows what it gets whether the program is in front or not; only the decision for an
    // active program is ours.
    if (active && !userNotificationCenter_shouldPresentNotification(active, userInfo))
        return;
    const platform::DesktopNotifications::Notification notification {
        title, informativeTextForDescription_shortDescription(description, shortDescription), useSound};
    // The session bus is taken afresh for each notification, so that the shared centre, which lives until
    // the process ends, holds no connection beyond the application's life.
    const bool sent
        = m_notifications ? m_notifications->post(notification) : platform::DesktopNotifications().post(notification);
    if (!sent)
        qInfo().noquote()
            << QStringLiteral("No notification service: \"%1\" (%2) was not shown.").arg(title, notificationName);
}

QPointer<JXNotificationPanel>
PLMUserNotificationCenter::showNotificationPanelWithMessage_fontSize_relativeToWindow_placeInCorner(
    const QString& message, double fontSize, QWidget* window, bool placeInCorner)
{
    QFont font = platform::FontManager::systemFont(fontSize);
    font.setWeight(QFont::Light);
    // The same font measures the text and draws it in the label; with two different fonts the
    // width and the ellipsis would not fit.
    const QFont layoutFont = platform::TextLayoutFonts::instance().layoutFont(font);
    const QFontMetricsF metrics(layoutFont);
    const double messageWidth = metrics.horizontalAdvance(message);
    // Negative leading, which some fonts report, must not shrink the line.
    const double messageHeight = metrics.ascent() + metrics.descent() + std::max(0.0, metrics.leading());

    constexpr double minimumWidth = 300;
    constexpr double maximumWidth = 500;
    // A message 250 wide gives 270, raised to 300; one 600 wide gives 620, cut to 500 and elided.
    const int panelWidth = int(std::ceil(std::clamp(messageWidth + 20, minimumWidth, maximumWidth)));
    const int panelHeight = int(std::ceil(3 * messageHeight));
    const int fieldHeight = int(std::ceil(messageHeight));

    auto* panel = new JXNotificationPanel(QRect(0, 0, panelWidth, panelHeight));
    // Closing deletes the panel, so callers get a QPointer that turns null instead of dangling.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    // A field that is neither editable nor selectable, without background, border or wrapping: the message
    // centred on one line, cut with an ellipsis at its end when it is wider than the panel.
    auto* field = new QLabel(metrics.elidedText(message, Qt::ElideRight, panelWidth), panel->contentView());
    field->setObjectName(QStringLiteral("message"));
    field->setFont(layoutFont);
    field->setAlignment(Qt::AlignCenter);
    // Without this, QLabel would guess the format and could read a message containing tags as rich
    // text.
    field->setTextFormat(Qt::PlainText);
    QPalette palette = field->palette();
    palette.setColor(QPalette::WindowText, platform::labelColor());
    field->setPalette(palette);
    // For a line height of 20.4 the panel is 62 high and the field 21, starting at 20.
    field->setGeometry(0, int(std::floor((panelHeight - messageHeight) / 2)), panelWidth, fieldHeight);

    constexpr double fadeAfter = 1.0;
    if (placeInCorner)
        panel->showInTopRightOfScreenContainingWindow_fadeAfterInterval(window, fadeAfter);
    else
        panel->showCenteredRelativeToWindow_verticalAlignment_fadeAfterInterval(
            window, JXNotificationPanel::UpperThird, fadeAfter);
    return panel;
}
