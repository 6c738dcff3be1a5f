/*
 * Gives the project window's commands on selected items and on the other editor one shared
 * constant each, so that a sender and the owner doing the work name a command the same way. Being
 * inline variables, the constants can be included by many source files and still be one object per
 * name. Each text repeats its constant's name letter for letter, so a misspelt constant fails to
 * compile where a misspelt text would not. The namespace is shared with the window's other command
 * headers, so a new name has to be unused there too.
 */
#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the project window's commands on the selected items and on the other editor (the action names its
// menus, toolbar and shortcuts send), each defined once; the owner that does a command's work registers it
// under its id.
namespace plmcommand {

// The selected items: bookmarks, collections, copying, titles and synopses, the binder, the copyholder.
inline const platform::CommandId addBinderOrSearchSelectionToBookmarks {u"addBinderOrSearchSelectionToBookmarks"};
// An id distinct from the binder-or-search one above, so the two are registered separately and
// work registered under one does not stand in for the other.
inline const platform::CommandId addSelectionToBookmarks {u"addSelectionToBookmarks"};
inline const platform::CommandId removeBinderOrSearchSelectionFromBookmarks {u"removeBinderOrSearchSelectionFromBookmarks"};
inline const platform::CommandId removeSelectionFromBookmarks {u"removeSelectionFromBookmarks"};
inline const platform::CommandId addToNewCollection {u"addToNewCollection"};
inline const platform::CommandId appendSynopsesToMainText {u"appendSynopsesToMainText"};
inline const platform::CommandId changeCopyholderPosition {u"changeCopyholderPosition"};
inline const platform::CommandId changeMediaOrAliasSourceLocation {u"changeMediaOrAliasSourceLocation"};
inline const platform::CommandId clearDocumentSynopses {u"clearDocumentSynopses"};
inline const platform::CommandId clearDocumentTitles {u"clearDocumentTitles"};
inline const platform::CommandId closeDockedQuickReferencePane {u"closeDockedQuickReferencePane"};
inline const platform::CommandId copyAsPlumenerLinksToC {u"copyAsPlumenerLinksToC"};
inline const platform::CommandId copyAsStructuredPlumenerLinksList {u"copyAsStructuredPlumenerLinksList"};
inline const platform::CommandId copyDocumentLink {u"copyDocumentLink"};
// The text begins with the whole of copyDocumentLink, so ids have to be compared in full; a match
// by prefix would take this one for the other.
inline const platform::CommandId copyDocumentLinkFromBinder {u"copyDocumentLinkFromBinder"};
inline const platform::CommandId copyDocumentsWithUniqueMainTextToNewFolder {u"copyDocumentsWithUniqueMainTextToNewFolder"};
inline const platform::CommandId copyTextOfSelectedDocuments {u"copyTextOfSelectedDocuments"};
// Differs from copyAsPlumenerLinksToC just by the word pair TitledDocuments, yet is a separate id;
// the structured list below has the same kind of twin.
inline const platform::CommandId copyTitledDocumentsAsPlumenerLinksToC {u"copyTitledDocumentsAsPlumenerLinksToC"};
inline const platform::CommandId copyTitledDocumentsAsStructuredPlumenerLinksList {u"copyTitledDocumentsAsStructuredPlumenerLinksList"};
inline const platform::CommandId emptyTrash {u"emptyTrash"};
inline const platform::CommandId goToBinderDocumentInCurrentPath {u"goToBinderDocumentInCurrentPath"};
inline const platform::CommandId goToRandomBinderDocument {u"goToRandomBinderDocument"};
inline const platform::CommandId openInCopyholder {u"openInCopyholder"};
inline const platform::CommandId openInUnaffectedEditor {u"openInUnaffectedEditor"};
inline const platform::CommandId selectExportableSubdocuments {u"selectExportableSubdocuments"};
inline const platform::CommandId showDescendantsOnCorkboard {u"showDescendantsOnCorkboard"};
inline const platform::CommandId simpleDuplicateSelectedItems {u"simpleDuplicateSelectedItems"};
inline const platform::CommandId stopModalCopy {u"stopModalCopy"};
inline const platform::CommandId toggleHoistBinder {u"toggleHoistBinder"};
inline const platform::CommandId toggleSelectedDocumentsAsBinderSeparators {u"toggleSelectedDocumentsAsBinderSeparators"};

// The other editor: its history, pages and snapshot changes.
inline const platform::CommandId navigateOtherDocumentBack {u"navigateOtherDocumentBack"};
inline const platform::CommandId navigateOtherDocumentForward {u"navigateOtherDocumentForward"};
inline const platform::CommandId otherEditorGoToNextPage {u"otherEditorGoToNextPage"};
inline const platform::CommandId otherEditorGoToPreviousPage {u"otherEditorGoToPreviousPage"};
inline const platform::CommandId scrollOtherEditorPageDown {u"scrollOtherEditorPageDown"};
inline const platform::CommandId scrollOtherEditorPageUp {u"scrollOtherEditorPageUp"};
// This name and the next carry no "Other", unlike the six above them, so the group heading is what
// ties them to the other editor.
inline const platform::CommandId nextSnapshotChange {u"nextSnapshotChange"};
inline const platform::CommandId previousSnapshotChange {u"previousSnapshotChange"};

} // namespace plmcommand
