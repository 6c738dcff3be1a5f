#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the editor pane's own commands on the items it shows or has selected, its focused-item and
// metadata commands and the copyholder's (the action names menus, toolbars and shortcuts send).
namespace plmcommand {

// The pane's own commands on the items it shows or has selected.
inline const platform::CommandId renameCurrentBinderDocument {u"renameCurrentBinderDocument"};
inline const platform::CommandId revealInBinderFromContextualMenu {u"revealInBinderFromContextualMenu"};
inline const platform::CommandId revealInCollectionFromContextualMenu {u"revealInCollectionFromContextualMenu"};
inline const platform::CommandId revealInOtherEditor {u"revealInOtherEditor"};
inline const platform::CommandId revealSelectionInBinder {u"revealSelectionInBinder"};
inline const platform::CommandId takeSnapshotOfCurrentDocument {u"takeSnapshotOfCurrentDocument"};
inline const platform::CommandId openLastCopyholderDoc {u"openLastCopyholderDoc"};
inline const platform::CommandId openSelectionInCopyholder {u"openSelectionInCopyholder"};
inline const platform::CommandId openCurrentDocumentAsQuickReference {u"openCurrentDocumentAsQuickReference"};
inline const platform::CommandId showTargetSettingsSheet {u"showTargetSettingsSheet"};
inline const platform::CommandId chooseExternalEditor {u"chooseExternalEditor"};
inline const platform::CommandId reloadFile {u"reloadFile"};
inline const platform::CommandId goToCollection {u"goToCollection"};
inline const platform::CommandId viewSnapshotInOtherEditor {u"viewSnapshotInOtherEditor"};
inline const platform::CommandId viewSnapshotInAssistantEditor {u"viewSnapshotInAssistantEditor"};
inline const platform::CommandId loadItemInAssistantEditor {u"loadItemInAssistantEditor"};

// The two focused-item commands.
inline const platform::CommandId toggleBookmarkFocussedDocument {u"toggleBookmarkFocussedDocument"};
inline const platform::CommandId openFocussedDocumentInQuickRef {u"openFocussedDocumentInQuickRef"};

// The metadata submenus.
inline const platform::CommandId changeSectionType {u"changeSectionType"};
inline const platform::CommandId changeLabel {u"changeLabel"};
inline const platform::CommandId changeStatus {u"changeStatus"};
inline const platform::CommandId changeCustomListMetaData {u"changeCustomListMetaData"};

// The copyholder.
inline const platform::CommandId openDockedQuickRefAsQuickReference {u"openDockedQuickRefAsQuickReference"};

} // namespace plmcommand
