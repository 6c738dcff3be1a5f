#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the project window's commands on its editors and on what they insert into the text (the action
// names its menus, toolbar and shortcuts send), each defined once; the owner that does a command's work
// registers it under its id.
namespace plmcommand {

// The editors: selection modes, view modes, the split, header and footer, the corkboard, snapshots.
inline const platform::CommandId changeBinderSelectionMode {u"changeBinderSelectionMode"};
inline const platform::CommandId toggleBinderSelectionModeLoadsNonGroupsInOtherEditor {u"toggleBinderSelectionModeLoadsNonGroupsInOtherEditor"};
inline const platform::CommandId changeViewOrGroupMode {u"changeViewOrGroupMode"};
inline const platform::CommandId changeViewOrGroupModeFromMenu {u"changeViewOrGroupModeFromMenu"};
inline const platform::CommandId toggleLockBinderDocGroupViewMode {u"toggleLockBinderDocGroupViewMode"};
inline const platform::CommandId toggleLockedInPlace {u"toggleLockedInPlace"};
inline const platform::CommandId toggleLockInspector {u"toggleLockInspector"};
inline const platform::CommandId switchDocumentsInSplit {u"switchDocumentsInSplit"};
inline const platform::CommandId floatWindow {u"floatWindow"};
inline const platform::CommandId closeSupportingDocumentView {u"closeSupportingDocumentView"};
inline const platform::CommandId toggleHeaderView {u"toggleHeaderView"};
inline const platform::CommandId toggleFooterView {u"toggleFooterView"};
inline const platform::CommandId changeNumberOfIndexCardsAcross {u"changeNumberOfIndexCardsAcross"};
inline const platform::CommandId showCustomCardsAcrossSheet {u"showCustomCardsAcrossSheet"};
inline const platform::CommandId endCustomCardsAcrossSheet {u"endCustomCardsAcrossSheet"};
inline const platform::CommandId clearAllNavigationOptions {u"clearAllNavigationOptions"};
inline const platform::CommandId compareSnapshots {u"compareSnapshots"};
inline const platform::CommandId changeSnapshotComparisonGranularity {u"changeSnapshotComparisonGranularity"};
inline const platform::CommandId orderFrontProjectReplaceSheet {u"orderFrontProjectReplaceSheet"};

// Inserting into the text of the editor that has the focus.
inline const platform::CommandId dummyInsertToolbarAction {u"dummyInsertToolbarAction"};

} // namespace plmcommand
