/*
 * Keeps the names of the project window's binder and collection commands in one place, so that the
 * owner registering a handler and the menu, toolbar item or shortcut sending the action agree on
 * the text. Several commands have a twin for the editor pane in PLMEditorCommandIds.h, and both
 * sets live in plmcommand. The endings InBinder and BinderAction keep the twins apart, in the
 * constant as well as in the literal. If one were dropped, a source including both headers would
 * define the same constant twice and fail to compile.
 */
#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the project window's commands on the binder: adding, moving and arranging its items, and its
// sidebar's collections (the action names its menus, toolbar and shortcuts send), each defined once; the owner
// that does a command's work registers it under its id.
namespace plmcommand {

// Adding items, the binder's selection and its sidebar.
inline const platform::CommandId addNewGroupItemInBinder {u"addNewGroupItemInBinder"};
// The editor pane's twin is addNewItemFromExternalTemplate. Adding InBinder to that name gives
// this one, and the same step leads from group to groupInBinder and from deleteSelectedItems to
// deleteSelectedItemsInBinder.
inline const platform::CommandId addNewItemFromExternalTemplateInBinder {u"addNewItemFromExternalTemplateInBinder"};
inline const platform::CommandId addNewItemFromTemplateInBinder {u"addNewItemFromTemplateInBinder"};
inline const platform::CommandId addNewTextItemInBinder {u"addNewTextItemInBinder"};
inline const platform::CommandId importWebFilesInBinder {u"importWebFilesInBinder"};
inline const platform::CommandId changeDefaultChildTemplateForGroup {u"changeDefaultChildTemplateForGroup"};
inline const platform::CommandId convertBetweenGroupAndTextInBinder {u"convertBetweenGroupAndTextInBinder"};
// The copy and move twins take BinderAction instead of InBinder: copyBinderDocumentsTo becomes
// copyBinderDocumentsToBinderAction. Searching for InBinder alone therefore misses these three.
inline const platform::CommandId copyBinderDocumentsToBinderAction {u"copyBinderDocumentsToBinderAction"};
inline const platform::CommandId copyBinderDocumentsToProjectBinderAction {u"copyBinderDocumentsToProjectBinderAction"};
inline const platform::CommandId moveBinderDocumentsToBinderAction {u"moveBinderDocumentsToBinderAction"};
inline const platform::CommandId deleteSelectedItemsInBinder {u"deleteSelectedItemsInBinder"};
inline const platform::CommandId duplicateSelectedItemsInBinder {u"duplicateSelectedItemsInBinder"};
inline const platform::CommandId groupInBinder {u"groupInBinder"};
inline const platform::CommandId ungroupInBinder {u"ungroupInBinder"};
inline const platform::CommandId openAsQuickReferenceInBinder {u"openAsQuickReferenceInBinder"};
inline const platform::CommandId openInCopyholderInBinder {u"openInCopyholderInBinder"};
inline const platform::CommandId renameSelectedItem {u"renameSelectedItem"};
inline const platform::CommandId revealDraftFolder {u"revealDraftFolder"};
// Not the same id as revealSelectionInBinder, which PLMEditorItemCommandIds.h gives to the editor
// pane's selection.
inline const platform::CommandId revealSearchOrCollectionSelectionInBinder {u"revealSearchOrCollectionSelectionInBinder"};
inline const platform::CommandId selectSubgroups {u"selectSubgroups"};
inline const platform::CommandId nextContainer {u"nextContainer"};
inline const platform::CommandId previousContainer {u"previousContainer"};
inline const platform::CommandId toggleBinder {u"toggleBinder"};
inline const platform::CommandId toggleCollections {u"toggleCollections"};
inline const platform::CommandId zoomToFitScreen {u"zoomToFitScreen"};

// Moving and arranging items.
inline const platform::CommandId moveBinderDocumentsUp {u"moveBinderDocumentsUp"};
inline const platform::CommandId moveBinderDocumentsDown {u"moveBinderDocumentsDown"};
inline const platform::CommandId moveBinderDocumentsLeft {u"moveBinderDocumentsLeft"};
inline const platform::CommandId moveBinderDocumentsRight {u"moveBinderDocumentsRight"};
// A single id stands for the whole control, so unlike the four ids above it does not say the
// direction; that must come from the control that sent it.
inline const platform::CommandId moveBinderDocumentsFromSegmentedControl {u"moveBinderDocumentsFromSegmentedControl"};
inline const platform::CommandId shuffleChildren {u"shuffleChildren"};
// Easily confused with sortCurrentCollectionIntoBinderOrder in the collections group below. They
// are two ids with two strings, and a handler registered under one is not thereby registered under
// the other.
inline const platform::CommandId sortCollectionByBinderOrder {u"sortCollectionByBinderOrder"};

// Collections.
inline const platform::CommandId insertNewCollection {u"insertNewCollection"};
inline const platform::CommandId closeCurrentCollection {u"closeCurrentCollection"};
inline const platform::CommandId deleteCurrentCollection {u"deleteCurrentCollection"};
inline const platform::CommandId changeCollectionColor {u"changeCollectionColor"};
inline const platform::CommandId convertSearchCollectionToStandardCollection {u"convertSearchCollectionToStandardCollection"};
inline const platform::CommandId nextCollection {u"nextCollection"};
inline const platform::CommandId previousCollection {u"previousCollection"};
inline const platform::CommandId showCollection {u"showCollection"};
// Begins with the full text of showCollection, so ids have to be compared whole; a test on the
// beginning of the name would take this one for the other.
inline const platform::CommandId showCollectionOrHoistedContents {u"showCollectionOrHoistedContents"};
inline const platform::CommandId removeSelectedDocumentsFromCollection {u"removeSelectedDocumentsFromCollection"};
inline const platform::CommandId shuffleCurrentCollection {u"shuffleCurrentCollection"};
inline const platform::CommandId sortCurrentCollectionAscending {u"sortCurrentCollectionAscending"};
inline const platform::CommandId sortCurrentCollectionDescending {u"sortCurrentCollectionDescending"};
inline const platform::CommandId sortCurrentCollectionIntoBinderOrder {u"sortCurrentCollectionIntoBinderOrder"};

} // namespace plmcommand
