#pragma once

#include "framework/AppKitExport.h"

#include <QString>

// The one alert of the system. Null texts are left out: no message or explanation, no further button; a
// null default title shows "OK". With a suppression key (a user-defaults key) the alert offers the
// suppression check box; once it was ticked the key holds YES and later calls answer 1000 at once, as if
// the first button had been chosen. Answers 1000, 1001 or 1002 for the first, second or third button.
JX_EXPORT qint64 JXRunAlertPanel(const QString& messageText, const QString& informativeText,
    const QString& defaultButtonTitle, const QString& alternateButtonTitle, const QString& otherButtonTitle,
    const QString& suppressionKey);
