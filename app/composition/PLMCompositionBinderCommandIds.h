#pragma once

#include <QString>

// The ids of the menus' commands the composition window performs for the item it shows: the inspector, the
// binder, collections, quick reference and links (the panes and the project window answer them too).
namespace plmcommand {

inline const QString toggleInspector = QStringLiteral("toggleInspector");
inline const QString changeInspectorViewMode = QStringLiteral("changeInspectorViewMode");
inline const QString goToBinderDocument = QStringLiteral("goToBinderDocument");
inline const QString revealInBinder = QStringLiteral("revealInBinder");
inline const QString addToCollection = QStringLiteral("addToCollection");
inline const QString openAsQuickReference = QStringLiteral("openAsQuickReference");
inline const QString createPlumenerLink = QStringLiteral("createPlumenerLink");
inline const QString updatePlumenerLinksToUseTargetTitles = QStringLiteral("updatePlumenerLinksToUseTargetTitles");

} // namespace plmcommand
