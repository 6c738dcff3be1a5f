#include "JXRunAlertPanel.h"

#include "platform/appkit/Alert.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

namespace {

platform::Alert alertWithTexts(const QString& messageText, const QString& informativeText,
    const QString& defaultButtonTitle, const QString& alternateButtonTitle, const QString& otherButtonTitle,
    bool suppressible)
{
    platform::Alert alert;
    if (!messageText.isNull())
        alert.messageText = messageText;
    if (!informativeText.isNull())
        alert.informativeText = informativeText;
    alert.addButtonWithTitle(defaultButtonTitle.isNull() ? platform::localized("OK") : defaultButtonTitle);
    if (!alternateButtonTitle.isNull())
        alert.addButtonWithTitle(alternateButtonTitle);
    if (!otherButtonTitle.isNull())
        alert.addButtonWithTitle(otherButtonTitle);
    alert.showsSuppressionButton = suppressible;
    return alert;
}

} // namespace

qint64 JXRunAlertPanel(const QString& messageText, const QString& informativeText, const QString& defaultButtonTitle,
    const QString& alternateButtonTitle, const QString& otherButtonTitle, const QString& suppressionKey)
{
    const bool suppressible = !suppressionKey.isEmpty();
    if (suppressible && platform::UserDefaults::standard().boolForKey(suppressionKey))
        return platform::AlertFirstButtonReturn;

    platform::Alert alert = alertWithTexts(
        messageText, informativeText, defaultButtonTitle, alternateButtonTitle, otherButtonTitle, suppressible);
    const qint64 code = alert.runModal();
    if (suppressible && alert.suppressionButtonChecked())
        platform::UserDefaults::standard().setBool(suppressionKey, true);
    return code;
}

QWidget* JXBeginAlertPanel(QWidget* window, const QString& messageText, const QString& informativeText,
    const QString& defaultButtonTitle, const QString& alternateButtonTitle, const QString& otherButtonTitle,
    const QString& suppressionKey, std::function<void(qint64)> completion)
{
    const bool suppressible = !suppressionKey.isEmpty();
    if (suppressible && platform::UserDefaults::standard().boolForKey(suppressionKey)) {
        if (completion)
            completion(platform::AlertFirstButtonReturn);
        return nullptr;
    }
    platform::Alert alert = alertWithTexts(
        messageText, informativeText, defaultButtonTitle, alternateButtonTitle, otherButtonTitle, suppressible);
    alert.spaceBarPressesButtons = false;
    return alert.beginModalOverWindow(
        window, [suppressionKey, suppressible, completion](const platform::Alert::Response& response) {
            if (suppressible && response.suppressionChecked)
                platform::UserDefaults::standard().setBool(suppressionKey, true);
            if (completion)
                completion(response.code);
        });
}
