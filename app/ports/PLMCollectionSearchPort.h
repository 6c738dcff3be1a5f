#pragma once

// What the sidebar's collection tabs (PLMCollectionsController) ask of the window's project search and its
// results list: running, ending and recreating searches, the search collections' items and the results'
// selection. The project search (PLMSearchResultsController, app/search) implements it; the defaults serve
// a window without one.

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
class PLMCollection;

// What the collections controller needs of the window's project search and its results list. The defaults
// serve a window without the program's project search (tests, tools): no search runs, a search collection
// resolves to no items and the results list stays empty.
class PLM_EXPORT PLMCollectionSearchPort {
public:
    virtual ~PLMCollectionSearchPort();
    // Forgets the saved search it last ran.
    virtual void clearSearchCollection() { }
    // Empties the search field and the results.
    virtual void clearSearch() { }
    virtual void endSearch() { }
    // Runs the project search for the string (an empty one ends the search); the project window prepares
    // its sidebar first (PLMMainWindowController::prepareInterfaceForSearchWithString).
    virtual void search(const QString& searchString) { Q_UNUSED(searchString); }
    // Whether a saved search is being run again.
    virtual bool isRecreatingSearch() const { return false; }
    // Puts back the search settings last used.
    virtual void restoreSearchSettings() { }
    // Takes over the collection's search settings and shows the results.
    virtual void recreateSearchWithCollection(const std::shared_ptr<PLMCollection>& collection)
    {
        Q_UNUSED(collection);
    }
    // Runs the collection's search out of sight; no items for empty settings or an empty search string.
    virtual PLMBinderDocumentList binderDocumentsFromCollectionSearch(const std::shared_ptr<PLMCollection>& collection)
    {
        Q_UNUSED(collection);
        return {};
    }
    // The items the results list shows, in its order, and those selected in it.
    virtual PLMBinderDocumentList arrangedObjects() const { return {}; }
    virtual PLMBinderDocumentList selectedObjects() const { return {}; }
    virtual void setSelectedObjects(const PLMBinderDocumentList& items) { Q_UNUSED(items); }
    // The current search settings under the collection's search keys.
    virtual QVariantMap savedSearchInfo() const { return {}; }
    virtual void updateSecondarySelectionHighlightWithBinderDocument(const PLMBinderDocumentPointer& item)
    {
        Q_UNUSED(item);
    }
};
