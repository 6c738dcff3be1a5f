#pragma once

// The window's project search as the project window (PLMMainWindowController) holds it: the collection tabs'
// and the editors' views of it together, its menu and its settings, and the maker the search installs at
// start. PLMSearchResultsController (app/search) implements it.

#include "app/PlumenerExport.h"
#include "app/ports/PLMCollectionSearchPort.h"
#include "app/ports/PLMSearchResultsPort.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class PLMProjectSearchWindowPort;
class QWidget;
namespace platform {
class Menu;
} // namespace platform

// The window's project search: the search field's action and the results list in the sidebar, as the
// collections controller and the editors ask it.
class PLM_EXPORT PLMProjectSearch : public PLMCollectionSearchPort, public PLMSearchResultsPort {
public:
    ~PLMProjectSearch() override;
    // The search options menu, the template of every project search field's magnifier.
    virtual platform::Menu* searchMenu() const = 0;
    // The bar above the results list (the sort pull-down); null for none.
    virtual QWidget* resultsHeaderView() const { return nullptr; }
    // Restores the stored sort (on load of the collection tabs).
    virtual void restoreSortOptions() { }
    // Which texts the last search covered, for the editors' marks.
    virtual bool searchIncludesText() const = 0;
    virtual bool searchIncludesNotes() const = 0;
    virtual bool searchIncludesSynopses() const = 0;
    // A one-off search in the type's fields (the search field shown), leaving the user's settings alone.
    virtual void runSearchWithString_searchType_showSearchField(
        const QString& searchString, qint64 type, bool showField)
    {
        Q_UNUSED(searchString);
        Q_UNUSED(type);
        Q_UNUSED(showField);
    }
};

// Makes the project search of a window; set once by the program at start. Without one the window's search
// finds nothing.
using PLMProjectSearchMaker = std::function<std::unique_ptr<PLMProjectSearch>(PLMProjectSearchWindowPort& services)>;
PLM_EXPORT void setProjectSearchMaker(PLMProjectSearchMaker maker);
PLM_EXPORT const PLMProjectSearchMaker& projectSearchMaker();
