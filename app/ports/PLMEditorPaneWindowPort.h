#pragma once

// What an editor pane (PLMDocumentViewController, its corkboard, outliner and copyholder, and the quick
// reference views in the window) asks of the project window that made it, on top of what the binder asks
// (PLMBinderWindowPort): the project, the sidebar and search, splits, links, new items, outside editors and
// the inspector lock. PLMMainWindowEditorPanes (app/window) implements it; tests use a small stand-in.

#include "app/PlumenerExport.h"
#include "app/ports/PLMBinderWindowPort.h"
#include "app/ports/PLMNewItemKind.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <memory>
#include <optional>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
class JXComment;
class PLMBinderTree;
class PLMCollectionsPort;
class PLMDocumentViewController;
class PLMEditorPanePort;
class PLMProjectPort;
class PLMSearchResultsPort;
class QObject;
class QWidget;
namespace platform {
struct Error;
class SplitView;
class TextView;
} // namespace platform

// What an editor pane needs of the project window that made it, on top of what the binder needs of it.
// The project window controller implements it; tests use a small stand-in.
class PLM_EXPORT PLMEditorPaneWindowPort : public PLMBinderWindowPort {
public:
    ~PLMEditorPaneWindowPort() override;

    // The window's project document; null once the window has let it go.
    virtual PLMProjectPort* mainDocument() const = 0;
    // The project's binder (the project document's by default).
    virtual PLMBinderTree* binderController() const;
    // The window's collection tabs; null before the window loads them.
    virtual PLMCollectionsPort* collectionsController() const { return nullptr; }
    // The window's search results (the object of PLMSearchResultsControllerDidPerformSearchNotification);
    // none until the window has a search.
    virtual PLMSearchResultsPort* searchResultsController() const { return nullptr; }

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
        const QList<std::shared_ptr<PLMBinderDocument>>& items, PLMEditorPanePort* pane)
    {
        return false;
    }
    virtual void showQuickReferenceForBinderDocument_modifierFlags(
        const std::shared_ptr<PLMBinderDocument>& item, quint64 modifierFlags)
    {
    }
    virtual void openDockedCopyholderWithBinderDocument_inPane(
        const std::shared_ptr<PLMBinderDocument>& item, PLMEditorPanePort* pane)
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
    // The window's add commands (new text, folder, default item, from a template item or file) for the sender,
    // the new item taking the label when one is given.
    virtual void addNewItemOfKind_sender_label(PLMNewItemKind kind, QObject* sender, const std::optional<qint64>& label)
    {
        Q_UNUSED(kind);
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
    // Whether the pane is the window's main editor pane.
    virtual bool isMainDocumentViewController(const PLMDocumentViewController* editor) const
    {
        Q_UNUSED(editor);
        return false;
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
    virtual PLMEditorPanePort* lockedInspectorDocumentViewController() const { return nullptr; }
    virtual void lockInspectorToDocumentViewController(PLMEditorPanePort* pane) { }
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
