#pragma once

// The toolbar's quick search and its project window: what the quick-search list (PLMToolbarSearchResultsController,
// app/search) asks of the project and the window (PLMQuickSearchWindowPort, implemented by
// PLMQuickSearchWindowAdapter in app/window), what the window's navigation views ask of the list, and the maker.

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
class JXMenuTableView;
class QMimeData;
class QObject;

// What the toolbar's quick search reads of its project and asks of the project's window.
class PLM_EXPORT PLMQuickSearchWindowPort {
public:
    virtual ~PLMQuickSearchWindowPort();

    // Every item of the project in binder order.
    virtual PLMBinderDocumentList allBinderDocuments() const = 0;
    virtual PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const = 0;
    virtual QString displayTitle(const PLMBinderDocumentPointer& item) const = 0;
    // The project's cached plain strings (no file is read).
    virtual QString synopsisString(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString textString(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool isInTrash(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool isRootFolder(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool isTextItem(const PLMBinderDocumentPointer& item) const = 0;
    virtual platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    // The item's place in the binder (display titles joined by "/").
    virtual QString binderPath(const PLMBinderDocumentPointer& item) const = 0;
    // The faded title an untitled item shows in its place (from its text or synopsis); empty when none.
    virtual QString emptyTitlePlaceholder(const PLMBinderDocumentPointer& item) const
    {
        (void)item;
        return {};
    }

    // Opening a chosen row: the current editor (its docked copyholder allowed), the other editor (split when
    // needed, unlocked), or a quick reference panel; a not-found range selects nothing.
    virtual void loadInCurrentEditor(const PLMBinderDocumentPointer& item, platform::Range range) = 0;
    virtual void loadInOtherEditor(const PLMBinderDocumentPointer& item, platform::Range range) = 0;
    virtual void showQuickReferencePanel(const PLMBinderDocumentPointer& item, platform::Range range) = 0;
    // The project search over titles, texts and synopses, its field shown.
    virtual void runFullProjectSearch(const QString& searchString) = 0;

    // A row dragged out: the item as the binder drags it (false, data untouched, when it cannot be), the
    // search menu closed for the drag, and the binder told when the drag ended.
    virtual bool writeBinderItemDrag(QMimeData& data, const PLMBinderDocumentPointer& item, QObject* source)
    {
        return false;
    }
    virtual void closeSearchMenu() { }
    virtual void binderItemDragEnded(quint64 operation, QObject* source) { }
};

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
    = std::function<std::unique_ptr<PLMToolbarSearchResults>(PLMQuickSearchWindowPort& project)>;
PLM_EXPORT void setToolbarSearchResultsMaker(PLMToolbarSearchResultsMaker maker);
PLM_EXPORT const PLMToolbarSearchResultsMaker& toolbarSearchResultsMaker();
