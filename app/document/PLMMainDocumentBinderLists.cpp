// The lists kept beside the binder (bookmarks, recent items, favourite targets, the composition backdrop and
// custom icons) and the binder menus' sender lookup, each answered by its owner.
#include "PLMMainDocument.h"

PLMMainDocument::Pointer PLMMainDocument::binderDocumentForSender(const QObject* sender) const
{
    return m_menus.binderDocumentForSender(sender);
}

// The reference is passed on from m_bookmarks without a copy, so a caller that needs a snapshot
// across changes must copy the list itself.
const QVariantList& PLMMainDocument::projectBookmarks() const
{
    return m_bookmarks.projectBookmarks();
}

// This is not the only way the list changes: building the binder menu with bookmarks drops dead
// entries straight from the project contents, then posts the update notification and marks the
// project changed itself.
void PLMMainDocument::setProjectBookmarks(const QVariantList& bookmarks)
{
    m_bookmarks.setProjectBookmarks(bookmarks);
}

void PLMMainDocument::addBinderDocumentsToBookmarks(const PLMBinderDocumentList& items)
{
    m_bookmarks.addBinderDocumentsToBookmarks(items);
}

void PLMMainDocument::removeBinderDocumentsFromBookmarks(const PLMBinderDocumentList& items)
{
    m_bookmarks.removeBinderDocumentsFromBookmarks(items);
}

bool PLMMainDocument::projectBookmarksContainAnyOfBinderDocuments(const PLMBinderDocumentList& items) const
{
    return m_bookmarks.projectBookmarksContainAnyOfBinderDocuments(items);
}

bool PLMMainDocument::projectBookmarksContainAllBinderDocuments(const PLMBinderDocumentList& items) const
{
    return m_bookmarks.projectBookmarksContainAllBinderDocuments(items);
}

QString PLMMainDocument::bookmarksDefaultFolderUUID() const
{
    return m_bookmarks.bookmarksDefaultFolderUUID();
}

void PLMMainDocument::setBookmarksDefaultFolderUUID(const QString& uuid)
{
    m_bookmarks.setBookmarksDefaultFolderUUID(uuid);
}

PLMMainDocument::Pointer PLMMainDocument::bookmarksDefaultFolder() const
{
    return m_bookmarks.bookmarksDefaultFolder();
}

bool PLMMainDocument::suppressBookmarksFolderCheck() const
{
    return m_bookmarks.suppressBookmarksFolderCheck();
}

void PLMMainDocument::setSuppressBookmarksFolderCheck(bool suppress)
{
    m_bookmarks.setSuppressBookmarksFolderCheck(suppress);
}

// The index counts entries of the project bookmarks from 0. showProjectBookmarksAsQuickReference
// passes 0 when it finds no match, even with an empty list, so 0 does not promise that an entry
// exists.
void PLMMainDocument::showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index)
{
    m_bookmarks.showQuickReferencePanelWithProjectBookmarkAtIndex(index);
}

// Handed on by reference like the bookmarks, so copy it before doing anything that may update the
// recent items.
const QStringList& PLMMainDocument::recentDocumentUUIDs() const
{
    return m_recentDocuments.recentDocumentUUIDs();
}

bool PLMMainDocument::recentsNeedSaving() const
{
    return m_recentDocuments.recentsNeedSaving();
}

// The recent items have a flag of their own. Setting it here does not call setHasChanges on the
// project.
void PLMMainDocument::setRecentsNeedSaving(bool needs)
{
    m_recentDocuments.setRecentsNeedSaving(needs);
}

void PLMMainDocument::updateRecentDocumentsWithBinderDocument(const Pointer& item)
{
    m_recentDocuments.updateRecentDocumentsWithBinderDocument(item);
}

PLMMainDocument::Pointer PLMMainDocument::mostRecentBinderDocument() const
{
    return m_recentDocuments.mostRecentBinderDocument();
}

void PLMMainDocument::loadRecentDocumentsFromProjectURL(const QUrl& projectURL)
{
    m_recentDocuments.loadRecentDocumentsFromProjectURL(projectURL);
}

// The project URL comes from the caller and is not read from fileURL() here, so the caller decides
// which package is written.
bool PLMMainDocument::saveRecentsFileIfNeededToProjectURL(const QUrl& projectURL)
{
    return m_recentDocuments.saveRecentsFileIfNeededToProjectURL(projectURL);
}

const QVariantMap& PLMMainDocument::fullScreenBackgroundImageInfo() const
{
    return m_menus.fullScreenBackgroundImageInfo();
}

void PLMMainDocument::setFullScreenBackgroundImageInfo(const QVariantMap& info)
{
    m_menus.setFullScreenBackgroundImageInfo(info);
}

// The key names one favourites list. favoriteMenuItemsForKey_action_target must be given the same
// key to show what was recorded here.
void PLMMainDocument::updateFavoritesListWithKey_withBinderDocument(const QString& key, const Pointer& item)
{
    m_menus.updateFavoritesListWithKey_withBinderDocument(key, item);
}

QString PLMMainDocument::moveToAgainUUID() const
{
    return m_menus.moveToAgainUUID();
}

// Only stores the target. updateMoveToAgainUUID stores it and also asks for the Again items, so
// use that one when they have to follow.
void PLMMainDocument::setMoveToAgainUUID(const QString& uuid)
{
    m_menus.setMoveToAgainUUID(uuid);
}

QString PLMMainDocument::appendToAgainUUID() const
{
    return m_menus.appendToAgainUUID();
}

// Kept apart from the Move To target, so that each Again item repeats its own command.
void PLMMainDocument::setAppendToAgainUUID(const QString& uuid)
{
    m_menus.setAppendToAgainUUID(uuid);
}

void PLMMainDocument::setCustomIconFilename_forBinderDocuments(const QString& name, const PLMBinderDocumentList& items)
{
    m_customIcons.setCustomIconFilename_forBinderDocuments(name, items);
}

void PLMMainDocument::removeCustomIconFilenameFromCache(const QString& name)
{
    m_customIcons.removeCustomIconFilenameFromCache(name);
}

// Old name first, new name second. Both are plain strings, so a swapped call would still compile.
void PLMMainDocument::customIconNameWasChangedFromOldFilename_toNewFilename(
    const QString& oldName, const QString& newName)
{
    m_customIcons.customIconNameWasChangedFromOldFilename_toNewFilename(oldName, newName);
}

QVariantList PLMMainDocument::allCustomIconFilenamesSortedAlphabetically(bool sort) const
{
    return m_customIcons.allCustomIconFilenamesSortedAlphabetically(sort);
}

// Not const, unlike the sorted list above, so it cannot be called through a const document.
QList<QVariantMap> PLMMainDocument::allProjectUnicodeIconNames()
{
    return m_customIcons.allProjectUnicodeIconNames();
}
