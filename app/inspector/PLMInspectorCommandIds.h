#pragma once

// The commands the inspector's panes answer, by id (the action name menus, toolbars and shortcuts send).

#include <QString>

namespace plmcommand {

// The bookmarks list.
inline const QString deleteBookmarks = QStringLiteral("deleteBookmarks");
inline const QString sortChildrenAscending = QStringLiteral("sortChildrenAscending");
inline const QString sortChildrenDescending = QStringLiteral("sortChildrenDescending");

// The keywords panel's action menu.
inline const QString addSibling = QStringLiteral("addSibling");
inline const QString addChild = QStringLiteral("addChild");
inline const QString remove = QStringLiteral("remove");
inline const QString applySelectedKeywordsToSelectedDocuments
    = QStringLiteral("applySelectedKeywordsToSelectedDocuments");
inline const QString removeSelectedKeywordsFromSelectedDocuments
    = QStringLiteral("removeSelectedKeywordsFromSelectedDocuments");

} // namespace plmcommand
