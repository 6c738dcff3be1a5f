#pragma once

#include "app/PlumenerExport.h"
#include "framework/tables/JXMenuTableView.h"

#include <QString>
#include <functional>
#include <memory>

class PLMQuickSearchServices;

// The quick-search results of one navigation view: a menu-like list (which the view shows under its field)
// refreshed for a search string, and the opening of a chosen row.
class PLM_EXPORT PLMToolbarSearchResults {
public:
    virtual ~PLMToolbarSearchResults();
    virtual JXMenuTableView* tableView() const = 0;
    virtual void updateSearchResultsWithString_availableWidth(const QString& searchString, double width) = 0;
    virtual void openSearchResultAtRowIndex_searchString_modifierFlags(
        qsizetype row, const QString& searchString, quint64 modifierFlags)
        = 0;
};

// Makes the quick-search lists of project windows; set once by the program at start. Without one the
// navigation views list nothing.
using PLMToolbarSearchResultsMaker
    = std::function<std::unique_ptr<PLMToolbarSearchResults>(PLMQuickSearchServices& project)>;
PLM_EXPORT void setToolbarSearchResultsMaker(PLMToolbarSearchResultsMaker maker);
PLM_EXPORT const PLMToolbarSearchResultsMaker& toolbarSearchResultsMaker();
