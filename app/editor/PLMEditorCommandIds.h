#pragma once

// The commands the editor pane answers, by id (the action name menus, toolbars and shortcuts send).

#include "app/itemviews/PLMItemViewsCommandIds.h"
#include "app/texteditor/PLMTextEditorCommandIds.h"

#include <QString>

namespace plmcommand {

// Adding items to what the pane shows (the menu forms place the item where the context menu opened).
inline const QString addNewTextItem = QStringLiteral("addNewTextItem");
inline const QString addNewDefaultItem = QStringLiteral("addNewDefaultItem");
inline const QString addNewGroupItem = QStringLiteral("addNewGroupItem");
inline const QString addNewItemFromTemplate = QStringLiteral("addNewItemFromTemplate");
inline const QString addNewItemFromExternalTemplate = QStringLiteral("addNewItemFromExternalTemplate");
inline const QString addNewTextItemFromMenu = QStringLiteral("addNewTextItemFromMenu");
inline const QString addNewGroupItemFromMenu = QStringLiteral("addNewGroupItemFromMenu");
inline const QString addNewItemFromTemplateFromMenu = QStringLiteral("addNewItemFromTemplateFromMenu");
inline const QString addNewItemFromExternalTemplateFromMenu = QStringLiteral("addNewItemFromExternalTemplateFromMenu");

// The pane's selection handed to the window's command of the same purpose (the pane keeps deleting and duplicating its
// own).
inline const QString moveBinderDocumentsToFromMenu = QStringLiteral("moveBinderDocumentsToFromMenu");
inline const QString copyBinderDocumentsToFromMenu = QStringLiteral("copyBinderDocumentsToFromMenu");
inline const QString copyBinderDocumentsToProjectFromMenu = QStringLiteral("copyBinderDocumentsToProjectFromMenu");
inline const QString duplicateSelectedItems = QStringLiteral("duplicateSelectedItems");
inline const QString group = QStringLiteral("group");
inline const QString ungroup = QStringLiteral("ungroup");
inline const QString convertBetweenGroupAndText = QStringLiteral("convertBetweenGroupAndText");
inline const QString openSelectionInEditor = QStringLiteral("openSelectionInEditor");
inline const QString openSelectionInOtherEditor = QStringLiteral("openSelectionInOtherEditor");
inline const QString deleteSelectedItems = QStringLiteral("deleteSelectedItems");

// The window's commands the pane hands its selection to.
inline const QString moveBinderDocumentsTo = QStringLiteral("moveBinderDocumentsTo");
inline const QString copyBinderDocumentsTo = QStringLiteral("copyBinderDocumentsTo");
inline const QString copyBinderDocumentsToProject = QStringLiteral("copyBinderDocumentsToProject");
inline const QString openInEditor = QStringLiteral("openInEditor");
inline const QString openInOtherEditor = QStringLiteral("openInOtherEditor");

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

// The corkboard, outliner and filter options.
inline const QString dismissOutlinerAndCorkboardFilterBar = QStringLiteral("dismissOutlinerAndCorkboardFilterBar");
inline const QString toggleRegExFiltering = QStringLiteral("toggleRegExFiltering");
inline const QString toggleFilterIncludesTextAndNotes = QStringLiteral("toggleFilterIncludesTextAndNotes");
inline const QString toggleFilterControlsVisible = QStringLiteral("toggleFilterControlsVisible");
inline const QString changeCorkboardLayout = QStringLiteral("changeCorkboardLayout");
inline const QString changeCorkboardArrangement = QStringLiteral("changeCorkboardArrangement");
inline const QString toggleArrangeCorkboardByLabel = QStringLiteral("toggleArrangeCorkboardByLabel");
inline const QString commitFreeformCorkboardOrder = QStringLiteral("commitFreeformCorkboardOrder");
inline const QString toggleOutlinerShowsTitlesOnly = QStringLiteral("toggleOutlinerShowsTitlesOnly");
inline const QString toggleOutlinerHidesIcons = QStringLiteral("toggleOutlinerHidesIcons");
inline const QString toggleOutlinerShowsNumbersWithTitles = QStringLiteral("toggleOutlinerShowsNumbersWithTitles");
inline const QString toggleOutlinerShowsKeywordsAsColorChips
    = QStringLiteral("toggleOutlinerShowsKeywordsAsColorChips");
inline const QString toggleOutlinerCentersContent = QStringLiteral("toggleOutlinerCentersContent");
inline const QString toggleSelectionAffectsOtherEditor = QStringLiteral("toggleSelectionAffectsOtherEditor");
inline const QString changeSelectionAffectsMode = QStringLiteral("changeSelectionAffectsMode");
inline const QString toggleOutlinerColumnVisible = QStringLiteral("toggleOutlinerColumnVisible");
inline const QString toggleOutlinerUsesFixedHeightRows = QStringLiteral("toggleOutlinerUsesFixedHeightRows");
inline const QString collapseToCurrentLevel = QStringLiteral("collapseToCurrentLevel");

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
