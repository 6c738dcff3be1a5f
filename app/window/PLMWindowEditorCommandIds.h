#pragma once

#include <QString>

// The ids of the project window's commands on its editors and on what they insert into the text (the action
// names its menus, toolbar and shortcuts send), each defined once; the owner that does a command's work
// registers it under its id.
namespace plmcommand {

// The editors: selection modes, view modes, the split, header and footer, the corkboard, snapshots.
inline const QString changeBinderSelectionMode = QStringLiteral("changeBinderSelectionMode");
inline const QString toggleBinderSelectionModeLoadsNonGroupsInOtherEditor
    = QStringLiteral("toggleBinderSelectionModeLoadsNonGroupsInOtherEditor");
inline const QString changeViewOrGroupMode = QStringLiteral("changeViewOrGroupMode");
inline const QString changeViewOrGroupModeFromMenu = QStringLiteral("changeViewOrGroupModeFromMenu");
inline const QString toggleLockBinderDocGroupViewMode = QStringLiteral("toggleLockBinderDocGroupViewMode");
inline const QString toggleLockedInPlace = QStringLiteral("toggleLockedInPlace");
inline const QString toggleLockInspector = QStringLiteral("toggleLockInspector");
inline const QString switchDocumentsInSplit = QStringLiteral("switchDocumentsInSplit");
inline const QString floatWindow = QStringLiteral("floatWindow");
inline const QString closeSupportingDocumentView = QStringLiteral("closeSupportingDocumentView");
inline const QString toggleHeaderView = QStringLiteral("toggleHeaderView");
inline const QString toggleFooterView = QStringLiteral("toggleFooterView");
inline const QString toggleRuler = QStringLiteral("toggleRuler");
inline const QString changeNumberOfIndexCardsAcross = QStringLiteral("changeNumberOfIndexCardsAcross");
inline const QString changeNumberOfIndexCardKeywordColors = QStringLiteral("changeNumberOfIndexCardKeywordColors");
inline const QString showCustomCardsAcrossSheet = QStringLiteral("showCustomCardsAcrossSheet");
inline const QString endCustomCardsAcrossSheet = QStringLiteral("endCustomCardsAcrossSheet");
inline const QString clearAllNavigationOptions = QStringLiteral("clearAllNavigationOptions");
inline const QString compareSnapshots = QStringLiteral("compareSnapshots");
inline const QString changeSnapshotComparisonGranularity = QStringLiteral("changeSnapshotComparisonGranularity");
inline const QString closeTakeSnapshotWithTitlePanel = QStringLiteral("closeTakeSnapshotWithTitlePanel");
inline const QString orderFrontProjectReplaceSheet = QStringLiteral("orderFrontProjectReplaceSheet");
inline const QString toggleSpeaking = QStringLiteral("toggleSpeaking");

// Inserting into the text of the editor that has the focus.
inline const QString addCommentAtSelection = QStringLiteral("addCommentAtSelection");
inline const QString addFootnoteAtSelection = QStringLiteral("addFootnoteAtSelection");
inline const QString insertImageFromFile = QStringLiteral("insertImageFromFile");
inline const QString insertLinkedImageToFile = QStringLiteral("insertLinkedImageToFile");
inline const QString insertMathTypeEquation = QStringLiteral("insertMathTypeEquation");
inline const QString dummyInsertToolbarAction = QStringLiteral("dummyInsertToolbarAction");

} // namespace plmcommand
