#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <functional>

class QWidget;

// The one alert of the system. Null texts are left out: no message or explanation, no further button; a
// null default title shows "OK". With a suppression key (a user-defaults key) the alert offers the
// suppression check box; once it was ticked the key holds YES and later calls answer 1000 at once, as if
// the first button had been chosen. Answers 1000, 1001 or 1002 for the first, second or third button.
JX_EXPORT qint64 JXRunAlertPanel(const QString& messageText, const QString& informativeText,
    const QString& defaultButtonTitle, const QString& alternateButtonTitle, const QString& otherButtonTitle,
    const QString& suppressionKey);

// The same alert for a notice that comes up on its own while the user may be typing: shown over the window
// without waiting, the Space bar pressing none of its buttons (Return answers the default one). completion
// gets the answer as JXRunAlertPanel would give it, at once when the alert is suppressed. Answers the shown
// alert window, nullptr when none shows.
JX_EXPORT QWidget* JXBeginAlertPanel(QWidget* window, const QString& messageText, const QString& informativeText,
    const QString& defaultButtonTitle, const QString& alternateButtonTitle, const QString& otherButtonTitle,
    const QString& suppressionKey, std::function<void(qint64 answer)> completion);
