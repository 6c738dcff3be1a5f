#pragma once

#include "framework/AppKitExport.h"

#include <QString>

class QWidget;

namespace JXSavePaths {
// Asks where to save a file of the kind (the filter, such as "Themes (*.ptheme)"), suggesting the name; the
// path ends in the extension (".ptheme") whatever was typed. Empty when the writer cancels.
JX_EXPORT QString askForSavePath(QWidget* parent, const QString& title, const QString& suggestedName,
    const QString& filter, const QString& extension);
} // namespace JXSavePaths
