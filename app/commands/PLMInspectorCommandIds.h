#pragma once

#include "platform/appkit/CommandId.h"

namespace plmcommand {

// The commands the inspector's panes answer, by id (the action name menus, toolbars and shortcuts send).

// The bookmarks list.
inline const platform::CommandId deleteBookmarks {u"deleteBookmarks"};
inline const platform::CommandId sortChildrenAscending {u"sortChildrenAscending"};
inline const platform::CommandId sortChildrenDescending {u"sortChildrenDescending"};
// The bookmark lists' menu commands, on the rows the menu acts on.
inline const platform::CommandId addInternalBookmarkFromContextualMenu {u"addInternalBookmarkFromContextualMenu"};
inline const platform::CommandId addExternalBookmarkFromContextualMenu {u"addExternalBookmarkFromContextualMenu"};
inline const platform::CommandId addExternalBookmarkFromFile {u"addExternalBookmarkFromFile"};
inline const platform::CommandId openBookmarkSubdocument {u"openBookmarkSubdocument"};
inline const platform::CommandId openBookmarksInEditorFromContextualMenu {u"openBookmarksInEditorFromContextualMenu"};
inline const platform::CommandId openAsQuickReferenceFromContextualMenu {u"openAsQuickReferenceFromContextualMenu"};
inline const platform::CommandId openBookmarksWithFinderFromContextualMenu {u"openBookmarksWithFinderFromContextualMenu"};
inline const platform::CommandId openInQuickLookFromContextualMenu {u"openInQuickLookFromContextualMenu"};
inline const platform::CommandId revealInFinderFromContextualMenu {u"revealInFinderFromContextualMenu"};

// The keywords panel's action menu.
inline const platform::CommandId addSibling {u"addSibling"};
inline const platform::CommandId addChild {u"addChild"};
inline const platform::CommandId remove {u"remove"};
inline const platform::CommandId applySelectedKeywordsToSelectedDocuments {u"applySelectedKeywordsToSelectedDocuments"};
inline const platform::CommandId removeSelectedKeywordsFromSelectedDocuments {u"removeSelectedKeywordsFromSelectedDocuments"};

} // namespace plmcommand
