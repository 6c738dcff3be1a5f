/*
 * Names the commands on the selected items and on the other editor as string constants, so that
 * senders and the registering owner share one spelling. The text of each constant is the same as
 * its C++ name. Being inline, a constant is a single object for the whole program however many
 * sources include the header. Nothing here performs or registers a command.
 */
#pragma once

#include <QString>

// The ids of the project window's commands on the selected items and on the other editor (the action names its
// menus, toolbar and shortcuts send), each defined once; the owner that does a command's work registers it
// under its id.
namespace plmcommand {

// The selected items: bookmarks, collections, copying, titles and synopses, the binder, the copyholder.
inline const QString addBinderOrSearchSelectionToBookmarks = QStringLiteral("addBinderOrSearchSelectionToBookmarks");
// Differs from the id above in text as well as in name, so the two need separate registrations
// even if one owner serves both.
inline const QString addSelectionToBookmarks = QStringLiteral("addSelectionToBookmarks");
inline const QString removeBinderOrSearchSelectionFromBookmarks
    = QStringLiteral("removeBinderOrSearchSelectionFromBookmarks");
// The counterpart of addSelectionToBookmarks; nothing links the two ids but their names, so adding
// and removing are registered apart.
inline const QString removeSelectionFromBookmarks = QStringLiteral("removeSelectionFromBookmarks");
inline const QString addToNewCollection = QStringLiteral("addToNewCollection");
inline const QString appendSynopsesToMainText = QStringLiteral("appendSynopsesToMainText");
inline const QString changeCopyholderPosition = QStringLiteral("changeCopyholderPosition");
inline const QString changeMediaOrAliasSourceLocation = QStringLiteral("changeMediaOrAliasSourceLocation");
inline const QString clearDocumentSynopses = QStringLiteral("clearDocumentSynopses");
inline const QString clearDocumentTitles = QStringLiteral("clearDocumentTitles");
inline const QString closeDockedQuickReferencePane = QStringLiteral("closeDockedQuickReferencePane");
inline const QString copyAsPlumenerLinksToC = QStringLiteral("copyAsPlumenerLinksToC");
inline const QString copyAsStructuredPlumenerLinksList = QStringLiteral("copyAsStructuredPlumenerLinksList");
// This text is also the beginning of copyDocumentLinkFromBinder, so ids have to be compared whole:
// a test on the beginning would take one command for the other.
inline const QString copyDocumentLink = QStringLiteral("copyDocumentLink");
inline const QString copyDocumentLinkFromBinder = QStringLiteral("copyDocumentLinkFromBinder");
inline const QString copyDocumentsWithUniqueMainTextToNewFolder
    = QStringLiteral("copyDocumentsWithUniqueMainTextToNewFolder");
inline const QString copyTextOfSelectedDocuments = QStringLiteral("copyTextOfSelectedDocuments");
// The variants for titled documents have ids of their own instead of an argument to the plain copy
// commands, so a menu can switch each on or off by itself.
inline const QString copyTitledDocumentsAsPlumenerLinksToC = QStringLiteral("copyTitledDocumentsAsPlumenerLinksToC");
inline const QString copyTitledDocumentsAsStructuredPlumenerLinksList
    = QStringLiteral("copyTitledDocumentsAsStructuredPlumenerLinksList");
inline const QString educateQuotesInSelectedRanges = QStringLiteral("educateQuotesInSelectedRanges");
// The reverse of the quotes command above; the two are separate ids, not one toggle with a state.
inline const QString straightenQuotesInSelectedRanges = QStringLiteral("straightenQuotesInSelectedRanges");
inline const QString emptyTrash = QStringLiteral("emptyTrash");
inline const QString endDuplicateDocsSheet = QStringLiteral("endDuplicateDocsSheet");
inline const QString goToAndRevealBinderDocument = QStringLiteral("goToAndRevealBinderDocument");
inline const QString goToBinderDocumentInCurrentPath = QStringLiteral("goToBinderDocumentInCurrentPath");
inline const QString goToRandomBinderDocument = QStringLiteral("goToRandomBinderDocument");
inline const QString openInCopyholder = QStringLiteral("openInCopyholder");
inline const QString openInUnaffectedEditor = QStringLiteral("openInUnaffectedEditor");
inline const QString selectCurrent = QStringLiteral("selectCurrent");
inline const QString selectExportableSubdocuments = QStringLiteral("selectExportableSubdocuments");
inline const QString showDescendantsOnCorkboard = QStringLiteral("showDescendantsOnCorkboard");
inline const QString simpleDuplicateSelectedItems = QStringLiteral("simpleDuplicateSelectedItems");
inline const QString stopModalCopy = QStringLiteral("stopModalCopy");
inline const QString toggleHoistBinder = QStringLiteral("toggleHoistBinder");
inline const QString toggleSelectedDocumentsAsBinderSeparators
    = QStringLiteral("toggleSelectedDocumentsAsBinderSeparators");

// The other editor: its history, pages and snapshot changes.
inline const QString navigateOtherDocumentBack = QStringLiteral("navigateOtherDocumentBack");
// Back and forward are two ids, so each direction can be validated separately.
inline const QString navigateOtherDocumentForward = QStringLiteral("navigateOtherDocumentForward");
inline const QString otherEditorGoToNextPage = QStringLiteral("otherEditorGoToNextPage");
inline const QString otherEditorGoToPreviousPage = QStringLiteral("otherEditorGoToPreviousPage");
inline const QString scrollOtherEditorPageDown = QStringLiteral("scrollOtherEditorPageDown");
inline const QString scrollOtherEditorPageUp = QStringLiteral("scrollOtherEditorPageUp");
// Unlike the ids above, the two snapshot ids do not say in their text that they mean the other
// editor; only their place in this group tells it.
inline const QString nextSnapshotChange = QStringLiteral("nextSnapshotChange");
inline const QString previousSnapshotChange = QStringLiteral("previousSnapshotChange");

} // namespace plmcommand
