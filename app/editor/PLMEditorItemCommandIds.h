#pragma once

#include <QString>

// The ids of the editor pane's own commands on the items it shows or has selected, its focused-item and
// metadata commands and the copyholder's (the action names menus, toolbars and shortcuts send).
namespace plmcommand {

// The pane's own commands on the items it shows or has selected.
inline const QString renameCurrentBinderDocument = QStringLiteral("renameCurrentBinderDocument");
inline const QString revealInBinderFromContextualMenu = QStringLiteral("revealInBinderFromContextualMenu");
inline const QString revealInCollectionFromContextualMenu = QStringLiteral("revealInCollectionFromContextualMenu");
inline const QString revealInOtherEditor = QStringLiteral("revealInOtherEditor");
inline const QString revealSelectionInBinder = QStringLiteral("revealSelectionInBinder");
inline const QString takeSnapshotOfCurrentDocument = QStringLiteral("takeSnapshotOfCurrentDocument");
inline const QString openLastCopyholderDoc = QStringLiteral("openLastCopyholderDoc");
inline const QString openSelectionInCopyholder = QStringLiteral("openSelectionInCopyholder");
inline const QString openCurrentDocumentAsQuickReference = QStringLiteral("openCurrentDocumentAsQuickReference");
inline const QString showTargetSettingsSheet = QStringLiteral("showTargetSettingsSheet");
inline const QString chooseExternalEditor = QStringLiteral("chooseExternalEditor");
inline const QString reloadFile = QStringLiteral("reloadFile");
inline const QString goToCollection = QStringLiteral("goToCollection");
inline const QString viewSnapshotInOtherEditor = QStringLiteral("viewSnapshotInOtherEditor");
inline const QString viewSnapshotInAssistantEditor = QStringLiteral("viewSnapshotInAssistantEditor");
inline const QString loadItemInAssistantEditor = QStringLiteral("loadItemInAssistantEditor");

// The two focused-item commands.
inline const QString toggleBookmarkFocussedDocument = QStringLiteral("toggleBookmarkFocussedDocument");
inline const QString openFocussedDocumentInQuickRef = QStringLiteral("openFocussedDocumentInQuickRef");

// The metadata submenus.
inline const QString changeSectionType = QStringLiteral("changeSectionType");
inline const QString changeLabel = QStringLiteral("changeLabel");
inline const QString changeStatus = QStringLiteral("changeStatus");
inline const QString changeCustomListMetaData = QStringLiteral("changeCustomListMetaData");

// The copyholder.
inline const QString openDockedQuickRefAsQuickReference = QStringLiteral("openDockedQuickRefAsQuickReference");

} // namespace plmcommand
