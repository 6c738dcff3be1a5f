#pragma once

#include <QString>

namespace plmcommand {

// The commands the inspector's panes answer, by id (the action name menus, toolbars and shortcuts send).

// The bookmarks list.
inline const QString deleteBookmarks = QStringLiteral("deleteBookmarks");
inline const QString sortChildrenAscending = QStringLiteral("sortChildrenAscending");
inline const QString sortChildrenDescending = QStringLiteral("sortChildrenDescending");
// The bookmark lists' menu commands, on the rows the menu acts on.
inline const QString addInternalBookmarkFromContextualMenu = QStringLiteral("addInternalBookmarkFromContextualMenu");
inline const QString addExternalBookmarkFromContextualMenu = QStringLiteral("addExternalBookmarkFromContextualMenu");
inline const QString addExternalBookmarkFromFile = QStringLiteral("addExternalBookmarkFromFile");
inline const QString openBookmarkSubdocument = QStringLiteral("openBookmarkSubdocument");
inline const QString openBookmarksInEditorFromContextualMenu
    = QStringLiteral("openBookmarksInEditorFromContextualMenu");
inline const QString openAsQuickReferenceFromContextualMenu = QStringLiteral("openAsQuickReferenceFromContextualMenu");
inline const QString openBookmarksWithFinderFromContextualMenu
    = QStringLiteral("openBookmarksWithFinderFromContextualMenu");
inline const QString openInQuickLookFromContextualMenu = QStringLiteral("openInQuickLookFromContextualMenu");
inline const QString quickLookPreviewItems = QStringLiteral("quickLookPreviewItems");
inline const QString revealInFinderFromContextualMenu = QStringLiteral("revealInFinderFromContextualMenu");

// The keywords panel's action menu.
inline const QString addSibling = QStringLiteral("addSibling");
inline const QString addChild = QStringLiteral("addChild");
inline const QString remove = QStringLiteral("remove");
inline const QString applySelectedKeywordsToSelectedDocuments
    = QStringLiteral("applySelectedKeywordsToSelectedDocuments");
inline const QString removeSelectedKeywordsFromSelectedDocuments
    = QStringLiteral("removeSelectedKeywordsFromSelectedDocuments");

} // namespace plmcommand
