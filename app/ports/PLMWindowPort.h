#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMSearchParameters.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class JXAggregateTextStorage;
class JXBaseTextView;
class JXColoredRowsTableView;
class JXComment;
class JXMenuTableView;
class JXOutlineView;
class JXStylesManager;
class JXTextStorage;
class PLMBinderController;
class PLMBinderDocument;
class PLMCollection;
class PLMCollectionsController;
class PLMDocumentViewController;
class PLMEditorPaneServices;
class PLMProjectBookmarksServices;
class PLMProjectDocumentServices;
class PLMProjectKeywordsServices;
class PLMProjectPort;
class PLMSearchResultsServices;
class PLMSnapshotStoreServices;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QObject;
class QStackedWidget;
class QWidget;
namespace platform {
class AttributedString;
struct DraggingInfo;
struct Error;
class Menu;
class SplitView;
class TableView;
class TextStorage;
class TextView;
class ToolbarItem;
class UndoManager;
class WindowController;
} // namespace platform

// The binder item and its list as the window passes them (the class and its metatypes:
// app/binder/PLMBinderDocument.h).
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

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
    virtual PLMCollectionsController* collectionsController() const = 0;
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

// --- The binder ----------------------------------------------------------------------------------------------------

// What the binder and its lists ask of the project window and of the project whose items they show: the window
// controller implements the first (the editor panes' window services extend it), the window's outline document
// (PLMWindowBinderOutlineDocument) the second. Small interfaces of their own, so the binder's tests stand in
// for them without a whole window.

// What the binder needs of the project window controller that owns it.
class PLM_EXPORT PLMMainWindowServices {
public:
    virtual ~PLMMainWindowServices();
    // Ends editing in the window and its panels, committing it.
    virtual void endEditing() = 0;
    // While set, selection changes in the sidebar lists do not reach the editors.
    virtual void setIgnoreSelectionChanges(bool ignore) = 0;
    // Selects and reveals the items in the binder, breaking the hoist when they lie outside it.
    virtual void revealBinderDocumentsInBinder(const QList<std::shared_ptr<PLMBinderDocument>>& items) = 0;
    // The template that applies to a new item at the current selection; null when none.
    virtual std::shared_ptr<PLMBinderDocument> defaultTemplateBinderDocumentForCurrentSelection() = 0;
    // Copies with new identities (and their files).
    virtual QList<std::shared_ptr<PLMBinderDocument>>
    uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, bool includingChildren, bool andSnapshots,
        bool updateFileDates)
        = 0;
    // Null when the window has no editor pane.
    virtual PLMEditorPaneServices* currentDocumentViewController() = 0;

    // What the binder's outline view needs of the window; the defaults serve a window without them.
    // The font of the binder and the other sidebar lists.
    virtual QFont binderFont() const { return QFont(); }
    virtual bool isBinderVisible() const { return true; }
    // The project window itself (brought to the front for a context menu); null when none.
    virtual QWidget* window() const { return nullptr; }
    // Moves the selected items to the Trash as one undoable step "Move to Trash".
    virtual void deleteSelectedItems() { }
    // Adds a new item of the default kind at the current selection.
    virtual void addNewDefaultItem() { }
    // Selects the items in the focused list; with undoable, an undo step restores the former selection.
    virtual void selectBinderDocumentsInFirstResponder_undoable(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, bool undoable)
    {
        Q_UNUSED(items);
        Q_UNUSED(undoable);
    }
    // While set, binder selection changes reach the editors although the window is not key.
    virtual void setSelectionAffectsEditorEvenWhenWindowNotKey(bool affects) { Q_UNUSED(affects); }
};

// What the binder's outline view needs of the project document: the metadata that a row shows (icon, label
// colour, placeholder title), the display options, the undoable title edit, the saved expanded state, and the
// panels and menus the binder's keys and clicks open. The window's outline document implements it over the
// project; tests use a fake.
class PLM_EXPORT PLMBinderOutlineDocumentServices {
public:
    virtual ~PLMBinderOutlineDocumentServices();

    // The item's binder icon (custom icon or the icon of its type, with its overlays).
    virtual platform::Image iconForBinderDocument(const std::shared_ptr<PLMBinderDocument>& item) = 0;
    // Invalid when the item has no label or the label is not in the list.
    virtual QColor labelColorForBinderDocument(const PLMBinderDocument& item) const = 0;
    virtual bool showLabelsInBinder() const = 0;
    virtual bool usesFullWidthBinderLabels() const = 0;
    virtual bool showsBinderSubdocumentsCount() const = 0;
    // The greyed title an untitled item shows in its place; nothing for a titled item.
    virtual std::optional<platform::AttributedString>
    emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(const PLMBinderDocument& item,
        const std::optional<QFont>& font, const QColor& textColor, bool fadeTextForPlaceholders) const = 0;
    // Undoable as "Edit Title"; posts PLMBinderDocumentTitleDidChangeNotification. The same title changes
    // nothing.
    virtual void setTitleOfBinderDocumentWithUniqueID_newTitle(const QString& uuid, const QString& title) = 0;
    // Stores the UUIDs of the binder's expanded items in the shared UI state.
    virtual void setBinderExpandedDocumentIdentifiers(const QStringList& identifiers) = 0;
    // The Space key and previews: the items in quick reference panels (or previews), by the modifiers.
    virtual void showQuickReferenceOrQuickLookPanelsForBinderDocuments_modifierFlags(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, quint64 modifierFlags)
        = 0;
    // The menu for choosing an item's icon; nullptr when none.
    virtual QMenu* customIconsMenu() = 0;
    // The menu that copies the selected items into the project last copied to (filled as it opens); nullptr
    // when no such project is remembered.
    virtual QMenu* recentCopyToProjectMenu() { return nullptr; }
    // Whether the dragged keywords come from this project's keyword views.
    virtual bool isKeywordDragLocal(const platform::DraggingInfo& info) const = 0;
};

// --- The editor panes ----------------------------------------------------------------------------------------------

// What an editor pane needs of the project window that made it, on top of what the binder needs of it.
// The project window controller implements it; tests use a small stand-in.
class PLM_EXPORT PLMEditorPaneWindowServices : public PLMMainWindowServices {
public:
    ~PLMEditorPaneWindowServices() override;

    // The window's project document; null once the window has let it go.
    virtual PLMProjectPort* mainDocument() const = 0;
    // The window's binder controller (the project document's by default).
    virtual PLMBinderController* binderController() const;
    // The window's collection tabs; null before the window loads them.
    virtual PLMCollectionsController* collectionsController() const { return nullptr; }
    // The window's search results (the object of PLMSearchResultsControllerDidPerformSearchNotification);
    // none until the window has a search.
    virtual PLMSearchResultsServices* searchResultsController() const { return nullptr; }

    // The names the window's menus give the focused editor and the other one ("Editor", "Top Editor" ...).
    virtual QString nameOfCurrentEditor() const { return {}; }
    virtual QString nameOfOtherEditor() const { return {}; }
    // The window's view-mode control follows the focused editor.
    virtual void updateToolbarViewModeSegmentedControl() { }
    virtual void synchronizeWindowTitleWithDocumentName() { }
    virtual void updateSourceListKeyViewLoopForCurrentDocumentViewController() { }
    // Converts the items' text format for the window, showing the conversion options when asked.
    virtual void convertFormatOfBinderDocuments_showOptions_forWindow(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, bool showOptions, QWidget* window)
    {
    }
    // A comment's link clicked in an editor's text: the inspector's comments pane shows the comment, its card
    // expanded, when it lists that text's comments. False when it does not.
    virtual bool goToCommentInInspector(platform::TextView& textView, const std::shared_ptr<JXComment>& comment)
    {
        Q_UNUSED(textView);
        Q_UNUSED(comment);
        return false;
    }
    // Document links in an editor's text view: making one to the target (none: the new-link sheet) for the
    // edited item, whether the selection holds any, and retitling those in the selection.
    virtual void createPlumenerLinkInTextView_forBinderDocument_linkID(
        platform::TextView& textView, const std::shared_ptr<PLMBinderDocument>& item, const QString& targetUUID)
    {
    }
    virtual bool textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const
    {
        return false;
    }
    virtual void updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView) { }

    // Where a clicked item link opens besides the pane itself: the other editor of the split (false when it
    // is locked in place or could not show the items), a quick-reference panel, the pane's docked copyholder.
    virtual bool openBinderDocuments_inOtherDocumentViewControllerThan(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, PLMEditorPaneServices* pane)
    {
        return false;
    }
    virtual void showQuickReferenceForBinderDocument_modifierFlags(
        const std::shared_ptr<PLMBinderDocument>& item, quint64 modifierFlags)
    {
    }
    virtual void openDockedCopyholderWithBinderDocument_inPane(
        const std::shared_ptr<PLMBinderDocument>& item, PLMEditorPaneServices* pane)
    {
    }

    // 0 not split, 1 one editor above the other, 2 side by side.
    virtual quint64 documentSplitType() const { return 0; }
    // The window's minimum size for panes side by side (two editors, or an editor and its copyholder), or not.
    virtual void recalculateMinimumWindowSizeForVerticalSplit(bool verticalSplit) { Q_UNUSED(verticalSplit); }
    // True while the window closes: its views stop saving their frames.
    virtual bool mainWindowIsClosing() const { return false; }
    // Shares a resized two-pane split inside an editor out as the window's editor split is, neither pane below
    // the minimum; false leaves it to the split view.
    virtual bool resizeEditorSubviewsInSplitView_oldSize_minEditorThickness(
        platform::SplitView& splitView, const QSize& oldSize, int minimum)
    {
        Q_UNUSED(splitView);
        Q_UNUSED(oldSize);
        Q_UNUSED(minimum);
        return false;
    }
    virtual QList<std::shared_ptr<PLMBinderDocument>> exportableDescendantsFromSelection(
        const QList<std::shared_ptr<PLMBinderDocument>>& items) const
    {
        return {};
    }
    // Whether new items (text items only, or any) may be added into the parent.
    virtual bool canAddNewFilesWithTextOnly_toParent(bool textOnly, const std::shared_ptr<PLMBinderDocument>& parent)
    {
        return parent != nullptr;
    }
    // Whether new items (text items only, or any) may be added at the focused list's selection (the binder's
    // or the sidebar's only, when asked).
    virtual bool canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(bool textOnly, bool binderOnly)
    {
        Q_UNUSED(textOnly);
        Q_UNUSED(binderOnly);
        return false;
    }
    // The window's add commands ("addNewTextItem", "addNewGroupItem", "addNewDefaultItem",
    // "addNewItemFromTemplate", "addNewItemFromExternalTemplate") for the sender, the new item taking the label
    // when one is given.
    virtual void addNewItemWithAction_sender_label(
        const QString& action, QObject* sender, const std::optional<qint64>& label)
    {
        Q_UNUSED(action);
        Q_UNUSED(sender);
        Q_UNUSED(label);
    }
    // Selects the item alone in the focused list and puts its title into editing.
    virtual void selectAndEditBinderDocumentInFirstResponder(const std::shared_ptr<PLMBinderDocument>& item)
    {
        Q_UNUSED(item);
    }
    // An outside template file read into a new item; null, with the reason, when it cannot be (always, while
    // the window has no reader for such files).
    virtual std::shared_ptr<PLMBinderDocument> binderDocumentFromFile_error(
        const QString& path, platform::Error* error);
    virtual bool canReadOutsideFiles() const { return false; }
    virtual void updateNavigableEditorIndicators() { }
    // The sidebar's shown list: every item of the binder (or of its hoisted item) in tree order, the search
    // results or the collection; whether it is the search results or a collection; its selection.
    virtual QList<std::shared_ptr<PLMBinderDocument>> allBinderDocumentsInCurrentCollection() const { return {}; }
    virtual bool isShowingSearchOrCollection() const { return false; }
    virtual QList<std::shared_ptr<PLMBinderDocument>> binderOrSearchSelection() const { return {}; }
    virtual void selectBinderDocumentsInCurrentCollection(const QList<std::shared_ptr<PLMBinderDocument>>& items)
    {
        Q_UNUSED(items);
    }
    // The window's other editor pane; null when none.
    virtual PLMDocumentViewController* splitDocumentViewControllerFor(const PLMDocumentViewController* editor) const
    {
        Q_UNUSED(editor);
        return nullptr;
    }
    // Shows the snapshot in the editor other than the pane, splitting when needed; false when it cannot.
    virtual bool loadSnapshot_inOtherDocumentViewControllerThan(
        const QVariantMap& description, PLMDocumentViewController* editor)
    {
        Q_UNUSED(description);
        Q_UNUSED(editor);
        return false;
    }
    // The target sheet for the item.
    virtual void orderFrontTargetPanelForBinderDocument(const std::shared_ptr<PLMBinderDocument>& item)
    {
        Q_UNUSED(item);
    }
    // Selects and shows the items in the sidebar's shown list where they are in it.
    virtual void revealBinderDocumentsInCurrentSourceListIfPossible(
        const QList<std::shared_ptr<PLMBinderDocument>>& items)
    {
        Q_UNUSED(items);
    }

    // Items inside the Trash may be deleted for good; the window asks before it deletes them.
    virtual bool canPermanentlyDeleteItems(const QList<std::shared_ptr<PLMBinderDocument>>& items) const
    {
        Q_UNUSED(items);
        return false;
    }
    virtual void permanentlyDeleteBinderDocumentsWithWarning(const QList<std::shared_ptr<PLMBinderDocument>>& items)
    {
        Q_UNUSED(items);
    }

    // Handing items' files to other programs: whether the items can be opened outside (one item with a file,
    // of a media or other-file type), opening them (in the program at the path, or in their own when empty),
    // whether the user can choose an item's program here and letting them, and previewing a file.
    virtual bool canOpenBinderDocumentsInExternalEditor(const QList<std::shared_ptr<PLMBinderDocument>>& items) const
    {
        Q_UNUSED(items);
        return false;
    }
    virtual bool openBinderDocumentsInExternalEditor_appPath(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, const QString& applicationPath)
    {
        Q_UNUSED(items);
        Q_UNUSED(applicationPath);
        return false;
    }
    virtual bool canChooseExternalEditor() const { return false; }
    virtual void chooseExternalEditorForBinderDocument(const std::shared_ptr<PLMBinderDocument>& item)
    {
        Q_UNUSED(item);
    }
    virtual void showQuickLookPanelWithURL_title(const QUrl& url, const QString& title)
    {
        Q_UNUSED(url);
        Q_UNUSED(title);
    }

    // The inspector lock: the pane the inspector is locked to (null when it follows the focus), locking it to
    // a pane, and unlocking it.
    virtual PLMEditorPaneServices* lockedInspectorDocumentViewController() const { return nullptr; }
    virtual void lockInspectorToDocumentViewController(PLMEditorPaneServices* pane) { }
    virtual void unlockInspector() { }

    // A typed "]]" that closes "[[title]" becomes a document link: true when the window made the change
    // itself, so the pane refuses the change as typed. item is the one whose text is edited.
    virtual bool autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
        platform::TextView& textView, const QList<platform::Range>& ranges, const std::optional<QStringList>& strings,
        const std::shared_ptr<PLMBinderDocument>& item)
    {
        Q_UNUSED(textView);
        Q_UNUSED(ranges);
        Q_UNUSED(strings);
        Q_UNUSED(item);
        return false;
    }
};

// The rest of the port is what the window shares with the inspector and the search, snapshot and tool panes one
// by one: the view of the window a pane gets when the window makes it (an adapter in app/window implements it;
// tests give a small stand-in), what the window asks of the pane, and the maker the pane installs at start so that the
// window makes it without knowing its type.

// --- The inspector -------------------------------------------------------------------------------------------------

// Posted by the inspector when the author switches its card between synopsis and picture (object: the project's
// notification object; "BinderDocument": the item).
inline const QString PLMBinderDocumentIndexCardDidChangeShowPictureSettingNotification
    = QStringLiteral("PLMBinderDocumentIndexCardDidChangeShowPictureSettingNotification");
// Posted by the inspector when it is locked or unlocked (object: the project document's notification object),
// synchronously from setLocked.
inline const QString PLMInspectorDidChangeLockedStateNotification
    = QStringLiteral("PLMInspectorDidChangeLockedStateNotification");

// The project's text switches the inspector's texts follow (notes, synopsis, comment cards).
struct PLMInspectorTextOptions {
    bool continuousSpellChecking = true;
    bool automaticQuoteSubstitution = false;
    bool automaticDashSubstitution = false;
    bool showsFootnoteNumbers = false;
};

// The inspector beside the editors, as the project window asks it: the item it shows and whether it is
// locked to one editor.
class PLM_EXPORT PLMInspectorServices {
public:
    virtual ~PLMInspectorServices();

    virtual QWidget* view() const = 0;
    virtual bool isLocked() const = 0;
    // A change posts PLMInspectorDidChangeLockedStateNotification.
    virtual void setLocked(bool locked) = 0;
    virtual PLMBinderDocumentPointer binderDocument() const = 0;
    virtual void setBinderDocument(const PLMBinderDocumentPointer& item) = 0;

    // The pane shown (0 notes, 1 bookmarks, 2 metadata, 3 snapshots, 4 comments); showing the pane a command's
    // tag names (-1 the synopsis with the notes, -2 the keywords with the metadata).
    virtual qint64 inspectorViewMode() const { return 0; }
    virtual void changeInspectorViewMode(qint64 tag) { Q_UNUSED(tag); }
    // The views the pane commands give the focus to; null while not shown.
    virtual QWidget* synopsisViewIfAvailable() const { return nullptr; }
    virtual QWidget* keywordsViewIfAvailable() const { return nullptr; }
    virtual QWidget* viewForFirstResponderInCurrentView() const { return nullptr; }
    virtual bool isCustomMetaDataCollapsed() const { return false; }
    virtual void toggleCustomMetaDataCollapsed() { }
    // The snapshots pane's text view; null without one.
    virtual platform::TextView* snapshotTextView() const { return nullptr; }
    // The link commands for the inspector's own texts (its notes), when the editor's text has no focus.
    // Without a text of its own the inspector beeps.
    virtual void createPlumenerLink();
    virtual void updatePlumenerLinksToUseTargetTitles();
    // Whether the comments pane lists the comments of the text view (the followed editor's); showing the pane
    // scrolled to a comment, its card expanded when asked, or editing it.
    virtual bool canDisplayCommentsForTextView(const platform::TextView* textView) const
    {
        Q_UNUSED(textView);
        return false;
    }
    virtual void goToComment_expandingIfNecessary(const std::shared_ptr<JXComment>& comment, bool expand)
    {
        Q_UNUSED(comment);
        Q_UNUSED(expand);
    }
    virtual void goToAndEditComment(const std::shared_ptr<JXComment>& comment) { Q_UNUSED(comment); }
    // "zoomIn" and "zoomOut" for the inspector's notes: true when the notes have the keyboard focus and took
    // the command (the editors get it otherwise).
    virtual bool performNotesZoomCommand(const QString& action)
    {
        Q_UNUSED(action);
        return false;
    }
    // "insertMediaFileTimeStamp" while the inspector's notes or synopsis have the keyboard focus: true when
    // the inspector took the command.
    // The sort command while the focus is in one of the inspector's lists (its bookmarks or the item's
    // keywords): nullopt elsewhere, else whether that list has rows to sort; sorting answers false elsewhere.
    virtual std::optional<bool> canSortFocusedList() const { return std::nullopt; }
    virtual bool sortFocusedList(bool ascending)
    {
        Q_UNUSED(ascending);
        return false;
    }
    virtual bool canInsertMediaFileTimeStamp() const { return false; }
    virtual bool insertMediaFileTimeStamp() { return false; }
};

// What the inspector asks of its project window and its project: the editor it follows, the project's
// UI state and the item's notes.
class PLM_EXPORT PLMInspectorWindowServices {
public:
    virtual ~PLMInspectorWindowServices();

    virtual PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const = 0;
    // Whether the followed editor (the locked one, else the current one) shows a snapshot in place of an item
    // (its docked copyholder's, when that has the keyboard focus).
    virtual bool followedEditorIsDisplayingSnapshot() const = 0;
    // The item that editor inspects, and the text view whose comments the inspector lists (null without one).
    virtual PLMBinderDocumentPointer followedEditorInspectedBinderDocument() const = 0;
    virtual platform::TextView* followedEditorInspectedTextView() const { return nullptr; }
    // The pane kept in the project's UI state (0 to 4).
    virtual qint64 storedInspectorViewMode() const = 0;
    virtual void setStoredInspectorViewMode(qint64 mode) = 0;
    // The item's notes, owned by the project; null when they cannot be read.
    virtual std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    // The item's synopsis, owned by the project; null when it cannot be read.
    virtual std::shared_ptr<platform::TextStorage> synopsisTextStorageForBinderDocument(
        const PLMBinderDocumentPointer& item)
        = 0;
    // Renames the item (with undo and the title notification).
    virtual void setTitleOfBinderDocument(const QString& uuid, const QString& title) = 0;
    // The picture stored for the item's card (a path that may not exist), and the item's own file.
    virtual QString pathOfIndexCardPictureForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString filePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual void setHasChanges() = 0;
    // The project's labels and statuses in list order, as (tag, name); tag -1 is "No Label" / "No Status".
    virtual QList<std::pair<qint64, QString>> labelEntries() const = 0;
    virtual QList<std::pair<qint64, QString>> statusEntries() const = 0;
    // Undoable changes of the item's general metadata.
    virtual void setLabelOfBinderDocument(const QString& uuid, qint64 tag) = 0;
    virtual void setStatusOfBinderDocument(const QString& uuid, qint64 tag) = 0;
    virtual void setIncludeInCompileOfBinderDocument(const QString& uuid, bool include) = 0;
    // Reports an edit of the item (change mask 2 text, 4 synopsis, 8 notes).
    virtual void markBinderDocumentHasChanges(const PLMBinderDocumentPointer& item, quint64 changes) = 0;
    virtual bool binderDocumentHasComments(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool binderDocumentHasCustomMetaData(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool projectHasProjectBookmarks() const = 0;
    virtual QString displayTitleForBinderDocument(const PLMBinderDocument& item) const = 0;
    // The object the project's notifications carry.
    virtual const void* notificationObject() const = 0;
    // The undo manager of the item's notes (kept by the project per item), and the project's own (the synopsis
    // undoes there); null: the text view's own.
    virtual platform::UndoManager* notesUndoManagerForBinderDocument(const PLMBinderDocumentPointer& item)
    {
        Q_UNUSED(item);
        return nullptr;
    }
    virtual platform::UndoManager* projectUndoManager() { return nullptr; }
    // The colour of the project's current revision (invalid without one), for typing in the notes.
    virtual QColor currentRevisionColor() const { return {}; }
    // Shows the inspector when it is hidden; makeKey also gives it the keyboard focus.
    virtual void revealInspectorIfNecessaryAndMakeKey(bool makeKey) { Q_UNUSED(makeKey); }
    // The window's document-link operations (creating, retitling and typing "[[title]]" links) for the
    // inspector's notes; null without a window.
    virtual PLMEditorPaneWindowServices* documentLinkServices() { return nullptr; }
    // The project whose UI state keeps the notes' zoom; null without one.
    virtual PLMProjectDocumentServices* projectDocumentServices() const { return nullptr; }
    // A click on a link in the inspector's notes or synopsis: an item link opens where the preference for
    // clicked links and the modifier keys say (an alert for a deleted item), an outside link as the editors
    // open theirs. False leaves the link to the text view.
    virtual bool openClickedLink(const QVariant& link, quint64 modifierFlags)
    {
        Q_UNUSED(link);
        Q_UNUSED(modifierFlags);
        return false;
    }
    // The window's project search, whose matches the inspector marks in the notes and the synopsis; null
    // without one.
    virtual PLMSearchResultsServices* searchResultsController() const { return nullptr; }
    // Where the item sits in the binder, as display titles joined by "/" (empty for none): the tool tip of a
    // link to it.
    virtual QString binderPathOfBinderDocument(const PLMBinderDocumentPointer& item) const
    {
        Q_UNUSED(item);
        return {};
    }

    // The followed editor as the comments pane needs it. Whether it shows several texts joined (an edit of a
    // comment is then reported to the item whose text holds it), the items whose texts hold the ranges of
    // its text, its text zoom (1 without a text editor) and zooming that.
    virtual bool followedEditorShowsJoinedTexts() const { return false; }
    virtual PLMBinderDocumentList followedEditorBinderDocumentsAffectedByChangesToRanges(
        const QList<platform::Range>& ranges) const
    {
        Q_UNUSED(ranges);
        return {};
    }
    // Where the item's own text lies in the followed editor's text view: all of it for the item's text, its
    // component for a joined text; nullopt when that view shows another text.
    virtual std::optional<platform::Range> followedEditorRangeOfTextOfBinderDocument(
        const PLMBinderDocumentPointer& item) const
    {
        Q_UNUSED(item);
        return std::nullopt;
    }
    virtual double followedEditorTextScaleFactor() const { return 1; }
    virtual void zoomFollowedEditorText(bool zoomIn) { Q_UNUSED(zoomIn); }
    // The project's settings of the comments pane: the cards follow the editor's zoom, else a fixed factor;
    // the footnotes' attributes and marker (empty: none); completions for a word typed in a card.
    virtual bool commentsUseTextScale() const { return true; }
    virtual double commentsScaleFactor() const { return 1; }
    virtual platform::Attributes defaultInspectorFootnoteAttributes() const { return {}; }
    virtual QString inspectorFootnoteMarker() const { return {}; }
    virtual std::optional<QStringList> commentCompletions(const QString& partialWord, const QStringList& words) const
    {
        Q_UNUSED(partialWord);
        Q_UNUSED(words);
        return std::nullopt;
    }

    // The card's picture: stores a copy of the file (an empty path removes the picture) or of the data as the
    // item's own card picture; false when that failed. The first item of a binder drag from this project (null
    // for a drag from elsewhere; nullopt when the drag carries no binder items).
    virtual bool saveIndexCardPictureFile(const PLMBinderDocumentPointer& item, const QString& path)
    {
        Q_UNUSED(item);
        Q_UNUSED(path);
        return false;
    }
    virtual bool saveIndexCardPictureData(
        const PLMBinderDocumentPointer& item, const QByteArray& data, const QString& filename)
    {
        Q_UNUSED(item);
        Q_UNUSED(data);
        Q_UNUSED(filename);
        return false;
    }
    virtual std::optional<PLMBinderDocumentPointer> firstLocallyDraggedBinderDocument(
        const platform::DraggingInfo& info) const
    {
        Q_UNUSED(info);
        return std::nullopt;
    }
    // The card's background when the project tints cards with label colours; invalid otherwise.
    virtual QColor tintedIndexCardColorForBinderDocument(const PLMBinderDocumentPointer& item) const
    {
        Q_UNUSED(item);
        return {};
    }

    // Section types: the project's list in order as (identifier, name), the name of the type an item takes
    // from its place in the binder, the ancestor that decides that type (null: none), and undoable changes
    // of an item's own type and of the type its subdocuments take (an empty identifier: structure-based).
    virtual QList<std::pair<QString, QString>> sectionTypeEntries() const { return {}; }
    virtual QString effectiveSectionTypeNameForBinderDocument(const PLMBinderDocumentPointer& item) const
    {
        Q_UNUSED(item);
        return {};
    }
    virtual PLMBinderDocumentPointer ancestorDeterminingDefaultSectionTypeForBinderDocument(
        const PLMBinderDocumentPointer& item) const
    {
        Q_UNUSED(item);
        return nullptr;
    }
    virtual void setSectionTypeOfBinderDocument(const QString& uuid, const QString& identifier)
    {
        Q_UNUSED(uuid);
        Q_UNUSED(identifier);
    }
    virtual void setDefaultSubdocumentSectionTypeOfBinderDocument(const QString& uuid, const QString& identifier)
    {
        Q_UNUSED(uuid);
        Q_UNUSED(identifier);
    }
    // Undoable change of the item's created date.
    virtual void setCreatedDateOfBinderDocument(const QString& uuid, const QDateTime& date)
    {
        Q_UNUSED(uuid);
        Q_UNUSED(date);
    }
    // The time stamp of the media player the window shows (the followed editor's, else the other editor's)
    // typed into the text view; false without a player.
    virtual bool hasMediaPlayerForTimeStamp() const { return false; }
    virtual bool insertMediaFileTimeStampIntoTextView(platform::TextView& textView)
    {
        Q_UNUSED(textView);
        return false;
    }
    virtual PLMInspectorTextOptions projectTextOptions() const { return {}; }
    // The project's snapshot store for the snapshots pane; null without a project.
    virtual PLMSnapshotStoreServices* snapshotStoreServices() { return nullptr; }
    // Shows the snapshot description in the docked copyholder of the editor the inspector follows; false
    // without one.
    virtual bool loadSnapshotInfoInFollowedEditorCopyholder(const QVariantMap& description)
    {
        Q_UNUSED(description);
        return false;
    }
    // The project settings sheet on a tab (0 section types, 1 labels, 2 statuses, 3 custom metadata).
    virtual void orderFrontProjectSettingsSheetWithSelectedTab(qint64 tab) { Q_UNUSED(tab); }
    // The project as the keyword list and the custom metadata rows use it; null without a project.
    virtual PLMProjectKeywordsServices* projectKeywordsServices() { return nullptr; }
    // The project as the bookmark and similar-texts lists use it; null without a project.
    virtual PLMProjectBookmarksServices* projectBookmarksServices() { return nullptr; }
    // The project the bookmarks pane's preview shows items of (opaque here); null without a project.
    virtual PLMProjectPort* previewMainDocument() const { return nullptr; }
    // Which list the bookmarks pane shows, kept in the project's cross-platform UI state.
    virtual bool storedInspectorShowsProjectBookmarks() const { return false; }
    virtual void setStoredInspectorShowsProjectBookmarks(bool shows) { Q_UNUSED(shows); }
    virtual bool storedInspectorShowsSimilarTexts() const { return false; }
    virtual void setStoredInspectorShowsSimilarTexts(bool shows) { Q_UNUSED(shows); }
    // The collapsed sections kept in the project's cross-platform UI state (0 synopsis, 1 notes, 2 general
    // metadata, 3 custom metadata, 4 keywords), whether that state came from the older property-list
    // settings, and whether the project defines custom metadata fields.
    virtual bool storedInspectorSectionCollapsed(qint64 section) const { return section == 3; }
    virtual void setStoredInspectorSectionCollapsed(qint64 section, bool collapsed)
    {
        Q_UNUSED(section);
        Q_UNUSED(collapsed);
    }
    virtual bool storedUIStateWasReadFromLegacySettings() const { return false; }
    virtual bool projectDefinesCustomMetaDataFields() const { return false; }
    // The project package's path; empty before the project is saved.
    virtual QString projectPackagePath() const { return {}; }
    // The project's stored UI state (the bookmarks pane's selections).
    virtual QVariant UIStateForKey(const QString& key) const
    {
        Q_UNUSED(key);
        return {};
    }
    virtual void setUIElementState_forKey(const QVariant& value, const QString& key)
    {
        Q_UNUSED(value);
        Q_UNUSED(key);
    }
};

// Makes the inspector of a project window; set once by the program at start. Without one a window shows an
// empty inspector pane (emptyInspector).
using PLMInspectorMaker = std::function<std::unique_ptr<PLMInspectorServices>(PLMInspectorWindowServices& window)>;
PLM_EXPORT void setInspectorMaker(PLMInspectorMaker maker);
PLM_EXPORT const PLMInspectorMaker& inspectorMaker();
// An inspector that shows nothing: it keeps the item and the lock it is given and posts the lock notification.
PLM_EXPORT std::unique_ptr<PLMInspectorServices> emptyInspector(PLMInspectorWindowServices& window);

// --- The Synopsis Finder -------------------------------------------------------------------------------------------

// What the Synopsis Finder asks of its project and of the project's window.
class PLM_EXPORT PLMSynopsisFinderWindowServices {
public:
    virtual ~PLMSynopsisFinderWindowServices();

    // The object the project's notifications carry, and the project package's name without its extension.
    virtual const void* notificationObject() const = 0;
    virtual QString projectName() const = 0;

    // One item as the search sees it: the title and synopsis of the project's search strings.
    struct SearchEntry {
        PLMBinderDocumentPointer item;
        QString title;
        QString synopsis;
    };
    // Every item of the project's search strings that is not a root folder, in binder order.
    virtual QList<SearchEntry> searchEntries() const = 0;
    virtual PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const = 0;
    virtual QString displayTitle(const PLMBinderDocument& item) const = 0;
    virtual QString synopsisString(const PLMBinderDocumentPointer& item) const = 0;

    // The item's synopsis, owned by the project (the card edits it in place); null when it cannot be read.
    virtual std::shared_ptr<platform::TextStorage> synopsisTextStorage(const PLMBinderDocumentPointer& item) = 0;
    // An edit of the item's synopsis: the item is marked changed (a synopsis change) and the icons follow a
    // text that became empty or not.
    virtual void synopsisDidChange(const PLMBinderDocumentPointer& item, qsizetype newLength, qsizetype oldLength) = 0;
    // Where the card's synopsis edits undo; null: the text view's own.
    virtual platform::UndoManager* undoManager() { return nullptr; }
    // Renames the item (with undo and the title notification).
    virtual void setTitleOfBinderDocument(const QString& uuid, const QString& title) = 0;
    virtual void setHasChanges() = 0;

    // The card picture: the stored picture's path (it may not exist) and the item's own file; a copy of the
    // file (an empty path removes the picture) or of the data stored as the item's picture, false on failure.
    virtual QString pathOfIndexCardPicture(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString filePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual bool saveIndexCardPictureFile(const PLMBinderDocumentPointer& item, const QString& path) = 0;
    virtual bool saveIndexCardPictureData(
        const PLMBinderDocumentPointer& item, const QByteArray& data, const QString& filename)
        = 0;
    // The first item of a binder drag from this project (null for a drag from elsewhere; nullopt when the
    // drag carries no binder items).
    virtual std::optional<PLMBinderDocumentPointer> firstLocallyDraggedBinderDocument(
        const platform::DraggingInfo& info) const = 0;
    // The card's background when the project tints cards with label colours; invalid otherwise.
    virtual QColor tintedIndexCardColor(const PLMBinderDocumentPointer& item) const = 0;

    // The item's binder icon and its place in the binder (display titles joined by "/").
    virtual platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString binderPath(const PLMBinderDocumentPointer& item) const = 0;

    // The window's commands on found items.
    virtual void showQuickReferencePanel(const PLMBinderDocumentPointer& item) = 0;
    // Leaves composition mode first when it covers the project window's screen.
    virtual void revealInBinder(const PLMBinderDocumentPointer& item) = 0;
    virtual void copyDocuments(const PLMBinderDocumentList& items) = 0;
    // The item's outside link on the clipboard, as the window copies it.
    virtual void copyDocumentLink(const PLMBinderDocumentPointer& item) = 0;
    // A drag of the items as the binder writes it; false when nothing could be written.
    virtual bool writeBinderItemsToPasteboard(const PLMBinderDocumentList& items, QMimeData& data, QWidget* source) = 0;
    virtual void draggingSessionEnded(quint64 operation, QWidget* source) = 0;

    // The project's text switches for the card's synopsis.
    virtual bool continuousSpellCheckingEnabled() const { return true; }
    virtual bool automaticQuoteSubstitutionEnabled() const { return false; }
    virtual bool automaticDashSubstitutionEnabled() const { return false; }
};

// The Synopsis Finder of one project, as its window asks it.
class PLM_EXPORT PLMSynopsisFinderPanel {
public:
    virtual ~PLMSynopsisFinderPanel();

    // Brings the panel forward with its search field focused.
    virtual void showWindow() = 0;
    virtual QWidget* window() const = 0;
    virtual void searchWithString(const QString& string) = 0;
};

// Makes a project window's Synopsis Finder when it is first asked for; set once by the program at start.
// Without one the window's command stays off.
using PLMSynopsisFinderMaker
    = std::function<std::unique_ptr<PLMSynopsisFinderPanel>(PLMSynopsisFinderWindowServices& window)>;
PLM_EXPORT void setSynopsisFinderMaker(PLMSynopsisFinderMaker maker);
PLM_EXPORT const PLMSynopsisFinderMaker& synopsisFinderMaker();

// --- The project search --------------------------------------------------------------------------------------------

// Posted by the project window's search results (object: the search results, see PLMSearchResultsServices)
// after every search.
inline const QString PLMSearchResultsControllerDidPerformSearchNotification
    = QStringLiteral("PLMSearchResultsControllerDidPerformSearchNotification");

// The project window's search results as the editors and the inspector see them: the window hands them this
// narrow view of its project search.
class PLM_EXPORT PLMSearchResultsServices {
public:
    virtual ~PLMSearchResultsServices() = default;
    virtual PLMSearchParameters searchParameters() const = 0;
    // Searches the project for keywords (the keywords panel's search types 0 to 2); "*" stands for any.
    virtual void keywordSearchWithString_type_includesMultipleKeywords(
        const QString& searchString, qint64 type, bool multipleKeywords)
    {
        Q_UNUSED(searchString);
        Q_UNUSED(type);
        Q_UNUSED(multipleKeywords);
    }
};

// What the collections controller needs of the window's project search and its results list. The defaults
// serve a window without the program's project search (tests, tools): no search runs, a search collection
// resolves to no items and the results list stays empty.
class PLM_EXPORT PLMCollectionSearchServices {
public:
    virtual ~PLMCollectionSearchServices();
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

// Posted after every change of the search results' sort order (object: the project search, as the
// PLMSearchResultsServices that PLMSearchResultsControllerDidPerformSearchNotification carries).
inline const QString PLMSearchResultsControllerSortDescriptorsDidChangeNotification
    = QStringLiteral("PLMSearchResultsControllerSortDescriptorsDidChangeNotification");

// What the project search asks of its project and its window. The project window implements it over its
// project document; without a window (a project searched out of sight) the window's parts do nothing.
class PLM_EXPORT PLMProjectSearchServices {
public:
    virtual ~PLMProjectSearchServices();

    // --- The project ---------------------------------------------------------------------------------------

    // Every item in binder order, roots included.
    virtual PLMBinderDocumentList allBinderDocuments() const = 0;
    // The top-level items (the draft, research and trash roots and any others), in binder order.
    virtual PLMBinderDocumentList topLevelBinderDocuments() const = 0;
    virtual PLMBinderDocumentPointer draftFolder() const = 0;
    virtual PLMBinderDocumentPointer trashFolder() const = 0;
    // The document-templates folder; null when the project has none.
    virtual PLMBinderDocumentPointer templatesFolder() const = 0;
    // Whether the item is the draft, research or trash root.
    virtual bool isRootFolder(const PLMBinderDocument& item) const = 0;
    virtual QString displayTitle(const PLMBinderDocument& item) const = 0;
    // Plain texts from the open text or the project's search strings.
    virtual QString textString(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString notesString(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString synopsisString(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString commentsString(const PLMBinderDocumentPointer& item) const = 0;
    // (tag, name) of each label and status, in list order.
    virtual QList<std::pair<qint64, QString>> labelEntries() const = 0;
    virtual QList<std::pair<qint64, QString>> statusEntries() const = 0;
    // (identifier, name) of each section type.
    virtual QList<std::pair<QString, QString>> sectionTypeEntries() const = 0;
    // The title of the keyword; empty when the project has no keyword of that identifier.
    virtual QString keywordTitle(qint64 keywordID) const = 0;
    virtual QColor colorForKeywordWithTitle(const QString& title) const = 0;
    virtual QColor colorForLabelWithTitle(const QString& title, bool caseSensitive) const = 0;
    // Field definitions: "Identifier", "Title", "Type" (1 checkbox, 2 list, 3 date), "DefaultCheckboxState",
    // "ListOptions" ("ItemID", "ItemName"), "ListNoneItemName", "DateIsAbsolute".
    virtual QVariantList customMetaDataList() const = 0;
    // The item's section type: its own, or with effective the one it takes from its ancestors and place.
    virtual QString sectionTypeIdentifier(const PLMBinderDocument& item, bool effective) const = 0;
    // The titles the project gives its label and status fields.
    virtual QString labelFieldTitle() const = 0;
    virtual QString statusFieldTitle() const = 0;
    virtual QString draftFolderDisplayTitle() const = 0;
    virtual platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    // The label colour to show in lists; invalid when lists show no labels.
    virtual QColor listLabelColorForBinderDocument(const PLMBinderDocument& item) const = 0;
    virtual void setHasChanges() = 0;
    // Renames the item (undoable, posting the title notification).
    virtual void setTitleOfBinderDocument(const QString& uuid, const QString& title) = 0;
    // The project's per-project UI state; an invalid value removes the key.
    virtual QVariant UIStateForKey(const QString& key) const = 0;
    virtual void setUIElementState_forKey(const QVariant& value, const QString& key) = 0;
    // The results' sort as the project's shared UI state keeps it: 1 search order, 2 title, 3 date.
    struct SortState {
        qint64 type = 1;
        bool titlesAscending = true;
        bool datesAscending = false;
    };
    virtual SortState searchResultsSortState() const = 0;
    virtual void setSearchResultsSortState(const SortState& state) = 0;
    // Adds the keyword references the items lack (marking them modified), marks the project changed and
    // announces the change.
    virtual void addKeywordIDsToBinderDocuments(const QList<qint64>& keywordIDs, const PLMBinderDocumentList& items)
        = 0;
    // The object the project's notifications carry.
    virtual const void* notificationObject() const = 0;

    // Search collections: their stored settings (under the PLMCollectionSearch... keys; none when absent),
    // and a new saved-search collection (an invalid colour keeps the collection's own).
    virtual std::optional<QVariantMap> searchInformationOfCollection(
        const std::shared_ptr<PLMCollection>& collection) const
    {
        Q_UNUSED(collection);
        return std::nullopt;
    }
    virtual void setSearchInformationOfCollection(
        const std::shared_ptr<PLMCollection>& collection, const QVariantMap& information)
    {
        Q_UNUSED(collection);
        Q_UNUSED(information);
    }
    virtual std::shared_ptr<PLMCollection> makeSavedSearchCollection(
        const QString& title, const QVariantMap& information, const QColor& color)
    {
        Q_UNUSED(title);
        Q_UNUSED(information);
        Q_UNUSED(color);
        return nullptr;
    }

    // --- The window ----------------------------------------------------------------------------------------

    // The binder's selected items; empty without a window or while the binder is hidden.
    virtual PLMBinderDocumentList binderSelection() const { return {}; }
    virtual void prepareInterfaceForSearchWithString(const QString& searchString) { Q_UNUSED(searchString); }
    virtual void setIgnoreSelectionChanges(bool ignore) { Q_UNUSED(ignore); }
    // The collection that keeps the last search; null without a window.
    virtual std::shared_ptr<PLMCollection> searchResultsCollection() const { return nullptr; }
    // Shows that collection's tab (without running its search again).
    virtual void selectSearchResultsCollection() { }
    virtual QColor nextArbitraryCollectionColor() const { return QColor(); }
    // Appends the collection and selects it.
    virtual void addCollection(const std::shared_ptr<PLMCollection>& collection) { Q_UNUSED(collection); }
    // The window's project search fields (the windowed bar's and the toolbar's when shown).
    virtual QList<QLineEdit*> searchFields() const { return {}; }
    // Focuses the window's project search field.
    virtual void showProjectSearch() { }
    // The window's results list, count label and the window itself; null without a window.
    virtual JXColoredRowsTableView* resultsTable() const { return nullptr; }
    virtual QLabel* resultsCountLabel() const { return nullptr; }
    virtual QWidget* window() const { return nullptr; }
    virtual QFont binderFont() const { return QFont(); }
    // Moves the selected items to the trash.
    virtual void deleteSelectedItems() { }
    // Drops onto a result: a keyword drag's keyword identifiers when it comes from this project (none
    // otherwise), and binder-item drops validated and taken by the binder with the item as parent.
    virtual std::optional<QList<qint64>> localDraggedKeywordIDs(const platform::DraggingInfo& info) const
    {
        Q_UNUSED(info);
        return std::nullopt;
    }
    virtual quint64 validateBinderItemDropOnto(
        const PLMBinderDocumentPointer& parent, const platform::DraggingInfo& info)
    {
        Q_UNUSED(parent);
        Q_UNUSED(info);
        return 0;
    }
    virtual bool acceptBinderItemDropOnto(const PLMBinderDocumentPointer& parent, const platform::DraggingInfo& info)
    {
        Q_UNUSED(parent);
        Q_UNUSED(info);
        return false;
    }
    // Writes a drag of the items from the table; false when none could be written.
    virtual bool writeBinderItemsToPasteboard(const PLMBinderDocumentList& items, QMimeData& data, QWidget* source)
    {
        Q_UNUSED(items);
        Q_UNUSED(data);
        Q_UNUSED(source);
        return false;
    }
    virtual void draggingSessionEnded(quint64 operation, QWidget* source)
    {
        Q_UNUSED(operation);
        Q_UNUSED(source);
    }
    // The results list's context menu: the project's icon menu with Option, else the binder's item menu.
    virtual QMenu* contextMenuForResults(quint64 modifierFlags)
    {
        Q_UNUSED(modifierFlags);
        return nullptr;
    }
    // Space on the results: quick reference panels (or the preview) of the items.
    virtual void showQuickReferenceForBinderDocuments(const PLMBinderDocumentList& items, quint64 modifierFlags)
    {
        Q_UNUSED(items);
        Q_UNUSED(modifierFlags);
    }
    // Whether the window shows the search results and its project is the current document (the find panel
    // then takes over the search's settings when it opens).
    virtual bool isSearchActiveInCurrentProject() const { return false; }
    // The item of the current editor when lists mark it, else null.
    virtual PLMBinderDocumentPointer currentBinderDocumentForSecondarySelection() const { return nullptr; }
};

// The window's project search: the search field's action and the results list in the sidebar, as the
// collections controller and the editors ask it.
class PLM_EXPORT PLMProjectSearch : public PLMCollectionSearchServices, public PLMSearchResultsServices {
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
using PLMProjectSearchMaker = std::function<std::unique_ptr<PLMProjectSearch>(PLMProjectSearchServices& services)>;
PLM_EXPORT void setProjectSearchMaker(PLMProjectSearchMaker maker);
PLM_EXPORT const PLMProjectSearchMaker& projectSearchMaker();

// --- The toolbar's quick search ------------------------------------------------------------------------------------

// What the toolbar's quick search reads of its project and asks of the project's window.
class PLM_EXPORT PLMQuickSearchServices {
public:
    virtual ~PLMQuickSearchServices();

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
    = std::function<std::unique_ptr<PLMToolbarSearchResults>(PLMQuickSearchServices& project)>;
PLM_EXPORT void setToolbarSearchResultsMaker(PLMToolbarSearchResultsMaker maker);
PLM_EXPORT const PLMToolbarSearchResultsMaker& toolbarSearchResultsMaker();

// --- The toolbar's label, status and icon choosers -----------------------------------------------------------------

// What the choosers of a project window need of it: the project's labels, statuses and icons, the window's
// selection, and the changes. Main thread only; the window outlives the items it made.
class PLM_EXPORT PLMWindowChooserServices {
public:
    struct Selection {
        bool empty = true;
        bool containsRootFolder = false;
        qint64 firstLabel = -1;
        qint64 firstStatus = -1;
    };

    virtual ~PLMWindowChooserServices() = default;
    virtual QVariantList labelList() const = 0;
    virtual QVariantList statusList() const = 0;
    virtual QIcon iconForLabelTag(qint64 tag) const = 0;
    virtual Selection selection() const = 0;
    // "changeLabel" or "changeStatus" with the sender's "tag" property as the value.
    virtual void sendAction(const QString& action, QObject* sender) = 0;
    // The project's icon list ("Path"/"Name" and "Title"), the recent icons, its text icons.
    virtual QVariantList iconList() const = 0;
    virtual QStringList recentIconIdentifiers() const = 0;
    virtual QStringList unicodeIconNames() const = 0;
    virtual bool isUnicodeIconName(const QString& name) const = 0;
    virtual QIcon iconForIdentifier(const QString& identifier, const QString& path) const = 0;
    // A null identifier clears the custom icon of the selection, the editor's document included.
    virtual void setCustomIconOfSelection(const QString& identifier) = 0;
};

// Makes a chooser item for one of the three identifiers; installed at launch by the choosers' side.
using PLMChooserToolbarItemMaker = std::function<std::unique_ptr<platform::ToolbarItem>(
    const QString& identifier, std::shared_ptr<PLMWindowChooserServices> services)>;
PLM_EXPORT void setChooserToolbarItemMaker(PLMChooserToolbarItemMaker maker);
PLM_EXPORT const PLMChooserToolbarItemMaker& chooserToolbarItemMaker();

// --- Find by Formatting --------------------------------------------------------------------------------------------

// What Find by Formatting asks of the frontmost project and its window.
class PLM_EXPORT PLMFormattingFinderServices {
public:
    virtual ~PLMFormattingFinderServices();

    virtual JXStylesManager* stylesManager() const = 0;
    // The colour and the swatch of a revision level (1-5; none for 0).
    virtual QColor revisionColorForLevel(int level) const = 0;
    virtual platform::Image revisionIconForLevel(int level) const = 0;

    // The view searched and selected in: the composition window's while it is the main window, else the
    // docked copyholder's while it has the focus, else the focused editor's first text view; null unless it
    // shows a text item.
    virtual JXBaseTextView* currentTextView() const = 0;
    // The items searched: with editorItemsOnly the copyholder's item (when it has the focus), the items
    // available for joined editing (the editor shows joined texts: *joined is set) or the editor's items;
    // otherwise every item of the project in binder order.
    virtual PLMBinderDocumentList itemsToSearch(bool editorItemsOnly, bool* joined) const = 0;
    // The item shown in the copyholder (when it has the focus) or the editor's current item.
    virtual PLMBinderDocumentPointer currentItem() const = 0;
    // The joined text the editor shows, or null.
    virtual JXAggregateTextStorage* joinedText() const = 0;
    // Whether the current text view shows this text item (its own text or a component of the joined one).
    virtual bool textViewShowsItem(const PLMBinderDocument& item) const = 0;
    virtual std::shared_ptr<platform::TextStorage> mainTextStorage(const PLMBinderDocumentPointer& item) const = 0;
    // Selects the range of the item's own text where it is shown, opening the item in the editor (or the
    // copyholder) first when it is not, and brings the view's window to the front with the view focused.
    virtual void showMatch(const PLMBinderDocumentPointer& item, platform::Range range) = 0;
    // The display title of the item a document link names; empty when there is no such item.
    virtual QString titleOfLinkedItem(const QString& uniqueID) const = 0;
};

// The services of the frontmost project window; null when there is none.
PLM_EXPORT std::unique_ptr<PLMFormattingFinderServices> makeFormattingFinderServicesForFrontmostProject();

// The Find by Formatting panel, shown by the project's "orderFrontFindByFormattingPanel"; installed by the
// program at start (none: the command is off).
using PLMFormattingFinderPanelShower = std::function<void()>;
PLM_EXPORT void setFormattingFinderPanelShower(PLMFormattingFinderPanelShower shower);
PLM_EXPORT const PLMFormattingFinderPanelShower& formattingFinderPanelShower();

// --- Stepping through a snapshot comparison's changes --------------------------------------------------------------

// Stepping through the marked changes of a snapshot compared with the current text, as the project window
// asks it.
class PLM_EXPORT PLMSnapshotChangeNavigation {
public:
    virtual ~PLMSnapshotChangeNavigation();

    virtual bool snapshotComparisonTextContainsChanges(const platform::AttributedString& text) const = 0;
    // Selects and scrolls to the next (forward) or previous change from the selection, wrapping around.
    virtual void navigateChangesInTextView_forward(platform::TextView& textView, bool forward) = 0;
};

// Makes the navigation of a project window; set once by the program at start. Without one the window's
// change commands are disabled.
using PLMSnapshotChangeNavigationMaker = std::function<std::unique_ptr<PLMSnapshotChangeNavigation>()>;
PLM_EXPORT void setSnapshotChangeNavigationMaker(PLMSnapshotChangeNavigationMaker maker);
PLM_EXPORT const PLMSnapshotChangeNavigationMaker& snapshotChangeNavigationMaker();
// A navigation from the installed maker, or null.
PLM_EXPORT std::unique_ptr<PLMSnapshotChangeNavigation> makeSnapshotChangeNavigation();
