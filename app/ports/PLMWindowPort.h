#pragma once

// The project window as the engines, widgets and panes see it (PLMWindowPort): its project, its sidebar lists
// and tabs, the selection and links between items. PLMMainWindowController implements it; the per-consumer
// ports of the window's panes and panels are in the PLM*WindowPort.h headers beside this one.

#include "app/PlumenerExport.h"

#include <QFont>
#include <QList>
#include <QString>
#include <memory>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
class JXOutlineView;
class PLMBinderController;
class PLMCollectionsPort;
class PLMProjectPort;
class QStackedWidget;
class QWidget;
namespace platform {
class TableView;
class WindowController;
} // namespace platform

// The sidebar's three lists, by the identifiers of their tab items.
inline const QString PLMBinderTabIdentifier = QStringLiteral("BINDER");
inline const QString PLMSearchResultsTabIdentifier = QStringLiteral("SEARCHRESULTS");
inline const QString PLMCollectionTabIdentifier = QStringLiteral("COLLECTION");

// What the engines, widgets and panes ask of the project window: its project, the sidebar it builds (the
// binder outline, the search results and collection lists under their tabs), the selection and the items
// linked from a text. The project window controller implements it; callers reach it through the window
// controller they hold (a project document's, or the one that set itself on them), and find none for a
// document without a window, so they keep a fallback.
class PLM_EXPORT PLMWindowPort {
public:
    using BinderDocumentList = QList<std::shared_ptr<PLMBinderDocument>>;

    virtual ~PLMWindowPort();
    PLMWindowPort(const PLMWindowPort&) = delete;
    PLMWindowPort& operator=(const PLMWindowPort&) = delete;

    // The project window of a window controller; null for none and for a window of another kind.
    static PLMWindowPort* of(platform::WindowController* controller);
    static PLMWindowPort* of(const std::shared_ptr<platform::WindowController>& controller)
    {
        return of(controller.get());
    }

    // --- The project and the window ----------------------------------------------------------------------------------

    // The window's project document; null once the window has let it go.
    virtual PLMProjectPort* mainDocument() const = 0;
    virtual PLMBinderController* binderController() const = 0;
    // The sidebar's collection tabs; null before the window loads them.
    virtual PLMCollectionsPort* collectionsController() const = 0;
    // The project window itself (the parent of its sheets and alerts); null before it loads.
    virtual QWidget* window() const = 0;

    // --- The sidebar -------------------------------------------------------------------------------------------------

    // The font of the binder and the other sidebar lists.
    virtual QFont binderFont() const = 0;
    // The sidebar's lists, its pane (binderView) and the pages under its tabs (binderTabView); null before the
    // window loads.
    virtual JXOutlineView* binder() const = 0;
    virtual platform::TableView* searchResultsTable() const = 0;
    virtual platform::TableView* arbitraryCollectionTable() const = 0;
    virtual QWidget* binderView() const = 0;
    virtual QStackedWidget* binderTabView() const = 0;
    // The identifier of the shown tab (PLMBinderTabIdentifier...); showing the tab of an identifier.
    virtual QString selectedBinderTabIdentifier() const = 0;
    virtual void selectBinderTabWithIdentifier(const QString& identifier) = 0;
    // The sidebar's header bars take the editor header's look (unless the format bar shows above them).
    virtual void updateBinderSidebarHeaderColors() = 0;
    // Puts the keyboard focus into a project search field (the windowed bar shows with the binder first).
    virtual void showProjectSearch() = 0;

    // --- The selection -----------------------------------------------------------------------------------------------

    // The focused list's selection: the focused editor's corkboard or outliner, else the sidebar's while it
    // shows, else the focused editor's items.
    virtual BinderDocumentList currentSelection() const = 0;
    // Selects and reveals the items in the binder, breaking the hoist when they lie outside it.
    virtual void revealBinderDocumentsInBinder(const BinderDocumentList& items) = 0;
    // The items as a combined view shows them: each folder's exportable descendants (the folder first, when
    // the preferences include enclosing groups), and the other items not inside one of them.
    virtual BinderDocumentList exportableDescendantsFromSelection(const BinderDocumentList& items) const = 0;
    // While set, selection changes in the sidebar lists do not reach the editors (the restoring flag is the
    // same one, read back).
    virtual void setIgnoreSelectionChanges(bool ignore) = 0;
    virtual bool isRestoringSavedSelection() const = 0;
    virtual void setRestoringSavedSelection(bool restoring) = 0;
    // While set, an Option-click in a sidebar list does not open the clicked item in the other editor.
    virtual void setDisableOptionClickSelectionAction(bool disable) = 0;

    // --- Links between items -----------------------------------------------------------------------------------------

    // The target gets a bookmark back to the referring item (never a root, never twice), when the preference
    // says so or the flag ignores it.
    virtual void addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument_ignoreBacklinksPreference(
        const std::shared_ptr<PLMBinderDocument>& target, const std::shared_ptr<PLMBinderDocument>& referring,
        bool ignorePreference)
        = 0;
    void addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument(
        const std::shared_ptr<PLMBinderDocument>& target, const std::shared_ptr<PLMBinderDocument>& referring)
    {
        addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument_ignoreBacklinksPreference(
            target, referring, false);
    }

protected:
    PLMWindowPort() = default;
};
