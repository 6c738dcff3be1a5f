#pragma once

#include <QString>

// Posted (object: the project document) when the comments margin's scale settings changed.
inline const QString PLMCommentsScaleSettingsDidChangeNotification
    = QStringLiteral("PLMCommentsScaleSettingsDidChangeNotification");
