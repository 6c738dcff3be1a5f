#pragma once

#include <QString>

namespace plmcommand {

// The commands a quick reference panel answers while its window is key, by id (the action name menus,
// toolbars and shortcuts send). Those of the item it shows are the item viewers'.

// The panel's layout and pages.
inline const QString toggleFormatBar = QStringLiteral("toggleFormatBar");
inline const QString changeDocumentSplit = QStringLiteral("changeDocumentSplit");
inline const QString navigateToView = QStringLiteral("navigateToView");

// The shown item's synopsis, and the project search the panel's rules keep off in full screen.
inline const QString autoGenerateSynopsesOfSelectedDocuments
    = QStringLiteral("autoGenerateSynopsesOfSelectedDocuments");
inline const QString toggleProjectSearch = QStringLiteral("toggleProjectSearch");

} // namespace plmcommand
